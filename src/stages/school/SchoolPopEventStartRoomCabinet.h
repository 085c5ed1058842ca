#pragma once
// The teacher's cabinet in the classroom: locked for good; a tap only rattles
// its door, lock and handle.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

class SchoolPopEventStartRoomCabinet : public rt::Component {
  RT_COMPONENT(SchoolPopEventStartRoomCabinet)
 public:
  static constexpr float kRattleSeconds = 0.05f;

  rt::Ref<rt::SpriteRenderer> doorRen;
  rt::SpritePtr idleSprite;
  rt::SpritePtr pushSprite;
  rt::Ref<rt::GameObject> lockerTrf;
  rt::Ref<rt::GameObject> handleTrf;
  rt::Vec3 originLockerPosition{-21, 12, 0};
  rt::Vec3 originHandlePosition{-21, -1, 0};
  rt::AudioClipRef pushClip;

  void TryPlayPushAnimation();

 private:
  rt::Routine PushRoutine();
  void Place(float dx);
  rt::RoutineHandle cor_;
};
