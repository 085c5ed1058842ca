// The lab's flask bench and sink: refused taps, the spoid placed by its first
// tap, the answer completed by a pour or by a draw, a restart with the spoid
// dipped, speed-run draws and the sink's two orders and its water loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stages/school/PopEventSchoolFlask.h"
#include "stages/school/PopEventSchoolFlaskEvent.h"
#include "stages/school/PopEventSchoolSpoid.h"
#include "stages/school/PopEventSchoolWaterDesk.h"

namespace {

class SchoolTestWorld : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    UseSoundPool();
  }
  PopEvent* NewPop(const std::string& name) { return MakeObj(name, nullptr, false)->AddComponent<PopEvent>(); }
};

class FlaskTest : public SchoolTestWorld {
 protected:
  void SetUp() override {
    SchoolTestWorld::SetUp();
    spoidItem = NewItem("Spoid");
    other = NewItem("Other");
    pop = NewPop("FlaskPop");
    bench = pop->gameObject()->AddComponent<PopEventSchoolFlaskEvent>();
    bench->saveId = "SchoolFlasks";
    bench->passwordLength = 4;
    bench->passwordKindsLength = 5;
    bench->isResetRandom = true;
    bench->isReduplication = true;
    bench->minVarious = 1;
    bench->defaultPassword = {4, 0, 3, 1};
    bench->staticPassword = {1, 3, 2, 2};
    bench->spoidItemInformation = spoidItem;
    bench->fieldFlaskLevelHeights = {0, 0.25f, 0.5f, 0.75f, 1};
    for (int i = 0; i < 4; ++i) {
      rt::GameObject* go = MakeObj("Flask" + std::to_string(i), pop->gameObject());
      go->transform.SetLocalPosition({-30.0f + 20 * i, 0, 0});
      auto* f = go->AddComponent<PopEventSchoolFlask>();
      f->popEventSchoolFlaskEvent = bench;
      f->liquidTrf = MakeObj("Liquid", go);
      f->fieldLiquidTrf = MakeObj("FieldLiquid" + std::to_string(i));
      f->flaskLiquidCoverObj = MakeObj("Cover", go, false);
      flasks.push_back(f);
      bench->popEventSchoolFlasks.emplace_back(f);
      bench->fieldHintTrfs.emplace_back(MakeObj("FieldHint" + std::to_string(i)));
    }
    rt::GameObject* sp = MakeObj("Spoid", pop->gameObject(), false);
    spoid = sp->AddComponent<PopEventSchoolSpoid>();
    spoid->popEventSchoolFlaskEvent = bench;
    spoid->fillUpTrf = MakeObj("Top", sp, false);
    spoid->fillDownObj = MakeObj("Bottom", sp, false);
    spoid->fillCenterTrf = MakeObj("Column", sp);
    bench->popEventSchoolSpoid = spoid;
    door = MakeObj("FlaskCabinet")->AddComponent<CabinetDoor>();
    door->isOpenSaver = BoolStageSaver("SchoolFlaskCabinetDoor.isOpen", false);
    bench->cabinetDoor = door;
  }
  void Start() {
    door->DoInit();
    bench->DoInit();
    ui->PopOn(pop);
  }
  std::vector<int> Levels() {
    std::vector<int> out;
    for (auto* f : flasks) out.push_back(f->GetMyLevel());
    return out;
  }
  void Tap(int i) { flasks[i]->ClickThis(); }
  // A tap and the time its routine takes (a pour 0.9 s, a draw 1.2 s).
  void TapAndWait(int i) {
    Tap(i);
    Seconds(1.3);
  }
  ItemInformation *spoidItem, *other;
  PopEvent* pop;
  PopEventSchoolFlaskEvent* bench;
  PopEventSchoolSpoid* spoid;
  CabinetDoor* door;
  std::vector<PopEventSchoolFlask*> flasks;
};

