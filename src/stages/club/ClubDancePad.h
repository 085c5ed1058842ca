#pragma once
// The dance pad's arrow buttons: each lies somewhere in the club, is picked up
// like an item and lights its arrow on the pad.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/loc/localized_string.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stages/club/StageClub.h"

namespace rt {
class Light2D;
class SpriteRenderer;
}  // namespace rt
class FieldItemIcon;

// The dance pad: sunk into the floor until every arrow button is found.
class EventActionDdr : public EventAction {
  RT_COMPONENT(EventActionDdr)
 public:
  rt::Ref<StageClub> stageClub;
  rt::Ref<rt::GameObject> visualTrf;
  rt::Vec3 onPosition{0, 31, 0};
  rt::Vec3 offPosition{0, 24, 0};
  ObjectsOnOffer onOnOffer;
  rt::Ref<rt::GameObject> mySg;
  rt::AudioClipRef apearClip;

  void SetOn(bool isOn);
  rt::RoutineHandle PlayOnAnimation();
  void StartEventAction() override;

 private:
  rt::Routine OnRoutine();
};

class EventActionDirButton : public EventAction {
  RT_COMPONENT(EventActionDirButton)
 public:
  rt::Ref<StageClub> stageClub;
  std::string buttonName = "\xEC\x95\x84\xEB\x9E\x98 \xEB\xB2\x84\xED\x8A\xBC";  // not read
  rt::LocalizedString locale_ButtonName;
  rt::Ref<rt::SpriteRenderer> myDirRen;
  rt::Ref<rt::SpriteRenderer> myShadow;
  rt::Ref<rt::SpriteRenderer> centerDirRen;
  rt::Ref<rt::Light2D> lightSprite2D;
  BoolStageSaver isGot{"DirButtonXXX.isGot", false};
  ObjectsOnOffer objectsOnOffer;  // the button's room group
  rt::Ref<FieldItemIcon> targetFieldItemIcon;

  void DoInit();
  void SetCenterButtonOn(bool b);
  void SetActive(bool b) { objectsOnOffer.SetActive(b); }
  void StartEventAction() override;

 private:
  rt::Routine PickupRoutine();
};
