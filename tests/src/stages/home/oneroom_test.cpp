// The one room's parts: the towel stack through either input path (throws,
// takes, compaction, a full stack, the solve), its start in normal play and in
// speed runs, its list checks, the toilet and sink drains with close-ups
// closed mid-way, the window, the wheel padlock, item spots, the upper
// cabinet's hint check, and the scene's own savers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "core/LocalizationManager.h"
#include "engine/scene/reflect.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hints/HintInformation.h"
#include "stage/popitems/ItemStackElement.h"
#include "stage/popitems/ItemStackParent.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/popups/PopEventLocker.h"
#include "stages/home/OneRoomItemSpot.h"
#include "stages/home/OneRoomWheelLock.h"
#include "stages/home/PopEventCabinetDownPuzzle.h"
#include "stages/home/PopEventOneRoomUpCabinet.h"
#include "stages/home/PopEventToilet.h"
#include "stages/home/PopEventToiletSink.h"
#include "stages/home/PopEventTowel.h"
#include "stages/home/PopEventWindow.h"

namespace {

using Puzzle = PopEventCabinetDownPuzzle;
// Marks an empty slot. It cannot be 0, because 0 is a towel.
constexpr int kNoTowel = -1;
// Towel kinds from the bottom slot to the top one.
const std::vector<int> kAnswer{2, 0, 3, 1};
// The first two entries lie on the stack from the start. The third goes to the lower cabinet and
// the fourth to the upper one, so towel 1 starts below and towel 2 above.
const std::vector<int> kStart{0, 3, 1, 2};

class OneRoomTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    // These kinds are added behind the three that the base fixture already has, so their order
    // here fixes the indexes used by the helpers below: towels 3 to 6, cap 7, opener 8, bottle 9.
    for (const char* name : {"Towel0", "Towel1", "Towel2", "Towel3", "Cap", "Opener", "Bottle"}) {
      auto* kind = MakeObj(name, stage->gameObject())->AddComponent<ItemInformation>();
      stage->itemInformationCollection.itemInformations.emplace_back(kind);
    }
    // Runs after all the kinds are added, and before their savers are set up, so that the new
    // kinds are included in both steps.
    stage->itemInformationCollection.Init();
    for (auto& kind : stage->itemInformationCollection.itemInformations) kind->InitGotSaver();
    InputArrayPassword::SetDrawRandom(&random);
  }
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }

  ItemInformation* Towel(int k) { return Kind(3 + k); }
  ItemInformation* Cap() { return Kind(7); }
  ItemInformation* Opener() { return Kind(8); }
  ItemInformation* Bottle() { return Kind(9); }
  // Gives the hero the item and puts it in hand. The newest item is taken to be the last one, so
  // the index is the count minus one.
  void Hold(ItemInformation* item) {
    items->AddItemToHero(item, true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  // Counts inventory entries, so 0 means the item is gone and 2 means it is held twice.
  int Count(ItemInformation* item) {
    int n = 0;
    for (auto& e : items->haveItemInformations)
      if (e.GetItemInformation() == item) ++n;
    return n;
  }
  // Only sets the mode. Each test then calls DoInit on its parts itself, in the order it needs,
  // which also lets it start the same part twice.
  void Start(bool reset, bool speedRun = false) {
    gm->isReset = reset;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
  }

  // The towel stack with both input paths set up: `stackPath` wires the shared
  // item stack, otherwise the pooled towels.
  Puzzle* MakePuzzle(bool stackPath) {
    rt::GameObject* go = MakeObj("Towels");
    auto* p = go->AddComponent<Puzzle>();
    // The save id is the first part of each slot's key, and it is also the object's name that the
    // list errors must show.
    p->saveId = "Towels";
    p->isResetRandom = true;
    p->staticPassword = kAnswer;
    p->defaultPassword = kStart;
    // Four different colours, so a hint that points at the wrong towel cannot match by accident.
    const rt::Color colors[] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}};
    for (int k = 0; k < 4; ++k) {
      Puzzle::CabinetTowelInformation t;
      t.myColor = colors[k];
      t.myTowelItem = Towel(k);
      p->cabinetTowelInformations.push_back(t);
      p->hintRens.emplace_back(MakeObj("Hint" + std::to_string(k), go)->AddComponent<rt::SpriteRenderer>());
      p->fieldHintRens.emplace_back(MakeObj("Field" + std::to_string(k), go)->AddComponent<rt::SpriteRenderer>());
    }
    // Both cabinets are wired the same way but save under different names. One shared name would
    // let the second cabinet overwrite the first one's towel.
    for (auto* c : {&p->downItem, &p->upItem}) {
      rt::GameObject* o = MakeObj(c == &p->downItem ? "Down" : "Up", go);
      c->popEventCabinetDownPuzzle = p;
      c->towelIndexSaver.SaveName = c == &p->downItem ? "Towel.down" : "Towel.up";
      c->myRen = o->AddComponent<rt::SpriteRenderer>();
      c->popEventItem = o->AddComponent<PopEventItem>();
    }
    // The rope starts hidden in the close-up and in the room. It is the sign that the puzzle was
    // solved.
    rope = MakeObj("Rope", go, false);
    fieldRope = MakeObj("FieldRope", go, false);
    p->ropeItemObj = rope;
    p->ropeItemTrf = rope;
    p->fieldRopeItemObj = fieldRope;
    p->wrongItemEvent.AddListener([this] { ++wrong; });
    // A towel stack reads its slots from the shared stack when one is wired, and otherwise from
    // its own pooled towels. The two branches build one of these each, so a test can run the same
    // steps through both.
    if (stackPath) {
      auto* s = MakeObj("Stack", go)->AddComponent<ItemStackParent>();
      s->id = "TowelStack";
      s->stackLength = 4;
      // Without the fall the pieces are in place at once, so a test on this path does not have to
      // wait between steps.
      s->useFallAnimation = false;
      for (int k = 0; k < 4; ++k) {
        // One pool per towel kind, each with a hidden piece to copy from. The pool gets its piece
        // before PoolManagerSet, which works from it.
        auto* pool = MakeObj("Pool" + std::to_string(k), s->gameObject())->AddComponent<PoolingManagerBase>();
        rt::GameObject* t = MakeObj("Piece", pool->gameObject(), false);
        auto* e = t->AddComponent<ItemStackElement>();
        e->myItemInformation = Towel(k);
        pool->poolObject = e;
        pool->PoolManagerSet();
        s->itemStackElementDic.emplace_back(e);
      }
      // The shared stack knows nothing of the puzzle's answer. This event is how a towel landing
      // on it makes the puzzle check the order.
      s->stackUpEvent.AddListener([p] { p->CheckTowelState(); });
      p->towelStackParent = s;
    } else {
      auto* pool = MakeObj("TowelPool", go)->AddComponent<PoolingManagerBase>();
      rt::GameObject* t = MakeObj("Towel", pool->gameObject(), false);
      auto* towel = t->AddComponent<PopEventTowel>();
      towel->myRen = t->AddComponent<rt::SpriteRenderer>();
      pool->poolObject = towel;
      pool->PoolManagerSet();
      p->towelPoolManager = pool;
      // One place per slot, empty until TowelInit fills those that hold a towel.
      p->popEventTowels.resize(4);
    }
    return p;
  }
  // Reads the puzzle's own values, which exist on both paths.
  std::vector<int> Slots(Puzzle* p) {
    std::vector<int> v;
    for (int i = 0; i < p->SlotCount(); ++i) v.push_back(p->SlotValue(i));
    return v;
  }
  // Reads what the shared stack really holds, to compare with the puzzle's values. Use it only on
  // the stack path.
  std::vector<int> StackKinds(Puzzle* p) {
    std::vector<int> v;
    for (int i = 0; i < 4; ++i) v.push_back(p->towelStackParent->KindAt(i));
    return v;
  }
  // The pooled towel shown in a slot.
  PopEventTowel* TowelAt(Puzzle* p, int slot) { return p->popEventTowels[slot].Get(); }
  // Takes the towel in a slot through whichever path is wired.
  void TapTowel(Puzzle* p, int slot) {
    // With a towel in hand the same tap throws the held one instead of taking, so a test that
    // wants to take has to empty the hand first.
    if (p->towelStackParent) p->towelStackParent->ElementPressed(p->towelStackParent->pushedStackElements[slot].Get());
    else p->ClickTowel(TowelAt(p, slot));
  }
  // Taking a towel opens a dialogue. It has to be closed before the next tap, and the loop goes on
  // until no page is left, however many there are.
  void CloseDialogue() {
    Seconds(0.1);
    while (dialogue->isDialogueOn) {
      dialogue->TouchThis();
      Seconds(0.5);
    }
  }

  // The default seed. A test that needs given draws sets its own before the start.
  rt::Random random{7};
  rt::GameObject* rope = nullptr;
  rt::GameObject* fieldRope = nullptr;
  int wrong = 0;
};

