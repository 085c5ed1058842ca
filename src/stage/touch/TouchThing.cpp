/*
 * Decides whether a tap on a thing counts and where it goes. Taps found by the touch controller,
 * step-on taps and direct pointer presses all pass through DoTouch. It drops them while the
 * controller is off, diverts them while the hero's moves are locked, and otherwise hands the point
 * to a single receiver.
 */
#include "stage/touch/TouchThing.h"

#include "core/MyExtensions.h"
#include "engine/input/input.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/actions/EventObject.h"
#include "stage/hero/Hero.h"
#include "stage/touch/TouchController.h"

RT_REGISTER(TouchThing) {
  RT_FIELD(myVector3Event);
  RT_FIELD(isBodyTouch);
  RT_FIELD(myCol);
  RT_FIELD(myEventObject);
  RT_METHOD(DoInit);
}

namespace {
bool MoveLockHeld() {
  CharacterMoveController* mover = Hero::GetMover();
  // With no hero mover present the lock counts as open, so taps still go through.
  return mover && mover->moveLockReason.IsLock();
}
}  // namespace

void TouchThing::DoTouch(rt::Vec3 p) {
  TouchController* tc = TouchController::Instance();
  if (!tc || !tc->isOn) return;
  if (MoveLockHeld()) {
    if (tapWhileMoveLocked) tapWhileMoveLocked();
    return;
  }
  if (EventObject* eo = myEventObject.Get()) eo->TouchThis(p);
  else myVector3Event.Invoke(p);
}

void TouchThing::DoTouch2(rt::Vec3 p) {
  if (isBodyTouch) DoTouch(p);
}

void TouchThing::PointerDown(const rt::PointerEventData& e) {
  TouchController* tc = TouchController::Instance();
  rt::Vec2 world = tc ? tc->TouchToWorld(e.pixelPosition, e.position) : rt::Input::PlayAreaToWorld(e.position);
  DoTouch({world.x, world.y, 0});
}

void TouchThing::SetupWhenAdded() {
  rt::GameObject* go = gameObject();
  rt::Collider2D* col = go->GetComponent<rt::Collider2D>();
  // An object that already has a collider keeps its layer and name, and myCol is not filled in.
  if (col) return;
  col = go->AddComponent<rt::BoxCollider2D>();
  // This is the layer TouchController searches when its own mask is 0; on a layer outside the mask
  // the thing would not be found.
  go->SetLayer(rt::Layers::Register("Touch"));
  go->SetName("TouchThing");
  myCol = col;
}
