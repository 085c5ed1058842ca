// Hints: the pass condition of every trigger kind, the first hint not yet
// passed, the question and the rewarded advertisement that alone unlocks a hint
// (per stage and play mode), the analytics event, paging and the speed-run note.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "engine/services/fakes.h"
#include "engine/services/services.h"
#include "engine/ui/canvas.h"
#include "services/AnalyticsManager.h"
#include "services/MyAdManager.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/FieldLockerEvent.h"
#include "stage/popups/InputArrayPassword.h"
#include "stage/popups/PopEventLocker.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "stage/hints/HintPanel.h"
#include "stage/hud/PausePanel.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "ui/SelectPanel.h"

namespace {

using Trigger = HintInformation::HintTriggerInformation;

// Drives the hint system through a fixture with fake advertisement and analytics services, a real
// question box loaded from its prefab, and a hand-built hint window. Hints read their conditions
// from the stage store, so the tests steer them by writing save keys and then ask the collection
// which hint is due. Opening the window leads to the question, the advertisement and the unlock
// key in turn, and a key that is already set skips straight to the pages. The list order of the
// hints and the play mode's key prefix are shared by nearly all of this.
class HintPuzzle : public InputArrayPassword {
 public:
  // Left empty because the tests write the solve saver themselves and need no reaction from the
  // puzzle.
  void SolveAction(bool) override {}
};

// Builds the smallest scene in which a hint can be asked for, paid for and shown. The service and
// component pointers it keeps are for watching and driving only.
class HintsTest : public StagePlayTestWorld {
 protected:
  // The order matters: the base world comes first because gm, ui and stage are used here, then the
  // fakes are installed, and then the managers are added, so that any service a manager looks up
  // is already the fake one.
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    rt::Services::Reset();
    gm->isDebugMode = false;
    gm->passAdInDebug = true;  // only counts in debug mode
    ads = new rt::FakeAdService;
    // Ownership passes to the service registry here. The raw pointer stays behind so that a test
    // can finish loads and count shows, and it must not be used once TearDown has reset the
    // services.
    rt::Services::Install(std::unique_ptr<rt::AdService>(ads));
    analytics = new rt::FakeAnalyticsService;
    rt::Services::Install(std::unique_ptr<rt::AnalyticsService>(analytics));
    MakeObj("Analytics")->AddComponent<AnalyticsManager>();
    adManager = MakeObj("Ads")->AddComponent<MyAdManager>();
    std::string error;
    ui->gameObject()->AddComponent<rt::Canvas>();
    box = rt::SceneLoader::InstantiatePrefab("SelectPanel", ui->gameObject(), &error)->GetComponent<SelectPanel>();
    ASSERT_NE(box, nullptr) << error;
    // Clicks in the tests go to this same box, so the hub has to point at it before a hint is
    // asked for.
    ui->selectPanel = box;
    Frame();

    collection = stage->gameObject()->AddComponent<HintCollection>();
    stage->hintCollection = collection;
    rt::GameObject* p = MakeObj("HintPanel", ui->gameObject());
    panel = p->AddComponent<HintPanel>();
    panel->myObj = p;
    // Starts inactive, so a test that finds the window active knows that opening it did that.
    window = MakeObj("Window", p, false);
    panel->windowTrf = window->AddComponent<rt::RectTransform>();
    panel->windowCg = window->AddComponent<rt::CanvasGroup>();
    panel->noHintObj = MakeObj("NoHint", window, false);
    rt::GameObject* pic = MakeObj("Picture", window);
    panel->hintImg = pic->AddComponent<rt::Image>();
    panel->hintImgTrf = pic->AddComponent<rt::RectTransform>();
    panel->leftPageButtonObj = MakeObj("Left", window);
    panel->rightPageButtonObj = MakeObj("Right", window);
    panel->pageNumberText = MakeObj("Page", window)->AddComponent<rt::Text>();
    panel->videoButton = MakeObj("Video", window);
    panel->hintVideoButtonTrf = panel->videoButton->AddComponent<rt::RectTransform>();
    // Starts hidden too, so the note is seen only when the panel turns it on.
    panel->ifSpeedRunTextObj = MakeObj("SpeedRunNote", window, false);
  }
  // The world is torn down before the services are dropped, the reverse of SetUp, so its objects
  // do not outlive the services they were built with.
  void TearDown() override {
    StagePlayTestWorld::TearDown();
    rt::Services::Reset();
  }