// ---------- start ----------

TEST_F(OneRoomTest, NormalStartPutsTwoTowelsInCabinetsAndKeepsTheAuthoredStartOrder) {
  for (bool stackPath : {true, false}) {
    SCOPED_TRACE(stackPath ? "shared stack" : "pooled towels");
    Puzzle* p = MakePuzzle(stackPath);
    Start(true);
    p->DoInit();
    // Only the first two entries of the start order reach the stack. The other two, 1 and 2, are
    // checked in the cabinets just below.
    EXPECT_EQ(Slots(p), (std::vector<int>{0, 3, kNoTowel, kNoTowel})) << "slots 2 and 3 empty, as in a speed run";
    // Emptying the upper slots must happen on a copy. Written into the list itself, the next start
    // would find no towels for the cabinets.
    EXPECT_EQ(p->defaultPassword, kStart) << "the scene's start order is not written into";
    EXPECT_EQ(p->downItem.towelIndexSaver.GetValue(), 1);
    EXPECT_EQ(p->upItem.towelIndexSaver.GetValue(), 2);
    // The saved number and the item offered in the cabinet are two things. Both are checked,
    // because the hero picks up the item while a reload reads the number.
    EXPECT_EQ(p->downItem.popEventItem->itemInformation.Get(), Towel(1));
    EXPECT_EQ(p->upItem.popEventItem->itemInformation.Get(), Towel(2));
    if (stackPath) {
      EXPECT_EQ(StackKinds(p), (std::vector<int>{0, 3, kNoTowel, kNoTowel}));
    } else {
      // On the pooled path the towel objects are made in this separate step, so it has to follow
      // the start that sets the slot values.
      p->TowelInit();
      EXPECT_NE(TowelAt(p, 0), nullptr);
      EXPECT_NE(TowelAt(p, 1), nullptr);
      EXPECT_EQ(TowelAt(p, 2), nullptr) << "no towel object for an empty slot";
    }
    // Hints: the answer's colours bottom to top, in the close-up and in the room.
    for (int j = 0; j < 4; ++j) {
      // Hint j shows the colour of the towel that belongs in slot j: with this answer the first
      // hint has the colour of towel 2.
      EXPECT_EQ(p->hintRens[j]->color, p->cabinetTowelInformations[kAnswer[j]].myColor);
      EXPECT_EQ(p->fieldHintRens[j]->color, p->cabinetTowelInformations[kAnswer[j]].myColor);
    }
    // A second fresh start comes out the same (nothing of the first start stuck).
    p->DoInit();
    EXPECT_EQ(Slots(p), (std::vector<int>{0, 3, kNoTowel, kNoTowel}));
    p->gameObject()->SetActive(false);
    // The next round builds a puzzle with the same names and save id. The frame after this lets
    // the removal take effect first.
    rt::Destroy(p->gameObject());
    Frame();
  }
}

