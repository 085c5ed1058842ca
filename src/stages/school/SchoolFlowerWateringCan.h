#pragma once
// The can seen pouring beside a pot; the hero stands still meanwhile.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class SchoolFlowerPlantPuzzle;

class SchoolFlowerWateringCan : public rt::Component {
  RT_COMPONENT(SchoolFlowerWateringCan)
 public:
  static constexpr float kPourSeconds = 1.6f;
  rt::Ref<SchoolFlowerPlantPuzzle> schoolFlowerPlantPuzzle;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<rt::SpriteRenderer> waterRen;
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> visualTrf;
  rt::SpritePtr waterOnCan;
  rt::SpritePtr waterOffCan;
  rt::Vec3 addPosition{9, 16, 0};
  rt::AudioClipRef wateringClip;
  rt::Vec3 targetRot{0, 0, 25};
  rt::Vec2 waterStart{2, 0};  // not read
  rt::Vec2 waterEnd{2, 8};    // not read
  std::string wateringMoveLockStr = "wateringMoveLock";

  rt::RoutineHandle PlayWateringAnimation(rt::Vec3 potPosition);
  bool IsPlaying() const { return playing_.IsRunning(); }
  void OnDisable() override;

 private:
  rt::Routine WateringAnimation(rt::Vec3 potPosition);
  void ReleaseLock();
  rt::RoutineHandle playing_;
  bool lockHeld_ = false;
};