  // Hints join the collection in call order, and that order decides which one is shown. A test
  // must therefore add them in the order it wants them asked.
  HintInformation* AddHint(const std::string& name, HintTriggerType type, int pages = 1) {
    auto* h = MakeObj(name, collection->gameObject())->AddComponent<HintInformation>();
    // Numbers count from 1 and are taken before the hint joins the list: the first hint sees a
    // size of 0 and becomes 1, the second becomes 2. The number turns up in the analytics event
    // name.
    h->myHintNum = static_cast<int>(collection->hintInformations.size()) + 1;
    h->passTriggerInfo.myTriggerType = type;
    // Drops any page the component came with, so the page count is exactly the one asked for.
    h->hintPageInformations.clear();
    for (int i = 0; i < pages; ++i) {
      HintInformation::HintPageInformation page;
      // Each page gets a sprite object of its own. The sprites carry no picture, but comparing
      // them still tells which page is on show.
      page.hintSprite = std::make_shared<rt::Sprite>();
      h->hintPageInformations.push_back(page);
    }
    h->videoLinkURL = "https://example.invalid/hint";
    collection->hintInformations.emplace_back(h);
    return h;
  }
  // A hint that passes once the store holds StageSave.Sample.<name>.
  HintInformation* AddFlagHint(const std::string& name, int pages = 1) {
    HintInformation* h = AddHint(name, HintTriggerType::BoolSaver, pages);
    // The stage prefix is not part of saveName. "HintA.done" is looked up as
    // "StageSave.Sample.HintA.done" in normal play, which is the key that Pass writes.
    h->passTriggerInfo.targetBoolSaver.saveName = name + ".done";
    return h;
  }
  // Writes the normal-mode key only. A speed run reads its progress under another prefix, so this
  // does not pass a hint there.
  void Pass(const std::string& name) { dm->SetBool("StageSave.Sample." + name + ".done", true); }
  // Asks for the latest advertisement on each call instead of keeping one, since a new one may
  // have been requested after the last was shown.
  rt::FakeAd* Rewarded() { return ads->Last(rt::AdFormat::Rewarded); }
  void LoadAd() {
    // Completes the pending load with success. Without this step the advertisement counts as not
    // ready and a "yes" unlocks nothing.
    Rewarded()->FinishLoad(true);
    Frame();
  }
  // Watches the advertisement: "earn" runs it to its end, anything else stops early.
  void Watch(bool earn) {
    // Held in a local so that opening, earning and closing all reach the same advertisement, even
    // if another is requested in between.
    rt::FakeAd* ad = Rewarded();
    ad->Open();
    Frame();
    // The reward has to arrive before the close. Closing without it is what an early stop looks
    // like to the game.
    if (earn) ad->Earn();
    ad->Close();
    // Leaves the game time to act on the close before the test looks at the result.
    Frames(2);
  }
  // A key that was never written reads as false, so an untouched hint counts as locked.
  bool Unlocked(const std::string& key) { return dm->GetBool(key, false); }

  rt::FakeAdService* ads = nullptr;
  rt::FakeAnalyticsService* analytics = nullptr;
  MyAdManager* adManager = nullptr;
  SelectPanel* box = nullptr;
  HintCollection* collection = nullptr;
  HintPanel* panel = nullptr;
  rt::GameObject* window = nullptr;
};

