/*
 * Moves a blocking object to a 2D point and switches it on or off, using the component's own
 * object wherever myTrf or myObj is unset.
 */
#include "stage/nav/MoveBlocker.h"

RT_REGISTER(MoveBlocker) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_FIELD(myCol);
  RT_METHOD(MoveBlockerOff);
}

void MoveBlocker::MoveBlockerOn(rt::Vec2 p) {
  rt::GameObject* place = myTrf ? myTrf.Get() : gameObject();
  place->transform.SetPosition({p.x, p.y, 0});
  isOn = true;
  (myObj ? myObj.Get() : gameObject())->SetActive(true);
}

void MoveBlocker::MoveBlockerOff() {
  isOn = false;
  (myObj ? myObj.Get() : gameObject())->SetActive(false);
}