TEST_F(OneRoomTest, SpeedRunStartOrderIsNeverTheAnswerAndEachTowelExistsOnce) {
  Puzzle* p = MakePuzzle(true);
  int lowTwoMatch = 0;
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    random.Seed(seed);
    Start(true, true);
    p->DoInit();
    // At this point the two upper entries are empty, because those towels lie in the cabinets.
    // They are filled in below to get the whole drawn order back.
    std::vector<int> answer, start = StackKinds(p);
    for (auto& a : p->answerSavers) answer.push_back(a.GetValue());
    start[2] = p->downItem.towelIndexSaver.GetValue();
    start[3] = p->upItem.towelIndexSaver.GetValue();
    // A start equal to the answer would be solved by just putting the two cabinet towels on top in
    // turn.
    ASSERT_NE(start, answer) << "seed " << seed;
    // Four entries with the set {0, 1, 2, 3} means each towel occurs once: none is missing,
    // doubled or left at -1.
    ASSERT_EQ(std::set<int>(start.begin(), start.end()), (std::set<int>{0, 1, 2, 3})) << "seed " << seed;
    ASSERT_EQ(std::set<int>(answer.begin(), answer.end()), (std::set<int>{0, 1, 2, 3})) << "seed " << seed;
    ASSERT_EQ(p->SlotValue(2), kNoTowel);
    ASSERT_EQ(p->SlotValue(3), kNoTowel);
    // Counts the seeds in which the lower two already lie right. The rule forbids only a full
    // match, and a draw that avoided this too would be stricter than meant.
    if (start[0] == answer[0] && start[1] == answer[1]) ++lowTwoMatch;
  }
  EXPECT_GT(lowTwoMatch, 0) << "the two lowest may already match";
}

TEST_F(OneRoomTest, ALoadedStartShowsTheSavedTowelsInTheCabinets) {
  Puzzle* p = MakePuzzle(true);
  Start(true);
  p->DoInit();
  // The two numbers are swapped against the fresh start, so a load that fell back to the authored
  // order would be noticed.
  p->downItem.towelIndexSaver.SetValue(2);
  p->upItem.towelIndexSaver.SetValue(1);
  // Clears what the first start put there, so the lower cabinet's item can only come from the
  // load.
  p->downItem.popEventItem->itemInformation = nullptr;
  Start(false);
  p->DoInit();
  EXPECT_EQ(p->downItem.popEventItem->itemInformation.Get(), Towel(2));
  EXPECT_EQ(p->upItem.popEventItem->itemInformation.Get(), Towel(1));
  // Only the cabinets' savers were changed. The stack itself has to come back as it was saved.
  EXPECT_EQ(StackKinds(p), (std::vector<int>{0, 3, kNoTowel, kNoTowel}));
}

