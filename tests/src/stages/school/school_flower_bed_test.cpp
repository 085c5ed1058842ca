// The flower bed: the sliding watering window, the can used up only by the
// solving watering, the hero held during a pour, the bloom and the butterfly
// (its place, its restore after it was taken, its flight inside its circle).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stages/school/PopEventSchoolDoodle.h"
#include "stages/school/SchoolFlowerButterfly.h"
#include "stages/school/SchoolFlowerPlant.h"
#include "stages/school/SchoolFlowerPlantPuzzle.h"
#include "stages/school/SchoolFlowerWateringCan.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"

namespace {

class FlowerBedTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    can = NewItem("FullCan");
    butterflyItem = NewItem("Butterfly");
    rt::GameObject* bedObj = MakeObj("FlowerBed");
    bed = bedObj->AddComponent<SchoolFlowerPlantPuzzle>();
    bed->saveId = "SchoolFlowerBed";
    bed->passwordLength = 4;
    bed->passwordKindsLength = 4;
    bed->isResetRandom = true;
    bed->defaultPassword = {-1, -1, -1, -1};
    bed->staticPassword = {2, 0, 3, 1};
    bed->wateringCanItemInfo = can;
    bed->plantDialougeSet = Lines({"lineA"});
    bed->flowerPlantDialougeSet = Lines({"lineB"});
    for (int i = 0; i < 4; ++i) {
      rt::GameObject* go = MakeObj("Pot" + std::to_string(i), bedObj);
      go->transform.SetLocalPosition({18.0f * i, 0, 0});
      auto* pot = go->AddComponent<SchoolFlowerPlant>();
      pot->schoolFlowerPlantPuzzle = bed;
      pot->flowerObj = MakeObj("Flower", go, false);
      pot->flowerTrf = pot->flowerObj;
      pot->wetObj = MakeObj("Wet", go, false);
      bed->schoolFlowerPlants.emplace_back(pot);
      pots.push_back(pot);
      bed->orderTexts.emplace_back(MakeObj("Label", go)->AddComponent<rt::SpriteRenderer>());
      bed->numberSprites.push_back(std::make_shared<rt::Sprite>());
      bed->numberSprites.back()->name = std::to_string(i + 1);
    }
    rt::GameObject* canObj = MakeObj("Can", bedObj, false);
    wateringCan = canObj->AddComponent<SchoolFlowerWateringCan>();
    wateringCan->schoolFlowerPlantPuzzle = bed;
    bed->schoolFlowerWateringCan = wateringCan;
    rt::GameObject* offer = MakeObj("ButterflyPickup", bedObj, false);
    offer->AddComponent<EventObject>();
    pickup = offer->AddComponent<EventActionGetItem>();
    pickup->targetItemInformation = butterflyItem;
    pickup->getItemSaver = BoolStageSaver("SchoolButterfly.isGet", false);
    bed->butterFlyGetItem = pickup;
    bed->butterflyOnOffer = offer;
  }
  void HoldCan() {
    if (!items->ContainsItem(can)) items->AddItemToHero(can, true);
    for (int i = 0; i < items->ItemCount(); ++i)
      if (items->GetHaveItemInformation(i)->GetItemInformation() == can) items->SetEquipIndex(i, true, true);
  }
  // Start order: the pickup may set itself up before or after the bed.
  void Start(bool pickupFirst = true) {
    if (pickupFirst) pickup->DoInit();
    bed->DoInit();
    if (!pickupFirst) pickup->DoInit();
  }
  // A whole pour: tilt, water, tilt back, with a little to spare.
  static constexpr double kPour = SchoolFlowerWateringCan::kPourSeconds + 0.8;
  void Water(int pot) {
    pots[pot]->StartEventAction();
    Seconds(kPour);
  }
  std::vector<bool> Wet() {
    std::vector<bool> out;
    for (auto* p : pots) out.push_back(p->wetObj->ActiveSelf());
    return out;
  }
  std::string Said() { return ui->dialogueTextPanel->nowDialogueSet.dialougePieces.empty() ? "" : ui->dialogueTextPanel->nowDialogueSet.dialougePieces[0].locale_str.entry; }
  void EndDialogue() {
    ui->dialogueTextPanel->DialogueOff();
    Seconds(0.5);
  }
  ItemInformation *can, *butterflyItem;
  SchoolFlowerPlantPuzzle* bed;
  SchoolFlowerWateringCan* wateringCan;
  EventActionGetItem* pickup;
  std::vector<SchoolFlowerPlant*> pots;
};

