// The title screen as shipped (the "_Title" scene over the UI hub): the stage
// list's unlock rule and focus, reset and speed-run modes, the back key's
// one-thing-per-press order, and the debug-only free boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TitleTestWorld.h"
#include "custom/GotchaPanel.h"
#include "engine/app/app.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "core/DataDictionary.h"
#include "core/LocalizationManager.h"
#include "core/SoundManager.h"
#include "engine/loc/localization.h"
#include "ui/CreditPanel.h"
#include "ui/LocalePanel.h"
#include "ui/SettingPanel.h"
#include "title/SpeedRunPanel.h"
#include "title/StageListButton.h"
#include "title/StageListButtonSubway.h"
#include "title/StageListStar.h"
#include "title/StageListPanel.h"
#include "title/TitleController.h"

namespace {

// Drives the loaded title scene through its own click methods and injected key presses, then
// checks the panels, the save data and the game manager. Clears or stars that a test needs are
// written to the save before LoadTitle, so that the doors come up with them; LoadTitle then fills
// the title and list pointers the test works with. Animated results are read after Frames or
// Seconds has moved the world on, while checks placed straight after a click show what must happen
// at once. The unlock rule is also tested alone, on plain flags and without a world.
const std::vector<std::string> kStages = {"Tutorial", "MiniRoom", "OneRoom", "Apart", "School",
                                          "Club", "Downtown", "Subway", "Store", "Alley"};

// The title and list pointers stay null until LoadTitle has run. They point at objects owned by
// the world, so they must not be used after Restart, which drops every object.
class TitleTest : public TitleTestWorld {
 protected:
  void SetUp() override {
    TitleTestWorld::SetUp();
    MakeHub();
  }
  // The game state is set before the load so that code starting with the scene already sees the
  // title state. The additive mode keeps the managers and the hub built in SetUp, and the three
  // frames let the scene's objects start before the controller is looked up.
  void LoadTitle() {
    gm->gameState = GameManager::GameState::Title;
    std::string error;
    ASSERT_NE(rt::SceneLoader::LoadNow("_Title", rt::LoadMode::Additive, &error), nullptr) << error;
    Frames(3);
    title = TitleController::Find();
    ASSERT_NE(title, nullptr);
    list = title->stageListPanel.Get();
    ASSERT_NE(list, nullptr);
  }
  // Reads the live buttons, unlike the static StageListPanel::OpenDoors, which works the rule out
  // from flags. The flags are in list order, so index 5 is the sixth door.
  std::vector<bool> OpenDoors() {
    std::vector<bool> out;
    for (auto& d : list->stageListButtons) out.push_back(d->isActive);
    return out;
  }
  // The string tables loaded and the language manager in place.
  void UseStrings() {
    // Call this before LoadTitle when a test compares real words, so that the doors can take their
    // names from loaded tables.
    rt::Localization::Current().InitializeNow();
    std::string error;
    ASSERT_NE(rt::SceneLoader::InstantiatePrefab("LocalizationManager", nullptr, &error), nullptr) << error;
    Frames(2);
    LocalizationManager::Instance()->Init();
  }
  void Back() {
    // Frames are run after the press so that it has been handled when the test checks, and so that
    // another Back counts as a separate press.
    rt::Input::InjectBack();
    Frame();
    Frame();
  }
  TitleController* title = nullptr;
  StageListPanel* list = nullptr;
};

// The last cleared door decides the result: every door up to it opens, plus one more. With {true,
// false, true, false} the last clear is index 2, so indexes 0 to 3 are open although index 1 was
// never cleared.
TEST(StageListUnlock, OpensClearedDoorsEverythingBelowAndTheNextOne) {
  struct Case {
    std::vector<bool> cleared, open;
  };
  // The result has as many flags as the input: a clear on the last door has no next door to open,
  // and an empty list gives an empty list.
  const std::vector<Case> cases = {
      {{false, false, false, false}, {true, false, false, false}},  // nothing cleared: the first door
      {{true, false, false, false}, {true, true, false, false}},
      {{true, false, true, false}, {true, true, true, true}},  // cleared out of order opens all before it
      {{false, false, true, false}, {true, true, true, true}},
      {{true, true, true, true}, {true, true, true, true}},   // the last cleared opens nothing further
      {{false, false, false, true}, {true, true, true, true}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(StageListPanel::OpenDoors(c.cleared), c.open);
}

// OneRoom, at index 2, is the furthest clear, so indexes 0 to 3 open. MiniRoom opens without a
// clear of its own, Apart is the last open door and School the first locked one.
TEST_F(TitleTest, DoorsFollowTheSavedClearsWithNamesOnlyWhenOpen) {
  dm->SetStageClear("Tutorial", true);
  dm->SetStageClear("OneRoom", true);
  LoadTitle();
  EXPECT_EQ(OpenDoors(), (std::vector<bool>{true, true, true, true, false, false, false, false, false, false}));
  StageListButton* apart = list->FindButton("Apart");
  StageListButton* school = list->FindButton("School");
  EXPECT_EQ(school->stageText->GetText(), "???");
  // The string tables are not loaded in this test, so the open door is only checked for not
  // showing the locked text.
  EXPECT_NE(apart->stageText->GetText(), "???");
  // Stage numbers count from zero and match the position in the list.
  EXPECT_EQ(list->stageListButtons[3]->myStageNumber, 3);
  EXPECT_FALSE(list->speedRunButtonObj->ActiveSelf()) << "speed-run needs the school cleared (or debug)";
}

TEST_F(TitleTest, SchoolClearedShowsTheSpeedRunSwitch) {
  dm->SetStageClear("School", true);
  LoadTitle();
  EXPECT_TRUE(list->speedRunButtonObj->ActiveSelf());
  // School is index 4, so its clear also opens index 5, Club.
  EXPECT_EQ(OpenDoors()[5], true);
}

TEST_F(TitleTest, FocusGoesToTheLastPlayedStageOrTheFirst) {
  struct Case {
    std::string focus;
    int door;
  };
  // An empty id and an id that no door has both fall back to the first door; the others give the
  // door's place in the list.
  const std::vector<Case> cases = {{"", 0}, {"Nowhere", 0}, {"Club", 5}, {"Alley", 9}};
  LoadTitle();
  for (const auto& c : cases) EXPECT_EQ(list->FocusIndex(c.focus), c.door) << c.focus;
  // The far door is focused first, so the second call has to bring a scrolled list back to 0 and
  // cannot pass by leaving it untouched.
  dm->focusStageId.SetValue("Alley");
  list->SetFocusPosition();
  float far = list->contentTrf->anchoredPosition.y;
  dm->focusStageId.SetValue("Tutorial");
  list->SetFocusPosition();
  EXPECT_FLOAT_EQ(list->contentTrf->anchoredPosition.y, 0) << "the first door needs no scroll";
  EXPECT_GT(far, 0) << "a lower door scrolls the list up";
}

TEST_F(TitleTest, ADoorWhoseStageIsNotInTheTableShowsItsIdAndStillLoads) {
  LoadTitle();
  StageListButton* door = list->FindButton("Club");
  door->myStageId = "Unlisted";
  // Setting the door active again makes it rewrite its label, which now has no table entry to take
  // a name from.
  door->SetActive(true);
  EXPECT_EQ(door->stageText->GetText(), "Unlisted");
  // Focus falls back to the first door even though a door now carries this id.
  EXPECT_EQ(list->FocusIndex("Unlisted"), 0);
  door->ClickThis();
  EXPECT_EQ(gm->nowStageId, "Unlisted");
  EXPECT_EQ(GameManager::StageSceneName("Unlisted"), "StageSample");
}

// A stage whose scene does not reach its clear yet plays the sample stage from
// the list; by name (--stage) it opens its own scene.
TEST_F(TitleTest, AStageInProgressPlaysTheSampleUnlessAskedForByName) {
  LoadTitle();
  DataDictionary::StageSceneInformation* club = DataDictionary::Instance()->GetStageSceneInformationById("Club");
  ASSERT_NE(club, nullptr);
  // The flag's loaded value is kept and put back at the end, so the test holds whichever way the
  // table has Club marked.
  bool was = club->isSceneInProgress;
  club->isSceneInProgress = true;
  EXPECT_EQ(GameManager::StageSceneName("Club"), "StageSample");
  EXPECT_EQ(GameManager::StageSceneName("OneRoom"), "StageOneRoom");
  // This switch is set on the class and not on one game manager, so it is turned off again below
  // to keep it from reaching later tests.
  GameManager::OpenScenesInProgress(true);
  EXPECT_EQ(GameManager::StageSceneName("Club"), "StageClub");
  GameManager::OpenScenesInProgress(false);
  club->isSceneInProgress = was;
}

TEST_F(TitleTest, ALockedDoorLoadsNothingButSaysWhichStageOpensIt) {
  UseStrings();
  LoadTitle();
  list->StageSelectModeOn();
  Frames(30);
  // With nothing cleared only Tutorial is open, so OneRoom, at index 2, is locked.
  list->FindButton("OneRoom")->ClickThis();
  EXPECT_FALSE(gm->isLoading);
  EXPECT_TRUE(gm->nowStageId.empty());
  ASSERT_NE(list->lockedNoteText.Get(), nullptr);
  EXPECT_TRUE(list->lockedNoteCg->gameObject()->ActiveInHierarchy());
  EXPECT_GT(list->lockedNoteCg->alpha, 0.9f);
  // The stage name is searched for in the shown sentence, which is why this test loads the string
  // tables first.
  EXPECT_NE(list->lockedNoteText->GetText().find("Tutorial"), std::string::npos)
      << "the last open stage is the one to clear: " << list->lockedNoteText->GetText();
  Seconds(2.5);
  EXPECT_LT(list->lockedNoteCg->alpha, 0.01f) << "the line fades away";
}

// Locked names are light on the grey door, open names dark on the cream one;
// both readable (4.5 : 1 or more).
TEST_F(TitleTest, DoorNamesAreReadableOpenAndLocked) {
  LoadTitle();
  // Relative luminance as WCAG defines it: each sRGB channel is made linear first, then the three
  // are weighted, green the most. Weighting the raw channel values would give wrong contrast
  // ratios.
  auto luminance = [](rt::Color c) {
    auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  };
  // The lighter colour goes on top, so the order of the arguments does not matter. The result runs
  // from 1 for equal colours to 21 for black on white, which is 1.05 / 0.05.
  auto contrast = [&](rt::Color a, rt::Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
  };
  const rt::Color cream = rt::Color::FromRGBA8(252, 240, 214, 255);  // the door face
  struct Case {
    const char* id;
    bool open;
  };
  // With an empty save these two doors give one of each look; the assertion on isActive stops the
  // test if the unlock rule no longer does so.
  for (Case c : {Case{"Tutorial", true}, Case{"MiniRoom", false}}) {
    SCOPED_TRACE(c.id);
    StageListButton* door = list->FindButton(c.id);
    ASSERT_EQ(door->isActive, c.open);
    rt::Color tint = door->myImgs[0]->tint;
    // An image's tint multiplies its sprite colour channel by channel, so the face the player sees
    // is the cream times the tint. A tint of 0.5 would turn the cream's red of 252 into 126.
    rt::Color face{cream.r * tint.r, cream.g * tint.g, cream.b * tint.b, 1};
    EXPECT_GE(contrast(door->stageText->color, face), 4.5f);
  }
}

TEST_F(TitleTest, ClearedDoorsShowTheirMark) {
  // Clearing Tutorial also opens MiniRoom, so the three doors checked below are a cleared, an open
  // and a locked one.
  dm->SetStageClear("Tutorial", true);
  LoadTitle();
  EXPECT_TRUE(list->FindButton("Tutorial")->clearMarkObj->ActiveSelf());
  EXPECT_FALSE(list->FindButton("MiniRoom")->clearMarkObj->ActiveSelf()) << "open, not cleared";
  EXPECT_FALSE(list->FindButton("OneRoom")->clearMarkObj->ActiveSelf());
  list->StageSelectModeOn();
  Frames(30);
  list->ClickResetButton();
  EXPECT_FALSE(list->FindButton("Tutorial")->clearMarkObj->ActiveSelf()) << "the broom icon takes its place";
  // The second click leaves reset mode, and the mark has to come back without a reload.
  list->ClickResetButton();
  EXPECT_TRUE(list->FindButton("Tutorial")->clearMarkObj->ActiveSelf());
}

TEST_F(TitleTest, AnOpenDoorLoadsItsStageOnceHoweverOftenTapped) {
  LoadTitle();
  StageListButton* door = list->FindButton("Tutorial");
  door->ClickThis();
  EXPECT_EQ(gm->nowStageId, "Tutorial");
  EXPECT_TRUE(gm->isLoading);
  // The marker makes a second load visible: a load would write the door's id over it, whereas
  // comparing with "Tutorial" again could not tell one load from two.
  gm->nowStageId = "marker";
  door->ClickThis();
  // LoadStage is called directly as well, so the guard has to hold there and not just in
  // ClickThis.
  list->FindButton("Tutorial")->LoadStage();
  EXPECT_EQ(gm->nowStageId, "marker") << "no second load";
}

TEST_F(TitleTest, TheSubwayDoorOpensFirstThenLoadsItsStageOnce) {
  // Downtown is index 6, so its clear opens Subway at index 7.
  dm->SetStageClear("Downtown", true);
  LoadTitle();
  StageListButton* door = list->FindButton("Subway");
  ASSERT_TRUE(door->isActive);
  ASSERT_NE(door->gameObject()->GetComponent<StageListButtonSubway>(), nullptr);
  list->StageSelectModeOn();
  door->ClickThis();
  // The lock must be in place from the first tap, because the load itself comes later and other
  // taps can arrive in between.
  EXPECT_TRUE(ui->allLockReason.strings.count(StageListButton::kLoadingStageLock));
  EXPECT_TRUE(gm->nowStageId.empty()) << "the halves slide apart before the load";
  // Both taps fall inside the wait before the load. Without the lock, the Tutorial tap could set
  // its own stage id first.
  door->ClickThis();
  list->FindButton("Tutorial")->ClickThis();
  Seconds(0.6);
  EXPECT_EQ(gm->nowStageId, "Subway") << "neither the second tap nor another door starts a load";
  EXPECT_TRUE(gm->isLoading);
}

TEST_F(TitleTest, SpeedRunShowsStarsOnlyOnDoorsThatEarnedThem) {
  dm->SetStageClear("School", true);
  // A peak of 2 lights the stars at indexes 0 and 1, so index 1 twinkles and index 2 does not.
  dm->SetStageStarPeak("Tutorial", 2);
  LoadTitle();
  StageListButton* earned = list->FindButton("Tutorial");
  StageListButton* none = list->FindButton("MiniRoom");
  ASSERT_FALSE(earned->stageListStars.empty());
  ASSERT_FALSE(none->stageListStars.empty());
  EXPECT_TRUE(earned->stageListStars[1]->isTwinkle);
  EXPECT_FALSE(earned->stageListStars[2]->isTwinkle);
  list->StageSelectModeOn();
  list->ClickSpeedRunButton();
  Seconds(0.5);
  // On a door that earned stars the whole row becomes visible, the unlit third star included;
  // twinkling and visibility are separate states.
  for (auto& star : earned->stageListStars) EXPECT_FLOAT_EQ(star->myImg->color.a, 1);
  for (auto& star : none->stageListStars) {
    EXPECT_FALSE(star->myObj->ActiveSelf());
    EXPECT_FLOAT_EQ(star->myImg->color.a, 0) << "a door without stars keeps them out of sight";
  }
  // The same button turns speed-run off, and the stars must fade out again.
  list->ClickSpeedRunButton();
  Seconds(0.5);
  for (auto& star : earned->stageListStars) EXPECT_FLOAT_EQ(star->myImg->color.a, 0);
}

TEST_F(TitleTest, ResetModeAndSpeedRunNeverRunTogether) {
  // School's clear opens the doors up to Club at index 5, which leaves Downtown at index 6 locked
  // for the icon check below.
  dm->SetStageClear("School", true);
  LoadTitle();
  list->StageSelectModeOn();
  list->ClickResetButton();
  EXPECT_TRUE(list->isResetMode);
  EXPECT_TRUE(list->FindButton("Tutorial")->isResetIconOn);
  EXPECT_FALSE(list->FindButton("Downtown")->isResetIconOn) << "locked doors show no reset icon";

  list->ClickSpeedRunButton();
  EXPECT_TRUE(list->IsSpeedRunPanelOn());
  EXPECT_FALSE(list->isResetMode) << "speed-run leaves reset mode";
  EXPECT_EQ(gm->playMode, GameManager::PlayMode::SpeedRun);
  // The save keeps the mode as a number: 1 for speed-run and 0 for normal.
  EXPECT_EQ(dm->GetTargetPlayMode(), 1);

  // The rule is not symmetric: speed-run ends reset mode, but the reset button is refused during
  // speed-run.
  list->ClickResetButton();
  EXPECT_FALSE(list->isResetMode) << "reset mode cannot start while speed-run is on";

  list->ClickSpeedRunButton();
  EXPECT_FALSE(list->IsSpeedRunPanelOn());
  EXPECT_EQ(dm->GetTargetPlayMode(), 0);
}

TEST_F(TitleTest, TheBroomSavesTheResetRequestAndEndsResetModeForTheOnlyDoor) {
  // Nothing is cleared, so Tutorial is the only open door. Reset mode ends after the sweep because
  // no other door is left to reset.
  LoadTitle();
  list->StageSelectModeOn();
  list->ClickResetButton();
  StageListButton* door = list->FindButton("Tutorial");
  door->ClickThis();  // in reset mode: the question
  ASSERT_TRUE(box->isOn);
  box->ClickYes();
  EXPECT_TRUE(list->isResetAnimationPlaying);
  // No frame has run since the answer, so the request must be saved at once and not when the broom
  // finishes. What is saved is a flag under the stage's id that asks for the reset.
  EXPECT_TRUE(dm->GetBool("StageSave.Tutorial.IsDoReset"));

  Back();  // the broom is sweeping: the back key does nothing
  EXPECT_TRUE(list->isStageSelectMode);
  EXPECT_FALSE(box->isOn);

  Seconds(1.0);
  EXPECT_FALSE(list->isResetAnimationPlaying);
  EXPECT_FALSE(list->isResetMode) << "the only open door was swept";
}

TEST_F(TitleTest, NoToTheResetQuestionKeepsResetMode) {
  // Clearing Tutorial opens MiniRoom too, so two doors must keep their reset icon after the
  // answer.
  dm->SetStageClear("Tutorial", true);
  LoadTitle();
  list->StageSelectModeOn();
  list->ClickResetButton();
  list->FindButton("Tutorial")->ClickThis();
  box->ClickNo();
  Seconds(0.5);
  EXPECT_TRUE(list->isResetMode);
  EXPECT_TRUE(list->FindButton("Tutorial")->isResetIconOn);
  EXPECT_TRUE(list->FindButton("MiniRoom")->isResetIconOn);
}

TEST_F(TitleTest, BackKeyOnTheBareTitleAsksToQuitAndASecondPressAnswersNo) {
  LoadTitle();
  Back();
  ASSERT_TRUE(box->isOn);
  EXPECT_EQ(box->questionText->GetText(), title->locale_AppQuitAsk.GetLocalizedString());
  // The open question takes this press as its own No, so it closes without a quit request and
  // without asking again.
  Back();
  EXPECT_FALSE(box->isOn);
  EXPECT_FALSE(title->quitRequested);
}

TEST_F(TitleTest, BackKeyWithTheSettingsOpenOnlyClosesThem) {
  LoadTitle();
  title->ClickSettingButton();
  SettingPanel* settings = title->settingPanel.Get();
  ASSERT_TRUE(settings->isOn);
  Back();
  EXPECT_FALSE(settings->isOn);
  EXPECT_FALSE(box->isOn) << "the same press must not also ask to quit";
  Back();
  EXPECT_TRUE(box->isOn) << "the next press asks";
}

// One press, one window: the language window, then the credits, then the
// settings window, and only then the quit question.
TEST_F(TitleTest, BackKeyClosesTheSettingsWindowsOneAtATime) {
  LoadTitle();
  title->ClickSettingButton();
  SettingPanel* settings = title->settingPanel.Get();
  LocalePanel* lang = settings->localePanel.Get();
  CreditPanel* credits = settings->creditPanel.Get();
  ASSERT_NE(lang, nullptr);
  ASSERT_NE(credits, nullptr);
  // Credits and language are both opened over the settings, so each press can be seen to close one
  // window while the others stay.
  settings->ClickCreditButton();
  settings->ClickLocalButton();
  Frames(20);
  struct Step {
    bool lang, credits, settings, question;
  };
  // Each row is the state after one more press: language closes first, then credits, then
  // settings, and the fourth press brings up the quit question.
  for (Step want : {Step{false, true, true, false}, Step{false, false, true, false}, Step{false, false, false, false},
                    Step{false, false, false, true}}) {
    Back();
    EXPECT_EQ(lang->isOn, want.lang);
    EXPECT_EQ(credits->isOn, want.credits);
    EXPECT_EQ(settings->isOn, want.settings);
    EXPECT_EQ(box->isOn, want.question);
  }
}

TEST_F(TitleTest, SettingsOpenOnTheSettingsPageWithTheCreditsHidden) {
  LoadTitle();
  SettingPanel* settings = title->settingPanel.Get();
  title->ClickSettingButton();
  settings->ClickCreditButton();
  Seconds(0.5);
  // Opening the credits fades the settings page out. If that were left as it is on closing, the
  // window would next open on an invisible page.
  EXPECT_LT(settings->settingPanelCg->alpha, 0.01f);
  settings->OffThis(true);
  // No frame runs between this click and the checks, so the settings page must be back at full
  // alpha and usable without waiting for a fade.
  title->ClickSettingButton();
  EXPECT_FALSE(settings->creditPanel->isOn);
  EXPECT_FALSE(settings->creditPanel->gameObject()->ActiveSelf()) << "hidden at once";
  EXPECT_EQ(settings->settingPanelCg->alpha, 1.0f);
  EXPECT_TRUE(settings->settingPanelCg->interactable);
}

// Pages lie 150 apart in the order collection, settings, store; only the
// target stays shown, and the store page lifts the coin counter above.
TEST_F(TitleTest, PagesSlideSidewaysAndOnlyTheTargetStays) {
  LoadTitle();
  SettingPanel* settings = title->settingPanel.Get();
  title->ClickSettingButton();
  using S = SettingPanel::SettingPanelState;
  struct Case {
    S target;
    float collectionX, settingsX, storeX;
    bool coinsRaised;
  };
  // A page's x is its place minus the target's place, times 150. With the store (place 2) as
  // target, collection is at (0 - 2) * 150 = -300, settings at -150 and the store at 0.
  for (Case c : {Case{S::StoreMode, -300, -150, 0, true}, Case{S::CollectionPanel, 0, 150, 300, false},
                 Case{S::SettingMode, -150, 0, 150, false}}) {
    SCOPED_TRACE(static_cast<int>(c.target));
    settings->SetPanelState(c.target, true);
    Seconds(0.5);
    const float want[3] = {c.collectionX, c.settingsX, c.storeX};
    for (auto& page : settings->settingPanelContents) {
      // The enum value is used as the index into want, so the enum has to keep the order
      // collection, settings, store.
      int k = static_cast<int>(page.myPanelState);
      EXPECT_NEAR(page.myTrf->anchoredPosition.x, want[k], 0.01f);
      EXPECT_EQ(page.myObj->ActiveSelf(), page.myPanelState == c.target);
    }
    rt::Canvas* coinRoot = coins->myUiRoot.Get();
    ASSERT_NE(coinRoot, nullptr);
    EXPECT_EQ(coinRoot->overrideSorting, c.coinsRaised);
  }
}

TEST_F(TitleTest, SoundSwitchesShowTheirCrossAndAreSaved) {
  std::string error;
  // The shared world has no sound manager, so it is added here, before the title loads, for the
  // icons to act on.
  ASSERT_NE(rt::SceneLoader::InstantiatePrefab("SoundManager", nullptr, &error), nullptr) << error;
  LoadTitle();
  SettingPanel* settings = title->settingPanel.Get();
  SoundManager* sm = SoundManager::Instance();
  ASSERT_NE(sm, nullptr);
  struct Case {
    void (SettingPanel::*click)();
    const char* key;
    rt::GameObject* cross;
  };
  for (Case c : {Case{&SettingPanel::ClickBgmIcon, "system.bgmOnOff", settings->bgmXIcon.Get()},
                 Case{&SettingPanel::ClickEffectIcon, "system.effectOnOff", settings->effectXIcon.Get()}}) {
    SCOPED_TRACE(c.key);
    ASSERT_NE(c.cross, nullptr);
    EXPECT_FALSE(c.cross->ActiveSelf());
    (settings->*c.click)();
    // The default passed is the opposite of the expected value, here and after the second click,
    // so a key that was never saved fails the check.
    EXPECT_FALSE(dm->GetBool(c.key, true));
    EXPECT_TRUE(c.cross->ActiveSelf());
    (settings->*c.click)();
    EXPECT_TRUE(dm->GetBool(c.key, false));
    EXPECT_FALSE(c.cross->ActiveSelf());
  }
  sm->BgmOnSet(false);
  EXPECT_TRUE(sm->BGMAudioSource->mute) << "music off mutes at once";
}

TEST_F(TitleTest, ALanguageButtonSwitchesSavesAndRenamesTheDoors) {
  UseStrings();
  LoadTitle();
  SettingPanel* settings = title->settingPanel.Get();
  LocalePanel* lang = settings->localePanel.Get();
  ASSERT_EQ(lang->localeButtons.size(), 2u);
  // The order of the buttons matters here: English is first and Korean second.
  LocaleButton* english = lang->localeButtons[0].Get();
  LocaleButton* korean = lang->localeButtons[1].Get();
  settings->ClickLocalButton();
  korean->ClickThis();
  Frame();
  EXPECT_EQ(rt::Localization::Current().SelectedLocale().code, "ko");
  // The default of -1 makes a choice that was never saved show up as a failure.
  EXPECT_EQ(dm->GetInt("localeSaver", -1), 23);
  EXPECT_TRUE(korean->CheckTarget());
  EXPECT_FALSE(english->CheckTarget());
  EXPECT_EQ(korean->myImg->sprite, lang->targetButtonDown) << "the current language's button stays pressed";
  EXPECT_EQ(english->myImg->sprite, lang->noneTargetButtonUp);
  // The language line in the settings window repeats the words of the chosen button.
  EXPECT_EQ(lang->settingPanelLocaleText->GetText(), korean->myText->GetText());
  EXPECT_EQ(list->FindButton("Tutorial")->stageText->GetText(), "튜토리얼");
  // The same button again: saved again, nothing else changes.
  korean->ClickThis();
  EXPECT_EQ(korean->myImg->sprite, lang->targetButtonDown);
  english->ClickThis();
  Frame();
  EXPECT_EQ(rt::Localization::Current().SelectedLocale().code, "en");
  EXPECT_EQ(list->FindButton("Tutorial")->stageText->GetText(), "Tutorial");
}

TEST_F(TitleTest, BackKeyClosesTheListAndLeavesTheSpeedRunChoiceSaved) {
  // School's clear is what makes the speed-run switch available.
  dm->SetStageClear("School", true);
  LoadTitle();
  list->StageSelectModeOn();
  list->ClickSpeedRunButton();
  Seconds(0.5);
  Back();
  EXPECT_FALSE(list->isStageSelectMode);
  EXPECT_FALSE(list->IsSpeedRunPanelOn());
  // Clicking the switch off saves 0, but closing the list only puts the look away, so the saved
  // mode is still 1.
  EXPECT_EQ(dm->GetTargetPlayMode(), 1) << "the back button does not change the saved choice";
  EXPECT_FALSE(box->isOn);
}

TEST_F(TitleTest, BackKeyLeavesTheRandomBoxPanelAloneWhileItsProgressButtonShows) {
  LoadTitle();
  title->SetRoomMode();
  GotchaPanel* gotcha = title->gotchaPanel.Get();
  gotcha->DoOn();
  // The button is switched on by hand to put the panel in the state where it refuses the back key,
  // without opening a box.
  gotcha->progressButtonObj->SetActive(true);
  Back();
  EXPECT_TRUE(gotcha->isOn);
  gotcha->progressButtonObj->SetActive(false);
  Back();
  EXPECT_FALSE(gotcha->isOn);
  // Three presses do three different things: the first is ignored, the second closes the random
  // box panel and the third leaves room mode.
  EXPECT_EQ(title->titlePanelMode, TitleController::TitlePanelMode::RoomMode) << "one thing per press";
  Back();
  EXPECT_EQ(title->titlePanelMode, TitleController::TitlePanelMode::TitleMode);
}

TEST_F(TitleTest, EnteringAModeTwiceChangesNothing) {
  LoadTitle();
  title->SetDressMode();
  Seconds(1);
  int events = 0;
  // The listener is added after dress mode has been entered, so the count covers only the repeat,
  // which must raise nothing, and the change to room mode, which raises one event.
  title->titleUiClickEvent.Add([&] { ++events; });
  title->SetDressMode();
  EXPECT_EQ(events, 0);
  EXPECT_EQ(title->titlePanelMode, TitleController::TitlePanelMode::DressMode);
  title->SetRoomMode();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(title->titlePanelMode, TitleController::TitlePanelMode::RoomMode);
}

TEST_F(TitleTest, ABackButtonTurnedOffAndOnAgainStaysVisible) {
  LoadTitle();
  title->BackButtonOn(0.2f, 0, rt::Ease::OutQuad);
  Seconds(0.3);
  title->BackButtonOff(0.2f, 0, rt::Ease::OutQuad);
  // This stops a quarter of the way into the 0.2 s fade-out. If turning the button on again left
  // that fade running, its end could hide the button later, so the check waits 0.5 s, past the end
  // of both fades.
  Seconds(0.05);
  title->BackButtonOn(0.2f, 0, rt::Ease::OutQuad);
  Seconds(0.5);
  EXPECT_TRUE(title->backButtonObj->ActiveSelf());
}

TEST_F(TitleTest, FreeBoxKeysDoNothingOutsideDebugMode) {
  LoadTitle();
  // Each key gets its own frames so that the two presses are handled separately; a free box would
  // show as a count above 0 in one of the savers.
  rt::Input::InjectKey("R");
  Frames(2);
  rt::Input::InjectKey("Q");
  Frames(2);
  EXPECT_EQ(dm->randomBoxDressIntSaver.GetValue(), 0);
  EXPECT_EQ(dm->randomBoxMyRoomIntSaver.GetValue(), 0);
}

TEST_F(TitleTest, TitleStartPutsThePlayModeBackToNormal) {
  // Leaves the manager in speed-run, as after a speed-run stage, so that the title's start has
  // something to undo.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  LoadTitle();
  EXPECT_EQ(gm->playMode, GameManager::PlayMode::Normal);
  // The title also registers itself with the game manager, which must hold the same controller
  // that LoadTitle found.
  EXPECT_EQ(gm->titleController.Get(), title);
}

}  // namespace