// The window lies over the pause panel; its cross goes back to play (as the
// back key does), so the next tap meant for the room cannot land on Restart.
TEST_F(HintsTest, ClosingTheWindowGoesBackToPlay) {
  // Created inactive, so that the check after closing compares against a panel which PausePanelOn
  // had to switch on.
  rt::GameObject* pauseObj = MakeObj("PausePanel", ui->gameObject(), false);
  ui->pausePanel = pauseObj->AddComponent<PausePanel>();
  ui->PausePanelOn();
  ASSERT_TRUE(ui->isPausePanelOn);
  panel->ClickHintPanelOnButton();  // no hints: the window opens on its no-hint page
  ASSERT_TRUE(panel->isOn);
  // The flag, the pause state and the hero's lock are all checked straight after this call, with
  // no frame in between: they must change at once, not when the window has finished closing.
  panel->ClickHintPanelOffButton();
  EXPECT_FALSE(panel->isOn);
  EXPECT_FALSE(ui->isPausePanelOn);
  EXPECT_FALSE(pauseObj->ActiveSelf());
  EXPECT_FALSE(mover->moveLockReason.strings.count(ui->pausePanelMoveLockStr)) << "the hero takes taps again";
  // The window object goes inactive a little later than the flag, so time has to pass before it is
  // checked.
  Seconds(0.3);
  EXPECT_FALSE(window->ActiveSelf());
  // Opened again from a fresh pause, the window shows as before.
  ui->PausePanelOn();
  panel->ClickHintPanelOnButton();
  EXPECT_TRUE(panel->isOn);
  EXPECT_TRUE(window->ActiveSelf());
}

