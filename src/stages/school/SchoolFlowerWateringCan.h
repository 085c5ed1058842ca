#pragma once
// The can seen pouring beside a pot; the hero stands still meanwhile. A tap
// made during the pour is kept (the last one) and made when the hero can walk
// again, so watering the next pot in a hurry is never lost.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}
class SchoolFlowerPlantPuzzle;
class TouchThing;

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

  // `pot`: the pot being watered; a tap on it during its own pour is not
  // kept (a second watering of one pot would only break the order).
  rt::RoutineHandle PlayWateringAnimation(rt::Vec3 potPosition, rt::GameObject* pot = nullptr);
  bool IsPlaying() const { return playing_.IsRunning(); }
  // The tap kept for after the pour (tests read it).
  TouchThing* QueuedTap() const { return queued_.Get(); }
  // A tap at `world` during the pour: kept when it lands on a tappable thing.
  void KeepTap(rt::Vec2 world);
  void OnDisable() override;

 private:
  rt::Routine WateringAnimation(rt::Vec3 potPosition);
  void ReleaseLock();
  void ListenForTaps(bool on);
  void OnTouchBegan();
  rt::RoutineHandle playing_;
  bool lockHeld_ = false;
  rt::Ref<rt::GameObject> pouringPot_;
  rt::Ref<TouchThing> queued_;
  rt::Vec2 queuedAt_;
  bool listening_ = false;
};
