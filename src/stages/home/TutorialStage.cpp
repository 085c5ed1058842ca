/*
 * Runs the guide as a chain of coroutines: RoomCor awaits RoomTutorial for rooms 1 to 4 in turn,
 * and each of those loops until its rule returns HideEnd. One turn of the loop goes from MakeView,
 * which reads the stage without changing it, through the room's rule to Apply, which resolves the
 * target to a world point and places the finger. Positions are looked up again each time, so the
 * finger follows moving targets. A target that cannot be resolved comes back as nullopt and leaves
 * the finger where it was. fingerTarget records what the finger was last put on, and the script
 * checks read it.
 */
#include "stages/home/TutorialStage.h"

#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemActButton.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemSlot.h"
#include "stage/items/ItemUI.h"
#include "stage/popups/PopEvent.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionChanger.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"
#include "stage/hud/TutorialFinger.h"
#include "stage/hud/UIManager.h"
#include "stage/build/BuildObject.h"
#include "stage/build/TileItemEventPop.h"
#include "stage/popitems/PopEventItem.h"
#include "stages/home/WaitForDialogueEnd.h"

namespace {
// A UI element's world point goes through the camera mapping; a world object's is its position.
std::optional<rt::Vec3> WorldOf(rt::GameObject* obj) {
  // A null object gives nullopt, which callers pass up unchanged until Apply reads it as "leave
  // the finger". This is why the Ref lookups below need no null tests of their own.
  if (!obj) return std::nullopt;
  if (auto* rect = obj->GetComponent<rt::RectTransform>()) return rect->WorldPosition();
  return obj->transform.Position();
}
template <class C>
std::optional<rt::Vec3> WorldOfComponent(C* c) {
  return c ? WorldOf(c->gameObject()) : std::nullopt;
}
RoomInformation* CurrentRoom() {
  GameManager* gm = GameManager::Instance();
  StageInformation* stage = gm ? gm->targetStageInformation.Get() : nullptr;
  return stage ? stage->targetRoomInformation.Get() : nullptr;
}
// In these four helpers an unset reference reads as not taken or not open. The rules then treat
// that step as still to be done, so a room whose door reference is unset does not end its loop.
bool Taken(EventActionGetItem* g) { return g && g->CheckIsGet(); }
bool Taken(PopEventItem* g) { return g && g->CheckIsGet(); }
bool Open(EventActionLockDoor* d) { return d && d->IsOpen(); }
bool Open(PopEvent* p) { return p && p->isOn; }
}  // namespace

void TutorialStage::TutorialRoomInformation::RtReflect(rt::TypeBuilder<TutorialRoomInformation>& b) {
  RT_FIELD(targetRoom);
  RT_FIELD(To0Door);
  RT_FIELD(ToEndDoor);
}

TutorialStage* TutorialStage::Current() { return rt::World::Get().FindFirstOfType<TutorialStage>(); }

void TutorialStage::DoInit() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->playMode == GameManager::PlayMode::SpeedRun) return;  // speed-run has no guide
  // A second DoInit would otherwise leave two loops moving the same finger.
  StopAllRoutines();
  StartRoutine(RoomCor());
  // The action is stored in the game manager, so it captures a Ref and tests it when it runs
  // instead of holding a bare this. The finger is hidden even if the stage is gone by then.
  rt::Ref<TutorialStage> self(this);
  gm->clearSceneAction.Add([self] {
    if (TutorialStage* s = self.Get()) {
      s->StopAllRoutines();
      s->runningRoom = 0;
    }
    UIManager* ui = UIManager::Instance();
    if (TutorialFinger* f = ui ? ui->tutorialFinger.Get() : nullptr) f->SetActive(false);
  });
}

void TutorialStage::ClickGroundFingerOn(rt::Vec3 targetPosition) {
  UIManager* ui = UIManager::Instance();
  if (TutorialFinger* f = ui ? ui->tutorialFinger.Get() : nullptr) f->SetClickGroundPosition(targetPosition);
}

void TutorialStage::HideFinger() {
  UIManager* ui = UIManager::Instance();
  if (TutorialFinger* f = ui ? ui->tutorialFinger.Get() : nullptr) f->SetActive(false);
  // Set even when there is no finger object, so the recorded state always follows the decision.
  fingerTarget = "hidden";
}

void TutorialStage::LogOnce(const std::string& line) {
  // Only the latest line is remembered, so two causes that alternate are logged at each change.
  if (line == lastLog_) return;  // a pass runs every frame; say it once per cause
  lastLog_ = line;
  rt::Log("TutorialStage: {}", line);
}