TEST_F(OneRoomTest, ListsThatDoNotFitTheSlotsAreErrorsNamingTheObject) {
  struct Case {
    const char* what;
    // Damages a puzzle that is otherwise complete, so each row has one fault and its message can
    // come from nothing else.
    std::function<void(Puzzle*)> spoil;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"short hint list", [](Puzzle* p) { p->hintRens.pop_back(); }, "hintRens has 3 of 4"},
      {"short room hints", [](Puzzle* p) { p->fieldHintRens.resize(1); }, "fieldHintRens has 1 of 4"},
      {"short start order", [](Puzzle* p) { p->defaultPassword = {0, 1}; }, "defaultPassword has 2 of 4"},
      {"unknown towel in the answer", [](Puzzle* p) { p->staticPassword = {0, 1, 2, 7}; }, "staticPassword[3] names towel 7"},
      {"three towels", [](Puzzle* p) { p->cabinetTowelInformations.pop_back(); }, "3 cabinetTowelInformations for 4"},
      {"one saver for both cabinets", [](Puzzle* p) { p->upItem.towelIndexSaver.SaveName = "Towel.down"; },
       "share the saver name 'Towel.down'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a new puzzle, because a spoiled list would carry over to the next one.
    Puzzle* p = MakePuzzle(true);
    c.spoil(p);
    // Catches the log for this row only. The start reports the fault there and returns, so the
    // test reads the log instead of a result.
    rt::LogCapture log;
    Start(true);
    p->DoInit();  // no crash, no out-of-range read
    EXPECT_TRUE(log.Contains("Towels")) << "names the object";
    EXPECT_TRUE(log.Contains(c.says));
    rt::Destroy(p->gameObject());
    Frame();
  }
}

// ---------- throws, takes, compaction: both paths ----------