// Every row makes its condition false, checks, makes it true and checks again on the same trigger
// record. A kind that cached its first answer would fail the second check.
TEST_F(HintsTest, EveryTriggerKindPassesOnlyOnItsOwnCondition) {
  gm->isReset = true;
  Trigger t;
  struct Case {
    const char* name;
    std::function<void(Trigger&)> setUp;  // makes the condition false
    std::function<void()> pass;           // makes it true
  };
  // The objects below are shared by the rows, so what one row leaves behind is the starting state
  // of the next row that uses the same object.
  auto* door = MakeObj("Door")->AddComponent<CabinetDoor>();
  door->isOpenSaver.SaveName = "Door.IsOpen";
  auto* lock = MakeObj("Lock")->AddComponent<PopEventLocker>();
  lock->isLock.SaveName = "Lock.isLock";
  auto* fieldLock = MakeObj("FieldLock")->AddComponent<FieldLockerEvent>();
  fieldLock->isLockSaver.SaveName = "FieldLock.IsLock";
  auto* puzzle = MakeObj("Puzzle")->AddComponent<HintPuzzle>();
  puzzle->solveSaver = BoolStageSaver("Puzzle.isSolve", false);
  auto* setter = MakeObj("Scale")->AddComponent<PopEventItemSetter>();
  // The setter accepts a single item, Kind(2). The SetterGot row waits for that item to be placed.
  PopEventItemSetter::SetItemInformation entry;
  entry.itemInformation = Kind(2);
  setter->setItemInformations.push_back(entry);
  setter->DoInit();
  // Captured by reference by the listener and by the pass step of the Custom row, so it must
  // outlive the loop over the cases.
  bool customAnswer = false;

  const std::vector<Case> cases = {
      {"GotItem", [&](Trigger& x) { x.targetItemInfo = Kind(0); },
       [&] { Kind(0)->isGotSaver.SetValue(true); }},
      {"CabinetDoor", [&](Trigger& x) { x.cabinetDoor = door; }, [&] { door->isOpenSaver.SetValue(true); }},
      {"CabinetDoor wanted shut", [&](Trigger& x) {
         // With isTargetOpen false the door condition is turned round: an open door fails it and a
         // shut one passes.
         x.cabinetDoor = door;
         x.isTargetOpen = false;
       },
       [&] { door->isOpenSaver.SetValue(false); }},
      {"Locker in a pop-up", [&](Trigger& x) {
         // A locker passes when its lock flag goes false, so the row has to lock it first. This
         // row and the next share one trigger kind and differ only in which locker field is
         // filled.
         lock->isLock.SetValue(true);
         x.popEventLocker = lock;
       },
       [&] { lock->isLock.SetValue(false); }},
      {"Locker in the room", [&](Trigger& x) {
         fieldLock->isLockSaver.SetValue(true);
         x.fieldLocker = fieldLock;
       },
       [&] { fieldLock->isLockSaver.SetValue(false); }},
      {"PasswordPuzzleSolve", [&](Trigger& x) { x.inputArrayPassword = puzzle; },
       [&] { puzzle->solveSaver.SetValue(true); }},
      {"BoolSaver", [&](Trigger& x) { x.targetBoolSaver.saveName = "Flag"; },
       [&] { dm->SetBool("StageSave.Sample.Flag", true); }},
      {"BoolSaver wanting false", [&](Trigger& x) {
         dm->SetBool("StageSave.Sample.Flag2", true);
         // The trigger wants false, so the flag is set to true first. A key never written would
         // already read as false and pass too early.
         x.targetBoolSaver.saveName = "Flag2";
         x.targetBoolSaver.targetBool = false;
       },
       [&] { dm->SetBool("StageSave.Sample.Flag2", false); }},
      {"Custom", [&](Trigger& x) {
         // A custom trigger gets its answer from a listener, which writes lastTriggerState on the
         // record handed to it.
         x.customHintTriggerListeners.Add([&](Trigger& me) { me.lastTriggerState = customAnswer; });
       },
       [&] { customAnswer = true; }},
      {"SetterGot", [&](Trigger& x) {
         x.itemSetter = setter;
         x.itemSetterGotItem = Kind(2);
       },
       [&] { setter->SetPopEventItem(Kind(2)); }},
      {"MultiGotItem", [&](Trigger& x) { x.targetItemInfos = {Kind(1), Kind(2)}; },
       [&] {
         Kind(1)->isGotSaver.SetValue(true);
         Kind(2)->isGotSaver.SetValue(true);
       }},
      {"MultiBoolSaver", [&](Trigger& x) {
         x.targetBoolSavers.resize(2);
         x.targetBoolSavers[0].saveName = "M0";
         x.targetBoolSavers[1].saveName = "M1";
         // One of the two flags is already true before the first check, which proves that a part
         // of the list is not enough.
         dm->SetBool("StageSave.Sample.M0", true);
       },
       [&] { dm->SetBool("StageSave.Sample.M1", true); }},
  };
  // Runs parallel to the case list by index, so a row added or moved above needs the same change
  // here. Doors and lockers take two entries each because they have two rows each.
  const HintTriggerType types[] = {HintTriggerType::GotItem,  HintTriggerType::CabinetDoor,
                                   HintTriggerType::CabinetDoor, HintTriggerType::Locker,
                                   HintTriggerType::Locker,   HintTriggerType::PasswordPuzzleSolve,
                                   HintTriggerType::BoolSaver, HintTriggerType::BoolSaver,
                                   HintTriggerType::Custom,   HintTriggerType::SetterGot,
                                   HintTriggerType::MultiGotItem, HintTriggerType::MultiBoolSaver};
  // Guards the pairing by length. It cannot notice two entries in the wrong order.
  ASSERT_EQ(cases.size(), std::size(types));
  door->isOpenSaver.SetValue(true);  // the "wanted shut" case starts open
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Trigger x;
    x.myTriggerType = types[i];
    // Row 1 waits for the door to open, so it has to start shut. Its pass step then opens the
    // door, and row 2, which wants it shut, starts from that. With the two rows swapped, the
    // wanted-shut one would pass at its first check.
    if (i == 1) door->isOpenSaver.SetValue(false);
    cases[i].setUp(x);
    EXPECT_FALSE(x.CheckTriggerOn());
    // Only the outside state changes here. The trigger record stays as it was, so the next check
    // has to read the condition afresh.
    cases[i].pass();
    EXPECT_TRUE(x.CheckTriggerOn());
  }
  Trigger none;
  EXPECT_FALSE(none.CheckTriggerOn()) << "None never passes";
  Trigger empty;
  // No item is listed, so there is none that could be missing. The paging test below relies on
  // this to make a condition that is met from the start.
  empty.myTriggerType = HintTriggerType::MultiGotItem;
  EXPECT_TRUE(empty.CheckTriggerOn()) << "an empty list passes";
  Trigger scene;
  scene.myTriggerType = HintTriggerType::Custom;
  // The listener ignores the record it is given and uses the static Answer, so the answer can only
  // arrive if the check remembers which record it is working on.
  scene.customHintTriggerListeners.Add([](Trigger&) { Trigger::Answer(true); });
  EXPECT_TRUE(scene.CheckTriggerOn()) << "scene-bound answers reach the record being checked";
}