// Inventory entry i is drawn by bar slot i, so the index found in one list is used directly in the
// other. With 6 slots, entry 5 maps to the last slot and entry 6 gives nullopt. The zero vector
// for an item not in the inventory is a real position to the caller, unlike nullopt, so the finger
// does move there.
std::optional<rt::Vec3> TutorialStage::GetSlotPosition(ItemInformation* itemInformation) {
  ItemManager* im = ItemManager::Instance();
  if (!im) return rt::Vec3{};
  for (size_t i = 0; i < im->haveItemInformations.size(); ++i) {
    if (im->haveItemInformations[i].GetItemInformation() != itemInformation) continue;
    ItemUI* bar = im->itemUI.Get();
    if (!bar || i >= bar->itemSlots.size() || !bar->itemSlots[i]) {
      LogOnce("inventory entry " + std::to_string(i) + " lies beyond the bar; the finger stays");
      return std::nullopt;
    }
    return WorldOfComponent(bar->itemSlots[i].Get());
  }
  return rt::Vec3{};
}

void TutorialStage::ClickFingerItemSlotPosition(ItemInformation* itemInformation) {
  if (auto p = GetSlotPosition(itemInformation)) ClickGroundFingerOn(*p);
}

bool TutorialStage::CheckRoom(RoomInformation* roomInformation) const {
  // The null test comes first because CurrentRoom is null when there is no stage or room, and two
  // nulls must not count as being in the room.
  return roomInformation && CurrentRoom() == roomInformation;
}

// The index is also the room's place on the way from first to last, so the order of
// tutorialRoomInformations matters to FindRoom.
int TutorialStage::GetRoomIndex(RoomInformation* roomInformation) const {
  for (size_t i = 0; i < tutorialRoomInformations.size(); ++i)
    if (tutorialRoomInformations[i].targetRoom.Get() == roomInformation) return static_cast<int>(i);
  return -1;
}

std::optional<rt::Vec3> TutorialStage::FindRoom(RoomInformation* targetRoomIndex) {
  UIManager* ui = UIManager::Instance();
  // An open pop-up has to be closed before a door can be the next tap, so its close button wins
  // over any door.
  if (PopEvent* top = ui ? ui->GetTopPopEvent() : nullptr) return WorldOf(top->closeButton.Get());
  int c = GetRoomIndex(CurrentRoom());
  if (c < 0) {
    LogOnce("the current room is not listed; the finger stays");
    return std::nullopt;
  }
  int t = GetRoomIndex(targetRoomIndex);
  const TutorialRoomInformation& here = tutorialRoomInformations[c];
  // Only the next door is given, not a whole route; later passes continue from the room the hero
  // has reached. From index 3 to index 1, 1 < 3 picks To0Door, and in room 2 the same test picks
  // it again.
  return WorldOf(t < c ? here.To0Door.Get() : here.ToEndDoor.Get());
}

// The first BuildObject in the pool's popList is taken as the ladder. Null means that none is
// placed, and MakeView then leaves every ladder flag false.
BuildObject* TutorialStage::Ladder() const {
  PoolingManagerBase* pool = ladderPoolingManager.Get();
  if (!pool) return nullptr;
  for (auto& o : pool->popList)
    if (auto* b = dynamic_cast<BuildObject*>(o.Get())) return b;
  return nullptr;
}

