/*
 * Shows the current hint in a window over the pause panel, after an advertisement when the hint
 * has not been unlocked yet. The hint button picks the target hint and either opens the window or
 * asks the question; a yes leads to TryShowReward, whose reward callback saves the unlock and
 * opens the window. nowHintInfo carries the chosen hint through these steps, so it must be set
 * before the key, the pages or the video are used. isOn tells the closing paths whether the window
 * has been opened again.
 */
#include "stage/hints/HintPanel.h"

#include <algorithm>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/AnalyticsManager.h"
#include "services/MyAdManager.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "ui/SelectPanel.h"

RT_REGISTER(HintPanel) {
  RT_FIELD(myObj);
  RT_FIELD(locale_askPlayHintAd);
  RT_FIELD(pausePanelImg);
  RT_FIELD(hintPanelImg);
  RT_FIELD(windowTrf);
  RT_FIELD(windowCg);
  RT_FIELD(moveTime);
  RT_FIELD(noHintObj);
  RT_FIELD(hintImg);
  RT_FIELD(hintImgTrf);
  RT_FIELD(leftPageButtonObj);
  RT_FIELD(rightPageButtonObj);
  RT_FIELD(pageObjs);
  RT_FIELD(pageNumberText);
  RT_FIELD(hintPageImgOnPosition);
  RT_FIELD(hintPageImgOffPosition);
  RT_FIELD(hintVideoButtonTrf);
  RT_FIELD(videoButton);
  RT_FIELD(hintPageVideoButtonOnPosition);
  RT_FIELD(hintPageVideoButtonOffPosition);
  RT_FIELD(ifSpeedRunTextObj);
  RT_METHOD(ClickHintPanelOnButton);
  RT_METHOD(ClickHintPanelOffButton);
  RT_METHOD(ClickLeftPageButton);
  RT_METHOD(ClickRightPageButton);
  RT_METHOD(ClickVideoButton);
}

