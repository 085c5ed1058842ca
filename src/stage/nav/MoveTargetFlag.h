#pragma once
// The walk-target marker: a tile frame blinked where the hero is going or
// over the object it is going to.
#include <string>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class Animator;
class SpriteRenderer;
}  // namespace rt

class MoveTargetFlag : public rt::Component {
  RT_COMPONENT(MoveTargetFlag)
 public:
  enum class TargetFlagType { Move = 0, Event = 1, Side = 2 };
  struct FlagInfo {
    std::string animController;  // the animation set to play (an asset name; empty: none)
    std::string targetBase;      // the frame sprite ("art/file#frame")
    static void RtReflect(rt::TypeBuilder<FlagInfo>& b);
  };

  rt::Ref<rt::SpriteRenderer> baseRen;  // the frame picture, drawn sliced
  rt::Ref<rt::Animator> flagAnim;       // the marker's animation
  rt::Vec2 plusValue{2, 2};
  FlagInfo moveFlag;
  FlagInfo eventFlag;
  FlagInfo sideFlag;
  rt::RoutineHandle twinkleTimeCor;
  bool isTwinkleOn = false;

  // Run time: what is shown (read by the frame picture and by tests).
  rt::Vec2 drawnSize{20, 20};
  std::string nowAnimController;
  std::string nowTargetBase;
  TargetFlagType nowType = TargetFlagType::Move;

  void Twinkle(rt::Vec3 position, rt::Vec3 size, TargetFlagType type);
  void TwinkeTime(rt::Vec3 position, rt::Vec3 size, TargetFlagType type, float seconds);
  void KillTwinkleTime();
  void SetActive(bool b);
  void SetFlagGraphic(const FlagInfo& info);
  bool IsShown() const;

 private:
  rt::Routine TwinkleTimeRoutine(float seconds);
  void ApplyDrawnSize();
};

RT_ENUM_NAMES(MoveTargetFlag::TargetFlagType, "Move", "Event", "Side")