// Takes a fresh snapshot for one pass. Flags start false and stay so when a manager, the hero or
// the ladder is absent, so a rule must read false as "not known to be true".
TutorialView TutorialStage::MakeView() const {
  TutorialView v;
  GameManager* gm = GameManager::Instance();
  UIManager* ui = UIManager::Instance();
  ItemInformation* held = ItemManager::HeldItem();
  RoomInformation* current = CurrentRoom();
  v.dialogueOn = WaitForDialogueEnd::IsDialogueOn();

  v.room1DoorOpen = Open(room1OutDoor.Get());
  v.room1KeyTaken = Taken(room1Key.Get());
  // The test on held matters: without it, empty hands would match a key whose item reference is
  // null. The other held flags guard against the same thing.
  v.heldRoom1Key = held && room1Key && held == room1Key->targetItemInformation.Get();

  v.room2DoorOpen = Open(room2OutDoor.Get());
  v.inRoom2 = CheckRoom(room2.Get());
  v.cabinetKeyTaken = Taken(cabinetKeyItem.Get());
  v.cabinetPopOpen = Open(cabinetPopEvent.Get());
  v.rightCabinetDoorOpen = rightCabinetDoor && rightCabinetDoor->IsOpen();
  v.heldRoom1KeyItem = held && held == room1KeyItem.Get();

  v.room3DoorOpen = Open(room3Door.Get());
  v.inRoom3 = CheckRoom(room3.Get());
  v.blueBoxTaken = Taken(blueBoxItem.Get());
  v.blueBoxKeyTaken = Taken(blueBoxKeyItem.Get());
  v.blueBoxPopOpen = Open(blueBoxPopEvent.Get());
  v.blueBoxDoorOpen = blueBoxDoor && blueBoxDoor->IsOpen();
  v.heldBlueBox = held && blueBoxItem && held == blueBoxItem->targetItemInformation.Get();
  v.heldBlueBoxKey = held && blueBoxKeyItem && held == blueBoxKeyItem->itemInformation.Get();

  v.anyPopOpen = ui && ui->GetTopPopEvent();
  v.room4KeyTaken = Taken(room4KeyItem.Get());
  v.cleared = gm && gm->isClear;
  v.inRoom4 = CheckRoom(room4.Get());
  RoomInformation* r4 = room4.Get();
  // Null outside room 4, which keeps inFarSection false there. The section is compared by address,
  // so the pointer must point into r4->sectionInformations itself; a copy would never match.
  SectionInformation* section = v.inRoom4 ? r4->GetTargetSectionInformation() : nullptr;
  v.inFarSection = r4 && r4->sectionInformations.size() > 1 && section == &r4->sectionInformations[1];
  Hero* hero = gm ? gm->GetHero() : nullptr;
  CharacterMoveController* move = hero ? hero->characterMoveController.Get() : nullptr;
  v.heroWalking = move && move->isMoving;
  v.heroUp = move && move->myTileHeight == 1;
  rt::Vec2i heroTile = move ? MyExtensions::GetTilePosition(move->BodyPosition()) : rt::Vec2i{};
  // The move test keeps the fallback tile (0, 0) from being taken for the hero's place when there
  // is no controller.
  v.heroOnLadderTile1 = move && heroTile == targetLadderPosition;
  v.lastDoorOpen = Open(lastDoor.Get());
  v.heldRoom4Key = held && room4KeyItem && held == room4KeyItem->targetItemInformation.Get();
  v.heldLadder = held && held == ladderItemInformation.Get();
  TouchController* tc = TouchController::Instance();
  v.buildModeOn = tc && tc->isBuildModeOn;
  v.bubbleOpen = ui && ui->tileItemEventPop && ui->tileItemEventPop->isOn;
  if (BuildObject* ladder = Ladder()) {
    v.ladderPlaced = true;
    rt::Vec2i tile = MyExtensions::GetTilePosition(ladder->BodyPosition());
    // Either tile will do. With the defaults (18, 20) and (19, 20), a ladder at (19, 20) is on
    // target and one at (20, 20) is not.
    v.ladderOnTarget = tile == targetLadderPosition || tile == targetLadderPosition2;
    v.ladderInCurrentRoom = current && current->IsContainsBuild(tile);
    if (v.inRoom4 && r4->sectionInformations.size() > 1) {
      const SectionInformation& s0 = r4->sectionInformations[0];
      const SectionInformation& s1 = r4->sectionInformations[1];
      bool in0 = s0.IsContainsBuild(tile), in1 = s1.IsContainsBuild(tile);
      // A tile that lies in both sections does not count as the other one, since the hero can
      // reach it from where he is. Only a tile held solely by the opposite section sends him to
      // the changer.
      v.ladderInOtherSection = (section == &s0 && in1 && !in0) || (section == &s1 && in0 && !in1);
    }
    StageInformation* stage = gm ? gm->targetStageInformation.Get() : nullptr;
    v.ladderRoomKnown = stage && !stage->FindBuildInRoom(ladder).empty();
  }
  return v;
}

