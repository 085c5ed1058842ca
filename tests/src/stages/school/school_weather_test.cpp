// The weather chain's first links: the fireplace's fuels, small fires that die
// or revive and the big fire; the cleaner window's order of pane, eraser and
// switch, its endless shake and hum while open; the chimney's dark cloud.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "core/Oddments.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "stage/actions/EventActionDialogue.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/popups/PopEventLocker.h"
#include "stages/school/EventActionSchoolChimney.h"
#include "stages/school/PopEventSchoolFirePlace.h"
#include "stages/school/PopEventSchoolWindow.h"

namespace {

class WeatherTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    UseSoundPool();
  }
  void Hold(ItemInformation* kind) {
    if (!items->ContainsItem(kind)) items->AddItemToHero(kind, true);
    for (int i = 0; i < items->ItemCount(); ++i)
      if (items->GetHaveItemInformation(i)->GetItemInformation() == kind) items->SetEquipIndex(i, true, true);
  }
  Oddments* NewFire(const std::string& name, rt::GameObject* parent) {
    rt::GameObject* go = MakeObj(name, parent, false);
    auto* o = go->AddComponent<Oddments>();
    o->myRen = go->AddComponent<rt::SpriteRenderer>();
    return o;
  }
};

class FirePlaceTest : public WeatherTest {
 protected:
  void SetUp() override {
    WeatherTest::SetUp();
    wood = NewItem("Wood");
    paper = NewItem("Paper");
    match = NewItem("Match");
    pop = MakeObj("FirePop", nullptr, false)->AddComponent<PopEvent>();
    fire = pop->gameObject()->AddComponent<PopEventSchoolFirePlace>();
    fire->myPopEvent = pop;
    fire->woodItem = wood;
    fire->paperItem = paper;
    fire->matchItem = match;
    fire->fireLittle = NewFire("Little", pop->gameObject());
    fire->fireMiddle = NewFire("Middle", pop->gameObject());
    fire->fireBig = NewFire("Big", pop->gameObject());
    fire->fireSoundLoopOnOffer.loopClip = Clip("test/fire");
    fire->woodObject.eventObj = MakeObj("WoodPic", pop->gameObject(), false);
    fire->paperObject.eventObj = MakeObj("PaperPic", pop->gameObject(), false);
    chimney = MakeObj("Chimney")->AddComponent<EventActionSchoolChimney>();
    chimney->darkParticleObj = MakeObj("Smoke", chimney->gameObject(), false);
    chimney->PopEventSchoolFirePlace = fire;
    fire->eventActionSchoolChimney = chimney;
    fire->DoInit();
    chimney->DoInit();
    pop->PopOn();
  }
  // w = wood in hand, p = paper, m = match, then a tap on the hearth; digits wait tenths of a second.
  void Play(const std::string& steps) {
    for (char c : steps) {
      if (c >= '0' && c <= '9') {
        Seconds((c - '0') * 0.1);
        continue;
      }
      Hold(c == 'w' ? wood : c == 'p' ? paper : match);
      fire->ClickFirePlace();
    }
  }
  ItemInformation *wood, *paper, *match;
  PopEvent* pop;
  PopEventSchoolFirePlace* fire;
  EventActionSchoolChimney* chimney;
};

