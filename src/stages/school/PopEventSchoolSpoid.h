#pragma once
// The dropper of the flask bench: it rests above the flasks, dips into one
// and holds at most one level of liquid, shown as a column inside it.
#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

class PopEventSchoolFlaskEvent;

class PopEventSchoolSpoid : public rt::Component {
  RT_COMPONENT(PopEventSchoolSpoid)
 public:
  rt::Ref<PopEventSchoolFlaskEvent> popEventSchoolFlaskEvent;
  BoolStageSaver isSpoidLiquidOn{"isSpoidLiquidOn", false};
  IntStageSaver targetFlaskIndexSaver{"targetFlaskIndex", 0};
  rt::Ref<rt::GameObject> myTrf;
  float topHeight = 90;
  float onTheFlaskHeight = 35;
  rt::Vec3 fillCenterScale{1, 37, 1};
  rt::Ref<rt::GameObject> fillCenterTrf;
  float fillUpZeroHeight = -24;
  float fillUpFullHeight = 13;
  rt::Ref<rt::GameObject> fillUpTrf;
  rt::Ref<rt::GameObject> fillDownObj;
  rt::AudioClipRef fillClip;
  rt::AudioClipRef shootClip;

  void Init();
  void SetFill(bool b);
  void SetInitPosition();
  void SetCenterScale(float y);
  rt::TweenHandle PlaySpoidFillAnimation(float duration);
  rt::TweenHandle PlaySpoidShootAnimation(float duration);
  void KillTweens();

  rt::GameObject* Trf() const { return myTrf ? myTrf.Get() : gameObject(); }
};
