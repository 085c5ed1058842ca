#pragma once
// The drain close-up: the hook-and-thread fishes the orange key out. The
// key counts as fished out the moment the hook goes down (saved at once);
// the key hangs on the hook only once the hook has reached the bottom, and
// closing the close-up early puts the hook up with the key on it.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Collider2D;
}
class PopEvent;
class ItemInformation;

class PopEventDrainKey : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventDrainKey)
 public:
  rt::Ref<PopEvent> myPopEvent;
  BoolStageSaver hookDrainKeySaver{"hookDrainKeySaver", false};
  rt::Ref<rt::Collider2D> bottomCol;
  rt::Ref<ItemInformation> threadKeyItemInfo;
  rt::Ref<rt::GameObject> bottomKeyObj;
  rt::Ref<rt::GameObject> hookOrangeKeyObjOnOffer;
  rt::Ref<rt::GameObject> fielOrangeKeyObjOnOffer;
  rt::Ref<rt::GameObject> fielTwinkleObjOnOffer;
  rt::Ref<rt::GameObject> hookTrf;
  float offHeight = 71;
  float hookHeight = 0;
  float getHeight = 45;
  bool playingHook = false;  // run time
  rt::AudioClipRef hookClip;

  void DoInit() override;
  void ClickBottom();
  void SetGetKey(bool b);
  void MyCloseAction();

 private:
  rt::Routine HookKeyAnimation();
  rt::RoutineHandle hookCor_;
  void Show(const rt::Ref<rt::GameObject>& go, bool b) {
    if (go) go->SetActive(b);
  }
};