TEST_F(FirePlaceTest, FuelsAndMatchInEveryOrder) {
  struct Case {
    const char* steps;
    bool bigFire, matchLeft;
    bool dying;  // a small fire still dies at the end
  } cases[] = {
      {"wpm", true, false, false},
      {"pwm", true, false, false},
      {"m", false, true, false},         // no fuel: nothing
      {"pm", false, true, true},         // paper only: a little fire
      {"wm", false, true, true},         // wood only: a middle fire
      {"pm9w", true, false, false},      // the missing wood within 2 s revives it
      {"wm9p", true, false, false},
      {"pm99999w", false, true, false},  // too late: the wood only lies there
      {"pm99999wm", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    items->ClearItems();
    gm->isReset = true;
    fire->DoInit();
    Play(c.steps);
    EXPECT_EQ(fire->isFireOn.GetValue(), c.bigFire);
    EXPECT_EQ(items->ContainsItem(match), c.matchLeft);
    EXPECT_EQ(fire->isFireFade, c.dying);
    EXPECT_EQ(ui->popEventCloseLockReason.IsLock(), c.dying);
    EXPECT_EQ(chimney->darkParticleObj->ActiveSelf(), c.bigFire);
    EXPECT_EQ(fire->fireBig->gameObject()->ActiveSelf(), c.bigFire);
    Seconds(2.1);
    EXPECT_FALSE(fire->isFireFade);
    EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
    EXPECT_FALSE(fire->fireLittle->gameObject()->ActiveSelf());
    EXPECT_FALSE(fire->fireMiddle->gameObject()->ActiveSelf());
  }
}

TEST_F(FirePlaceTest, ATapThatChangesNothingGetsTheIdleLine) {
  struct Case {
    const char* steps;  // as Play, then one tap with empty hands when 'e' ends it
    bool said;
  } cases[] = {
      {"m", true},     // a match with no fuel
      {"e", true},     // empty hands
      {"wpe", true},   // both fuels in, no match
      {"p", false},    // the paper goes in
      {"pm", false},   // a small fire
      {"wpm", false},  // the big fire
  };
  fire->idleDialogueSet = Lines({"idleLine"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    items->ClearItems();
    gm->isReset = true;
    fire->DoInit();
    ui->dialogueTextPanel->nowDialogueSet = DialogueSet2{};
    std::string steps = c.steps;
    bool empty = !steps.empty() && steps.back() == 'e';
    if (empty) steps.pop_back();
    // Only the last tap is judged: the earlier ones set the hearth up.
    if (steps.size() > 1) Play(steps.substr(0, steps.size() - 1));
    ui->dialogueTextPanel->nowDialogueSet = DialogueSet2{};
    if (empty) {
      if (!steps.empty()) Play(steps.substr(steps.size() - 1));
      ui->dialogueTextPanel->nowDialogueSet = DialogueSet2{};
      items->ClearItems();
      fire->ClickFirePlace();
    } else {
      Play(steps.substr(steps.size() - 1));
    }
    const auto& pieces = ui->dialogueTextPanel->nowDialogueSet.dialougePieces;
    EXPECT_EQ(!pieces.empty() && pieces.at(0).locale_str.entry == "idleLine", c.said);
    ui->dialogueTextPanel->DialogueOff();
    Seconds(2.1);
  }
}

TEST_F(FirePlaceTest, ASmallFireDiesTwoSecondsAfterTheTapAndHoldsTheCloseMeanwhile) {
  Play("p");
  Hold(match);
  fire->ClickFirePlace();
  EXPECT_TRUE(fire->fireLittle->gameObject()->ActiveSelf());
  pop->PopOff();
  EXPECT_TRUE(pop->isOn);
  Seconds(1.9);
  EXPECT_TRUE(fire->isFireFade);
  Seconds(0.2);
  EXPECT_FALSE(fire->isFireFade);
  EXPECT_FALSE(fire->fireLittle->gameObject()->ActiveSelf());
  // A second match tap starts a new small fire: the match is never used up by it.
  fire->ClickFirePlace();
  EXPECT_TRUE(fire->isFireFade);
  EXPECT_TRUE(items->ContainsItem(match));
}

TEST_F(FirePlaceTest, TheFireLoopPlaysWhileOpenWithTheBigFireAndARestartShowsTheFire) {
  Play("wpm");
  AudioSourcePool* loop = fire->fireSoundLoopOnOffer.loopPool.Get();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->isActive);
  pop->PopOff();
  EXPECT_FALSE(loop->isActive);
  pop->PopOn();
  EXPECT_TRUE(fire->fireSoundLoopOnOffer.loopPool && fire->fireSoundLoopOnOffer.loopPool->isActive);
  pop->PopOff();
  gm->isReset = false;
  fire->DoInit();
  EXPECT_TRUE(fire->fireBig->gameObject()->ActiveSelf());
  EXPECT_TRUE(chimney->darkParticleObj->ActiveSelf());
  EXPECT_TRUE(fire->woodObject.eventObj->ActiveSelf());
}

TEST_F(FirePlaceTest, TheChimneyTakesTheCloudOnlyOverTheBigFireAndNeverBringsBackATakenDarkCloud) {
  ItemInformation* cloud = NewItem("Cloud");
  ItemInformation* dark = NewItem("DarkCloud");
  chimney->cloudItemInfo = cloud;
  chimney->dialogueSet = Lines({"lineA"});
  chimney->smokeDialogueSet = Lines({"lineB"});
  rt::GameObject* darkObj = MakeObj("DarkCloud", chimney->gameObject(), false);
  darkObj->transform.SetLocalPosition({0, 30, 0});
  darkObj->AddComponent<EventObject>();
  auto* pick = darkObj->AddComponent<EventActionGetItem>();
  pick->targetItemInformation = dark;
  pick->getItemSaver = BoolStageSaver("SchoolDarkCloud.isGet", false);
  chimney->cloudObj = darkObj;
  chimney->darkCloudGetItem = pick;
  chimney->DoInit();
  pop->PopOff();
  auto said = [&] { return ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry; };
  chimney->StartEventAction();
  EXPECT_EQ(said(), "lineA");
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.5);
  // The cloud held up to the cold chimney gets its own line, and stays held.
  Hold(cloud);
  chimney->StartEventAction();
  EXPECT_EQ(said(), "lineA") << "no cloud line set: the plain one";
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.5);
  chimney->coldCloudDialogueSet = Lines({"lineC"});
  Hold(cloud);
  chimney->StartEventAction();
  EXPECT_EQ(said(), "lineC");
  EXPECT_TRUE(items->ContainsItem(cloud));
  EXPECT_FALSE(chimney->madeDarkCloudSaver.GetValue());
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.5);
  pop->PopOn();
  Play("wpm");
  pop->PopOff();
  Hold(cloud);
  chimney->StartEventAction();
  EXPECT_FALSE(items->ContainsItem(cloud));
  EXPECT_TRUE(chimney->madeDarkCloudSaver.GetValue());
  EXPECT_TRUE(ui->allLockReason.IsLock());
  Seconds(1.1);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_TRUE(darkObj->ActiveSelf());
  EXPECT_NEAR(darkObj->transform.LocalPosition().y, 30, 1e-3) << "it drifts to its place above the chimney";
  pick->StartEventAction();
  gm->isReset = false;
  for (int order = 0; order < 2; ++order) {
    if (order == 0) pick->DoInit();
    chimney->DoInit();
    if (order == 1) pick->DoInit();
    EXPECT_FALSE(darkObj->ActiveSelf());
  }
}

