/*
 * Answers a push with a brief rattle and a spoken line. The door shows its pushed sprite while
 * locker and handle shift by one unit, and a routine restores all three after 0.05 seconds.
 */
#include "stages/school/SchoolPopEventStartRoomCabinet.h"

#include "stages/school/SchoolLines.h"

#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(SchoolPopEventStartRoomCabinet) {
  RT_FIELD(doorRen);
  RT_FIELD(idleSprite);
  RT_FIELD(pushSprite);
  RT_FIELD(lockerTrf);
  RT_FIELD(handleTrf);
  RT_FIELD(originLockerPosition);
  RT_FIELD(originHandlePosition);
  RT_FIELD(pushClip);
  RT_METHOD(TryPlayPushAnimation);
}

void SchoolPopEventStartRoomCabinet::Place(float dx) {
  // Measured from the stored origin, not the current position, so repeated pushes cannot add up:
  // -21 goes to -20 each time.
  if (lockerTrf) lockerTrf->transform.SetLocalPosition({originLockerPosition.x + dx, originLockerPosition.y, originLockerPosition.z});
  if (handleTrf) handleTrf->transform.SetLocalPosition({originHandlePosition.x + dx, originHandlePosition.y, originHandlePosition.z});
}

void SchoolPopEventStartRoomCabinet::TryPlayPushAnimation() {
  // An earlier rattle still waiting would otherwise restore the idle look in the middle of this
  // one.
  cor_.Stop();
  cor_ = StartRoutine(PushRoutine());
  // Its padlock must not read as a second lock for the window key.
  school_lines::Say("school_teacherCabinet");
}

rt::Routine SchoolPopEventStartRoomCabinet::PushRoutine() {
  SoundExtensions::FilterPlay(pushClip);
  if (rt::SpriteRenderer* r = doorRen.Get()) r->sprite = pushSprite;
  Place(1);
  co_await rt::Seconds(kRattleSeconds);
  if (rt::SpriteRenderer* r = doorRen.Get()) r->sprite = idleSprite;
  Place(0);
}