TEST_F(FlaskTest, TheSpoidIsPlacedByItsFirstTapWhichAlsoDraws) {
  Start();
  EXPECT_FALSE(spoid->gameObject()->ActiveSelf());
  // Nothing in hand, or a wrong item: nothing at all.
  Tap(0);
  Hold(other);
  Tap(0);
  EXPECT_EQ(Levels(), (std::vector<int>{4, 0, 3, 1}));
  EXPECT_TRUE(Has(other));
  EXPECT_EQ(Starts(sm->tapClip), 0);
  Hold(spoidItem);
  Tap(0);
  EXPECT_FALSE(Has(spoidItem));
  EXPECT_TRUE(bench->isSpoidOnSaver.GetValue());
  EXPECT_TRUE(spoid->gameObject()->ActiveSelf());
  // Saved before the animation.
  EXPECT_EQ(Levels(), (std::vector<int>{3, 0, 3, 1}));
  EXPECT_TRUE(spoid->isSpoidLiquidOn.GetValue());
  EXPECT_EQ(spoid->targetFlaskIndexSaver.GetValue(), 0);
  Seconds(1.3);
  EXPECT_FALSE(flasks[0]->isFillPlaying);
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
}

// Before the spoid every tap on the bench, a flask or the doors under them,
// says a tool is missing (the whole line, so nobody stops at "coloured
// water"); with it in hand or placed, the doors say they are shut and
// nothing pours.
TEST_F(FlaskTest, BeforeTheSpoidEveryBenchTapSaysAToolIsMissing) {
  bench->noSpoidDialogueSet = Lines({"school_flask_noSpoid"});
  bench->benchDialogueSet = Lines({"school_flask_bench"});
  Start();
  Tap(2);
  EXPECT_EQ(SaidLine(), "school_flask_noSpoid");
  ForgetLine();
  bench->ClickBench();
  EXPECT_EQ(SaidLine(), "school_flask_noSpoid");
  ForgetLine();
  Hold(spoidItem);
  bench->ClickBench();
  EXPECT_EQ(SaidLine(), "school_flask_bench") << "with the spoid in hand the tool is not missing";
  EXPECT_TRUE(Has(spoidItem));
  ForgetLine();
  Tap(0);
  EXPECT_TRUE(bench->isSpoidOnSaver.GetValue());
  Seconds(1.3);
  ForgetLine();
  bench->ClickBench();
  EXPECT_EQ(SaidLine(), "school_flask_bench");
  EXPECT_EQ(Levels(), (std::vector<int>{3, 0, 3, 1}));
}

TEST_F(FlaskTest, FullAndEmptyFlasksRefuseAndAPourHoldsTheCloseLock) {
  Start();
  Hold(spoidItem);
  // The empty spoid cannot draw from an empty flask (the spoid is placed all the same).
  Tap(1);
  EXPECT_TRUE(bench->isSpoidOnSaver.GetValue());
  EXPECT_EQ(Levels(), (std::vector<int>{4, 0, 3, 1}));
  TapAndWait(2);  // draw: 4 0 2 1, spoid full
  // The filled spoid cannot pour into a full flask.
  Tap(0);
  EXPECT_EQ(Levels(), (std::vector<int>{4, 0, 2, 1}));
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  Tap(1);  // pour
  EXPECT_TRUE(ui->popEventCloseLockReason.IsLock());
  pop->PopOff();
  EXPECT_TRUE(pop->isOn) << "closing during a pour is refused";
  Seconds(0.85);
  EXPECT_TRUE(ui->popEventCloseLockReason.IsLock()) << "held until the spoid has risen again";
  Seconds(0.4);
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  EXPECT_FALSE(spoid->isSpoidLiquidOn.GetValue());
}