// With B passed and A open, A is still the answer. Only when both are passed does the collection
// return null.
TEST_F(HintsTest, TheShownHintIsTheFirstNotYetPassed) {
  AddFlagHint("HintA");
  AddFlagHint("HintB");
  EXPECT_EQ(collection->GetTargetHint()->HintName(), "HintA");
  Pass("HintB");
  EXPECT_EQ(collection->GetTargetHint()->HintName(), "HintA") << "order counts, not which passed";
  Pass("HintA");
  EXPECT_EQ(collection->GetTargetHint(), nullptr);
}

// A hold-back takes a hint out of the search until its open trigger passes. With A passed and B
// held back the answer is C, and once B's open flag is set the answer goes back to B, although C
// comes later in the list and is still open.
TEST_F(HintsTest, AHeldBackHintIsPassedOverUntilItsOwnConditionOpensIt) {
  AddFlagHint("HintA");
  HintInformation* held = AddFlagHint("HintB");
  // The open trigger counts only together with this flag. HintD has an open trigger that cannot
  // pass, but without the flag it is shown as usual.
  held->isHoldBack = true;
  held->openTriggerInfo.myTriggerType = HintTriggerType::BoolSaver;
  held->openTriggerInfo.targetBoolSaver.saveName = "HintB.open";
  AddFlagHint("HintC");
  HintInformation* loose = AddFlagHint("HintD");
  loose->openTriggerInfo.myTriggerType = HintTriggerType::None;  // "never", but no hold-back asked
  struct Case {
    const char* name;
    std::vector<const char*> passed;
    bool open;
    const char* shown;  // null: the no-hint page
  };
  const Case cases[] = {
      {"nothing done", {}, false, "HintA"},
      {"held back: the list goes on past it", {"HintA"}, false, "HintC"},
      {"opened: shown in its place", {"HintA"}, true, "HintB"},
      {"opened and passed", {"HintA", "HintB"}, true, "HintC"},
      {"passed while still held back", {"HintA", "HintB"}, false, "HintC"},
      {"a gate off is never asked", {"HintA", "HintC"}, false, "HintD"},
      {"all else passed, held back", {"HintA", "HintC", "HintD"}, false, nullptr},
      {"all else passed, opened", {"HintA", "HintC", "HintD"}, true, "HintB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store keeps its values between cases, so each one starts by clearing all four flags.
    for (const char* n : {"HintA", "HintB", "HintC", "HintD"})
      dm->SetBool(std::string("StageSave.Sample.") + n + ".done", false);
    for (const char* n : c.passed) Pass(n);
    dm->SetBool("StageSave.Sample.HintB.open", c.open);
    HintInformation* got = collection->GetTargetHint();
    if (!c.shown) {
      EXPECT_EQ(got, nullptr);
      // A null result is right for this case and must not reach the name check below.
      continue;
    }
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->HintName(), c.shown);
  }
  // The window follows the list: a held-back hint is not the one asked about.
  for (const char* n : {"HintA", "HintC", "HintD"}) Pass(n);
  // The last case left HintB open. Closing it again leaves nothing to show, which is the state the
  // window is asked about here.
  dm->SetBool("StageSave.Sample.HintB.open", false);
  panel->ClickHintPanelOnButton();
  EXPECT_FALSE(box->isOn) << "nothing to unlock: no question";
  EXPECT_TRUE(panel->isOn);
  EXPECT_TRUE(panel->noHintObj->ActiveSelf());
}