// Turns a target into a world point as things stand now. Nullopt means it cannot be found at the
// moment, which may change by the next pass, so it is not treated as an error.
std::optional<rt::Vec3> TutorialStage::TargetPosition(TutorialTarget target) {
  using T = TutorialTarget;
  UIManager* ui = UIManager::Instance();
  ItemManager* im = ItemManager::Instance();
  ItemActPanel* act = im && im->itemUI ? im->itemUI->itemActPanel.Get() : nullptr;
  auto itemOf = [](EventActionGetItem* g) { return g ? g->targetItemInformation.Get() : nullptr; };
  auto popItemOf = [](PopEventItem* g) { return g ? g->itemInformation.Get() : nullptr; };
  auto tileAt = [](rt::Vec2i t) {
    rt::Vec2 w = MyExtensions::GetTilePositionToWorldPosition(t);
    return std::optional<rt::Vec3>(rt::Vec3{w.x, w.y, 0});
  };
  switch (target) {
    case T::None: return std::nullopt;
    case T::Room1Key: return WorldOfComponent(room1Key.Get());
    case T::Room1OutDoor: return WorldOfComponent(room1OutDoor.Get());
    case T::SlotRoom1Key: return GetSlotPosition(itemOf(room1Key.Get()));
    case T::Cabinet: return WorldOf(cabinetTrf.Get());
    case T::RightCabinetDoor: return WorldOf(rightCabinetDoorTrf.Get());
    case T::Room2Key: return WorldOf(room2KeyTrf.Get());
    case T::SlotCabinetKey: return GetSlotPosition(popItemOf(cabinetKeyItem.Get()));
    case T::Room2Door: return WorldOf(room2DoorTrf.Get());
    case T::CabinetClose: return WorldOf(cabinetPopEventcloseButtonTrf.Get());
    case T::BlueBox: return WorldOfComponent(blueBoxItem.Get());
    case T::SlotBlueBox: return GetSlotPosition(itemOf(blueBoxItem.Get()));
    case T::ExplainButton: return WorldOf(act ? act->explainButtonTrf.Get() : nullptr);
    case T::BlueBoxCover: return WorldOf(blueBoxCover.Get());
    case T::BlueBoxKey: return WorldOfComponent(blueBoxKeyItem.Get());
    case T::BlueBoxClose: return WorldOf(blueBoxPopEventCloseButton.Get());
    case T::SlotBlueBoxKey: return GetSlotPosition(popItemOf(blueBoxKeyItem.Get()));
    case T::Room3Door: return WorldOfComponent(room3Door.Get());
    case T::TopPopClose: {
      PopEvent* top = ui ? ui->GetTopPopEvent() : nullptr;
      return WorldOf(top ? top->closeButton.Get() : nullptr);
    }
    case T::ChangerAtHero: {
      GameManager* gm = GameManager::Instance();
      Hero* hero = gm ? gm->GetHero() : nullptr;
      auto at = WorldOfComponent(sectionChanger.Get());
      if (!at || !hero) return std::nullopt;
      // Takes the changer's x and the hero's y, so the finger marks a spot level with the hero. A
      // changer at (30, 5) and a hero at y 12 give (30, 12).
      return rt::Vec3{at->x, hero->BodyPosition().y, at->z};
    }
    case T::SlotRoom4Key: return GetSlotPosition(itemOf(room4KeyItem.Get()));
    case T::LastDoor: return WorldOfComponent(lastDoor.Get());
    case T::SecondSlot: {
      ItemUI* bar = im ? im->itemUI.Get() : nullptr;
      // The slot is picked by position, not by looking up the ladder item, so the bar needs at
      // least two slots.
      if (!bar || bar->itemSlots.size() < 2) return std::nullopt;
      return WorldOfComponent(bar->itemSlots[1].Get());
    }
    case T::LadderTile1: return tileAt(targetLadderPosition);
    case T::LadderTile2: return tileAt(targetLadderPosition2);
    case T::FirstActButton:
      if (!act || act->itemActButtons.empty()) return std::nullopt;
      return WorldOfComponent(act->itemActButtons[0].Get());
    case T::Room4Key: return WorldOfComponent(room4KeyItem.Get());
    case T::Ladder: {
      BuildObject* ladder = Ladder();
      if (!ladder) return std::nullopt;
      // Uses the same body position from which MakeView derives the ladder's tile, so the finger
      // and the rules agree on where it stands.
      rt::Vec2 p = ladder->BodyPosition();
      return rt::Vec3{p.x, p.y, 0};
    }
    case T::BubbleFirstButton:
    case T::BubbleSecondButton: {
      TileItemEventPop* pop = ui ? ui->tileItemEventPop.Get() : nullptr;
      size_t i = target == T::BubbleFirstButton ? 0 : 1;
      // The size is checked against the index asked for: one button is enough for the first
      // target, while the second needs two.
      if (!pop || pop->tileItemEventPopButtons.size() <= i) return std::nullopt;
      return WorldOfComponent(pop->tileItemEventPopButtons[i].Get());
    }
    case T::TowardRoom2: return FindRoom(room2.Get());
    case T::TowardRoom3: return FindRoom(room3.Get());
    case T::TowardRoom4: return FindRoom(room4.Get());
    case T::TowardLadderRoom: {
      GameManager* gm = GameManager::Instance();
      StageInformation* stage = gm ? gm->targetStageInformation.Get() : nullptr;
      BuildObject* ladder = Ladder();
      if (!stage || !ladder) return std::nullopt;
      auto sections = stage->FindBuildInRoom(ladder);
      // Must come before front(), which is undefined on an empty list. When several sections hold
      // the ladder, the room of the first one is used.
      if (sections.empty()) return std::nullopt;
      return FindRoom(sections.front()->myRoominformation.Get());
    }
  }
  return std::nullopt;
}