// A fast player taps again before the spoid is back: no tap is lost and none
// jumps the queue; each is answered at once by the tap sound and plays, in
// order, as the one before it ends, with no rise of the spoid in between.
TEST_F(FlaskTest, TapsDuringAPourOrDrawPlayInTheOrderMade) {
  Start();
  Hold(spoidItem);
  Tap(0);  // draw: 3 0 3 1
  const int tapsBefore = Starts(sm->tapClip);
  Seconds(0.3);  // one sound twice in a moment plays once
  Tap(1);  // pour, queued
  EXPECT_EQ(Starts(sm->tapClip), tapsBefore + 1) << "a queued tap is answered at once";
  Seconds(0.2);
  Tap(0);  // draw, queued
  Seconds(0.05);
  Tap(1);  // pour, queued
  EXPECT_EQ(Levels(), (std::vector<int>{3, 0, 3, 1})) << "queued taps wait their turn";
  EXPECT_EQ(bench->queuedFlaskTaps.size(), 3u);
  const int tapsQueued = Starts(sm->tapClip);
  // A draw or pour takes 0.9 s when a tap waits (no rise), 1.2 s for the last;
  // the levels are saved as each one starts (at 0.9, 1.8 and 2.7 s).
  struct Step {
    float at;  // seconds since the first tap
    std::vector<int> levels;
  };
  const Step steps[] = {
      {0.85f, {3, 0, 3, 1}}, {0.95f, {3, 1, 3, 1}}, {1.85f, {2, 1, 3, 1}}, {2.75f, {2, 2, 3, 1}}};
  float now = 0.55f;
  for (const Step& st : steps) {
    Seconds(st.at - now);
    now = st.at;
    EXPECT_EQ(Levels(), st.levels) << "at " << st.at << " s";
  }
  EXPECT_EQ(Starts(sm->tapClip), tapsQueued) << "a queued tap sounds once, when made";
  Seconds(1.3);
  EXPECT_TRUE(bench->queuedFlaskTaps.empty());
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  // The last one rose again, and no flask was left covered.
  EXPECT_FLOAT_EQ(spoid->Trf()->transform.LocalPosition().y, spoid->topHeight);
  for (auto& f : bench->popEventSchoolFlasks) {
    if (f->flaskLiquidCoverObj) {
      EXPECT_FALSE(f->flaskLiquidCoverObj->ActiveSelf());
    }
  }
  // Taps past the queue's room are refused (the flask wobbles), not kept.
  Tap(0);
  for (size_t i = 0; i < PopEventSchoolFlaskEvent::kMaxQueuedTaps + 3; ++i) Tap(i % 2 ? 0 : 1);
  EXPECT_EQ(bench->queuedFlaskTaps.size(), PopEventSchoolFlaskEvent::kMaxQueuedTaps);
  // Leaving the close-up drops what is still queued.
  Seconds(1.3);
  pop->gameObject()->SetActive(false);
  EXPECT_TRUE(bench->queuedFlaskTaps.empty());
  std::vector<int> left = Levels();
  Seconds(3);
  EXPECT_EQ(Levels(), left);
}

TEST_F(FlaskTest, TheChartAnswerOpensTheCabinetAtTheEndOfTheLastPourAndRestoresDipped) {
  Start();
  Hold(spoidItem);
  // Three from flask 0 into flask 1, one from flask 2 into flask 3.
  for (int i : {0, 1, 0, 1, 0, 1, 2}) TapAndWait(i);
  EXPECT_FALSE(door->IsOpen());
  Tap(3);
  EXPECT_TRUE(bench->IsSolved()) << "the flag is stored at the tap";
  Seconds(0.8);
  EXPECT_FALSE(door->IsOpen());
  Seconds(0.2);
  EXPECT_TRUE(door->IsOpen());
  EXPECT_FLOAT_EQ(spoid->gameObject()->transform.LocalPosition().y, spoid->onTheFlaskHeight);
  EXPECT_EQ(Levels(), (std::vector<int>{1, 3, 2, 2}));
  // A solved bench ignores taps.
  Tap(0);
  EXPECT_EQ(Levels(), (std::vector<int>{1, 3, 2, 2}));

  ui->PopOff(pop);
  gm->isReset = false;
  Start();
  EXPECT_TRUE(door->IsOpen());
  EXPECT_TRUE(spoid->gameObject()->ActiveSelf());
  EXPECT_FLOAT_EQ(spoid->gameObject()->transform.LocalPosition().y, spoid->onTheFlaskHeight);
  EXPECT_FLOAT_EQ(spoid->gameObject()->transform.LocalPosition().x, flasks[3]->gameObject()->transform.LocalPosition().x);
  EXPECT_TRUE(flasks[3]->flaskLiquidCoverObj->ActiveSelf());
  EXPECT_FLOAT_EQ(flasks[1]->liquidTrf->transform.LocalPosition().y, -45 + 14 * 3);
  EXPECT_FLOAT_EQ(flasks[1]->fieldLiquidTrf->transform.LocalScale().y, 0.75f);
}