TEST_F(OneRoomTest, TowelsAreThrownOnTakenFromTheMiddleAndThePileCloses) {
  for (bool stackPath : {true, false}) {
    SCOPED_TRACE(stackPath ? "shared stack" : "pooled towels");
    Puzzle* p = MakePuzzle(stackPath);
    Start(true);
    p->DoInit();
    if (!stackPath) p->TowelInit();
    // Not holding a towel: the empty part of the stack answers and nothing changes.
    Hold(Kind(0));
    p->ClickBlank();
    // The answer for a wrong item is an event that the fixture counts. The held item must still be
    // in hand afterwards.
    EXPECT_EQ(wrong, 1);
    EXPECT_EQ(items->GetEquipItemInformation(), Kind(0));

    Hold(Towel(1));
    p->ClickBlank();
    // The towel lands in the lowest empty slot, which is slot 2 above towels 0 and 3.
    EXPECT_EQ(Slots(p), (std::vector<int>{0, 3, 1, kNoTowel}));
    EXPECT_EQ(Count(Towel(1)), 0) << "the thrown towel left the inventory";

    // Tapping a towel while holding another throws the held one and takes nothing.
    Hold(Towel(2));
    TapTowel(p, 0);
    // The tap was on slot 0, but the held towel 2 went to the top in slot 3. Towel 0 stays put,
    // and the count below shows that it did not enter the inventory.
    EXPECT_EQ(Slots(p), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(Count(Towel(0)), 0);

    // Full stack: a towel in hand stays in hand (a second copy stands in).
    Hold(Towel(2));
    p->ClickBlank();
    EXPECT_EQ(Count(Towel(2)), 1) << "no slot took it";
    EXPECT_EQ(Slots(p), (std::vector<int>{0, 3, 1, 2}));
    // Run only for the pooled towels: with a full stack the throw fails, and the same tap must not
    // then go on to take the towel it hit.
    if (!stackPath) {
      TapTowel(p, 3);
      EXPECT_EQ(Count(Towel(2)), 1) << "a held towel that found no slot takes nothing either";
    }
    items->RemoveItem(Towel(2));
    // Index -1 leaves the hand empty. The next tap can only take a towel that way.
    items->SetEquipIndex(-1, true, true);

    // The middle one taken: those above fall one slot, saved at once.
    TapTowel(p, 1);
    CloseDialogue();
    EXPECT_EQ(Count(Towel(3)), 1);
    // Taking slot 1 from 0, 3, 1, 2 removes towel 3, so 1 and 2 move down a slot each and the top
    // becomes empty.
    EXPECT_EQ(Slots(p), (std::vector<int>{0, 1, 2, kNoTowel}));
    EXPECT_EQ(dm->GetInt("StageSave.Sample.Towels.1", -9), 1);
    // The fallback of -9 differs from the empty mark -1, so this proves that the empty slot was
    // really written and not just absent.
    EXPECT_EQ(dm->GetInt("StageSave.Sample.Towels.3", -9), kNoTowel);
    if (!stackPath) {
      for (int s = 0; s < 3; ++s) {
        ASSERT_NE(TowelAt(p, s), nullptr);
        // The towel objects moved along with the values. A stale index would make the next tap
        // take the towel of another slot.
        EXPECT_EQ(TowelAt(p, s)->myStackIndex, s);
        EXPECT_EQ(TowelAt(p, s)->GetMyInfo(), p->SlotValue(s));
      }
      EXPECT_EQ(TowelAt(p, 3), nullptr);
      Seconds(0.5);  // the moved towels fall to their new places
      for (int s = 0; s < 3; ++s) {
        rt::Vec3 at = TowelAt(p, s)->transform().LocalPosition();
        // The slots are 12 apart and begin at -16, so the three towels come to rest at -16, -4 and
        // 8.
        EXPECT_FLOAT_EQ(at.y, -16.0f + 12.0f * s);
      }
    }
    EXPECT_FALSE(p->IsSolved());
    rt::Destroy(p->gameObject());
    // The inventory and the counter belong to the fixture and not to the puzzle, so they are
    // cleared for the second path by hand.
    items->ClearItems();
    wrong = 0;
    Frame();
  }
}

TEST_F(OneRoomTest, TheRightOrderDropsTheRopeAndTheStackTakesNoMore) {
  for (bool stackPath : {true, false}) {
    SCOPED_TRACE(stackPath ? "shared stack" : "pooled towels");
    Puzzle* p = MakePuzzle(stackPath);
    Start(true);
    p->DoInit();
    if (!stackPath) p->TowelInit();
    // The start has towels 0 and 3 on the stack. Both are taken off, the top one first, so that
    // the answer can be built from an empty stack.
    TapTowel(p, 1);
    CloseDialogue();
    TapTowel(p, 0);
    CloseDialogue();
    // Each throw fills the next slot from the bottom, so throwing in answer order gives slots 2,
    // 0, 3, 1. Only the last one solves it.
    for (int k : kAnswer) {
      Hold(Towel(k));
      p->ClickBlank();
    }
    EXPECT_TRUE(p->IsSolved());
    EXPECT_TRUE(rope->ActiveSelf());
    EXPECT_TRUE(fieldRope->ActiveSelf());
    // The rope is shown as soon as the puzzle is solved, but it is still on its way down. After a
    // second it has to rest exactly at its end position.
    EXPECT_TRUE(p->IsRopeFalling());
    Seconds(1);
    EXPECT_FALSE(p->IsRopeFalling());
    rt::Vec3 at = rope->transform.LocalPosition();
    EXPECT_FLOAT_EQ(at.x, p->fallEndPosition.x);
    EXPECT_FLOAT_EQ(at.y, p->fallEndPosition.y);
    // Solved: taps take nothing.
    TapTowel(p, 3);
    EXPECT_EQ(Count(Towel(kAnswer[3])), 0);
    // The solved order must survive the tap with an empty slot nowhere in it.
    EXPECT_EQ(Slots(p), kAnswer);
    // A loaded start keeps the rope where it lay, without the fall.
    rope->SetActive(false);
    // The rope was hidden by hand, so the load has to show it again from the solved state alone.
    Start(false);
    p->DoInit();
    EXPECT_TRUE(rope->ActiveSelf());
    EXPECT_FALSE(p->IsRopeFalling());
    if (stackPath) {
      // The finished stack is switched off and no longer gives towels. It has a separate event for
      // taps in that state, so the player still gets an answer.
      EXPECT_FALSE(p->towelStackParent->isActive);
      int answered = 0;
      p->towelStackParent->inactiveTapEvent.AddListener([&] { ++answered; });
      TapTowel(p, 2);
      EXPECT_EQ(answered, 1) << "a tap on the finished stack is answered";
    }
    rt::Destroy(p->gameObject());
    items->ClearItems();
    Frame();
  }
}

// ---------- toilet and sink ----------

class OneRoomBathroomTest : public OneRoomTest {
 protected:
  // The close-up starts hidden and the tests open it through its PopEvent. The opener and the
  // water exist twice, once in the close-up and once in the room, because a drain has to change
  // both.
  PopEventToilet* MakeToilet() {
    rt::GameObject* go = MakeObj("ToiletPop", nullptr, false);
    toiletPop = go->AddComponent<PopEvent>();
    auto* t = go->AddComponent<PopEventToilet>();
    t->myPopEvent = toiletPop;
    t->waterTrf = MakeObj("Water", go);
    t->waterSpriteRen = t->waterTrf->AddComponent<rt::SpriteRenderer>();
    t->whirlTrf = MakeObj("Whirl", go, false);
    t->whirlRen = t->whirlTrf->AddComponent<rt::SpriteRenderer>();
    t->bottleOpenertemObj = MakeObj("Opener", go, false);
    t->bottleOpenerFieldOb = MakeObj("FieldOpener", nullptr, false);
    t->fieldWaterObj = MakeObj("FieldWater");
    t->capObj = MakeObj("Cap", go, false);
    t->capItem = Cap();
    // The toilet's water and the sink's water are saved under names of their own, so draining one
    // does not drain the other on a reload.
    t->isWaterDown.SaveName = "Toilet.isWaterDown";
    t->isCapOnSaver.SaveName = "Toilet.isCapOn";
    t->waterDrainClip = Clip("test/drain");
    // The grate is a normal door that the drain opens. Its open object starts hidden.
    auto* door = MakeObj("Grate", go)->AddComponent<CabinetDoor>();
    door->isOpenSaver.SaveName = "Toilet.grate";
    door->openObject = MakeObj("Open", door->gameObject(), false);
    t->cabinetDoor = door;
    t->wrongItemEvent.AddListener([this] { ++wrong; });
    return t;
  }
  PopEventToiletSink* MakeSink() {
    rt::GameObject* go = MakeObj("SinkPop", nullptr, false);
    sinkPop = go->AddComponent<PopEvent>();
    auto* s = go->AddComponent<PopEventToiletSink>();
    s->myPopEvent = sinkPop;
    rt::GameObject* water = MakeObj("Water", go);
    s->waterRenderer = water->AddComponent<rt::SpriteRenderer>();
    // The basin starts full. The drain shrinks the water from this size down to the minimum.
    s->waterRenderer->size = s->waterMaxHeight;
    s->waterCenterTrf = water;
    s->whirlpoolTrf = MakeObj("Whirl", go, false);
    s->whirlRenderer = s->whirlpoolTrf->AddComponent<rt::SpriteRenderer>();
    s->waterCoverObj = MakeObj("Cover", go);
    s->fieldWater = MakeObj("FieldWater");
    // This hint lies in the room and is hidden until the sink has been drained.
    s->fieldStackHint = MakeObj("FieldHint", nullptr, false);
    s->waterDownSaver.SaveName = "Sink.isWaterDown";
    s->sinkDrainAuidioClip = Clip("test/sink");
    return s;
  }
  PopEvent* toiletPop = nullptr;
  PopEvent* sinkPop = nullptr;
};

TEST_F(OneRoomBathroomTest, TheSocketTakesOnlyTheCapAndTheCapDrainsTheBowlOnce) {
  PopEventToilet* t = MakeToilet();
  Start(true);
  t->cabinetDoor->DoInit();
  t->DoInit();
  toiletPop->PopOn();
  Hold(Opener());
  t->ClickPlus();
  EXPECT_EQ(wrong, 1) << "the socket answers a wrong item";
  // A refused item must stay with the player, or the opener would be lost for good.
  EXPECT_EQ(items->GetEquipItemInformation(), Opener()) << "and keeps it in hand";
  EXPECT_FALSE(t->capObj->ActiveSelf());
  Hold(Cap());
  t->ClickPlus();
  EXPECT_EQ(Count(Cap()), 0);
  // The cap now lies on the socket, and that is saved at once, before any water has moved.
  EXPECT_TRUE(t->capObj->ActiveSelf());
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Toilet.isCapOn", false));

  t->ClickCap();
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Toilet.isWaterDown", false)) << "saved when the drain starts";
  // The opener appears in the close-up and the room at the moment of the click and not at the end
  // of the drain. Leaving early therefore cannot lose it.
  EXPECT_TRUE(t->bottleOpenertemObj->ActiveSelf());
  EXPECT_TRUE(t->bottleOpenerFieldOb->ActiveSelf());
  EXPECT_FALSE(t->fieldWaterObj->ActiveSelf());
  EXPECT_EQ(Starts(t->waterDrainClip), 1);
  // The grate follows a moment after the click, well before the drain ends.
  Seconds(0.3);
  EXPECT_TRUE(t->cabinetDoor->IsOpen());
  Seconds(3);
  EXPECT_FALSE(t->IsDraining());
  // The sound's start count stands in for the drain: if it is still 1, the second click began
  // nothing.
  t->ClickCap();
  EXPECT_EQ(Starts(t->waterDrainClip), 1) << "the drain cannot be repeated";
}

TEST_F(OneRoomBathroomTest, ClosingTheToiletMidDrainShowsTheDrainedBowlAtOnce) {
  // 0.05 seconds is before the grate has opened by itself, and 1 second is in the middle of the
  // drain. Both must end in the same picture.
  for (double closeAfter : {0.05, 1.0}) {
    SCOPED_TRACE(closeAfter);
    PopEventToilet* t = MakeToilet();
    Start(true);
    t->cabinetDoor->DoInit();
    t->DoInit();
    toiletPop->PopOn();
    // Sets the saved flag directly, because putting the cap on is not what is tested here.
    t->isCapOnSaver.SetValue(true);
    t->ClickCap();
    Seconds(closeAfter);
    toiletPop->PopOff();
    // Closing finishes the drain instead of pausing it: water and whirl go, the opener stays and
    // the grate opens. A paused drain would leave a half-empty bowl behind.
    EXPECT_FALSE(t->waterTrf->ActiveSelf());
    EXPECT_FALSE(t->whirlTrf->ActiveSelf());
    EXPECT_TRUE(t->bottleOpenertemObj->ActiveSelf());
    EXPECT_TRUE(t->cabinetDoor->IsOpen()) << "the grate opens even when closed in the first moments";
    EXPECT_FALSE(t->IsDraining());
    EXPECT_EQ(t->waterDrainSourcePool.Get(), nullptr) << "the drain sound stops";
    rt::Destroy(t->gameObject());
    Frame();
  }
}

TEST_F(OneRoomBathroomTest, TheSinkSavesItsDrainWhenItStartsAndAReloadKeepsBothAsLeft) {
  PopEventToilet* t = MakeToilet();
  PopEventToiletSink* s = MakeSink();
  Start(true);
  t->DoInit();
  s->DoInit();
  sinkPop->PopOn();
  s->WaterDown(true);
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Sink.isWaterDown", false)) << "saved as the drain starts";
  EXPECT_TRUE(s->fieldStackHint->ActiveSelf());
  EXPECT_FALSE(s->fieldWater->ActiveSelf());
  Seconds(1);
  // After one second the water stands strictly between its two limits, which proves that the close
  // below really comes mid-drain.
  EXPECT_LT(s->waterRenderer->size.y, s->waterMaxHeight.y);
  EXPECT_GT(s->waterRenderer->size.y, s->waterMinHeight.y);
  sinkPop->PopOff();  // closed mid-drain: the final picture
  EXPECT_FALSE(s->waterRenderer->gameObject()->ActiveSelf());
  EXPECT_FALSE(s->waterCoverObj->ActiveSelf());
  EXPECT_FALSE(s->IsDraining());

  // Restarted: the sink stays drained, the toilet keeps its water (their own savers).
  s->waterRenderer->gameObject()->SetActive(true);
  // The picture is put back to how it was before the drain, so the load has to make the drained
  // state again from the save.
  s->fieldStackHint->SetActive(false);
  Start(false);
  t->DoInit();
  s->DoInit();
  EXPECT_FALSE(s->waterRenderer->gameObject()->ActiveSelf());
  EXPECT_TRUE(s->fieldStackHint->ActiveSelf());
  // The toilet was never drained in this test. If the sink's saver were shared, its water would be
  // gone here.
  EXPECT_TRUE(t->waterTrf->ActiveSelf());
  EXPECT_TRUE(t->fieldWaterObj->ActiveSelf());
}

// ---------- window, padlock, spots, hint check ----------

TEST_F(OneRoomTest, TheWindowSlidesOpenOnlyWithItsPadlockOpen) {
  rt::GameObject* go = MakeObj("WindowPop", nullptr, false);
  auto* pop = go->AddComponent<PopEvent>();
  auto* w = go->AddComponent<PopEventWindow>();
  w->myPopEvent = pop;
  w->isOpenSaver.SaveName = "Window.isOpen";
  w->leftWindowTrf = MakeObj("Pane", go);
  w->fieldOpenObject = MakeObj("FieldOpen", nullptr, false);
  auto* lock = MakeObj("Padlock", go)->AddComponent<PopEventLocker>();
  lock->isLock.SaveName = "Window.lock";
  w->popEventLocker = lock;
  // Counts the taps on a locked window, which must be answered and must leave it shut.
  int locked = 0;
  w->lockedEvent.AddListener([&] { ++locked; });
  Start(true);
  // The padlock starts first because the window asks it on each click.
  lock->DoInit();
  w->DoInit();
  EXPECT_FLOAT_EQ(w->leftWindowTrf->transform.LocalPosition().x, w->closePosition.x);
  pop->PopOn();
  w->ClickWindow();
  EXPECT_EQ(locked, 1);
  EXPECT_FALSE(w->IsOpen());

  auto* wheels = MakeObj("Wheels", go)->AddComponent<OneRoomWheelLock>();
  wheels->saveId = "WindowCode";
  wheels->passwordKindsLength = 10;
  wheels->passwordLength = 3;
  wheels->staticPassword = {2, 9, 6};
  wheels->defaultPassword = {0, 0, 0};
  // This is the link between the two: solving the wheels unlocks this padlock, and the window
  // reads only the padlock.
  wheels->targetLocker = lock;
  wheels->codeVariable = "testCode";
  wheels->DoInit();
  // The wheels start at 0 and each click adds one, so the clicks needed equal the digit: 2, 9 and
  // 6.
  for (int i = 0, n = 0; i < 3; ++i)
    for (n = 0; n < wheels->staticPassword[i]; ++n) wheels->ClickDigit(i);
  EXPECT_TRUE(wheels->IsSolved());
  EXPECT_FALSE(lock->isLock.GetValue());
  EXPECT_EQ(wheels->AnswerText(), "2 9 6");

  w->ClickWindow();
  EXPECT_TRUE(w->IsOpen());
  EXPECT_TRUE(w->fieldOpenObject->ActiveSelf());
  Seconds(0.1);
  // The open state counts from the click, so a slide cut short has to jump to its end.
  pop->PopOff();  // closed mid-slide: the pane is open at once
  EXPECT_FLOAT_EQ(w->leftWindowTrf->transform.LocalPosition().x, w->openPosition.x);
  // Moves the pane away from both end positions' result, so the load has to place it at the open
  // one.
  w->leftWindowTrf->transform.SetLocalPosition({0, 0, 0});
  Start(false);
  w->DoInit();
  EXPECT_FLOAT_EQ(w->leftWindowTrf->transform.LocalPosition().x, w->openPosition.x);
}

TEST_F(OneRoomTest, AnItemSpotWorksOnceWithItsItemAndAnswersEveryOtherTap) {
  struct Case {
    bool useUp;
  };
  // The spot behaves the same in both rounds except for the item: it stays with the hero in the
  // first and is used up in the second.
  for (Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.useUp);
    rt::GameObject* go = MakeObj("Spot");
    auto* s = go->AddComponent<OneRoomItemSpot>();
    s->needItem = Opener();
    s->useUpItem = c.useUp;
    s->doneSaver.SaveName = "Spot.done";
    s->doneShowObjects.emplace_back(MakeObj("Shown", go, false));
    s->doneHideObjects.emplace_back(MakeObj("Hidden", go));
    int used = 0, wrongs = 0, done = 0;
    s->useEvent.AddListener([&] { ++used; });
    s->wrongEvent.AddListener([&] { ++wrongs; });
    s->doneTapEvent.AddListener([&] { ++done; });
    Start(true);
    s->DoInit();
    // The first tap is with empty hands and the next with the wrong item. Both count as wrong,
    // which makes two.
    s->ClickThis();
    Hold(Bottle());
    s->ClickThis();
    EXPECT_EQ(wrongs, 2);
    Hold(Opener());
    s->ClickThis();
    // The second tap comes after the spot is done. It must not use the item again, and it goes to
    // the done event instead of the wrong one.
    s->ClickThis();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Count(Opener()), c.useUp ? 0 : 1);
    EXPECT_TRUE(s->doneShowObjects[0]->ActiveSelf());
    EXPECT_FALSE(s->doneHideObjects[0]->ActiveSelf());
    // Hidden by hand, so that the load has to show it again from the saved flag.
    s->doneShowObjects[0]->SetActive(false);
    Start(false);
    s->DoInit();
    EXPECT_TRUE(s->doneShowObjects[0]->ActiveSelf());
    rt::Destroy(go);
    items->ClearItems();
    Frame();
  }
}