TEST_F(FlowerBedTest, LabelsShowEachPotsPlaceInTheOrder) {
  Start();
  std::vector<std::string> shown;
  for (auto& t : bed->orderTexts) shown.push_back(t->sprite ? t->sprite->name : "");
  // Order 2, 0, 3, 1: pot 2 is first, pot 0 second, pot 3 third, pot 1 fourth.
  EXPECT_EQ(shown, (std::vector<std::string>{"2", "4", "1", "3"}));
}

TEST_F(FlowerBedTest, TheWindowSlidesAndOnlyTheSolvingWateringUsesTheCan) {
  struct Case {
    std::vector<int> waterings;
    int solvedAt;  // 0 = never
  } cases[] = {
      {{2, 0, 3, 1}, 4},
      {{1, 2, 0, 3, 1}, 5},
      {{2, 0, 2, 0, 3, 1}, 6},
      {{0, 2, 3, 1}, 0},
      {{2, 0, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.waterings));
    items->ClearItems();
    gm->isReset = true;
    Start();
    HoldCan();
    int step = 0;
    for (int pot : c.waterings) {
      ++step;
      pots[pot]->StartEventAction();
      EXPECT_TRUE(HeroLocked("wateringMoveLock"));
      Seconds(kPour);
      EXPECT_FALSE(HeroLocked("wateringMoveLock"));
      bool solved = c.solvedAt != 0 && step >= c.solvedAt;
      EXPECT_EQ(bed->IsSolved(), solved) << "after watering " << step;
      EXPECT_EQ(items->ContainsItem(can), !solved);
      if (!solved) {
        EXPECT_EQ(items->GetEquipItemInformation(), can) << "the held pose comes back";
      }
    }
    Seconds(1.2);  // the bloom
    EXPECT_EQ(bed->lastClickInex.GetValue(), c.waterings.back());
    EXPECT_EQ(bed->butterflyOnOffer->ActiveSelf(), c.solvedAt != 0);
  }
}

TEST_F(FlowerBedTest, TheBloomLocksInputForASecondAndTheButterflyComesAtTheLastPot) {
  Start();
  HoldCan();
  for (int pot : {2, 0, 3}) Water(pot);
  pots[1]->StartEventAction();
  Seconds(SchoolFlowerWateringCan::kPourSeconds + 0.45);  // the pour has ended: the bloom runs
  EXPECT_TRUE(ui->allLockReason.IsLock());
  for (auto* p : pots) EXPECT_TRUE(p->flowerObj->ActiveSelf());
  EXPECT_FALSE(bed->butterflyOnOffer->ActiveSelf());
  Seconds(1);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  ASSERT_TRUE(bed->butterflyOnOffer->ActiveSelf());
  EXPECT_FLOAT_EQ(bed->butterflyOnOffer->transform.Position().x, pots[1]->gameObject()->transform.Position().x);
}

TEST_F(FlowerBedTest, PotRemarksBeforeAndAfterTheButterflyIsTaken) {
  Start();
  // No can: the plain remark, and nothing pushed.
  pots[0]->StartEventAction();
  EXPECT_EQ(Said(), "lineA");
  EndDialogue();
  HoldCan();
  for (int pot : {2, 0, 3, 1}) Water(pot);
  Seconds(1);
  pots[0]->StartEventAction();
  EXPECT_EQ(Said(), "lineA");
  EndDialogue();
  pickup->StartEventAction();
  ReadLines();
  pots[0]->StartEventAction();
  EXPECT_EQ(Said(), "lineB");
}

