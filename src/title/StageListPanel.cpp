/*
 * Runs the title's stage list: it works out which doors are open from the saved clears, slides the
 * list in and out together with the camera, and scrolls to the saved focus stage. Init has to come
 * first, since it gives the doors their numbers and their pointer back to this panel.
 * isStageSelectMode changes at the start of a slide, and the delayed steps read it again before
 * they hide the list. The two click handlers keep reset mode and the speed-run panel apart, and a
 * broom sweep is framed by SetResetCenter and SetOffResetCenter.
 */
#include "title/StageListPanel.h"

#include <algorithm>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/SocialPlatformManager.h"
#include "ui/CoinTextPanel.h"
#include "title/RoomCleanBroom.h"
#include "title/SpeedRunPanel.h"
#include "title/StageListButton.h"
#include "title/StageListComingSoonButton.h"
#include "title/TitleController.h"
#include "ui/UiTween.h"

RT_REGISTER(StageListPanel) {
  RT_FIELD(stageListButtons);
  RT_FIELD(lockedNoteCg);
  RT_FIELD(lockedNoteText);
  RT_FIELD(locale_lockedNote);
  RT_FIELD(moveTime);
  RT_FIELD(onPosition);
  RT_FIELD(resetOnPosi);
  RT_FIELD(resetOffPosi);
  RT_FIELD(blackCoverOriginPosi);
  RT_FIELD(targetSlotPosition);
  RT_FIELD(buttonsPanel);
  RT_FIELD(scrollRectTrf);
  RT_FIELD(contentTrf);
  RT_FIELD(whiteMaterial);
  RT_FIELD(grayMaterial);
  RT_FIELD(speedRunPanel);
  RT_FIELD(speedRunBtnTrf);
  RT_FIELD(speedRunButtonImg);
  RT_FIELD(speedRunButtonObj);
  RT_FIELD(speedRunButtonUpSprite);
  RT_FIELD(speedRunButtonDownSprite);
  RT_FIELD(leaderBoardButtonTrf);
  RT_FIELD(resetTrf);
  RT_FIELD(resetButtonImg);
  RT_FIELD(resetButtonUpSprite);
  RT_FIELD(closeButtonUpSprite);
  RT_FIELD(roomCleanBroom);
  RT_FIELD(blackCoverUpTrf);
  RT_FIELD(stageListComingSoonButton);
  RT_FIELD(displayObj);
  RT_METHOD(StageSelectModeOn);
  RT_METHOD(StageSelectModeOff);
  RT_METHOD(ClickSpeedRunButton);
  RT_METHOD(ClickResetButton);
  RT_METHOD(ClickLeaderBoardButton);
}

namespace {
float TitleMoveTime() {
  TitleController* tc = TitleController::Find();
  return tc ? tc->moveTime : 0.2f;
}
}  // namespace

// ---------- the unlock rule ----------

std::vector<bool> StageListPanel::OpenDoors(const std::vector<bool>& cleared) {
  std::vector<bool> open(cleared.size(), false);
  // Index of the furthest cleared stage. Staying at -1 when nothing is cleared makes c + 1 equal
  // 0, so a fresh save still has its first door open.
  int c = -1;
  for (size_t i = 0; i < cleared.size(); ++i)
    if (cleared[i]) {
      open[i] = true;
      c = static_cast<int>(i);
    }
  for (int i = 0; i < c; ++i) open[i] = true;  // a stage cleared out of order opens all before it
  // Opens the stage after the furthest clear. With five stages and only index 2 cleared, c is 2:
  // doors 0 and 1 open by the loop, 2 by its own clear, 3 here, and 4 stays locked. When the last
  // stage is cleared, or the list is empty, there is no next door and the test fails.
  if (c + 1 < static_cast<int>(cleared.size())) open[c + 1] = true;
  return open;
}