// Follows one hint through each way the question can end: no advertisement ready, one stopped
// early and one watched to its end. The key and the event list are checked each time, so an unlock
// that came too early would show.
TEST_F(HintsTest, OnlyAnEarnedRewardUnlocksAHintAndItIsLoggedOnce) {
  AddFlagHint("HintA");
  AddFlagHint("HintB");
  // Normal play's key for HintA, with both dots as the store holds them.
  const std::string keyA = "StageSave.Sample.HintPlayed..HintA";

  panel->ClickHintPanelOnButton();
  EXPECT_TRUE(box->isOn) << "the question comes first";
  EXPECT_FALSE(panel->isOn);
  box->ClickYes();  // no advertisement ready: the notice, nothing unlocked
  EXPECT_FALSE(Unlocked(keyA));
  EXPECT_FALSE(panel->isOn);
  // The refused "yes" did not unlock anything, so the box is dismissed by hand before the next
  // attempt.
  box->ClickNo();

  LoadAd();
  panel->ClickHintPanelOnButton();
  box->ClickYes();
  box->ClickYes();  // a second "yes" before the advertisement opens shows nothing more
  EXPECT_EQ(Rewarded()->showCalls, 1);
  Watch(false);  // closed before the end
  EXPECT_FALSE(Unlocked(keyA));
  EXPECT_FALSE(panel->isOn);
  EXPECT_FALSE(box->isOn) << "the opening advertisement closed the question";
  EXPECT_TRUE(analytics->Names().empty());

  // The advertisement shown before is used up, so another must finish loading before the next
  // "yes" can work.
  LoadAd();
  panel->ClickHintPanelOnButton();
  EXPECT_TRUE(box->isOn) << "asked again";
  box->ClickYes();
  Watch(true);
  EXPECT_TRUE(Unlocked(keyA));
  EXPECT_TRUE(panel->isOn);
  // The 1 in the name is the hint's number from AddHint, between the stage name and the hint name.
  // Comparing the whole list also proves that there is a single event.
  EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"HintShow_0_Sample_1_HintA"}));

  panel->ClickHintPanelOffButton();
  Seconds(0.3);
  EXPECT_FALSE(window->ActiveSelf());
  panel->ClickHintPanelOnButton();  // unlocked: no question, no second event
  EXPECT_FALSE(box->isOn);
  EXPECT_TRUE(panel->isOn);
  EXPECT_EQ(analytics->events.size(), 1u);
  panel->ClickHintPanelOffButton();

  Pass("HintA");
  panel->ClickHintPanelOnButton();
  EXPECT_TRUE(box->isOn) << "the next hint has its own question";
  // The panel already holds the new hint while the question is open, before anything is unlocked.
  EXPECT_EQ(panel->nowHintInfo->HintName(), "HintB");
  box->ClickNo();

  gm->isReset = true;  // a stage reset leaves unlocks alone
  Pass("HintB");
  panel->ClickHintPanelOnButton();
  EXPECT_FALSE(box->isOn) << "nothing left: the no-hint page opens at once";
  EXPECT_TRUE(panel->noHintObj->ActiveSelf());
  EXPECT_FALSE(panel->hintImg->gameObject()->ActiveSelf());
  // The key is still set with the reset flag on, so a player does not pay again for the same hint.
  EXPECT_TRUE(Unlocked(keyA));
}

// The same hint has one key per play mode: the speed run puts "TimeAttackMode" into the prefix.
// The key set for normal play therefore does not help once the mode changes.
TEST_F(HintsTest, UnlocksArePerPlayModeAndNeverFreeOutsideDebug) {
  AddFlagHint("HintA");
  dm->SetBool("StageSave.Sample.HintPlayed..HintA", true);
  gm->playMode = GameManager::PlayMode::SpeedRun;
  panel->ClickHintPanelOnButton();
  EXPECT_TRUE(box->isOn) << "a speed run has its own unlocks";
  // SetUp turned passAdInDebug on but isDebugMode off. No load was finished either, so this "yes"
  // has no way to unlock.
  box->ClickYes();  // advertisements are "passed" only in debug mode
  EXPECT_FALSE(panel->isOn);
  EXPECT_FALSE(Unlocked("StageSave.TimeAttackMode.Sample.HintPlayed..HintA"));
  box->ClickNo();

  gm->isDebugMode = true;
  panel->ClickHintPanelOnButton();
  // With both debug flags on, the unlock comes at once, without a loaded or watched advertisement.
  box->ClickYes();
  EXPECT_TRUE(panel->isOn);
  EXPECT_TRUE(Unlocked("StageSave.TimeAttackMode.Sample.HintPlayed..HintA"));
}