class CleanerWindowTest : public WeatherTest {
 protected:
  void SetUp() override {
    WeatherTest::SetUp();
    eraser = NewItem("Eraser");
    pop = MakeObj("WindowPop", nullptr, false)->AddComponent<PopEvent>();
    win = pop->gameObject()->AddComponent<PopEventSchoolWindow>();
    win->myPopEvent = pop;
    win->eraserItemInfo = eraser;
    win->vibClip = Clip("test/hum");
    win->leftWindowTrf = MakeObj("Left", pop->gameObject());
    win->rightWindowTrf = MakeObj("Right", pop->gameObject());
    win->rightWindowTrf->transform.SetLocalPosition({30, 0, 0});
    win->fieldLeftWindowObj = MakeObj("FieldPane");
    win->cleanerTrf = MakeObj("Cleaner", pop->gameObject());
    win->cleanerTrf->transform.SetLocalPosition({5, 6, 0});
    win->eraserObj = MakeObj("Eraser", pop->gameObject(), false);
    win->switchTrf = MakeObj("Switch", pop->gameObject());
    win->targetPositions = {{0, 0}, {1, 0}, {0, 0}, {0, -1}};
    rt::GameObject* cloudGo = MakeObj("Cloud", pop->gameObject(), false);
    auto* odd = cloudGo->AddComponent<Oddments>();
    odd->myRen = cloudGo->AddComponent<rt::SpriteRenderer>();
    odd->myCol = cloudGo->AddComponent<rt::BoxCollider2D>();
    cloudItem = cloudGo->AddComponent<PopEventItem>();
    cloudItem->getItemSaver = BoolStageSaver("SchoolCloud.isGet", false);
    win->cloudOnOffer = cloudGo;
    win->cloudOddments = odd;
    win->cloudPopEventItem = cloudItem;
    locker = MakeObj("Padlock", pop->gameObject())->AddComponent<PopEventLocker>();
    locker->isLock = BoolStageSaver("SchoolCleanerPadlock.isLock", true);
    win->windowLocker = locker;
    Start();
  }
  void Start() {
    locker->DoInit();
    win->DoInit();
  }
  // o = the pane, e = the cleaner with the eraser in hand, s = the switch, S = the switch holding the eraser
  void Play(const std::string& steps) {
    for (char c : steps) {
      if (c == 'o') win->ClickWhindow();
      if (c == 'e') {
        Hold(eraser);
        win->ClickCleaner();
      }
      if (c == 's') {
        items->SetEquipIndex(-1, true, true);
        win->ClickSwitch();
      }
      if (c == 'S') {
        Hold(eraser);
        win->ClickSwitch();
      }
    }
  }
  ItemInformation* eraser;
  PopEvent* pop;
  PopEventSchoolWindow* win;
  PopEventItem* cloudItem;
  PopEventLocker* locker;
};

