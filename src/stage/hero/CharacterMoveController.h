#pragma once
// The hero's movement: turns walk orders into paths of the path agent, decides
// which orders are taken, corrects a path that ends one diagonal tile short,
// shows the walk marker, runs the order's arrival action, saves the hero's
// position and taps step-on things where the hero stops. Owns the move lock.
#include <functional>
#include <string>
#include <vector>

#include "core/LockReason.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "core/Dir4.h"

namespace rt {
struct PointerEventData;
}

class CharacterAnimationController;
class Hero;
class TouchController;
class HeroPathAgent;
class MoveTargetFlag;
class EventObject;
class AudioSourcePool;

class CharacterMoveController : public rt::Component {
  RT_COMPONENT(CharacterMoveController)
 public:
  rt::Ref<Hero> hero;
  rt::Ref<rt::Rigidbody2D> myRb2d;
  rt::Ref<rt::CircleCollider2D> myCol;
  rt::Ref<TouchController> touchController;
  rt::Ref<HeroPathAgent> pathAgent;
  rt::Vec2 lastTargetPosition{0, 0};  // not stored
  LockReason moveLockReason;
  bool isMoving = false;
  std::function<void()> myMoveStartAction;
  std::function<void()> myMoveEndAction;
  std::function<void()> myCancelEndAction;
  bool lastTeleport = false;
  bool isLoadInit = false;  // not stored
  bool isMoveInit = false;
  rt::Ref<MoveTargetFlag> targetFlag;
  bool isFlagOn = false;  // not stored
  float oneXoneDistance = -1;
  rt::Vec3 lastDestination;
  std::vector<rt::Vec2> targetList;
  rt::Ref<EventObject> lastEventObject;
  int targetIndex = 0;
  int searchIndex = 0;
  int minIndex = -1;
  float minDistance = -1;
  int realMinIndex = -1;
  float realMinDistance = -1;
  rt::Ref<rt::GameObject> graphicTrf;
  int myTileHeight = 0;                   // not stored
  float basicHeight = -4;                 // the graphic's floor height (scene data)
  rt::Vec2 beforeJumpOriginPosition{0, 0};  // not stored
  float addHeight = 0;                    // not stored
  float lastJumpValue = 0;
  rt::AudioClipRef jumpingSoundClip;
  bool isJumping = false;        // not stored
  bool isJumpReturning = false;  // not stored
  rt::Ref<rt::GameObject> pivot2Trf;
  rt::Vec3 originPivotPosition{0, 7, 0};
  bool isFootstepSoundPlayOn = false;
  rt::Ref<AudioSourcePool> footStepAudioSourcePool;
  rt::AudioClipRef footstepSoundClip;
  rt::RoutineHandle autoMoveCor;

  // Walk orders.
  void SearchPathAndMove(rt::Vec2 target, std::function<void()> start, std::function<void()> end,
                         std::function<void()> cancel, bool force);
  void SearchPathAndMoveList2(const std::vector<rt::Vec2>& points, EventObject* eventObject);
  void SearchPathAndMoveList(const std::vector<rt::Vec2>& points, EventObject* eventObject);
  void MoveOff(bool actionDo);
  void FlagOnLast();
  // Where the walk marker goes for the current order.
  rt::Vec3 MarkerPosition() const;
  void Teleport(rt::Vec2 point, bool doSave);
  void Teleport(rt::Vec2i tile, bool doSave);
  void TeleportNowPosition();
  void LoadHeroPosition();
  void SetLoadInit() { isLoadInit = true; }
  rt::RoutineHandle PlayAutoMove(rt::Vec2 target, float duration);
  rt::RoutineHandle PlayAutoMoveSpeed(rt::Vec2 target, float moveSpeed, bool doSave);
  void FootstepSoundPlayOn();
  void FootstepSoundPlayOff();
  void FootstepSoundPlay();
  float GetOneXOneDistance();
  static float GetPathDistance(const std::vector<rt::Vec3>& points);

  // Path found (the agent's pathCompleteAction) and arrival (reachedEndAction).
  void FlagOn(rt::Vec3 endPoint);
  void OnReachedEnd();

  // Raised spots (a box, a chair): jump up onto one, and back down to the
  // floor tile the jump started from; runs `afterLanding` once on the floor.
  void DoJump(int height, float extraHeight, rt::Vec2 target, float jumpValue);
  void jumpReturn(std::function<void()> afterLanding);
  // A press on the full-screen catcher while raised.
  void CheckJumpBack(rt::PointerEventData& e);
  void CheckJumpBackAt(rt::Vec2 worldPoint);
  void SetHeightOrigin();
  // Death and revive: knocked back (stopping at walls), a fade, then revived
  // on `tile` facing `dir`. Callers may wait for the handle.
  void PlayDeadAnimation(rt::Vec2 knockback);
  rt::RoutineHandle DeadAndRevive(rt::Vec2 knockback, Dir4 dir, rt::Vec2i tile);
  void SetOrigin(Dir4 dir);
  rt::RoutineHandle MoveTo(rt::Vec2 offset, float duration);
  // The graphic's height for a tile height and extra height (floor: basicHeight).
  float StandHeight(int height, float extra) const;
  static inline const std::string jumpingStr = "Jumping";

  // The hero's body position (the transform when there is no body).
  rt::Vec2 BodyPosition() const;
  // Faces the hero (through its looks when it has them).
  void FaceVector(rt::Vec2 facing, rt::Vec2 heading);
  void FaceDir4(Dir4 dir);
  // The same without the looks' hysteresis (an object's fixed facing).
  void FaceDir4Near(Dir4 dir);
  void FaceNear(rt::Vec2 facing);
  // Last facing asked for (what a hero without looks shows).
  rt::Vec2 lastFacing{0, -1};
  // The hero's looks (his animation controller), or null.
  CharacterAnimationController* Looks() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  rt::Routine BodyTween(rt::Vec2 from, rt::Vec2 to, float duration, std::function<void()> done);
  rt::Routine DeadAnimationRoutine(rt::Vec2 knockback);
  rt::Routine MoveToRoutine(rt::Vec2 offset, float duration);
  rt::Routine DeadAndReviveRoutine(rt::Vec2 knockback, Dir4 dir, rt::Vec2i tile);
  void SetSortingOrder(int order);
  void SetShadow(bool on);
  void SetGraphicHeight(float y);
  float GraphicHeight() const;
  rt::RoutineHandle deadCor_;
  // The knockback slide, stepped once per physics step.
  bool MoveToStep();
  bool moveToActive_ = false;
  rt::Vec2 moveToVelocity_{0, 0};
  float moveToTimer_ = 0, moveToDuration_ = 0;
  void OnProbePath(const std::vector<rt::Vec3>& points);
  void OnNearestProbePath(rt::Vec3 endPoint);
  rt::Routine AutoMoveRoutine(rt::Vec2 target, float duration);
  rt::Routine AutoMoveSpeedRoutine(rt::Vec2 target, float moveSpeed, bool doSave);
  void SetWalkAnimation(bool on);
  bool startDone_ = false;
  void SetBodyPosition(rt::Vec2 p);
  void TapStepOnThings();
  void SavePosition(rt::Vec2 p);
  rt::Vec2 SnapToFourWay(rt::Vec2 v) const;
};