TEST_F(HintsTest, PagingAndTheSpeedRunNote) {
  HintInformation* one = AddFlagHint("One");
  // Writing the unlock key directly skips the question and the advertisement, which other tests
  // cover.
  dm->SetBool("StageSave.Sample.HintPlayed..One", true);
  panel->ClickHintPanelOnButton();
  EXPECT_FALSE(panel->leftPageButtonObj->ActiveSelf());
  EXPECT_FALSE(panel->rightPageButtonObj->ActiveSelf());
  // The picture's height depends on the paging: y is 24 for a hint with one page and 36 when there
  // are pages to turn.
  EXPECT_EQ(panel->hintImgTrf->anchoredPosition, (rt::Vec2{0, 24}));
  EXPECT_EQ(panel->hintVideoButtonTrf->anchoredPosition, (rt::Vec2{0, -80}));
  EXPECT_FALSE(panel->ifSpeedRunTextObj->ActiveSelf());

  Pass("One");
  HintInformation* three = AddFlagHint("Three", 3);
  dm->SetBool("StageSave.Sample.HintPlayed..Three", true);
  // The window is still open from the first hint. Asking again must refresh it for the new target,
  // page and buttons included.
  panel->ClickHintPanelOnButton();
  EXPECT_EQ(panel->hintImg->sprite, three->hintPageInformations[0].hintSprite);
  EXPECT_EQ(panel->hintImgTrf->anchoredPosition, (rt::Vec2{0, 36}));
  EXPECT_FALSE(panel->leftPageButtonObj->ActiveSelf());
  EXPECT_TRUE(panel->rightPageButtonObj->ActiveSelf());
  panel->ClickRightPageButton();
  panel->ClickRightPageButton();
  // The number counts from 1 while the page list counts from 0: two steps right of page 1 give
  // "3", which is index 2.
  EXPECT_EQ(panel->pageNumberText->GetText(), "3");
  EXPECT_TRUE(panel->leftPageButtonObj->ActiveSelf());
  EXPECT_FALSE(panel->rightPageButtonObj->ActiveSelf());
  EXPECT_EQ(panel->hintImg->sprite, three->hintPageInformations[2].hintSprite);

  // The note: a puzzle hint follows its puzzle's random draw, other kinds their own flag.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  dm->SetBool("StageSave.TimeAttackMode.Sample.One.done", true);  // progress is per mode too
  dm->SetBool("StageSave.TimeAttackMode.Sample.HintPlayed..Three", true);
  // For a hint that is not about a puzzle, this flag alone decides whether the note shows.
  three->isRandomPassword = true;
  panel->ClickHintPanelOnButton();
  EXPECT_TRUE(panel->ifSpeedRunTextObj->ActiveSelf());
  auto* puzzle = MakeObj("Puzzle")->AddComponent<HintPuzzle>();
  // Switching the kind moves the decision to the puzzle. The hint's own flag is still true, yet
  // the answer is false until the puzzle's isResetRandom is set.
  three->passTriggerInfo.myTriggerType = HintTriggerType::PasswordPuzzleSolve;
  three->passTriggerInfo.inputArrayPassword = puzzle;
  EXPECT_FALSE(three->CheckThisRandomPassword()) << "a puzzle hint ignores its own flag";
  puzzle->isResetRandom = true;
  EXPECT_TRUE(three->CheckThisRandomPassword());
  (void)one;
}