TEST_F(CleanerWindowTest, TheCloudComesOnlyWithThePaneOpenTheEraserOnAndTheSwitchOn) {
  struct Case {
    const char* steps;
    bool unlocked;
    bool open, eraserOn, switchOn, cloud;
  } cases[] = {
      {"oes", false, false, false, false, false},  // padlocked: nothing
      {"oes", true, true, true, true, true},
      {"ose", true, true, true, true, true},       // switch first: the eraser makes it at once
      {"os", true, true, false, true, false},      // shakes without dust, no cloud
      {"oS", true, true, true, false, false},      // the switch with the eraser only mounts it
      {"oSs", true, true, true, true, true},
      {"oess", true, true, true, false, true},     // off again keeps the cloud
      {"es", true, false, false, false, false},    // closed pane: cleaner and switch ignore it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps + std::string(c.unlocked ? " unlocked" : " locked"));
    items->ClearItems();
    gm->isReset = true;
    Start();
    locker->isLock.SetValue(!c.unlocked);
    ui->PopOn(pop);
    Play(c.steps);
    EXPECT_EQ(win->isWindowOpenSaver.GetValue(), c.open);
    EXPECT_EQ(win->isEraserOnSaver.GetValue(), c.eraserOn);
    bool held = std::string(c.steps).find_first_of("eS") != std::string::npos;
    EXPECT_EQ(items->ContainsItem(eraser), held && !c.eraserOn);
    EXPECT_EQ(win->isCleanerSwitchOnSaver.GetValue(), c.switchOn);
    EXPECT_EQ(win->isCloudOnSaver.GetValue(), c.cloud);
    EXPECT_EQ(win->IsShaking(), c.switchOn);
    EXPECT_EQ(win->fieldLeftWindowObj->ActiveSelf(), !c.open);
    ui->PopOff(pop);
    EXPECT_FALSE(win->IsShaking());
  }
}