namespace {
void SetObj(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
void SetImg(const rt::Ref<rt::Image>& img, bool b) {
  if (img) img->gameObject()->SetActive(b);
}
}  // namespace

// Falls back to this component's own object, so callers can use the result without a null check.
rt::GameObject* HintPanel::Window() const {
  if (windowTrf) return windowTrf->gameObject();
  return myObj ? myObj.Get() : gameObject();
}

HintCollection* HintPanel::CurrentCollection() {
  StageInformation* stage = StageInformation::Current();
  return stage ? stage->hintCollection.Get() : nullptr;
}

// The key is built from the hint's object name, so renaming that object in the scene loses an
// unlock already saved.
std::string HintPanel::HintKey(const HintInformation* hint) const {
  DataManager* dm = DataManager::Instance();
  std::string name = hint ? hint->HintName() : std::string();
  return dm ? dm->GetStageSaveDoubleTag(hintPlayedSaveStr, name) : hintPlayedSaveStr + "." + name;
}

// Stage number 3 with id "cave", hint number 2 and object name "Key" gives
// "HintShow_3_cave_2_Key". A stage missing from the dictionary gets number 0.
std::string HintPanel::AnalyticsName(const HintInformation* hint) {
  GameManager* gm = GameManager::Instance();
  std::string stageId = gm ? gm->nowStageId : std::string();
  int number = 0;
  if (DataDictionary* dd = DataDictionary::Instance())
    if (auto* info = dd->GetStageSceneInformationById(stageId)) number = info->stageNumber;
  return "HintShow_" + std::to_string(number) + "_" + stageId + "_" + std::to_string(hint ? hint->myHintNum : 0) +
         "_" + (hint ? hint->HintName() : std::string());
}

// Without a data manager the hint counts as not unlocked, so the question is asked.
bool HintPanel::CheckNowHintAdPlayed() {
  if (!nowHintInfo) return false;
  DataManager* dm = DataManager::Instance();
  return dm && dm->GetBool(HintKey(nowHintInfo.Get()), false);
}

void HintPanel::SetNowHintAdPlayed(bool b) {
  if (!nowHintInfo) return;
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(HintKey(nowHintInfo.Get()), b);
  if (AnalyticsManager* am = AnalyticsManager::Instance()) am->LogEvent(AnalyticsName(nowHintInfo.Get()));
}

void HintPanel::ClickHintPanelOnButton() {
  // Cleared at each press, so an earlier request that never called back does not block a new one.
  adAsked_ = false;
  HintCollection* hints = CurrentCollection();
  nowHintInfo = hints ? hints->GetTargetHint() : nullptr;
  // With no hint left the window still opens, to show the no-hint object, and no advertisement is
  // asked for.
  if (!nowHintInfo || CheckNowHintAdPlayed()) {
    PlayHintPanelOnAnimation();
    return;
  }
  if (SelectPanel* sp = UIManager::Question()) {
    // The callback may run after this panel is gone, so it holds a reference it can test and not a
    // bare this.
    rt::Ref<HintPanel> self(this);
    sp->OnPanel(
        locale_askPlayHintAd.GetLocalizedString(),
        [self] {
          if (self) self->TryShowReward();
        },
        nullptr, false, true);
  }
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}

void HintPanel::TryShowReward() {
  MyAdManager* ads = MyAdManager::Instance();
  if (!ads) {
    // No advertisement service: nothing is unlocked, and the box says so.
    MyAdManager::ShowNotReadyNotice(rt::LocalizedString());
    return;
  }
  // A second "yes" while the advertisement is on its way shows nothing more.
  if (adAsked_) return;
  rt::Ref<HintPanel> self(this);
  // Kept apart from nowHintInfo, which another press of the hint button may change before the
  // reward arrives.
  rt::Ref<HintInformation> hint = nowHintInfo;
  // Stays false when the request is turned down, so the player can say yes again.
  adAsked_ = ads->storePanelAdCoinReward.TryShowReward(
      [self, hint] {
        if (!self) return;
        self->adAsked_ = false;
        self->nowHintInfo = hint;  // the hint the question was about
        // The unlock is saved before the window opens, and under the hint restored above, since
        // the key is made from nowHintInfo.
        self->SetNowHintAdPlayed(true);
        self->PlayHintPanelOnAnimation();
      },
      [] {
        if (SelectPanel* sp = UIManager::Question()) sp->OffPanel2();
      },
      this);
}

void HintPanel::PlayHintPanelOnAnimation() {
  isOn = true;
  SetImg(pausePanelImg, false);
  SetImg(hintPanelImg, true);
  if (myObj) myObj->SetActive(true);
  rt::GameObject* w = Window();
  w->SetActive(true);
  if (windowCg) {
    // A closing fade may still be running; it is stopped first, or it would pull the alpha back
    // down after it is set to 1.
    rt::KillTweensOf(windowCg.Get());
    windowCg->alpha = 1;
    windowCg->interactable = true;
    windowCg->blocksRaycasts = true;
  }
  rt::KillTweensOf(w);
  // The window grows from half size, and OutBack carries it slightly past full size before it
  // settles.
  w->transform.SetLocalScale({0.5f, 0.5f, 1});
  rt::DOScale(w, 1.0f, moveTime).SetEase(rt::Ease::OutBack);
  SetHintPanel();
  UIManager::PlayCommonSound(&SoundManager::pushButtonClip);
}

// Closing the window goes back to play, as the back key does: players took
// the pause panel left under it for the room, and their next tap hit Restart.
void HintPanel::ClickHintPanelOffButton() {
  PlayHintPanelOffAnimation();
  if (UIManager* ui = UIManager::Instance(); ui && ui->isPausePanelOn) ui->PausePanelOff(false);
  UIManager::PlayCommonSound(&SoundManager::closeBackButtonClip);
}

void HintPanel::PlayHintPanelOffAnimation() {
  isOn = false;
  SetImg(pausePanelImg, true);
  SetImg(hintPanelImg, false);
  rt::GameObject* w = Window();
  if (windowCg) {
    // Input is cut off at once, so the window takes no taps while it fades and shrinks.
    windowCg->interactable = false;
    windowCg->blocksRaycasts = false;
    rt::KillTweensOf(windowCg.Get());
    // Closing takes half the opening time: a moveTime of 0.3 gives 0.15 for both the fade and the
    // shrink.
    rt::DOFade(windowCg.Get(), 0, moveTime * 0.5f);
  }
  rt::KillTweensOf(w);
  rt::Ref<HintPanel> self(this);
  rt::Ref<rt::GameObject> wr(w);
  rt::DOScale(w, 0.8f, moveTime * 0.5f).SetEase(rt::Ease::InQuad).OnComplete([self, wr] {
    // The flag is read when the tween ends, so a window opened again in the meantime is not
    // hidden.
    if (self && wr && !self->isOn) wr->SetActive(false);
  });
}

void HintPanel::OnDisable() {
  // The pause screen closed under the window: next time it opens closed.
  if (!isOn) return;
  isOn = false;
  SetImg(pausePanelImg, true);
  SetImg(hintPanelImg, false);
  // Hidden directly and without the closing tween, as the panel itself is being disabled.
  Window()->SetActive(false);
}

void HintPanel::SetHintPanel() {
  HintInformation* hint = nowHintInfo.Get();
  if (!hint) {
    SetObj(noHintObj, true);
    SetImg(hintImg, false);
    SetObj(videoButton, false);
    SetPageUIActive(false);
  } else {
    SetObj(noHintObj, false);
    SetImg(hintImg, true);
    SetObj(videoButton, !hint->videoLinkURL.empty());
    // Pages of steps already done are left out: page 1 is the first step to do.
    firstPage_ = hint->FirstPageNotDone();
    // Counts only the pages left to show: four pages with firstPage_ 2 leave two and the page
    // controls appear, while firstPage_ 3 leaves one and they do not.
    SetPageUIActive(static_cast<int>(hint->hintPageInformations.size()) - firstPage_ > 1);
    // Must follow SetPageUIActive, which turns both arrows on; SetPage then hides the one that
    // leads nowhere.
    SetPage(0);
  }
  GameManager* gm = GameManager::Instance();
  bool speedRun = gm && gm->playMode == GameManager::PlayMode::SpeedRun;
  // The note appears only in a speed run, and only for a hint whose password is random.
  SetObj(ifSpeedRunTextObj, hint && speedRun && hint->CheckThisRandomPassword());
}

void HintPanel::SetPageUIActive(bool b) {
  SetObj(pageObjs, b);
  SetObj(leftPageButtonObj, b);
  SetObj(rightPageButtonObj, b);
  if (pageNumberText) pageNumberText->gameObject()->SetActive(b);
  // The picture and the video button each have two places, one that goes with the page controls
  // and one for when they are hidden.
  if (hintImgTrf) hintImgTrf->anchoredPosition = b ? hintPageImgOnPosition : hintPageImgOffPosition;
  if (hintVideoButtonTrf)
    hintVideoButtonTrf->anchoredPosition = b ? hintPageVideoButtonOnPosition : hintPageVideoButtonOffPosition;
}

// Takes a page number relative to firstPage_ and forces it into range. With four pages and
// firstPage_ 1, last is 2, so a request for 5 becomes 2: picture index 3 is drawn, the text says
// 3, and only the left arrow remains.
void HintPanel::SetPage(int n) {
  HintInformation* hint = nowHintInfo.Get();
  if (!hint || hint->hintPageInformations.empty()) return;
  // Clamped so that a first page outside the current hint's list cannot lead to an index past its
  // end.
  int first = std::clamp(firstPage_, 0, static_cast<int>(hint->hintPageInformations.size()) - 1);
  int last = static_cast<int>(hint->hintPageInformations.size()) - 1 - first;  // n counts from the first shown
  if (n < 0) n = 0;
  if (n > last) n = last;
  nowPageNumber = n;
  if (hintImg) hintImg->sprite = hint->hintPageInformations[static_cast<size_t>(first + n)].hintSprite;
  if (pageNumberText) pageNumberText->SetText(std::to_string(n + 1));
  bool paging = last > 0;
  SetObj(leftPageButtonObj, paging && n > 0);
  SetObj(rightPageButtonObj, paging && n < last);
}

// Steps without a check of its own, because SetPage holds the number at the first page.
void HintPanel::ClickLeftPageButton() {
  SetPage(nowPageNumber - 1);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
}

// Here too SetPage stops at the end, so a press on the last page just draws it again.
void HintPanel::ClickRightPageButton() {
  SetPage(nowPageNumber + 1);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
}

void HintPanel::ClickVideoButton() {
  // Without a hint or a link the press does nothing, not even the tap sound.
  if (!nowHintInfo || nowHintInfo->videoLinkURL.empty()) return;
  // Headless the platform only logs the address.
  rt::App* app = rt::App::Current();
  rt::Platform* platform = app ? app->GetPlatform() : nullptr;
  // A missing app or platform is treated like a failed open: a warning is logged, and the tap
  // sound still plays.
  if (!platform || !platform->OpenURL(nowHintInfo->videoLinkURL))
    rt::LogWarning("could not open {}", nowHintInfo->videoLinkURL);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
}