void StageListPanel::Init() {
  DataManager* dm = DataManager::Instance();
  std::vector<bool> cleared;
  for (size_t i = 0; i < stageListButtons.size(); ++i) {
    StageListButton* door = stageListButtons[i].Get();
    if (!door) {
      // A missing door still takes a place, counted as not cleared, so that indexes in cleared and
      // open keep matching stageListButtons.
      cleared.push_back(false);
      continue;
    }
    // The back pointer and the number are set before door->Init, so they are already there for
    // whatever it does.
    door->stageListPanel = this;
    door->myStageNumber = static_cast<int>(i);
    door->Init();
    cleared.push_back(dm && dm->GetStageClear(door->myStageId));
  }
  std::vector<bool> open = OpenDoors(cleared);
  for (size_t i = 0; i < stageListButtons.size(); ++i)
    if (StageListButton* door = stageListButtons[i].Get()) door->SetActive(open[i]);
  isLoadingStage = false;
  StartRoutine(FocusRoutine());
  GameManager* gm = GameManager::Instance();
  // The speed-run switch shows once the stage with the id School is cleared, or regardless of
  // progress in debug mode.
  SetSpeedRunButtonActive((gm && gm->isDebugMode) || (dm && dm->GetStageClear("School")));
}

// Does its work one frame after Init. The scroll is set before displayObj is hidden, and the
// hiding is skipped if the player has opened the list in the meantime.
rt::Routine StageListPanel::FocusRoutine() {
  co_await rt::Frames(1);
  SetFocusPosition();
  if (!isStageSelectMode && displayObj) displayObj->SetActive(false);
}

// Searches in door order, so the first door wins if two share an id.
StageListButton* StageListPanel::FindButton(const std::string& stageId) const {
  for (auto& d : stageListButtons)
    if (d && d->myStageId == stageId) return d.Get();
  return nullptr;
}

int StageListPanel::FocusIndex(const std::string& stageId) const {
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = dd ? dd->GetStageSceneInformationById(stageId) : nullptr;
  int k = info ? info->stageNumber : 0;
  int count = static_cast<int>(stageListButtons.size());
  // The stage number comes from data and may not fit the list: with five doors, 7 becomes 4 and -1
  // becomes 0. The inner max keeps the upper bound from falling below the lower one on an empty
  // list, which std::clamp does not allow; the result is then 0, so a caller must check for an
  // empty list before indexing.
  return std::clamp(k, 0, std::max(0, count - 1));
}

// Sets the scroll directly, without a tween, and leaves it alone when the list is empty or the
// focus door or its transform is missing.
void StageListPanel::SetFocusPosition() {
  if (stageListButtons.empty() || !contentTrf) return;
  DataManager* dm = DataManager::Instance();
  int k = FocusIndex(dm ? dm->focusStageId.GetValue() : std::string());
  StageListButton* door = stageListButtons[k].Get();
  rt::RectTransform* doorTrf = door ? door->myTrf ? door->myTrf.Get() : door->gameObject()->GetComponent<rt::RectTransform>() : nullptr;
  if (!doorTrf) return;
  // Canvas y with the play area's middle at 0, as the camera sees it.
  float y = doorTrf->ComputeFrame().origin.y - rt::kPlayAreaHeight / 2;
  // How far the content can scroll: its height beyond the viewport. This is negative when
  // everything fits, hence the max with 0 below.
  float most = contentTrf->Size().y - (scrollRectTrf ? scrollRectTrf->Size().y : rt::kPlayAreaHeight);
  // A door at y = -100 asks for a scroll of 109, cut down to most if the content ends sooner; a
  // door at y = 50 asks for -41 and gets 0.
  float scroll = std::clamp(9 - y, 0.0f, std::max(0.0f, most));
  contentTrf->anchoredPosition = {0, scroll};
}

// ---------- opening and closing ----------