// The cloud's making says what it might be for, once: switching the cleaner
// off and on again, or the window's restore, says nothing more.
TEST_F(CleanerWindowTest, TheCloudSaysItsLineWhenMadeAndOnlyThen) {
  locker->isLock.SetValue(false);
  ui->PopOn(pop);
  Play("oe");
  EXPECT_NE(SaidLine(), "school_cleaner_cloudMade");
  Play("s");
  ASSERT_TRUE(win->isCloudOnSaver.GetValue());
  EXPECT_EQ(SaidLine(), "school_cleaner_cloudMade");
  ForgetLine();
  Play("ss");
  EXPECT_EQ(SaidLine(), "");
  ui->PopOff(pop);
  gm->isReset = false;
  Start();
  EXPECT_EQ(SaidLine(), "");
}

// Before its key the window is never silent: every part says what it is
// and that the window is locked, and nothing moves; the key on the padlock
// opens it with the padlock's own line instead.
TEST_F(CleanerWindowTest, WhilePadlockedEachPartSaysWhatItIsAndNothingMoves) {
  ItemInformation* key = NewItem("WindowKey");
  locker->needItem = key;
  ui->PopOn(pop);
  PopEventSchoolWindow* w = win;
  struct Case {
    const char* what;
    std::function<void()> tap;
    bool eraserHeld;
    const char* said;
  };
  const Case cases[] = {
      {"pane", [w] { w->ClickPane(); }, false, "school_cleanerWindow_locked"},
      {"cleaner", [w] { w->ClickCleaner(); }, true, "school_cleaner_locked"},
      {"cleaner, empty hand", [w] { w->ClickCleaner(); }, false, "school_cleaner_locked"},
      {"switch", [w] { w->ClickSwitch(); }, false, "school_cleaner_switchLocked"},
      {"switch, eraser held", [w] { w->ClickSwitch(); }, true, "school_cleaner_switchLocked"},
      {"padlock", [w] { w->ClickPadlock(); }, true, "school_cleanerWindow_locked"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetLine();
    if (c.eraserHeld) Hold(eraser);
    else items->SetEquipIndex(-1, true, true);
    c.tap();
    EXPECT_EQ(SaidLine(), c.said);
    EXPECT_FALSE(win->isWindowOpenSaver.GetValue());
    EXPECT_FALSE(win->isEraserOnSaver.GetValue());
    EXPECT_FALSE(win->isCleanerSwitchOnSaver.GetValue());
  }
  ForgetLine();
  Hold(key);
  win->ClickPadlock();
  EXPECT_EQ(SaidLine(), "");
}

// Either pane takes the tap that opens the window (players tap the window,
// not the left pane alone); padlocked, the panes only leave it to the padlock;
// open, a pane says its line and the window stays open.
TEST_F(CleanerWindowTest, TheClampedEraserAnswersATapAndStaysInTheClamp) {
  locker->isLock.SetValue(false);
  ui->PopOn(pop);
  Play("oe");
  ASSERT_TRUE(win->isEraserOnSaver.GetValue());
  auto said = [&] { return ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry; };
  for (bool switchOn : {false, true}) {
    SCOPED_TRACE(switchOn ? "switch on" : "switch off");
    if (switchOn) Play("s");
    ui->dialogueTextPanel->DialogueOff();
    Seconds(0.5);
    items->SetEquipIndex(-1, true, true);
    win->ClickCleaner();
    ASSERT_TRUE(ui->dialogueTextPanel->isDialogueOn);
    EXPECT_EQ(said(), switchOn ? "school_cleaner_eraserShaking" : "school_cleaner_eraserIn");
    EXPECT_TRUE(win->isEraserOnSaver.GetValue());
    EXPECT_FALSE(items->ContainsItem(eraser));
  }
}

TEST_F(CleanerWindowTest, EitherPaneSlidesTheWindowOpenAndAnOpenPaneSaysItsLine) {
  rt::GameObject* lineObj = MakeObj("PaneLine", pop->gameObject());
  auto* line = lineObj->AddComponent<EventActionDialogue>();
  line->dialogueSet2 = Lines({"lineA"});
  win->paneLine = line;
  struct Case {
    bool unlocked;
    int taps;
    bool open, said;
  } cases[] = {
      {false, 1, false, false},
      {true, 1, true, false},
      {true, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.unlocked ? "unlocked, " : "locked, ") << c.taps << " taps");
    gm->isReset = true;
    Start();
    locker->isLock.SetValue(!c.unlocked);
    ui->PopOn(pop);
    ui->dialogueTextPanel->nowDialogueSet = DialogueSet2{};
    for (int i = 0; i < c.taps; ++i) win->ClickPane();
    Seconds(0.4);
    EXPECT_EQ(win->isWindowOpenSaver.GetValue(), c.open);
    EXPECT_EQ(win->fieldLeftWindowObj->ActiveSelf(), !c.open);
    EXPECT_FLOAT_EQ(win->leftWindowTrf->transform.LocalPosition().x, c.open ? 30.0f : 0.0f);
    auto& said = ui->dialogueTextPanel->nowDialogueSet.dialougePieces;
    EXPECT_EQ(!said.empty() && said[0].locale_str.entry == "lineA", c.said);
    ui->PopOff(pop);
  }
}