TEST_F(OneRoomTest, TheUpperCabinetHintPassesWithTheBottleTakenOrItsDoorOpen) {
  auto* up = MakeObj("Upper")->AddComponent<PopEventOneRoomUpCabinet>();
  auto* door = MakeObj("Door")->AddComponent<CabinetDoor>();
  door->isOpenSaver.SaveName = "Upper.isOpen";
  up->bottleItem = Bottle();
  up->cabinetDoor = door;
  HintInformation::HintTriggerInformation trigger;
  trigger.myTriggerType = HintTriggerType::Custom;
  // The hint has no built-in test for this cabinet, so the trigger is of the custom kind and asks
  // the cabinet through this listener.
  trigger.customHintTriggerListeners.Add([up](HintInformation::HintTriggerInformation&) { up->CheckPassHintCabinetUpOpen(); });
  struct Case {
    bool got, open, passed;
  };
  // All four combinations are tried. Only a bottle not yet taken behind a closed door keeps the
  // hint unpassed.
  for (Case c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}, Case{true, true, true}}) {
    Bottle()->isGotSaver.SetValue(c.got);
    door->isOpenSaver.SetValue(c.open);
    EXPECT_EQ(trigger.CheckTriggerOn(), c.passed) << "got " << c.got << ", open " << c.open;
  }
}

