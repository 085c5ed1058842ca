#pragma once
// The passing puzzle of the sports field. The first boy kicks the hero's
// ball; it follows each boy's pass to the next until a boy scores (the goal's
// net breaks, solved for good) or shoots against something and the ball comes
// to rest, takeable again. The result is decided along that one chain and
// saved as the kick starts; the camera follows the ball between the field's
// two sections.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/Vector2StageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class ParticleEmitter;
class SpriteRenderer;
}  // namespace rt
class EventActionGetItem;
class ItemInformation;
class RoomInformation;
class SchoolSoccerBall;
class SchoolSoccerBoyEventAction;

class SchoolSoccerBoyPuzzle : public rt::Component, public InitFace {
  RT_COMPONENT(SchoolSoccerBoyPuzzle)
 public:
  enum class KickEnd { Goal, Rest };
  // What one kick does: the boys the ball reaches in turn (the first boy first)
  // and how it ends: in the goal, or at rest at `restPosition`.
  struct KickPlan {
    std::vector<SchoolSoccerBoyEventAction*> boys;
    KickEnd end = KickEnd::Rest;
    bool hits = false;  // the last boy shoots against something (else the ball stays at his feet)
    rt::Vec2 hitPosition{};
    rt::Vec2 restPosition{};
  };

  std::vector<rt::Ref<SchoolSoccerBoyEventAction>> schoolSoccerBoyEventActions;
  rt::Ref<ItemInformation> soccerballItem;
  std::vector<rt::Vec3> ballPositions;  // by Dir4
  BoolStageSaver isClearSaver{"schoolSoccerClearSaver", false};
  Vector2StageSaver lastBallPositionSaver{"SchoolLastBallPositionSaver", {0, 0}};
  // Set at the first kick: until then no ball lies on the field.
  BoolStageSaver ballKickedSaver{"SchoolSoccerBallKicked", false};
  rt::Ref<EventActionGetItem> soccerBallGetItemAction;
  rt::Vec2 clearPosition{-98, -4};
  rt::Vec2 clearHeight{0, 14};
  float FollowSpeed = 500;
  rt::Ref<SchoolSoccerBall> fieldSoccerBall;
  rt::Ref<rt::GameObject> goalSg;
  rt::Ref<rt::Animator> goalAnim;
  rt::Ref<rt::Animator> netAnim;
  rt::Ref<rt::SpriteRenderer> netRen;
  rt::Ref<rt::GameObject> wallParticleObj;
  rt::Ref<rt::ParticleEmitter> dustParticle;
  rt::Ref<rt::GameObject> netTouchThing;
  DialogueSet2 clearDialogueSet;
  // Said by a boy down the chain offered the ball (only the first boy takes it).
  DialogueSet2 notMeDialogueSet;
  // The flat ball offered to any boy: he says it needs air and does not turn.
  rt::Ref<ItemInformation> flatBallItem;
  DialogueSet2 flatBallDialogueSet;
  // Said as the ball tears the net: the camera turns back to the hero right
  // after, so the goal would otherwise pass unnoticed.
  DialogueSet2 goalDialogueSet;
  rt::AudioClipRef kickClip1;
  rt::AudioClipRef kickClip2;
  rt::AudioClipRef hitClip;
  rt::AudioClipRef destroyClip;
  // The field (its two sections bound the camera's follow).
  rt::Ref<RoomInformation> myRoomInformation;

  void DoInit() override;
  void SetBallPosition(rt::Vec2 p);
  // Follows the one chain of passes from the first boy; a pass to a boy
  // already reached, or to nobody, ends it with the ball at the passer's feet.
  KickPlan MakeKickPlan();
  void SaveLastState();
  void StartKick();
  void FollowBallCamOn();
  void FollowBallCamOff();
  // The follow's x, kept between the camera points of the field's two sections.
  float ClampCameraX(float x);
  bool IsKicking() const { return kicking_; }
  void OnDisable() override;

 private:
  rt::Routine KickRoutine(KickPlan plan);
  rt::Routine FollowRoutine();
  rt::Routine MoveBall(rt::Vec2 to, float speed);
  void ShowSolved();
  void ReleaseLock();
  rt::RoutineHandle follow_;
  bool kicking_ = false;
  bool lockHeld_ = false;
};