TEST_F(CleanerWindowTest, TheShakeRunsEndlesslyWhileOpenAndTheHumNeverOutlivesTheClose) {
  locker->isLock.SetValue(false);
  ui->PopOn(pop);
  Play("oes");
  // The pattern turned to the shake direction: x > 0 becomes it, y < 0 its opposite.
  EXPECT_EQ(win->AlignedPattern().size(), 4u);
  EXPECT_FLOAT_EQ(win->AlignedPattern()[1].x, 1);
  EXPECT_FLOAT_EQ(win->AlignedPattern()[3].x, -1);
  EXPECT_FLOAT_EQ(win->timer, 1.0f / 60);
  AudioSourcePool* hum = win->vibAudioPool.Get();
  ASSERT_TRUE(win->IsHumPlaying());
  Seconds(3);
  EXPECT_TRUE(win->IsShaking());
  EXPECT_EQ(win->vibAudioPool.Get(), hum);
  EXPECT_EQ(Starts(win->vibClip), 1);
  pop->staticOpenAction.Invoke();  // an open action again: the same hum
  EXPECT_EQ(win->vibAudioPool.Get(), hum);
  ui->PopOff(pop);
  EXPECT_FALSE(win->IsHumPlaying());
  EXPECT_FALSE(hum->isActive);
  EXPECT_FLOAT_EQ(win->cleanerTrf->transform.LocalPosition().x, 5);
  EXPECT_FLOAT_EQ(win->cleanerTrf->transform.LocalPosition().y, 6);
  pop->PopOn();
  EXPECT_TRUE(win->IsShaking());
  EXPECT_TRUE(win->IsHumPlaying());
  ui->PopOff(pop);
}

TEST_F(CleanerWindowTest, TheCloudIsTappableAfterAFifthOfASecondAndATakenCloudStaysGone) {
  locker->isLock.SetValue(false);
  ui->PopOn(pop);
  Play("oes");
  EXPECT_TRUE(win->cloudOnOffer->ActiveSelf());
  EXPECT_FALSE(win->cloudOddments->myCol->Enabled());
  Seconds(0.25);
  EXPECT_TRUE(win->cloudOddments->myCol->Enabled());
  cloudItem->ClickThis();
  ui->PopOff(pop);
  gm->isReset = false;
  for (int order = 0; order < 2; ++order) {
    if (order == 0) cloudItem->DoInit();
    win->DoInit();
    if (order == 1) cloudItem->DoInit();
    EXPECT_FALSE(win->cloudOnOffer->ActiveSelf());
  }
}

}  // namespace
