#include "stage/nav/MoveBlocker.h"

RT_REGISTER(MoveBlocker) {
  b.Field("myObj", &MoveBlocker::myObj)
      .Field("myTrf", &MoveBlocker::myTrf)
      .Field("myCol", &MoveBlocker::myCol)
      .Method("MoveBlockerOff", &MoveBlocker::MoveBlockerOff);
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
