/*
 * Shows and hides the field ball and keeps its tap area on the tile grid; nothing here follows the
 * ball, so SetTilePosition has to be called after each move of trf2D.
 */
#include "stages/school/SchoolSoccerBall.h"

#include "core/MyExtensions.h"
#include "stage/actions/EventObject.h"

RT_REGISTER(SchoolSoccerBall) {
  RT_FIELD(mySg);
  RT_FIELD(trf2D);
  RT_FIELD(trfHeight);
  RT_FIELD(touchThingObj);
  RT_FIELD(visaulObj);
  RT_FIELD(myEventObj);
}

void SchoolSoccerBall::SetActive(bool b) {
  if (touchThingObj) touchThingObj->SetActive(b);
  if (visaulObj) visaulObj->SetActive(b);
}

bool SchoolSoccerBall::IsShown() const { return visaulObj && visaulObj->ActiveSelf(); }

// The tap area sits on the tile under the ball, and the move flag with it.
void SchoolSoccerBall::SetTilePosition() {
  if (!touchThingObj || !trf2D) return;
  rt::Vec3 p = trf2D->transform.Position();
  rt::Vec2 t = MyExtensions::GetTilizedWorldPosition(rt::Vec2{p.x, p.y});
  rt::Vec3 now = touchThingObj->transform.Position();
  // Only x and y snap; the tap area keeps its own depth.
  touchThingObj->transform.SetPosition({t.x, t.y, now.z});
  // Read after the move, so the flag pivot gets the new local position, not the previous one.
  if (EventObject* eo = myEventObj.Get()) eo->flagPns.pivot = touchThingObj->transform.LocalPosition();
}