TEST_F(FlaskTest, ADrawThatCompletesTheAnswerOpensTheCabinetToo) {
  bench->staticPassword = {3, 0, 3, 1};
  Start();
  Hold(spoidItem);
  Tap(0);
  EXPECT_TRUE(bench->IsSolved());
  Seconds(1.3);
  EXPECT_TRUE(door->IsOpen());
}

TEST_F(FlaskTest, ClosingWhileADrawRisesCompletesItAtOnce) {
  Start();
  Hold(spoidItem);
  Tap(0);
  Seconds(0.9);  // past the liquid move: the lock is lifted, the spoid rises
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  EXPECT_TRUE(flasks[0]->isFillPlaying);
  pop->PopOff();
  EXPECT_FALSE(pop->isOn);
  EXPECT_FALSE(flasks[0]->isFillPlaying);
  EXPECT_FLOAT_EQ(spoid->gameObject()->transform.LocalPosition().y, spoid->topHeight);
  // Opened again, the next tap starts from a clean state.
  ui->PopOn(pop);
  TapAndWait(1);
  EXPECT_EQ(Levels(), (std::vector<int>{3, 1, 3, 1}));
}

TEST_F(FlaskTest, SpeedRunDrawsKeepTheTotalAndDifferFromTheStart) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random r(7);
  InputArrayPassword::SetDrawRandom(&r);
  for (int run = 0; run < 40; ++run) {
    gm->isReset = true;
    bench->DoInit();
    int total = 0;
    std::vector<int> a;
    for (auto& s : bench->answerSavers) {
      total += s.GetValue();
      a.push_back(s.GetValue());
    }
    EXPECT_EQ(total, 8);
    EXPECT_NE(a, (std::vector<int>{4, 0, 3, 1}));
    for (int v : a) EXPECT_TRUE(v >= 0 && v <= 4);
  }
  InputArrayPassword::SetDrawRandom(nullptr);
}

TEST_F(FlaskTest, AStoredSpoidFlaskOutsideTheBenchIsClampedWithALogLine) {
  Start();
  spoid->targetFlaskIndexSaver.SetValue(9);
  std::vector<std::string> lines;
  int id = rt::AddLogListener([&](rt::LogLevel, const std::string& s) { lines.push_back(s); });
  gm->isReset = false;
  bench->DoInit();
  rt::RemoveLogListener(id);
  EXPECT_EQ(spoid->targetFlaskIndexSaver.GetValue(), 3);
  EXPECT_FLOAT_EQ(spoid->gameObject()->transform.LocalPosition().x, flasks[3]->gameObject()->transform.LocalPosition().x);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("SchoolFlasks"), std::string::npos);
}

// ---------- sink ----------

