#pragma once
// One boy on the soccer field. The first boy takes the ball from the hero and
// kicks; the others turn on each tap (down, left, up, right) and pass, shoot
// or score by their facing.
#include <string>
#include <vector>

#include "core/DialogueSet2.h"
#include "core/Dir4.h"
#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
}
class FieldSpBubbleJump;
class SchoolSoccerBoyPuzzle;

class SchoolSoccerBoyEventAction : public EventAction, public InitFace {
  RT_COMPONENT(SchoolSoccerBoyEventAction)
 public:
  enum class BallAnimationType { Pass = 0, Goal = 1, ShootAndHit = 2 };
  struct BallAnimation {
    BallAnimationType ballAnimationType = BallAnimationType::Pass;
    rt::Vec2 hitPosition{};
    rt::Vec2 reflectPosition{};
    rt::Ref<SchoolSoccerBoyEventAction> passBoy;
    float jumpValue = 0;  // not read
    static void RtReflect(rt::TypeBuilder<BallAnimation>& b);
  };
  struct DirInformation {
    BallAnimation ballAnimation;
    static void RtReflect(rt::TypeBuilder<DirInformation>& b);
  };

  rt::Ref<SchoolSoccerBoyPuzzle> schoolSoccerBoyPuzzle;
  bool isFirstBoy = false;
  IntStageSaver dirSaver{"SchoolSoccerBoyDir.0", 0};
  std::vector<DirInformation> dirInformations;
  rt::Ref<rt::Animator> myAnim;
  rt::Ref<rt::GameObject> rotTrf;
  DialogueSet2 wannaShoot;
  // A turning boy's own line, said at his first tap since the stage loaded (the turn alone
  // reads as no answer); later taps only turn him.
  DialogueSet2 turnLine;
  rt::Ref<FieldSpBubbleJump> bubbleJump;
  float ballSpeed = 180;
  std::string lockStr = "shootLockStr";

  void StartEventAction() override;
  void DoInit() override;
  void SetDir4(Dir4 d);
  Dir4 GetDir4();
  void AddDir();
  void PlayShootAnimation();
  const DirInformation* GetMyDirInformation();
  rt::Vec2 GetBallPosition(Dir4 d);
  rt::Vec2 GetBallPosition();
  void Trigger(const char* name);

 private:
  bool saidTurnLine_ = false;
};