void StageListPanel::StageSelectModeOn() {
  float m = TitleMoveTime();
  // Set before anything else, because the hide callback of an earlier StageSelectModeOff reads
  // this flag and must find the list open.
  isStageSelectMode = true;
  if (displayObj) displayObj->SetActive(true);
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->DoUp(m, 0);
  TitleController* title = TitleController::Find();
  if (title) title->BackButtonOn(m, 0, rt::Ease::OutQuad);
  SpeedRunButtonOn();
  if (title) title->SettingButtonOff();
  // The camera travels to onPosition while the button panel travels to its zero position, both in
  // m + 0.15 s, so they arrive together.
  if (rt::GameObject* rig = TitleController::CameraRig()) rt::DOMove(rig, {onPosition.x, onPosition.y, 0}, m + 0.15f);
  UiTween::Kill(buttonsPanel.Get());
  UiTween::AnchorPos(buttonsPanel.Get(), {0, 0}, m + 0.15f);
  // Puts the title panel away but leaves titlePanelMode at TitleMode. Code that needs to know
  // whether the bare title is showing must therefore test isStageSelectMode as well.
  if (title) title->TitleModeOff();
  DataManager* dm = DataManager::Instance();
  // The saved play mode decides which button slides in. The leaderboard and reset buttons share
  // the same on and off heights, so just one of them is brought in here.
  if (dm && dm->GetTargetPlayMode() == static_cast<int>(GameManager::PlayMode::SpeedRun)) {
    if (speedRunPanel) speedRunPanel->PlayOnAnimation();
    LeaderBoardButtonOn();
  } else {
    ResetButtonOn();
  }
  if (title) title->InvokeTitleUiClickEvent();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

// Does not end reset mode or close the speed-run panel; TitleController::ClickBackButton does that
// before calling this.
void StageListPanel::StageSelectModeOff() {
  float m = TitleMoveTime();
  isStageSelectMode = false;
  if (rt::GameObject* rig = TitleController::CameraRig()) rt::DOMove(rig, {0, 0, 0}, m + 0.15f);
  UiTween::Kill(buttonsPanel.Get());
  rt::Ref<StageListPanel> self(this);
  // The list stays visible until it has slid out. If it is reopened during the slide,
  // isStageSelectMode is true again and the callback must not hide it.
  UiTween::AnchorPos(buttonsPanel.Get(), onPosition, m + 0.15f).OnComplete([self] {
    if (self && !self->isStageSelectMode && self->displayObj) self->displayObj->SetActive(false);
  });
  ResetButtonOff();
  LeaderBoardButtonOff();
  SpeedRunButtonOff();
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->DoDown(m, 0);
  if (TitleController* title = TitleController::Find()) {
    title->BackButtonOff(m, 0, rt::Ease::OutQuad);
    title->SettingButtonOn(0);
    title->SetTitleMode(0);
  }
}

// ---------- button slides ----------

void StageListPanel::SlideY(rt::RectTransform* trf, float y, float time) {
  if (!trf) return;
  // Drops a slide still under way, so that a quick on and off does not leave two tweens pulling
  // the same button to different heights.
  UiTween::Kill(trf);
  UiTween::AnchorY(trf, y, time);
}

void StageListPanel::SpeedRunButtonOn() { SlideY(speedRunBtnTrf.Get(), -12, TitleMoveTime()); }
void StageListPanel::SpeedRunButtonOff() { SlideY(speedRunBtnTrf.Get(), 12, TitleMoveTime()); }
void StageListPanel::LeaderBoardButtonOn() { SlideY(leaderBoardButtonTrf.Get(), resetOnPosi.y, TitleMoveTime()); }
void StageListPanel::LeaderBoardButtonOff() { SlideY(leaderBoardButtonTrf.Get(), resetOffPosi.y, TitleMoveTime()); }
void StageListPanel::ResetButtonOn() { SlideY(resetTrf.Get(), resetOnPosi.y, TitleMoveTime()); }
void StageListPanel::ResetButtonOff() { SlideY(resetTrf.Get(), resetOffPosi.y, TitleMoveTime()); }

// An unset sprite leaves the current picture in place rather than blanking the button; the other
// sprite setters keep the same rule.
void StageListPanel::SetSpeedRunButtonDefault() {
  if (speedRunButtonImg && speedRunButtonUpSprite) speedRunButtonImg->SetSprite(speedRunButtonUpSprite);
}
void StageListPanel::SetSpeedRunButtonClose() {
  if (speedRunButtonImg && speedRunButtonDownSprite) speedRunButtonImg->SetSprite(speedRunButtonDownSprite);
}
void StageListPanel::SetSpeedRunButtonActive(bool b) {
  if (speedRunButtonObj) speedRunButtonObj->SetActive(b);
}
void StageListPanel::SetButtonResetSprite() {
  if (resetButtonImg && resetButtonUpSprite) resetButtonImg->SetSprite(resetButtonUpSprite);
}
void StageListPanel::SetButtonCloseSprite() {
  if (resetButtonImg && closeButtonUpSprite) resetButtonImg->SetSprite(closeButtonUpSprite);
}

bool StageListPanel::IsSpeedRunPanelOn() const { return speedRunPanel && speedRunPanel->isOn; }

// ---------- speed-run switch and reset mode ----------

void StageListPanel::ClickSpeedRunButton() {
  // The button can still be on screen while the list slides away, and a tap then must not change
  // the saved play mode.
  if (!isStageSelectMode) return;
  DataManager* dm = DataManager::Instance();
  // The panel's own state picks the direction, not the saved play mode. A true result also proves
  // that speedRunPanel is set, so this branch uses it without a test.
  if (IsSpeedRunPanelOn()) {
    if (dm) dm->SetTargetPlayMode(static_cast<int>(GameManager::PlayMode::Normal));
    speedRunPanel->PlayOffAnimation();
    SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
  } else {
    if (dm) dm->SetTargetPlayMode(static_cast<int>(GameManager::PlayMode::SpeedRun));
    if (speedRunPanel) speedRunPanel->PlayOnAnimation();
    // Entering speed run ends reset mode; ClickResetButton guards the other direction by refusing
    // to start while the panel is on.
    if (isResetMode) ResetModeOff();
    SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  }
}

void StageListPanel::ClickResetButton() {
  if (isResetMode) {
    ResetModeOff();
    SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
    return;
  }
  // Tested after the branch that leaves reset mode, so an open speed-run panel blocks entering the
  // mode but not getting out of it.
  if (IsSpeedRunPanelOn()) return;
  ResetModeOn();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

// Only open doors get the reset icon. The reset button then takes the close picture, since its
// next tap ends the mode.
void StageListPanel::ResetModeOn() {
  isResetMode = true;
  for (auto& d : stageListButtons)
    if (d && d->isActive) d->ResetIconOn();
  SetButtonCloseSprite();
}

void StageListPanel::ResetModeOff() {
  isResetMode = false;
  for (auto& d : stageListButtons)
    if (d && d->isActive) d->ResetIconOff();
  SetButtonResetSprite();
}

void StageListPanel::ClickLeaderBoardButton() {
  if (SocialPlatformManager* sp = SocialPlatformManager::Instance()) sp->ShowLeadrBoardUI();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

namespace {
rt::CanvasGroup* GroupOf(StageListButton* d) { return d ? d->myCg.Get() : nullptr; }
}  // namespace

// Brings one door to the centre for its reset: the others fade out and the whole panel moves, not
// the door itself. SetOffResetCenter puts everything back.
void StageListPanel::SetResetCenter(StageListButton* button) {
  if (!button) return;
  for (auto& d : stageListButtons)
    if (d && d.Get() != button) UiTween::Alpha(GroupOf(d.Get()), 0, moveTime).SetEase(rt::Ease::Linear);
  if (stageListComingSoonButton && stageListComingSoonButton->gameObject()->ActiveInHierarchy())
    UiTween::Alpha(stageListComingSoonButton->myCg.Get(), 0, moveTime).SetEase(rt::Ease::Linear);
  lastTargetButton = button;
  rt::RectTransform* panel = buttonsPanel.Get();
  rt::RectTransform* doorTrf =
      button->myTrf ? button->myTrf.Get() : button->gameObject()->GetComponent<rt::RectTransform>();
  if (!panel || !doorTrf) return;
  rt::Vec2 doorAt = doorTrf->ComputeFrame().origin;
  rt::Vec2 panelAt = panel->ComputeFrame().origin;
  // The door's offset from the panel does not change while the panel moves, so taking it off the
  // slot position gives the panel's goal. With the default slot at y 103 and a door 40 above the
  // panel's origin, target.y is 63.
  rt::Vec2 target{targetSlotPosition.x - (doorAt.x - panelAt.x), targetSlotPosition.y - (doorAt.y - panelAt.y)};
  UiTween::Kill(panel);
  UiTween::AnchorPos(panel, target, moveTime).SetEase(rt::Ease::Linear);
  // The cover moves against the panel by the same amount, so a cover that rides on the panel keeps
  // its place on screen. For a target.y of 63 and the default origin it goes to 136.5 - 63 = 73.5.
  if (blackCoverUpTrf) {
    UiTween::Kill(blackCoverUpTrf.Get());
    UiTween::AnchorY(blackCoverUpTrf.Get(), blackCoverOriginPosi.y - target.y, moveTime).SetEase(rt::Ease::Linear);
  }
}

void StageListPanel::SetOffResetCenter() {
  for (auto& d : stageListButtons)
    if (d) UiTween::Alpha(GroupOf(d.Get()), 1, moveTime).SetEase(rt::Ease::Linear);
  if (stageListComingSoonButton && stageListComingSoonButton->gameObject()->ActiveInHierarchy())
    UiTween::Alpha(stageListComingSoonButton->myCg.Get(), 1, moveTime).SetEase(rt::Ease::Linear);
  // Reset mode ends by itself once no open door shows a reset icon; while one is left, the mode
  // goes on and another stage can be picked.
  bool anyIcon = false;
  for (auto& d : stageListButtons)
    if (d && d->isActive && d->isResetIconOn) anyIcon = true;
  if (!anyIcon) ResetModeOff();
  if (buttonsPanel) {
    UiTween::Kill(buttonsPanel.Get());
    UiTween::AnchorPos(buttonsPanel.Get(), {0, 0}, moveTime).SetEase(rt::Ease::Linear);
  }
  if (blackCoverUpTrf) {
    UiTween::Kill(blackCoverUpTrf.Get());
    UiTween::AnchorY(blackCoverUpTrf.Get(), blackCoverOriginPosi.y, moveTime).SetEase(rt::Ease::Linear);
  }
}

void StageListPanel::RenewalStageNameTexts() {
  for (auto& d : stageListButtons)
    if (d) d->RenewalStageNameText();
}

void StageListPanel::ShowLockedNote(StageListButton* door) {
  if (!door || !lockedNoteText) return;
  // Ends up as the last open door before the tapped one. If doors 0 to 2 are open, tapping door 4
  // names stage 2, not the equally locked stage 3.
  StageListButton* waitFor = nullptr;
  for (auto& ref : stageListButtons) {
    StageListButton* b = ref.Get();
    // The search relies on play order and stops at the tapped door; an empty entry stops it too.
    if (!b || b == door) break;
    if (b->isActive) waitFor = b;
  }
  std::string name;
  if (waitFor) {
    DataDictionary* dd = DataDictionary::Instance();
    auto* info = dd ? dd->GetStageSceneInformationById(waitFor->myStageId) : nullptr;
    name = info ? info->locale_stageName.GetLocalizedString() : waitFor->myStageId;
  }
  // The note's text takes the stage name from this variable, so it has to be set before the string
  // is fetched below.
  if (LocalizationManager* lm = LocalizationManager::Instance()) lm->SetGlobalVariable("stageName", name);
  lockedNoteText->SetText(locale_lockedNote.GetLocalizedString());
  rt::CanvasGroup* cg = lockedNoteCg.Get();
  if (!cg) return;
  cg->gameObject()->SetActive(true);
  // Another tap during the fade starts the note afresh: the old tween goes, alpha returns to 1,
  // then it holds for 1.6 s and fades over 0.4 s.
  UiTween::Kill(cg);
  UiTween::SetAlpha(cg, 1);
  UiTween::Alpha(cg, 0, 0.4f).SetDelay(1.6f).SetEase(rt::Ease::Linear);
}
