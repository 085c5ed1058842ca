#pragma once
// The yard's basketball hoop: the hero jumps and shoots, the ball drops
// through and bounces, and the scoreboard counts up to the code window's
// three-digit answer and blinks; after the goal it shows that number for good.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt
class InputArrayPassword;
class ItemInformation;

class EventActionBasketBall : public EventAction, public InitFace {
  RT_COMPONENT(EventActionBasketBall)
 public:
  rt::Ref<ItemInformation> basketBallItem;
  BoolStageSaver isGoalSaver{"isSchoolBasketBallGoal", false};
  DialogueSet2 dialogueSet;
  // Said at a tap once the goal is in (the ball then lies by the pole).
  DialogueSet2 afterGoalDialogueSet;
  static constexpr float kShotSeconds = 0.3f;
  rt::Ref<rt::Animator> goalAnim;
  rt::Ref<rt::GameObject> ballObj;
  rt::Ref<rt::GameObject> ball2dTrf;
  rt::Ref<rt::GameObject> ballHeightTrf;
  rt::Ref<rt::SpriteRenderer> ballRen;
  rt::AudioClipRef jumpClip;
  rt::AudioClipRef goalClip;
  rt::AudioClipRef beepClip;
  rt::Vec3 afterShoot2dPosition{0, -5, 0};
  // The code window whose answer the board shows (any code puzzle: its answer slots are read).
  rt::Ref<InputArrayPassword> windowPassword;
  rt::Ref<rt::SpriteRenderer> scoreText;  // the board: three digit pictures under it
  std::vector<rt::Ref<rt::SpriteRenderer>> scoreDigits;
  std::vector<rt::SpritePtr> digitSprites;  // 0 to 9
  std::string lockStr = "BasketBallGoalAnimation";

  void StartEventAction() override;
  void DoInit() override;
  void SetClear(bool b);
  int GetAnswerNumber();
  // The board shows n (hidden when false).
  void ShowScore(int n);
  void SetScoreShown(bool b);
  int ShownScore() const { return shownScore_; }
  void OnDisable() override;

 private:
  rt::Routine GoalInAnimation();
  rt::Routine BallJump(float height, float duration);
  rt::Routine GoalPlay();
  bool lockHeld_ = false;
  int shownScore_ = -1;
};
