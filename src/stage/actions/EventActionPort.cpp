/*
 * Moves the hero from this port to its partner, or opens the stage-clear panel when it is a
 * clearing port. StartEventAction asks the partner for the room, section and arrival point, so a
 * port describes its own side of the passage. Positions start from the event object's centre and
 * add pivots counted in tiles. Savers keep the section and the used mark, and DoInit restores
 * their defaults on a reset.
 */
#include "stage/actions/EventActionPort.h"

#include "core/GameManager.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/actions/EventObject.h"
#include "stage/hero/Hero.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "ui/StageClearPanel.h"

void EventActionPort::InPivotAndOutPivot::RtReflect(rt::TypeBuilder<InPivotAndOutPivot>& b) {
  RT_FIELD(inPivot);
  RT_FIELD(outPivot);
}

RT_REGISTER(EventActionPort) {
  b.Base<EventAction>();
  RT_FIELD(myRoom);
  RT_FIELD(useSectionSaver);
  RT_FIELD(secionIndexSaver);
  RT_FIELD(mySectionIndex);
  RT_FIELD(isClearPort);
  RT_FIELD(clearMoveDir);
  RT_FIELD(outPort);
  RT_FIELD(isPortUsedSaver);
  RT_FIELD(useArrayPivot);
  RT_FIELD(inPivot);
  RT_FIELD(outPivot);
  RT_FIELD(inPivotAndOutPivots);
  RT_FIELD(isAfterDirStatic);
  RT_FIELD(afterDir);
  // A fixed section must exist in myRoom; a port without a room passes this check.
  b.CheckLinked([](const EventActionPort& p, std::string& why) {
    const RoomInformation* room = p.myRoom.Get();
    // With the saver the section comes from the store, checked as it is read.
    return !room || p.useSectionSaver || room->HasSection(p.mySectionIndex, "mySectionIndex", why);
  });
  RT_METHOD(StartEventAction);
}

namespace {
// A tile is 18 world units: centre (100, 50) with pivot {1, -2} gives (118, 14).
rt::Vec3 AddTiles(rt::Vec3 c, rt::Vec2i tiles) { return {c.x + tiles.x * 18.0f, c.y + tiles.y * 18.0f, 0}; }
}  // namespace

rt::Vec3 EventActionPort::EventCenter() const {
  if (EventObject* eo = eventObject.Get()) return eo->GetEventCenterPosition();
  if (EventObject* eo = gameObject()->GetComponent<EventObject>()) return eo->GetEventCenterPosition();
  return gameObject()->transform.Position();
}

// A saved index is used only while the room still has that section; otherwise the default is
// returned. Without a room there is nothing to check against, and the saved value is returned as
// it is.
int EventActionPort::GetMySectionIndex() {
  if (!useSectionSaver) return mySectionIndex;
  int saved = secionIndexSaver.GetValue();
  std::string why;
  const RoomInformation* room = myRoom.Get();
  if (!room || room->HasSection(saved, "the saved section", why)) return saved;
  // Saved by another layout of the scene.
  rt::LogWarning("EventActionPort '{}': {}; using section {}", gameObject()->Path(), why,
                 secionIndexSaver.DeafaultValue);
  return secionIndexSaver.DeafaultValue;
}

rt::Vec3 EventActionPort::GetInPosition() { return AddTiles(EventCenter(), inPivot); }

// An index outside the array falls back to the single inPivot.
rt::Vec3 EventActionPort::GetInPosition(int index) {
  if (index < 0 || index >= static_cast<int>(inPivotAndOutPivots.size())) return GetInPosition();
  return AddTiles(EventCenter(), inPivotAndOutPivots[index].inPivot);
}

rt::Vec3 EventActionPort::GetOutPosition() { return AddTiles(EventCenter(), outPivot); }

rt::Vec3 EventActionPort::GetOutPosition(int index) {
  if (index < 0 || index >= static_cast<int>(inPivotAndOutPivots.size())) return GetOutPosition();
  return AddTiles(EventCenter(), inPivotAndOutPivots[index].outPivot);
}

// Finds the pivot nearest the hero by squared distance, which gives the same order without a root.
// Pivots 18 and 36 units away give 324 and 1296, so the first wins; on a tie the lower index
// stays.
int EventActionPort::GetInPositionIndex() {
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc || inPivotAndOutPivots.empty()) return 0;
  rt::Vec2 hero = mc->BodyPosition();
  int best = 0;
  float bestD = -1;
  for (int i = 0; i < static_cast<int>(inPivotAndOutPivots.size()); ++i) {
    rt::Vec3 p = GetInPosition(i);
    float dx = p.x - hero.x, dy = p.y - hero.y;
    float d = dx * dx + dy * dy;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

void EventActionPort::DoInit() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->isReset) return;
  if (useSectionSaver) secionIndexSaver.SetDefault();
  isPortUsedSaver.SetDefault();
}

void EventActionPort::StartEventAction() {
  StageInformation* stage = StageInformation::Current();
  // A port that leads here later reads this back through GetMySectionIndex.
  if (useSectionSaver && stage) secionIndexSaver.SetValue(stage->targetSectionNumber);
  if (isClearPort) {
    if (StageClearPanel* panel = StageClearPanel::Find()) panel->PanelOn(clearMoveDir);
  } else if (EventActionPort* other = outPort.Get()) {
    if (CharacterMoveController* mc = Hero::GetMover()) mc->isMoveInit = false;
    // The index is found among this port's pivots but used in the partner's array, so both lists
    // must pair up by order.
    rt::Vec3 position = useArrayPivot ? other->GetInPosition(GetInPositionIndex()) : other->GetInPosition();
    if (GameManager* gm = GameManager::Instance())
      gm->RoomChange(other->myRoom.Get(), other->GetMySectionIndex(), position, isAfterDirStatic, afterDir);
  } else {
    rt::LogError("EventActionPort '{}': no port at the other end (outPort)", gameObject()->Path());
  }
  isPortUsedSaver.SetValue(true);
}
