#pragma once
// The barcode scanner looked at close up: it works once a battery is in;
// then its light blinks and it can be turned over.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Collider2D;
}  // namespace rt
class CabinetDoor;
class ItemInformation;

class PopEventBarcodeScanner : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventBarcodeScanner)
 public:
  BoolStageSaver isBatteryOn{"BarcodeScanner.isBatteryOn", false};
  rt::Ref<rt::GameObject> batteryObj;
  rt::Ref<CabinetDoor> scannerReverser;
  rt::Ref<ItemInformation> batteryItem;
  rt::Ref<rt::Collider2D> coverCollider;
  rt::AudioClipRef batteryOnSoundClip;
  DialogueSet2 emptyDialogue;  // the cover pressed without the battery
  rt::Ref<rt::GameObject> ledObj;

  void DoInit() override;
  void ClickBatteryZone();
  void PlayLedAnimation();
  rt::Routine LedOnOff();
  void OnEnable() override;
  void OnDisable() override;

 private:
  rt::RoutineHandle ledCor_;
};