// Players read the classroom's numbered leaf drawing as the pots' order: once
// it has been uncovered, a dry pot's remark goes on to say the drawing is of
// another plant, with or without something else in hand; never once the bed
// has bloomed.
TEST_F(FlowerBedTest, ADryPotSaysTheDeskDrawingIsOfAnotherPlantOnceItWasSeen) {
  rt::GameObject* sheet = MakeObj("DoodlePop", nullptr, false);
  auto* drawing = sheet->AddComponent<PopEventSchoolDoodle>();
  drawing->isErase = BoolStageSaver("SchoolDoodle.isErase", false);
  bed->plantDrawing = drawing;
  bed->otherPlantDialogueSet = Lines({"otherPlant"});
  ItemInformation* eraser = NewItem("PencilEraser");
  Start();
  auto said = [&] {
    std::vector<std::string> out;
    for (auto& piece : ui->dialogueTextPanel->nowDialogueSet.dialougePieces) out.push_back(piece.locale_str.entry);
    return out;
  };
  struct Case {
    const char* what;
    bool seen;
    bool holdOther;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"drawing not seen yet", false, false, {"lineA"}},
      {"not seen, another item in hand", false, true, {"lineA"}},
      {"drawing seen", true, false, {"lineA", "otherPlant"}},
      {"seen, another item in hand", true, true, {"lineA", "otherPlant"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drawing->isErase.SetValue(c.seen);
    if (c.holdOther) Hold(eraser);
    else items->SetEquipIndex(-1, true, true);
    pots[1]->StartEventAction();
    EXPECT_EQ(said(), c.lines);
    ForgetLine();
  }
  // Bloomed: the plain remark again, then the happy one once the butterfly is taken.
  HoldCan();
  for (int pot : {2, 0, 3, 1}) Water(pot);
  Seconds(1);
  ForgetLine();
  pots[0]->StartEventAction();
  EXPECT_EQ(said(), (std::vector<std::string>{"lineA"}));
  ForgetLine();
  pickup->StartEventAction();
  ForgetLine();
  pots[0]->StartEventAction();
  EXPECT_EQ(said(), (std::vector<std::string>{"lineB"}));
}

// A watering out of order says why the desk drawing's numbers do not fit, but
// only once that drawing was uncovered.
TEST_F(FlowerBedTest, AWrongWateringPointsAwayFromTheDeskDrawingOnceItWasSeen) {
  rt::GameObject* sheet = MakeObj("DoodlePop", nullptr, false);
  auto* drawing = sheet->AddComponent<PopEventSchoolDoodle>();
  drawing->isErase = BoolStageSaver("SchoolDoodle.isErase", false);
  bed->plantDrawing = drawing;
  bed->otherPlantDialogueSet = Lines({"otherPlant"});
  Start();
  HoldCan();
  for (bool seen : {false, true}) {
    SCOPED_TRACE(seen ? "drawing seen" : "drawing not seen");
    drawing->isErase.SetValue(seen);
    Water(1);  // pot 1 never starts the order
    std::vector<std::string> lines;
    for (auto& piece : ui->dialogueTextPanel->nowDialogueSet.dialougePieces) lines.push_back(piece.locale_str.entry);
    std::vector<std::string> expected{"school_flowerBed_wrong"};
    if (seen) expected.push_back("otherPlant");
    EXPECT_EQ(lines, expected);
    EndDialogue();
  }
}

// The empty can on a pot says it is empty, waters nothing and stays in hand;
// once the bed has bloomed the pots say their usual line.
TEST_F(FlowerBedTest, TheEmptyCanSaysItIsEmptyAndWatersNothing) {
  ItemInformation* emptyCan = NewItem("EmptyCan");
  bed->emptyCanItemInfo = emptyCan;
  bed->emptyCanDialogueSet = Lines({"canEmpty"});
  Start();
  Hold(emptyCan);
  pots[2]->StartEventAction();
  EXPECT_EQ(Said(), "canEmpty");
  EXPECT_FALSE(HeroLocked("wateringMoveLock"));
  Seconds(kPour);
  EXPECT_EQ(Wet(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(bed->lastClickInex.GetValue(), 0);
  EXPECT_EQ(items->GetEquipItemInformation(), emptyCan);
  EndDialogue();
  HoldCan();
  for (int pot : {2, 0, 3, 1}) Water(pot);
  Seconds(1);
  ForgetLine();
  for (int i = 0; i < items->ItemCount(); ++i)
    if (items->GetHaveItemInformation(i)->GetItemInformation() == emptyCan) items->SetEquipIndex(i, true, true);
  ASSERT_EQ(items->GetEquipItemInformation(), emptyCan);
  pots[0]->StartEventAction();
  EXPECT_EQ(Said(), "lineA");
}

TEST_F(FlowerBedTest, RestoresShowTheBloomAndNeverBringBackATakenButterfly) {
  Start();
  HoldCan();
  for (int pot : {2, 0, 3, 1}) Water(pot);
  Seconds(1);
  gm->isReset = false;
  for (bool pickupFirst : {true, false}) {
    Start(pickupFirst);
    for (auto* p : pots) EXPECT_TRUE(p->flowerObj->ActiveSelf());
    EXPECT_TRUE(bed->butterflyOnOffer->ActiveSelf());
    EXPECT_FLOAT_EQ(bed->butterflyOnOffer->transform.Position().x, pots[1]->gameObject()->transform.Position().x);
  }
  pickup->StartEventAction();
  for (bool pickupFirst : {true, false}) {
    SCOPED_TRACE(pickupFirst ? "pickup first" : "bed first");
    Start(pickupFirst);
    EXPECT_FALSE(bed->butterflyOnOffer->ActiveSelf());
  }
}

TEST_F(FlowerBedTest, AStoredLastPotOutsideTheBedIsClamped) {
  Start();
  HoldCan();
  for (int pot : {2, 0, 3, 1}) Water(pot);
  bed->lastClickInex.SetValue(-3);
  gm->isReset = false;
  Start();
  EXPECT_EQ(bed->lastClickInex.GetValue(), 0);
  EXPECT_FLOAT_EQ(bed->butterflyOnOffer->transform.Position().x, pots[0]->gameObject()->transform.Position().x);
}

TEST(FlowerBedSteps, CountsTheLatestWateringsThatBeginTheOrder) {
  const std::vector<int> answer{2, 0, 3, 1};
  struct Case {
    std::vector<int> pushes;  // the window, oldest first
    int steps;
  } cases[] = {
      {{-1, -1, -1, -1}, 0},
      {{-1, -1, -1, 2}, 1},
      {{-1, -1, 2, 0}, 2},
      {{-1, 2, 0, 3}, 3},
      {{2, 0, 3, 1}, 4},
      {{-1, -1, 2, 1}, 0},  // a wrong pot breaks the run
      {{-1, 2, 0, 2}, 1},   // the first pot again starts it over
      {{2, 0, 2, 0}, 2},
      {{0, 3, 1, 2}, 1},
      {{3, 1, 2, 0}, 2},    // an old full run has slid out: only the new start counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.pushes));
    EXPECT_EQ(SchoolFlowerPlantPuzzle::MatchedSteps(c.pushes, answer), c.steps);
  }
  // A window not yet filled with answers (bad data) never counts an empty place.
  EXPECT_EQ(SchoolFlowerPlantPuzzle::MatchedSteps({-1, -1}, {-1, -1}), 0);
}

TEST_F(FlowerBedTest, EachWateringInOrderWetsItsPotAndAWrongOneDriesThemAll) {
  Start();
  HoldCan();
  EXPECT_EQ(Wet(), (std::vector<bool>{false, false, false, false}));
  pots[2]->StartEventAction();
  Seconds(0.4);  // the water lands: the soil shows it before the pour ends
  EXPECT_EQ(Wet(), (std::vector<bool>{false, false, true, false}));
  Seconds(kPour);
  Water(0);
  EXPECT_EQ(Wet(), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(Said(), "") << "a watering that counts needs no line";
  Water(1);  // out of order
  EXPECT_EQ(Wet(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(Said(), "school_flowerBed_wrong");
  EndDialogue();
  // The wet pots come back from the saved waterings after a restart.
  Water(2);
  gm->isReset = false;
  Start();
  EXPECT_EQ(Wet(), (std::vector<bool>{false, false, true, false}));
  for (int pot : {0, 3, 1}) Water(pot);
  EXPECT_TRUE(bed->IsSolved());
  EXPECT_EQ(Wet(), (std::vector<bool>{true, true, true, true}));
  Start();
  EXPECT_EQ(Wet(), (std::vector<bool>{true, true, true, true}));
}

// The hero is locked through a pour, so the touch controller drops taps; a
// tap made meanwhile is kept (the last one) and made once the pour ends. A
// tap on the pot being watered is not kept: it would only water it twice.
TEST_F(FlowerBedTest, ATapDuringThePourIsKeptAndMadeWhenThePourEnds) {
  auto* tc = MakeObj("TouchController")->AddComponent<TouchController>();
  tc->isOn = true;
  tc->useNotFilter = true;
  std::vector<std::string> made;
  std::vector<TouchThing*> things;
  for (int i = 0; i < 4; ++i) {
    rt::GameObject* go = pots[i]->gameObject();
    go->SetLayer(rt::Layers::Register("Touch"));
    go->AddComponent<rt::BoxCollider2D>()->size = {16, 16};
    auto* thing = go->AddComponent<TouchThing>();
    std::string name = "pot" + std::to_string(i);
    thing->myVector3Event.AddListener([&made, name](rt::Vec3) { made.push_back(name); });
    things.push_back(thing);
  }
  auto tapPot = [&](int i) {
    rt::Vec3 p = pots[i]->gameObject()->transform.Position();
    rt::Input::InjectTap(rt::Input::WorldToPlayArea({p.x, p.y}));
  };
  struct Case {
    const char* what;
    std::vector<int> tapsDuring;  // pots tapped mid-pour, in order
    bool hideCan;                 // the can's object hidden mid-pour
    std::vector<std::string> madeAfter;
  };
  const Case cases[] = {
      {"the next pot", {3}, false, {"pot3"}},
      {"the pot being watered", {2}, false, {}},
      {"two pots: the last one counts", {3, 1}, false, {"pot1"}},
      {"the can hidden mid-pour", {3}, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    items->ClearItems();
    gm->isReset = true;
    Start();
    HoldCan();
    made.clear();
    Frames(2);
    pots[2]->StartEventAction();
    Seconds(0.3);
    for (int pot : c.tapsDuring) {
      tapPot(pot);
      Seconds(0.3);
    }
    EXPECT_TRUE(made.empty()) << "nothing is made while the hero is held";
    if (c.hideCan) wateringCan->gameObject()->SetActive(false);
    Seconds(kPour);
    EXPECT_FALSE(HeroLocked("wateringMoveLock"));
    EXPECT_EQ(made, c.madeAfter);
    EXPECT_EQ(wateringCan->QueuedTap(), nullptr);
    if (c.hideCan) wateringCan->gameObject()->SetActive(true);
  }
  // Away from a pour taps go through at once and nothing is kept.
  made.clear();
  tapPot(1);
  Frames(2);
  EXPECT_EQ(made, (std::vector<std::string>{"pot1"}));
  EXPECT_EQ(wateringCan->QueuedTap(), nullptr);
}

class ButterflyTest : public StagePlayTestWorld {};

TEST_F(ButterflyTest, FlightStepsStayInTheCircleAndTakeAtLeastAFrame) {
  rt::Random r(3);
  SchoolFlowerButterfly::SetFlightRandom(&r);
  rt::GameObject* go = MakeObj("Butterfly");
  go->transform.SetLocalPosition({5, 7, 0});
  auto* fly = go->AddComponent<SchoolFlowerButterfly>();
  int frames = 0;
  double worst = 0;
  for (; frames < 600; ++frames) {
    Frame();
    rt::Vec3 p = go->transform.LocalPosition();
    worst = std::max(worst, static_cast<double>(rt::Vec2::Distance({p.x, p.y}, {5, 7})));
  }
  EXPECT_LE(worst, 9.0 + 1e-4);
  EXPECT_GT(fly->StepCount(), 3);
  EXPECT_LE(fly->StepCount() + fly->SkippedCount(), frames);
  // A step that would not move anyone is skipped without spinning.
  fly->moveSpeed = 0;
  int before = fly->StepCount() + fly->SkippedCount();
  Frames(10);
  EXPECT_LE(fly->StepCount() + fly->SkippedCount() - before, 11);
  SchoolFlowerButterfly::SetFlightRandom(nullptr);
}

}  // namespace