// A hint whose pages are steps of their own opens on the first step not done:
// the pages before it are left out of the paging (page 1 is that step), the
// last page (the hint's own step) always shows, and a page without a
// condition is never done.
TEST_F(HintsTest, PageOneIsTheFirstStepNotDoneYet) {
  // Four pages: the first three get a condition each in the loop below, and the last has none
  // until a case gives it one.
  HintInformation* hint = AddFlagHint("Coins", 4);
  dm->SetBool("StageSave.Sample.HintPlayed..Coins", true);
  for (int i = 0; i < 3; ++i) {
    Trigger& t = hint->hintPageInformations[static_cast<size_t>(i)].passTriggerInfo;
    t.myTriggerType = HintTriggerType::BoolSaver;
    t.targetBoolSaver.saveName = "Coin" + std::to_string(i);
  }
  struct Case {
    const char* name;
    std::vector<int> done;  // pages whose step is done
    bool lastPageCondition;  // the last page also has a condition, and it is met
    int firstShown;         // the page index shown as page 1
    // False when a single page is left to show. The buttons and the picture's height both follow
    // from it.
    bool paging;
  };
  const Case cases[] = {
      {"nothing done", {}, false, 0, true},
      {"the first step done", {0}, false, 1, true},
      {"two steps done", {0, 1}, false, 2, true},
      {"a later step done first: the first is still to do", {1}, false, 0, true},
      {"every step before the last done", {0, 1, 2}, false, 3, false},
      {"every page done: the last still shows", {0, 1, 2}, true, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the steps of the case before, since the store outlives the loop's rounds.
    for (int i = 0; i < 3; ++i) dm->SetBool("StageSave.Sample.Coin" + std::to_string(i), false);
    for (int i : c.done) dm->SetBool("StageSave.Sample.Coin" + std::to_string(i), true);
    Trigger& lastPage = hint->hintPageInformations[3].passTriggerInfo;
    lastPage.myTriggerType = c.lastPageCondition ? HintTriggerType::MultiGotItem : HintTriggerType::None;  // empty: met
    panel->ClickHintPanelOnButton();
    ASSERT_TRUE(panel->isOn);
    EXPECT_EQ(panel->hintImg->sprite, hint->hintPageInformations[static_cast<size_t>(c.firstShown)].hintSprite);
    EXPECT_EQ(panel->pageNumberText->GetText(), "1");
    EXPECT_FALSE(panel->leftPageButtonObj->ActiveSelf()) << "nothing before page 1";
    EXPECT_EQ(panel->rightPageButtonObj->ActiveSelf(), c.paging);
    EXPECT_EQ(panel->hintImgTrf->anchoredPosition, c.paging ? (rt::Vec2{0, 36}) : (rt::Vec2{0, 24}));
    // Paging runs from there to the hint's last page and no further either way.
    for (int i = 0; i < 5; ++i) panel->ClickRightPageButton();
    EXPECT_EQ(panel->hintImg->sprite, hint->hintPageInformations[3].hintSprite);
    // Pages left out at the front do not count. If page index 2 opens as page 1, the last page
    // reads 4 - 2 = 2. A done page further on stays in: with only step 1 done, the count still
    // runs to 4.
    EXPECT_EQ(panel->pageNumberText->GetText(), std::to_string(4 - c.firstShown));
    for (int i = 0; i < 5; ++i) panel->ClickLeftPageButton();
    EXPECT_EQ(panel->hintImg->sprite, hint->hintPageInformations[static_cast<size_t>(c.firstShown)].hintSprite);
    panel->ClickHintPanelOffButton();
    // Lets the window finish closing, so the next case opens it afresh.
    Seconds(0.3);
  }
  // Pages without conditions: the window opens on the first, as it always did.
  HintInformation* plain = AddFlagHint("Plain", 2);
  // Coins is first in the list, so it has to pass before Plain can become the target.
  Pass("Coins");
  dm->SetBool("StageSave.Sample.HintPlayed..Plain", true);
  panel->ClickHintPanelOnButton();
  EXPECT_EQ(panel->nowHintInfo.Get(), plain);
  EXPECT_EQ(panel->hintImg->sprite, plain->hintPageInformations[0].hintSprite);
  EXPECT_TRUE(panel->rightPageButtonObj->ActiveSelf());
}

}  // namespace
