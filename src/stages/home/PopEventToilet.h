#pragma once
// The toilet close-up: its flush button is missing. The cap item placed in
// the socket becomes the button; pressing it drains the bowl, opens the drain
// grate and shows what lay under the water. Cap and drain are saved.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
class Animator;
}  // namespace rt
class AudioSourcePool;
class CabinetDoor;
class ItemInformation;
class PopEvent;

class PopEventToilet : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventToilet)
 public:
  rt::Ref<PopEvent> myPopEvent;
  rt::Ref<rt::GameObject> waterTrf;
  rt::Ref<rt::SpriteRenderer> waterSpriteRen;
  rt::Ref<rt::GameObject> whirlTrf;
  rt::Ref<rt::SpriteRenderer> whirlRen;
  rt::Ref<rt::Animator> whirlAnimation;
  BoolStageSaver isWaterDown{"toiletRoom.isWaterDown", false};
  rt::Ref<rt::GameObject> bottleOpenertemObj;
  rt::Ref<rt::GameObject> bottleOpenerFieldOb;
  rt::Ref<rt::GameObject> fieldWaterObj;
  BoolStageSaver isCapOnSaver{"toiletRoom.isCapOn", false};
  rt::Ref<rt::GameObject> capObj;
  rt::Ref<ItemInformation> capItem;
  rt::AudioClipRef capOnClip;  // not played
  rt::RoutineHandle waterDownCor;
  rt::Vec3 targetScale{0.4f, 0.4f, 0.4f};
  rt::Ref<CabinetDoor> cabinetDoor;
  rt::AudioClipRef waterDrainClip;
  rt::Ref<AudioSourcePool> waterDrainSourcePool;
  // The socket tapped without the cap: the scene answers it.
  rt::SceneAction wrongItemEvent;

  void DoInit() override;
  void ClickPlus();
  void SetCapOn();
  void ClickCap();
  void DoDown();
  void DownIns();

  bool IsDraining() const { return draining_; }

 private:
  rt::Routine WaterDownRoutine();
  void StopDrainSound();
  bool draining_ = false;
};
