#pragma once
// The air pump on the sports field: the flat soccer ball put on it is pumped
// up stroke by stroke, and the next tap hands the full ball back.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt
class ItemInformation;

class EventActionAirPump : public EventAction, public InitFace {
  RT_COMPONENT(EventActionAirPump)
 public:
  BoolStageSaver onSoccerBall{"isOnSoccerBall", false};
  BoolStageSaver madeSoccerBall{"isMadeSoccerBall", false};
  rt::Ref<ItemInformation> deSoccerBall;
  rt::Ref<ItemInformation> soccerBall;
  DialogueSet2 dialogueSet;
  rt::Ref<rt::Animator> pumpAnim;
  std::string pumpTriggerStr = "playPump";
  rt::Ref<rt::GameObject> soccerBallObj;
  rt::Ref<rt::SpriteRenderer> soccerBallRen;
  std::vector<rt::SpritePtr> soccerBalls;
  int ballIndex = 0;
  int pumpStack = 0;
  rt::AudioClipRef pumpClip;
  std::string lockStr = "SoccerBallMake";
  float readyHop = 6;  // the full ball's bounce on the pump, in units

  void StartEventAction() override;
  void DoInit() override;
  void SoccerBallOn();
  void SoccerBallOnAnimation();
  // A stroke's animation event: every second stroke of a step shows the next picture.
  void AirToBall();
  // The full ball off the pump into the inventory; nothing when none lies there.
  void GiveBall();
  void OnDisable() override;

 private:
  rt::Routine InflateRoutine();
  void ShowBall(int index);
  bool lockHeld_ = false;
  rt::Vec3 ballRest_;
  bool hasBallRest_ = false;
};
