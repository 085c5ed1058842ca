/*
 * Hands a tap to the first pickup not yet taken, and to thenAction once none is left.
 */
#include "stages/school/EventActionSchoolTakeFirst.h"

#include "stage/actions/EventActionGetItem.h"

RT_REGISTER(EventActionSchoolTakeFirst) {
  b.Base<EventAction>();
  RT_FIELD(pickups);
  RT_FIELD(thenAction);
  RT_METHOD(StartEventAction);
}

EventActionGetItem* EventActionSchoolTakeFirst::NextPickup() {
  for (auto& p : pickups)
    if (EventActionGetItem* g = p.Get(); g && !g->CheckIsGet()) return g;
  return nullptr;
}

void EventActionSchoolTakeFirst::StartEventAction() {
  if (EventActionGetItem* g = NextPickup()) {
    g->StartEventAction();
    return;
  }
  // Pointing thenAction at this object would recurse without end, hence the self check.
  if (EventAction* then = thenAction.Get(); then && then != this) then->StartEventAction();
}