class WaterDeskTest : public SchoolTestWorld {
 protected:
  void SetUp() override {
    SchoolTestWorld::SetUp();
    can = NewItem("Can");
    fullCan = NewItem("FullCan");
    other = NewItem("Other");
    pop = NewPop("SinkPop");
    desk = pop->gameObject()->AddComponent<PopEventSchoolWaterDesk>();
    desk->myPopEvent = pop;
    desk->wateringCanItemInfo = can;
    desk->wateringCanOnWaterItemInfo = fullCan;
    desk->waterLoopClip = Clip("test/water");
    desk->waterPillar.eventObj = MakeObj("Pillar", pop->gameObject(), false);
    desk->waterPillarWithCan.eventObj = MakeObj("PillarCan", pop->gameObject(), false);
    rt::GameObject* slotObj = MakeObj("Slot", pop->gameObject());
    slot = slotObj->AddComponent<PopEventItemSetter>();
    slot->itemSetterName = "SchoolSinkSlot";
    for (ItemInformation* k : {can, fullCan}) {
      PopEventItemSetter::SetItemInformation e;
      e.itemInformation = k;
      slot->setItemInformations.push_back(e);
    }
    slot->itemChangeEvent.AddListener([this] { desk->SetItemEvent(); });
    desk->myItemSetter = slot;
  }
  void Start() {
    slot->DoInit();
    desk->DoInit();
  }
  void Open() {
    pop->PopOn();
  }
  void PutCan() {
    Hold(can);
    slot->ClickItemZone();
  }
  bool Filled() { return slot->GetOnItemInformation() == fullCan; }
  ItemInformation *can, *fullCan, *other;
  PopEvent* pop;
  PopEventSchoolWaterDesk* desk;
  PopEventItemSetter* slot;
};

TEST_F(WaterDeskTest, TheCanFillsInEitherOrderOnlyWithTheTapOn) {
  struct Case {
    const char* steps;  // t = tap, c = can in the slot
    bool filled;
  } cases[] = {{"tc", true}, {"ct", true}, {"ttc", false}, {"c", false}, {"tct", true}, {"cttt", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    items->ClearItems();
    gm->isReset = true;
    Start();
    Open();
    for (const char* s = c.steps; *s; ++s) {
      if (*s == 't') desk->ClickWaterTap();
      else PutCan();
    }
    EXPECT_EQ(Filled(), c.filled);
    EXPECT_EQ(desk->isWaterMake.GetValue(), c.filled);
    bool on = desk->isHorseDown.GetValue();
    // Any item in the slot shows the stream falling into it.
    EXPECT_EQ(desk->waterPillarWithCan.eventObj->ActiveSelf(), on);
    EXPECT_FALSE(desk->waterPillar.eventObj->ActiveSelf());
    ui->PopOff(pop);
  }
}

TEST_F(WaterDeskTest, AnItemTheSlotCannotTakeIsToldWhatFitsAndStaysHeld) {
  Start();
  Open();
  desk->ClickWaterTap();
  Hold(other);
  desk->ClickSlot();
  ASSERT_TRUE(ui->dialogueTextPanel->isDialogueOn);
  EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "school_sink_wrongItem");
  EXPECT_TRUE(items->ContainsItem(other));
  EXPECT_EQ(slot->GetOnItemInformation(), nullptr);
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.5);
  // The can still goes in the same way, and fills.
  Hold(can);
  desk->ClickSlot();
  EXPECT_TRUE(Filled());
}

TEST_F(WaterDeskTest, TheWaterLoopPlaysOnlyWhileOpenAndOnAndIsNeverDoubled) {
  Start();
  Open();
  EXPECT_FALSE(desk->IsLoopPlaying());
  desk->ClickWaterTap();
  EXPECT_TRUE(desk->IsLoopPlaying());
  EXPECT_TRUE(desk->waterPillar.eventObj->ActiveSelf());
  AudioSourcePool* first = desk->waterLoopPool.Get();
  // An open action while the loop plays keeps it.
  pop->staticOpenAction.Invoke();
  EXPECT_EQ(desk->waterLoopPool.Get(), first);
  EXPECT_EQ(Starts(desk->waterLoopClip), 1);
  pop->PopOff();
  EXPECT_FALSE(desk->IsLoopPlaying());
  EXPECT_FALSE(first->isActive);
  // Reopened with the tap still on: the loop comes back; off stops it.
  Open();
  EXPECT_TRUE(desk->IsLoopPlaying());
  desk->ClickWaterTap();
  EXPECT_FALSE(desk->IsLoopPlaying());
  pop->PopOff();
  // A restart with the tap on plays nothing until opened.
  desk->ClickWaterTap();
  gm->isReset = false;
  Start();
  EXPECT_FALSE(desk->IsLoopPlaying());
  EXPECT_TRUE(desk->isHorseDown.GetValue());
}

}  // namespace
