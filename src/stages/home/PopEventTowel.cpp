/*
 * Moves one towel to the place of its slot. SetTowel stores the slot, picks the sprite and sets
 * the starting point; from then on Update compares the position with the target every frame and
 * lets the towel drop until they match.
 */
#include "stages/home/PopEventTowel.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stages/home/PopEventCabinetDownPuzzle.h"

RT_REGISTER(PopEventTowel) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myPuzzle);
  RT_FIELD(myRen);
  RT_FIELD(fallStartPosition);
  RT_FIELD(zeroIndexPosition);
  RT_FIELD(plusVector2);
  RT_METHOD(ClickThis);
}

rt::Vec2 PopEventTowel::GetTargetPosition() const {
  float s = static_cast<float>(myStackIndex);
  return {zeroIndexPosition.x + plusVector2.x * s, zeroIndexPosition.y + plusVector2.y * s};
}

// The kind is read from the puzzle on each call, not kept here, so SetTowel must store the slot
// first.
int PopEventTowel::GetMyInfo() { return myPuzzle ? myPuzzle->SlotValue(myStackIndex) : -1; }

void PopEventTowel::SetTowel(int slot, bool withAnimation) {
  myStackIndex = slot;
  int kind = GetMyInfo();
  if (myPuzzle && myRen && kind >= 0 && kind < static_cast<int>(myPuzzle->cabinetTowelInformations.size()))
    myRen->sprite = myPuzzle->cabinetTowelInformations[kind].towelSprite;
  rt::Vec2 at = withAnimation ? fallStartPosition : GetTargetPosition();
  Trf()->transform.SetLocalPosition({at.x, at.y, 0});
}

// Falls straight down, taking the target's x at once. Slot 0 lies at -16, so from 20 at 160 units
// per second the fall takes 36 / 160 = 0.225 s. A towel below its target is lifted there in one
// frame. Landing writes the target itself, which is why the exact comparison can end the movement.
void PopEventTowel::Update() {
  rt::Vec2 t = GetTargetPosition();
  rt::Vec3 p = Trf()->transform.LocalPosition();
  if (p.x == t.x && p.y == t.y) return;
  float speed = myPuzzle ? myPuzzle->fallSpeed : 160.0f;
  float y = p.y - speed * rt::Time::deltaTime();
  if (y <= t.y) Trf()->transform.SetLocalPosition({t.x, t.y, 0});
  else Trf()->transform.SetLocalPosition({t.x, y, p.z});
}

void PopEventTowel::ClickThis() {
  if (myPuzzle) myPuzzle->ClickTowel(this);
}

void PopEventTowel::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
