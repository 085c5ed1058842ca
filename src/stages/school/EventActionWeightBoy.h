#pragma once
// The weight-lifting boy in the yard: a plate on each end of his bar; with
// both he lifts three times, is pleased, and after a fade a key lies where he
// stood.
#include <string>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
}
class FieldSpBubbleDdd;
class FieldSpBubbleJump;
class ItemInformation;

class EventActionWeightBoy : public EventAction, public InitFace {
  RT_COMPONENT(EventActionWeightBoy)
 public:
  // Said with his puzzled bubble while his bar is bare.
  DialogueSet2 noPlateDialogueSet;
  // Said instead while one end already holds a plate (the bare-bar line read as a fault then).
  DialogueSet2 onePlateDialogueSet;
  struct PlateStackInformation {
    BoolStageSaver isOn{"schoolLeftPlateOnSaver", false};
    rt::Ref<rt::GameObject> plateObj;
    rt::Ref<rt::GameObject> plateTrf;
    rt::Vec3 startPosition{20, 21, 0};
    rt::Vec3 setPosition{14, 21, 0};
    rt::AudioClipRef plateOnClip;

    PlateStackInformation() = default;
    explicit PlateStackInformation(const std::string& saverName) : isOn(saverName, false) {}
    void Init();
    void SetOn(bool b);
    float GetDistance();
    void PlayOnAnimation();
    static void RtReflect(rt::TypeBuilder<PlateStackInformation>& b);
  };

  PlateStackInformation leftPlateStackInformation;
  // Its own key by default: the two sides never share one.
  PlateStackInformation rightPlateStackInformation{"schoolRightPlateOnSaver"};
  rt::Ref<rt::GameObject> heroObj;
  rt::Ref<rt::GameObject> keyObj;
  rt::Ref<ItemInformation> plateItemInfo;
  rt::RoutineHandle dddCor;
  bool dddPlaying = false;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubbleSmile;
  rt::Ref<FieldSpBubbleDdd> fieldSpBubbleDdd;
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  rt::Ref<rt::GameObject> barObj;
  rt::Ref<rt::Animator> healthBoyAnim;
  std::string lockStr = "PlayHealth";

  void StartEventAction() override;
  void DoInit() override;
  bool GetClear();
  void SetClear(bool b);
  bool IsKeyTaken() const;
  // The side the next plate goes to: the empty one, else the nearer one (left on a tie).
  PlateStackInformation* GetPlateStackInformation();
  void CheckClear();
  void HintTriggerPassCheckPlatesOn();
  void OnDisable() override;

 private:
  rt::Routine DddAnimation();
  rt::Routine HealthBoyAnimation();
  bool lockHeld_ = false;
};
