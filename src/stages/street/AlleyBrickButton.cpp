/*
 * Turns a tap on a brick into a push, once the puzzle accepts it. ClickThis first asks
 * AlleyBrickEvent to record the index and then animates the brick, darkens it and swaps its sprite
 * in the room. SetPush and SetReset put the brick straight into either state, for restoring and
 * resetting.
 */
#include "stages/street/AlleyBrickButton.h"

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "stages/street/AlleyBrickEvent.h"

RT_REGISTER(AlleyBrickButton) {
  RT_FIELD(alleyBrickEvent);
  RT_FIELD(brickTrf);
  RT_FIELD(defaultPosition);
  RT_FIELD(pushPosition);
  RT_FIELD(birckRen);
  RT_FIELD(defaultColor);
  RT_FIELD(darkColor);
  RT_FIELD(birckClip);
  RT_FIELD(fieldRen);
  RT_FIELD(fieldOnSprite);
  RT_FIELD(fieldOffSprite);
  RT_METHOD(ClickThis);
}

void AlleyBrickButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void AlleyBrickButton::ClickThis() {
  AlleyBrickEvent* puzzle = alleyBrickEvent.Get();
  // A refusal means the brick is in the row already or the row is full; nothing moves and no sound
  // plays.
  if (!puzzle || !puzzle->PushBrickPassword(myIndex)) return;
  rt::GameObject* brick = Brick();
  float z = brick->transform.LocalPosition().z;
  rt::Ref<AlleyBrickEvent> owner(puzzle);
  // The solve action waits for the push to end, so the reward does not appear while the brick is
  // still moving.
  rt::DOLocalMove(brick, {pushPosition.x, pushPosition.y, z}, 0.5f).OnComplete([owner] {
    if (AlleyBrickEvent* p = owner.Get())
      if (p->IsSolved()) p->SolveAction(true);
  });
  if (birckRen) rt::DOColor(birckRen.Get(), darkColor, 0.5f);
  if (fieldRen) fieldRen->sprite = fieldOffSprite;
  puzzle->CheckAndSolve();
  SoundExtensions::FilterPlay(birckClip);
}

void AlleyBrickButton::SetPush() {
  rt::GameObject* brick = Brick();
  // A push still running would go on writing the position and override the one set here.
  rt::KillTweensOf(brick);
  float z = brick->transform.LocalPosition().z;
  brick->transform.SetLocalPosition({pushPosition.x, pushPosition.y, z});
  if (birckRen) {
    rt::KillTweensOf(birckRen.Get());
    birckRen->color = darkColor;
  }
  if (fieldRen) fieldRen->sprite = fieldOffSprite;
}

void AlleyBrickButton::SetReset() {
  rt::GameObject* brick = Brick();
  rt::KillTweensOf(brick);
  float z = brick->transform.LocalPosition().z;
  brick->transform.SetLocalPosition({defaultPosition.x, defaultPosition.y, z});
  if (birckRen) {
    rt::KillTweensOf(birckRen.Get());
    birckRen->color = defaultColor;
  }
  if (fieldRen) fieldRen->sprite = fieldOnSprite;
}