// The caller does the waiting. DialogueThenPoint is placed here just like Point, without looking
// at the dialogue.
bool TutorialStage::Apply(TutorialAct act, TutorialTarget target) {
  switch (act) {
    case TutorialAct::Unchanged: return true;
    case TutorialAct::HideEnd: HideFinger(); return true;
    case TutorialAct::Point:
    case TutorialAct::DialogueThenPoint:
    case TutorialAct::Toward: {
      std::optional<rt::Vec3> at = TargetPosition(target);
      if (!at) return false;
      ClickGroundFingerOn(*at);
      // Written only after the finger was placed, so when the lookup fails, the name and the
      // position both stay those of the previous target.
      fingerTarget = std::string(TutorialTargetName(target));
      return true;
    }
  }
  return false;
}

rt::Routine TutorialStage::RoomCor() {
  // Always starts at room 1, also on a resumed stage. Finished rooms return HideEnd on their first
  // pass, before any wait in RoomTutorial: with the doors of rooms 1 and 2 open, the chain moves
  // straight on to room 3.
  for (int room = 1; room <= 4; ++room) co_await RoomTutorial(room);
  runningRoom = 5;
}

// Every path through this loop must either return or await at least one frame; a case that did
// neither would spin forever and freeze the game.
rt::Routine TutorialStage::RoomTutorial(int room) {
  runningRoom = room;
  for (;;) {
    TutorialView v = MakeView();
    // Any number other than 1 to 3 falls through to the room 4 rule.
    TutorialDecision d = room == 1   ? Room1Pass(v)
                         : room == 2 ? Room2Pass(v)
                         : room == 3 ? Room3Pass(v)
                                     : Room4Pass(v);
    switch (d.act) {
      case TutorialAct::HideEnd:
        Apply(d.act, d.target);
        co_return;
      case TutorialAct::DialogueThenPoint:
        // Hidden before the wait, so the finger does not stay on its old target while the dialogue
        // is open.
        HideFinger();
        co_await WaitForDialogueEnd::Wait();
        // Uses the target chosen before the wait, though its position is looked up now. If the
        // stage changed meanwhile, the next pass corrects the finger one frame later.
        Apply(TutorialAct::Point, d.target);
        co_await rt::Frames(1);
        break;
      case TutorialAct::Toward:
        Apply(d.act, d.target);
        co_await rt::Frames(2);
        break;
      // Covers Point and Unchanged. The result of Apply is ignored because a target that was not
      // found is simply tried again on the next pass.
      default:
        Apply(d.act, d.target);
        co_await rt::Frames(1);
        break;
    }
  }
}

// Lists the references and tile positions that describe the stage. runningRoom, fingerTarget and
// lastLog_ are left out, as they are worked out afresh at run time.
RT_REGISTER(TutorialStage) {
  RT_FIELD(tutorialRoomInformations);
  RT_FIELD(room1Key);
  RT_FIELD(room1OutDoor);
  RT_FIELD(room2);
  RT_FIELD(cabinetTrf);
  RT_FIELD(cabinetPopEvent);
  RT_FIELD(rightCabinetDoorTrf);
  RT_FIELD(rightCabinetDoor);
  RT_FIELD(room2KeyTrf);
  RT_FIELD(cabinetKeyItem);
  RT_FIELD(cabinetPopEventcloseButtonTrf);
  RT_FIELD(room1KeyItem);
  RT_FIELD(room2DoorTrf);
  RT_FIELD(room2OutDoor);
  RT_FIELD(room3);
  RT_FIELD(room3Door);
  RT_FIELD(blueBoxItem);
  RT_FIELD(blueBoxPopEvent);
  RT_FIELD(blueBoxDoor);
  RT_FIELD(blueBoxCover);
  RT_FIELD(blueBoxKeyItem);
  RT_FIELD(blueBoxPopEventCloseButton);
  RT_FIELD(room4);
  RT_FIELD(ladderPoolingManager);
  RT_FIELD(ladderItemInformation);
  RT_FIELD(targetLadderPosition);
  RT_FIELD(targetLadderPosition2);
  RT_FIELD(room4KeyItem);
  RT_FIELD(sectionChanger);
  RT_FIELD(lastDoor);
}
