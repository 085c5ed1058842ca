/*
 * Registers a port between places: its room, section, partner port, pivots and the direction to
 * take afterwards. Single pivots and a list of in and out pairs are both registered, with
 * useArrayPivot beside them. The position getters read none of these and return default vectors;
 * the section index is the one stored value handed back.
 */
#include "stage/EventActionPort.h"

#include "stage/RoomInformation.h"

// Lets each entry of inPivotAndOutPivots be loaded as a pair, keeping the way in and the way out
// together.
void EventActionPort::InPivotAndOutPivot::RtReflect(rt::TypeBuilder<InPivotAndOutPivot>& b) {
  b.Field("inPivot", &InPivotAndOutPivot::inPivot).Field("outPivot", &InPivotAndOutPivot::outPivot);
}

RT_REGISTER(EventActionPort) {
  // The registered name secionIndexSaver lacks a letter; it must match as text, so leave the
  // string alone even if the member is renamed.
  b.Base<EventAction>("EventAction")
      .Field("myRoom", &EventActionPort::myRoom)
      .Field("useSectionSaver", &EventActionPort::useSectionSaver)
      .Field("secionIndexSaver", &EventActionPort::secionIndexSaver)
      .Field("mySectionIndex", &EventActionPort::mySectionIndex)
      .Field("isClearPort", &EventActionPort::isClearPort)
      .Field("clearMoveDir", &EventActionPort::clearMoveDir)
      .Field("outPort", &EventActionPort::outPort)
      .Field("isPortUsedSaver", &EventActionPort::isPortUsedSaver)
      .Field("useArrayPivot", &EventActionPort::useArrayPivot)
      .Field("inPivot", &EventActionPort::inPivot)
      .Field("outPivot", &EventActionPort::outPivot)
      .Field("inPivotAndOutPivots", &EventActionPort::inPivotAndOutPivots)
      .Field("isAfterDirStatic", &EventActionPort::isAfterDirStatic)
      .Field("afterDir", &EventActionPort::afterDir)
      .Method("StartEventAction", &EventActionPort::StartEventAction);
}

void EventActionPort::StartEventAction() {}
void EventActionPort::DoInit() {}
// Returns the plain field and does not look at useSectionSaver or secionIndexSaver. With
// mySectionIndex 2 the answer is 2, whatever the saver holds.
int EventActionPort::GetMySectionIndex() { return mySectionIndex; }
rt::Vec3 EventActionPort::GetInPosition() { return {}; }
// The index is not used to reach into inPivotAndOutPivots, so -1 or 99 causes no bad access and
// gives the same vector as 0.
rt::Vec3 EventActionPort::GetInPosition(int index) {
  (void)index;
  return {};
}
rt::Vec3 EventActionPort::GetOutPosition() { return {}; }
// As with the way in, the index is not checked and the list is not read, so an empty list is
// accepted.
rt::Vec3 EventActionPort::GetOutPosition(int index) {
  (void)index;
  return {};
}
// Returns 0 even if inPivotAndOutPivots is empty; test the list's size before using the result as
// an index into it.
int EventActionPort::GetInPositionIndex() { return 0; }
rt::Vec3 EventActionPort::EventCenter() const { return {}; }