// ---------- the scene's data ----------

TEST(OneRoomScene, EachCabinetTowelAndTheSinkHaveSaversOfTheirOwn) {
  // Works on the scene's text alone, with no world and no start, so it checks the names as they
  // are written in the file.
  auto text = rt::assets::Read("scenes/StageOneRoom.json");
  ASSERT_TRUE(text.has_value());
  rt::Json scene = rt::Json::parse(*text);
  std::vector<std::string> towelSavers, drainSavers;
  // Visits each object and its children to any depth, because the parts may sit anywhere in the
  // tree.
  std::function<void(const rt::Json&)> walk = [&](const rt::Json& o) {
    if (o.contains("components"))
      for (auto& c : o["components"]) {
        std::string type = c.value("type", "");
        if (type == "PopEventCabinetDownPuzzle")
          for (const char* f : {"downItem", "upItem"}) towelSavers.push_back(c[f]["towelIndexSaver"]["SaveName"]);
        if (type == "PopEventToilet") drainSavers.push_back(c["isWaterDown"]["SaveName"]);
        if (type == "PopEventToiletSink") drainSavers.push_back(c["waterDownSaver"]["SaveName"]);
      }
    if (o.contains("children"))
      for (auto& ch : o["children"]) walk(ch);
  };
  for (auto& o : scene["objects"]) walk(o);
  // Exactly one towel puzzle with its two cabinets is expected. The assert also guards the two
  // indexes read below.
  ASSERT_EQ(towelSavers.size(), 2u);
  EXPECT_NE(towelSavers[0], towelSavers[1]);
  // A name left at the default would be shared with any other saver left at it.
  EXPECT_NE(towelSavers[0], "towelIndexSaver") << "not the class's shared default";
  ASSERT_EQ(drainSavers.size(), 2u);
  // With one common name, draining the sink would also empty the toilet on the next load.
  EXPECT_NE(drainSavers[0], drainSavers[1]) << "the sink its own";
}

}  // namespace
