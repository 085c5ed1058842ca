/*
 * Runs the window shown when a stage is cleared: PanelOn records the result, pays the rewards and
 * builds a timeline of delayed tweens, and PanelOff undoes what outlives the window. Opening
 * writes to the saved data at once, while the animations replay amounts noted before the payment,
 * so the display never decides what is earned. The delays are passed along: the stars set when the
 * reward icons start, the icons set buttonDelay, and ButtonsOn staggers the buttons from there. A
 * button that leaves the stage passes TakeButton first and hands PanelOff to the game manager as a
 * callback. Where a picture is absent, its callbacks are mostly kept by an Invoke or an empty
 * tween of the same timing.
 */
#include "ui/StageClearPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/AudioSourcePool.h"
#include "core/CameraController.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "core/PoolingManagerUIBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/render/particles.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/anim/animator.h"
#include "services/AnalyticsManager.h"
#include "services/MyAdManager.h"
#include "services/SocialPlatformManager.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemUI.h"
#include "core/RewardGoodsInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"
#include "ui/CoinTextPanel.h"
#include "ui/InStageSpeedRunUI.h"
#include "ui/RewardSlot.h"
#include "ui/SelectPanel.h"
#include "ui/UiTween.h"

#include "debug/DebugPanel.h"

namespace {
// The same key goes into the hero's move lock and the pause button's lock. PanelOff must remove it
// under this exact name, or both stay shut after the panel closes.
constexpr const char* kClearPanelLock = "ClearPanel";
// Equals the 6 by 6 grid in LineLengths. Raising it without enlarging the arrays there would write
// past their ends.
constexpr int kMaxSlots = 36;


// The game manager's hero wins; Hero::Get() answers when there is no manager or its reference is
// empty. The result can still be null, so callers test it.
Hero* TheHero() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->hero) return gm->hero.Get();
  return Hero::Get();
}

// Goes through the hero first and searches the world only when the hero or its controller
// reference is absent.
CharacterMoveController* HeroMover() {
  if (Hero* h = TheHero())
    if (h->characterMoveController) return h->characterMoveController.Get();
  return rt::World::Get().FindFirstOfType<CharacterMoveController>(true);
}

CharacterAnimationController* HeroLooks() {
  if (Hero* h = TheHero())
    if (h->characterAnimationController) return h->characterAnimationController.Get();
  return rt::World::Get().FindFirstOfType<CharacterAnimationController>(true);
}

}  // namespace

// ---------- registration ----------

void StageClearPanel::ButtonPositions::RtReflect(rt::TypeBuilder<ButtonPositions>& b) {
  RT_FIELD(myTrf);
  RT_FIELD(myImg);
  RT_FIELD(storyPosition);
  RT_FIELD(speedRunPosition);
  RT_FIELD(lastStoryPosition);
  RT_FIELD(lastSpeedPosition);
}

RT_REGISTER(StageClearPanel) {
  RT_FIELD(starFallDur);
  RT_FIELD(starFallGap);
  RT_FIELD(clearTextBasePsotion);
  RT_FIELD(clearTextStarOnAddValue);
  RT_FIELD(clearPanelBasePosition);
  RT_FIELD(xGap);
  RT_FIELD(yGap);
  RT_FIELD(rewardOnPosition);
  RT_FIELD(rewardOffPosition);
  RT_FIELD(disActiveColor);
  RT_FIELD(locale_clearText);
  RT_FIELD(locale_askGoToCustomRoom);
  RT_FIELD(locale_askGoToCustomDress);
  RT_FIELD(clearClip);
  RT_FIELD(starHitSound);
  RT_FIELD(coinBoomClip);
  RT_FIELD(myObj);
  RT_FIELD(backGroundImg);
  RT_FIELD(clearText);
  RT_FIELD(clearTextTrf);
  RT_FIELD(rewardTextCg);
  RT_FIELD(coinRowCg);
  RT_FIELD(coinRowLayout);
  RT_FIELD(coinRowTexts);
  RT_FIELD(coinRowTrf);
  RT_FIELD(adRowCg);
  RT_FIELD(adRowLayout);
  RT_FIELD(adRowTexts);
  RT_FIELD(adRowTrf);
  RT_FIELD(adRowContentsTrf);
  RT_FIELD(adMultiTrf);
  RT_FIELD(adMultiImg);
  RT_FIELD(adLineText);
  RT_FIELD(adCoinIconImg);
  RT_FIELD(adButtonImg);
  RT_FIELD(starGroupCg);
  RT_FIELD(starTrfs);
  RT_FIELD(starParticles);
  RT_FIELD(panelTrf);
  RT_FIELD(frameTrf);
  RT_FIELD(rewardTextTrf);
  RT_FIELD(slotsTrf);
  RT_FIELD(timeRowCg);
  RT_FIELD(timeRowTrf);
  RT_FIELD(timeText);
  RT_FIELD(bestTimeText);
  RT_FIELD(locale_timeText);
  RT_FIELD(locale_bestText);
  RT_FIELD(leaderBoardButtonTrf);
  RT_FIELD(rewardslotPoolingManager);
  RT_FIELD(homeButtonPositions);
  RT_FIELD(nextStageButtonPositions);
  RT_FIELD(resetButtonPositions);
  RT_METHOD(ClickHomeButton);
  RT_METHOD(ClickNextButton);
  RT_METHOD(ClickResetButton);
  RT_METHOD(ClickLeaderBoardButton);
  RT_METHOD(ClickAdCoinButton);
  RT_METHOD(PanelOff);
}

// ---------- buttons' places ----------

float StageClearPanel::ButtonPositions::ChosenX(bool isLast, bool speedRun) const {
  // Picks one of four x positions from two questions: is this the last stage, and is this a speed
  // run. The y parts of these positions are not read here, since Init and ComeIn use fixed
  // heights.
  if (isLast) return speedRun ? lastSpeedPosition.x : lastStoryPosition.x;
  return speedRun ? speedRunPosition.x : storyPosition.x;
}

namespace {
// Tolerates a null transform and an object without a Button, so callers need no checks of their
// own.
void SetTappable(rt::RectTransform* trf, bool on) {
  if (!trf) return;
  if (auto* b = trf->gameObject()->GetComponent<rt::Button>()) b->SetInteractable(on);
}

// The button's label and any other picture on it besides its image: they fade
// with the image, or a label would stand alone over the item bar until the
// button comes in.
std::vector<rt::Graphic*> ClearButtonDecor(rt::RectTransform* trf, const rt::Image* img) {
  std::vector<rt::Graphic*> out;
  if (!trf) return out;
  // The image itself is left out because ComeIn gives it its own tween, the one that carries the
  // start and end callbacks.
  for (rt::Graphic* g : trf->gameObject()->GetComponentsInChildren<rt::Graphic>(true))
    if (g != img) out.push_back(g);
  return out;
}
}  // namespace

void StageClearPanel::ButtonPositions::Init(bool isLast, bool speedRun) {
  float x = ChosenX(isLast, speedRun);
  // An x of exactly -1 is the mark for "no such button in this case". Such a button is switched
  // off here, is not counted in ButtonsOn's stagger, and makes ComeIn return at once.
  isShown = x != -1;
  isTappable = false;
  rt::RectTransform* trf = myTrf.Get();
  if (!trf) return;
  // Tweens from an earlier opening are killed before the place and alpha are reset, otherwise they
  // would go on writing over the values set below.
  UiTween::Kill(trf);
  UiTween::Kill(myImg.Get());
  trf->gameObject()->SetActive(isShown);
  if (!isShown) return;
  // The button is active but transparent while it waits, so it must refuse taps until ComeIn's
  // start callback allows them.
  SetTappable(trf, false);
  trf->anchoredPosition = {x, -140};
  // Unseen until it comes in: it waits at the bottom, over the item bar.
  if (rt::Image* img = myImg.Get()) UiTween::SetAlpha(img, 0);
  for (rt::Graphic* g : ClearButtonDecor(trf, myImg.Get())) {
    UiTween::Kill(g);
    UiTween::SetAlpha(g, 0);
  }
}

// Raises the button from y -140 to -97 and fades it in over half a second, after a delay of t. It
// relies on Init having chosen isShown and the starting place, and onFaded may be empty.
void StageClearPanel::ButtonPositions::ComeIn(float t, std::function<void()> onFaded) {
  if (!isShown) return;
  rt::RectTransform* trf = myTrf.Get();
  UiTween::AnchorY(trf, -97, 0.5f).SetDelay(t);
  rt::Ref<rt::RectTransform> tr(trf);
  bool* tappable = &isTappable;  // the record lives inside the panel for the panel's life
  // Runs when the delay is over and the fade begins, not when it ends, so the button already takes
  // taps while it is still half transparent.
  auto start = [tr, tappable] {
    *tappable = true;
    SetTappable(tr.Get(), true);
  };
  for (rt::Graphic* g : ClearButtonDecor(trf, myImg.Get())) {
    UiTween::SetAlpha(g, 0);
    UiTween::Alpha(g, 1, 0.5f).SetDelay(t).SetEase(rt::Ease::Linear);
  }
  if (rt::Image* img = myImg.Get()) {
    img->color.a = 0;
    UiTween::Alpha(img, 1, 0.5f).SetDelay(t).SetEase(rt::Ease::Linear).OnStart(start).OnComplete([onFaded] {
      if (onFaded) onFaded();
    });
  } else {
    // No picture to fade: the same moments, kept by the move.
    rt::DoFloat([] { return 0.0f; }, [](float) {}, 1, 0.5f).SetDelay(t).OnStart(start).OnComplete([onFaded] {
      if (onFaded) onFaded();
    });
  }
}

// ---------- lookups ----------

StageClearPanel* StageClearPanel::Find() {
  // Prefers the panel the UI manager refers to, then searches the world; null when neither has
  // one.
  if (UIManager* ui = UIManager::Instance())
    if (StageClearPanel* p = ui->stageClearPanel.Get()) return p;
  return rt::World::Get().FindFirstOfType<StageClearPanel>(true);
}

// The panel's visible root may be a different object from the one carrying this component; PanelOn
// and PanelOff switch this root.
rt::GameObject* StageClearPanel::Obj() { return myObj ? myObj.Get() : gameObject(); }

bool StageClearPanel::IsShown() const { return shown_; }

// Counts slots that are really visible: the object is active together with its parents and its
// icon has a sprite. A slot that was popped but got no picture is not counted.
int StageClearPanel::ShownRewardIcons() const {
  int n = 0;
  for (const auto& ref : slotObjs_) {
    rt::GameObject* go = ref.Get();
    RewardSlot* slot = go ? go->GetComponent<RewardSlot>() : nullptr;
    if (slot && go->ActiveInHierarchy() && slot->myIcon && slot->myIcon->sprite) ++n;
  }
  return n;
}

// Can be null, and PanelOn treats that as a stage with no rewards and its coins already taken.
StageInformation* StageClearPanel::Stage() const {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->targetStageInformation) return gm->targetStageInformation.Get();
  return rt::World::Get().FindFirstOfType<StageInformation>();
}

std::string StageClearPanel::StageId() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->nowStageId : std::string();
}

bool StageClearPanel::SpeedRun() const {
  GameManager* gm = GameManager::Instance();
  return gm && gm->playMode == GameManager::PlayMode::SpeedRun;
}

bool StageClearPanel::IsSchool() const { return StageId() == "School"; }

// Counts the limits the time has passed and takes that many from three. With limits 30, 60, 90 a
// time of 45 passes one and gives 2 stars; exactly 30 still gives 3, because the comparison is
// strict. A limit of -1 ends the list early, so 30, -1 gives at least 2 stars, and an empty list
// gives 3. The limits must be in rising order, as the count stops at the first one not passed.
int StageClearPanel::StarsFor(float time, const std::vector<float>& thresholds) {
  size_t i = 0;
  while (i < thresholds.size() && thresholds[i] != -1 && thresholds[i] < time) ++i;
  return std::clamp(3 - static_cast<int>(i), 0, 3);
}

int StageClearPanel::ClampStars(int s) const {
  // A panel with two star pictures can show, and therefore record, two stars at most.
  int most = std::min<int>(3, static_cast<int>(starTrfs.size()));
  if (starTrfs.empty()) most = 3;  // a panel without star art still records them
  return std::clamp(s, 0, most);
}

// Also answers true without a data dictionary, so the buttons then take their last-stage places
// and no next button comes in.
bool StageClearPanel::CheckNowStageLast() {
  DataDictionary* dd = DataDictionary::Instance();
  return !dd || !dd->GetNextStageSceneInformation(StageId());
}

// ---------- opening ----------

void StageClearPanel::PanelOn(rt::Vec2 moveValue) {
  // Opens the panel for the current stage. moveValue is the offset the hero walks while the
  // backdrop fades in. The order matters: results and coins are settled first, then layout, then
  // the delays that depend on how many stars and icons there are.
  GameManager* gm = GameManager::Instance();
  DataManager* dm = DataManager::Instance();
  DataDictionary* dd = DataDictionary::Instance();
  StageInformation* stage = Stage();
  const std::string id = StageId();
  const bool speedRun = SpeedRun();
  const bool school = IsSchool();
  DataDictionary::StageSceneInformation* info = dd ? dd->GetStageSceneInformationById(id) : nullptr;
  if (!info) rt::LogWarning("StageClearPanel: stage '{}' is not in the stage table; no coins or events", id);

  // 1. The pause button and the back key's pause stay shut while the panel shows.
  if (CharacterMoveController* mc = HeroMover()) mc->moveLockReason.AddLockReason(kClearPanelLock);
  if (UIManager* ui = UIManager::Instance()) ui->pauseButtonLockReason.AddLockReason(kClearPanelLock);

  // 2. Speed-run result.
  int stars = 0;
  if (speedRun) {
    if (!school)
      if (InStageSpeedRunUI* clock = InStageSpeedRunUI::Find()) {
        // The running clock is stopped before the time is read and stored below, and its blinking
        // is started; ButtonsOn ends that blinking when the home or reset button has faded in.
        clock->StopSpeedRunCor();
        clock->PlayBlankRoutine();
      }
    stars = ClampStars(stage ? stage->GetStageClearStar() : 0);
    if (dm) {
      dm->SetStageStarPeak(id, stars);
      // Stores only a better time and then reports it once.
      dm->SetStageClearTimePeak(id, gm ? gm->speedRunTime : 0);
    }
    if (rt::RectTransform* lb = leaderBoardButtonTrf.Get()) {
      UiTween::Kill(lb);
      lb->gameObject()->SetActive(true);
      // Starting height of the leaderboard button; it slides to -24 together with the coin
      // counter, once the rewards have been shown.
      lb->anchoredPosition.y = 14;
    }
  } else if (leaderBoardButtonTrf) {
    leaderBoardButtonTrf->gameObject()->SetActive(false);
  }

  // 3.
  if (!stageClearAction.Empty()) {
    // One-shot: the handlers are cleared right after they run, so the next clear does not call
    // them again.
    stageClearAction.Invoke();
    stageClearAction.Clear();
  }

  // 4.
  const bool last = CheckNowStageLast();
  // The three buttons must be reset before ButtonsOn, which counts their isShown flags and starts
  // their entrances from the hidden state set here.
  homeButtonPositions.Init(last, speedRun);
  nextStageButtonPositions.Init(last, speedRun);
  resetButtonPositions.Init(last, speedRun);
  // Reopens the gate in TakeButton. Without this the buttons of a second opening would stay dead.
  buttonClicked = false;

  // 5.
  if (!school) PlayHeroAnimation(moveValue, 1, 0.7f);

  // 6. First clear.
  if (dm && !dm->GetStageClear(id)) {
    if (info)
      if (AnalyticsManager* am = AnalyticsManager::Instance())
        am->LogEvent("StageClear_" + std::to_string(info->stageNumber) + "_" + id);
    // Set after the event above, so a replay of a cleared stage finds the flag and logs nothing.
    dm->SetStageClear(id, true);
  }

  // 7.
  if (gm) gm->isClear = true;
  Obj()->SetActive(true);
  shown_ = true;
  if (backGroundImg) {
    UiTween::Kill(backGroundImg.Get());
    backGroundImg->color.a = 0;
  }

  // 8.
  SoundManager* sm = SoundManager::Instance();
  // Music drops to volume 0.5 over the 0.8 seconds the backdrop takes to fade in, leaving room for
  // the jingle; PanelOff later stops it altogether.
  if (sm && sm->isBgmOn && !school)
    if (rt::AudioSource* bgm = sm->BGMAudioSource.Get())
      rt::DoFloat([bgm] { return bgm->volume; }, [bgm](float v) { bgm->SetVolume(v); }, 0.5f, 0.8f)
          .SetEase(rt::Ease::Linear)
          .SetTarget(bgm)
          .SetLink(rt::AliveLink(bgm));

  // 9.
  rt::Ref<StageClearPanel> self(this);
  // Runs once the backdrop is fully opaque, so the camera's jump back to the origin happens behind
  // it. The hero's walk lasts 0.7 seconds and is over by then.
  auto backgroundDone = [self, school] {
    if (!self) return;
    if (GameManager* g = GameManager::Instance())
      if (CameraController* cam = g->cameraController.Get()) cam->SetCameraPosition({0, 0, 0});
    if (school)
      if (UIManager* ui = UIManager::Instance())
        if (ItemUI* bar = ui->itemUI.Get()) {
          bar->gameObject()->SetActive(true);
          if (bar->itemActPanel && bar->itemActPanel->myObj) bar->itemActPanel->myObj->SetActive(true);
        }
  };
  // The footsteps fade over 3 seconds, starting with the backdrop. The walking animation also ends
  // there, unless a button stops it sooner.
  auto backgroundStart = [self] {
    if (self) self->FadeOutHeroAnimation(3);
  };
  if (backGroundImg)
    UiTween::Alpha(backGroundImg.Get(), 1, 0.8f).SetEase(rt::Ease::Linear).OnStart(backgroundStart).OnComplete(
        backgroundDone);
  else {
    backgroundStart();
    Invoke(0.8f, backgroundDone);
  }

  // 10. Clear label and jingle.
  if (LocalizationManager* lm = LocalizationManager::Instance())
    lm->SetGlobalVariable("stageName", gm ? gm->GetNowStageName() : std::string());
  // Notes when the pooled source began this clip. The pool may hand the same source to another
  // sound later, and PanelOff compares this time to know whether the jingle is still what it
  // plays.
  auto jingle = [self] {
    StageClearPanel* p = self.Get();
    if (!p) return;
    p->clearClipPlayTime = rt::Time::time();
    p->clearAudioSource = SoundExtensions::PopPlay(p->clearClip);
    if (AudioSourcePool* src = p->clearAudioSource.Get()) p->clearClipPlayTime = src->startTime;
  };
  if (clearText) {
    clearText->SetText(locale_clearText.GetLocalizedString());
    UiTween::Kill(clearText.Get());
    clearText->color.a = 0;
    UiTween::Alpha(clearText.Get(), 1, 0.5f).SetDelay(1.1f).SetEase(rt::Ease::Linear).OnStart(jingle);
  } else {
    Invoke(1.1f, jingle);
  }

  // 11.
  for (auto& star : starTrfs)
    if (star) {
      // Each star waits inactive 120 units above its resting place; PlayStarOnAnimation2 activates
      // it as its fall begins.
      UiTween::Kill(star.Get());
      star->gameObject()->SetActive(false);
      star->anchoredPosition = {0, 120};
    }
  UiTween::Kill(starGroupCg.Get());
  UiTween::SetAlpha(starGroupCg.Get(), 0);

  // 12.
  float d = 0;
  // With at least one star the label moves up to make room, and d becomes the time the stars need.
  // With a gap of 0.3, a fall of 0.5 and three stars, d = 0.9 + 0.2 = 1.1, and adding 1.4 further
  // down starts the rewards at 2.5 seconds. Without stars they start at 1.4.
  if (stars >= 1) {
    if (clearTextTrf)
      clearTextTrf->anchoredPosition = {clearTextBasePsotion.x + clearTextStarOnAddValue.x,
                                        clearTextBasePsotion.y + clearTextStarOnAddValue.y};
    UiTween::Alpha(starGroupCg.Get(), 1, 0.5f).SetDelay(1.1f).SetEase(rt::Ease::Linear);
    PlayStarOnAnimation2(1.3f, stars);
    d = starFallGap * stars + starFallDur * 0.4f;
  } else if (clearTextTrf) {
    clearTextTrf->anchoredPosition = clearTextBasePsotion;
  }

  // 13.-15. Rewards.
  targetRewardList.clear();
  if (stage) {
    targetRewardList = stage->GetTargetRewardList();
    // Empty entries are dropped here, so the loop below and the slot code can use each record
    // without testing it.
    std::erase(targetRewardList, nullptr);
  }
  // Read before SetGetMoneyReward marks the stage as paid below. The rest of the opening uses this
  // remembered answer; asking the stage again later would hide the coin row on the very clear that
  // paid it.
  getMoneyAlready = stage ? stage->CheckGetMoneyReward() : true;
  // The goods are granted here, before any icon appears, so leaving the panel early loses nothing.
  // This runs on every opening, unlike the coins.
  for (RewardGoodsInformation* r : targetRewardList) r->GetMyGoods();

  // 16.-17. Coins, once per stage.
  targetAddMoney = info ? info->rewardCoinValue : 0;
  UiTween::Kill(rewardTextCg.Get());
  UiTween::SetAlpha(rewardTextCg.Get(), 0);
  UiTween::Kill(coinRowCg.Get());
  UiTween::SetAlpha(coinRowCg.Get(), 0);
  if (!getMoneyAlready && stage) {
    // The balance is noted before the payment so the counter can run from the old value to the new
    // one. With 100 coins and a prize of 50 it counts from 100 to 150 although the data already
    // says 150.
    beforeMoney = dm ? dm->GetCoinValue() : 0;
    if (dm) dm->AddCoinValue(targetAddMoney);
    for (auto& t : coinRowTexts)
      if (t) t->SetText(std::to_string(targetAddMoney));
    if (coinRowLayout)
      if (auto* r = coinRowLayout->GetComponent<rt::RectTransform>()) rt::ApplyLayoutTree(r);
    stage->SetGetMoneyReward();
  }

  // 18.-19. The body's rows: time (speed-run), rewards, coins paid by this clear.
  d += 1.4f;
  // The layout needs the number of icon lines before any slot exists, so it is worked out here
  // with the same cap and the same LineLengths that MakeSlots uses.
  const int rewardCount = static_cast<int>(std::min<size_t>(targetRewardList.size(), kMaxSlots));
  const int lines = static_cast<int>(LineLengths(rewardCount).size());
  ApplyBodyLayout(LayoutFor(stars >= 1, speedRun, lines, !getMoneyAlready, clearTextBasePsotion,
                            clearTextStarOnAddValue, yGap));
  ShowTimeRow(speedRun, 1.1f);
  if (targetRewardList.empty()) {
    // MakeSlots is not called in this branch, so the count from an earlier opening has to be
    // cleared by hand.
    slotLineCount = 0;
    PlaceCoinCounterAndDrop(d);
    if (!getMoneyAlready) {
      // The coins row shows without rewards too, counting up as it comes in.
      int from = beforeMoney, to = beforeMoney + targetAddMoney;
      auto count = [from, to] {
        if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetTextAnimation(from, to, 0.5f, 0);
      };
      if (coinRowCg)
        UiTween::Alpha(coinRowCg.Get(), 1, 0.4f).SetDelay(d).SetEase(rt::Ease::Linear).OnStart(count);
      else
        Invoke(d, count);
    }
    ButtonsOn(d);
    if (speedRun) UiTween::AnchorY(leaderBoardButtonTrf.Get(), -24, 0.5f).SetDelay(d);
  } else {
    UiTween::Alpha(rewardTextCg.Get(), 1, 0.5f).SetDelay(d).SetEase(rt::Ease::Linear);
    MakeSlots(targetRewardList);
    FadeInSlots(d + 0.3f);
    // buttonDelay is written by FadeInSlots, so this call must come after it.
    ButtonsOn(buttonDelay);
  }

  // 20.
  if (panelTrf)
    panelTrf->anchoredPosition = {clearPanelBasePosition.x,
                                  clearPanelBasePosition.y + (slotLineCount > 1 ? 14.0f : 0.0f)};

  // 21.
  if (GameManager::IsDebugOn())
    if (UIManager* ui = UIManager::Instance())
      if (DebugPanel* dp = ui->debugPanel.Get()) dp->SetDebugReward();
}

// Called by both reward branches with the moment the coins begin to count. The sort order changed
// here is put back by PanelOff.
void StageClearPanel::PlaceCoinCounterAndDrop(float delay) {
  CoinTextPanel* coins = CoinTextPanel::Find();
  if (!coins) return;
  // The panel draws above the hub's own canvas; the counter it pays into goes with it.
  coins->SetSortOnSettingPanel();
  rt::RectTransform* trf = coins->myTrf ? coins->myTrf.Get() : coins->gameObject()->GetComponent<rt::RectTransform>();
  if (trf) {
    // A tween still moving the counter would pull it away from the spot set next.
    UiTween::Kill(trf);
    trf->anchoredPosition = {12, 8};
  }
  coins->DoDown(0.5f, delay);
}

// Drops the stars one after another: star i starts at base plus i gaps, so a base of 1.3 and a gap
// of 0.3 give 1.3, 1.6 and 1.9 seconds. The ease speeds up towards the end like a fall, and the
// particles and hit sound come at the landing.
void StageClearPanel::PlayStarOnAnimation2(float base, int stars) {
  rt::Ref<StageClearPanel> self(this);
  for (int i = 0; i < stars && i < static_cast<int>(starTrfs.size()); ++i) {
    rt::RectTransform* star = starTrfs[i].Get();
    if (!star) continue;
    rt::Ref<rt::RectTransform> sr(star);
    UiTween::AnchorY(star, 0, starFallDur)
        .SetDelay(starFallGap * i + base)
        .SetEase(rt::Ease::InQuad)
        .OnStart([sr] {
          if (sr) sr->gameObject()->SetActive(true);
          if (InStageSpeedRunUI* clock = InStageSpeedRunUI::Find()) clock->PlayShootAnimation();
        })
        .OnComplete([self, i] {
          StageClearPanel* p = self.Get();
          if (!p) return;
          // There may be fewer particle emitters than stars; a star without one still lands with
          // its sound.
          if (i < static_cast<int>(p->starParticles.size()))
            if (rt::ParticleEmitter* fx = p->starParticles[i].Get()) fx->Play();
          SoundExtensions::FilterPlay(p->starHitSound);
        });
  }
}

// Cuts to tenths instead of rounding, so a time never reads better or worse than its last full
// tenth: 65.25 gives "01:05.2". Hours appear from 3600 seconds on, so 3725.5 gives "01:02:05.5".
std::string StageClearPanel::FormatClearTime(float seconds) {
  if (!(seconds > 0)) seconds = 0;  // also NaN
  int s = static_cast<int>(seconds);
  // The cap at 99 keeps the digit at 9 when the float product rounds up to 100; otherwise the
  // tenths would print as two digits.
  int tenths = static_cast<int>(std::min((seconds - std::floor(seconds)) * 100.0f, 99.0f)) / 10;
  char buf[32];
  if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%d", s / 3600, s / 60 % 60, s % 60, tenths);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d.%d", s / 60, s % 60, tenths);
  return buf;
}

StageClearPanel::BodyLayout StageClearPanel::LayoutFor(bool stars, bool timeRow, int slotLines, bool coinRow,
                                                      rt::Vec2 clearTextBase, rt::Vec2 starAdd, float yGap) {
  BodyLayout l;
  l.clearTextY = clearTextBase.y + (stars ? starAdd.y : 0.0f);
  // The stars hang under the raised label; rows start below them.
  float cursor = stars ? clearTextBase.y - 28 : l.clearTextY - 12;
  if (timeRow) {
    l.timeRowY = cursor - 6;
    cursor -= 14;
  }
  float lowest = cursor;
  if (slotLines > 0) {
    l.rewardTextY = cursor - 6;
    cursor -= 14;
    l.slotsY = cursor - 13;
    float lastLine = l.slotsY - yGap * static_cast<float>(slotLines - 1);
    // The 11 units below the last line's centre bound the icons. The coin row, 29 below that
    // centre, stretches the frame further only when it is shown.
    lowest = lastLine - 11;
    l.coinRowY = lastLine - 29;
  } else {
    l.rewardTextY = l.slotsY = cursor - 6;
    l.coinRowY = cursor - 8;
  }
  if (coinRow) lowest = std::min(lowest, l.coinRowY - 6);
  l.frameTop = l.clearTextY + 25;
  // The frame reaches at least 50 below the label, so it is never less than 75 tall, even with an
  // empty body.
  l.frameBottom = std::min(lowest - 10, l.clearTextY - 50);
  return l;
}

void StageClearPanel::ApplyBodyLayout(const BodyLayout& l) {
  if (timeRowTrf) timeRowTrf->anchoredPosition.y = l.timeRowY;
  if (rewardTextTrf) rewardTextTrf->anchoredPosition.y = l.rewardTextY;
  if (slotsTrf) slotsTrf->anchoredPosition.y = l.slotsY;
  if (coinRowTrf) coinRowTrf->anchoredPosition = {0, l.coinRowY};
  if (frameTrf) {
    // The frame is placed by the midpoint of its two edges and given their distance as height,
    // which fits a frame whose pivot is at its middle.
    frameTrf->anchoredPosition.y = (l.frameTop + l.frameBottom) * 0.5f;
    frameTrf->sizeDelta.y = l.frameTop - l.frameBottom;
  }
}

void StageClearPanel::ShowTimeRow(bool on, float delay) {
  UiTween::Kill(timeRowCg.Get());
  UiTween::SetAlpha(timeRowCg.Get(), 0);
  if (timeRowTrf) timeRowTrf->gameObject()->SetActive(on);
  if (!on) return;
  GameManager* gm = GameManager::Instance();
  DataManager* dm = DataManager::Instance();
  // PanelOn has already stored this run's time if it was better, so after a record both texts show
  // the same time. A negative best means there is none, and the current time stands in for it.
  float now = gm ? gm->speedRunTime : 0;
  float best = dm ? dm->GetStageClearTimePeak(StageId()) : -1;
  if (timeText) timeText->SetText(locale_timeText.GetLocalizedString() + " " + FormatClearTime(now));
  if (bestTimeText)
    bestTimeText->SetText(locale_bestText.GetLocalizedString() + " " + FormatClearTime(best >= 0 ? best : now));
  UiTween::Alpha(timeRowCg.Get(), 1, 0.5f).SetDelay(delay).SetEase(rt::Ease::Linear);
}

// ---------- reward icons ----------

std::vector<int> StageClearPanel::LineLengths(int n) {
  // Splits n icons into lines of at most six, as even as possible, by filling the grid column by
  // column. Seven icons need two lines: three full columns take six, the seventh goes to the top
  // line, and the result is 4 and 3. Thirteen give 5, 4 and 4.
  n = std::clamp(n, 0, kMaxSlots);
  if (n == 0) return {};
  int lines = (n + 5) / 6;
  int grid[6][6] = {};
  int lengths[6] = {-1, -1, -1, -1, -1, -1};
  int next = 0;
  for (int j = 0; j < 6; ++j)
    for (int k = 0; k < lines; ++k) {
      if (next < n) {
        grid[j][k] = 1;
        ++next;
      } else {
        grid[j][k] = 0;
        // The first empty cell after a filled one marks the line's length. Later empty cells have
        // an empty neighbour and leave it alone.
        if (j > 0 && grid[j - 1][k]) lengths[k] = j;
      }
    }
  std::vector<int> out;
  // A line still at -1 never met an empty cell, so it is full and holds six.
  for (int k = 0; k < lines; ++k) out.push_back(lengths[k] == -1 ? 6 : lengths[k]);
  return out;
}

void StageClearPanel::MakeSlots(const std::vector<RewardGoodsInformation*>& list) {
  int n = static_cast<int>(list.size());
  if (n > kMaxSlots) {
    rt::LogWarning("StageClearPanel: {} rewards, only the first {} get an icon", n, kMaxSlots);
    n = kMaxSlots;
  }
  // PanelOn passes targetRewardList itself, in which case there is nothing to copy.
  if (&list != &targetRewardList) targetRewardList = list;
  std::vector<int> lengths = LineLengths(n);
  // PanelOn also reads this count afterwards, to raise the whole panel by 14 when there is more
  // than one line.
  slotLineCount = static_cast<int>(lengths.size());
  // Here -1 stands both for a full line of six and for a line not in use; slotLineCount tells the
  // two apart.
  for (int k = 0; k < 6; ++k) batchXLengths[k] = k < slotLineCount && lengths[k] != 6 ? lengths[k] : -1;
  slotObjs_.clear();
  PoolingManagerUIBase* pool = rewardslotPoolingManager.Get();
  int index = 0;
  for (int k = 0; k < slotLineCount; ++k) {
    int c = lengths[k];
    for (int l = 0; l < c; ++l, ++index) {
      RewardSlot* slot = pool ? pool->PopObject<RewardSlot>() : nullptr;
      // The loop still advances index, so when the pool yields nothing the later slots keep the
      // numbers of their own rewards.
      if (!slot) continue;
      // The back reference and the index are set before Renewal, which takes no arguments and so
      // has nothing else to tell it which reward it belongs to.
      slot->stageClearPanel = this;
      slot->myIndex = index;
      // Centres each line around x 0. Four icons with a gap of 30 stand at -45, -15, 15 and 45,
      // and each further line lies yGap lower.
      if (auto* trf = slot->Trf()->GetComponent<rt::RectTransform>())
        trf->anchoredPosition = {-xGap * 0.5f * (c - 1) + xGap * l, -yGap * k};
      slot->Renewal();
      UiTween::SetAlpha(slot->myCg.Get(), 0);
      slotObjs_.push_back(slot->gameObject());
    }
  }
}

void StageClearPanel::FadeInSlots(float d0) {
  int n = static_cast<int>(std::min<size_t>(targetRewardList.size(), kMaxSlots));
  // Up to five icons follow each other at 0.2 seconds; more share one second, so ten come in every
  // 0.1. The wait before the buttons therefore grows by one second at most, however many rewards
  // there are.
  float step = n * 0.2f > 1 ? 1.0f / n : 0.2f;
  float lastY = 0;
  for (size_t i = 0; i < slotObjs_.size(); ++i) {
    rt::GameObject* go = slotObjs_[i].Get();
    if (!go) continue;
    if (auto* slot = go->GetComponent<RewardSlot>())
      UiTween::Alpha(slot->myCg.Get(), 1, 0.5f).SetDelay(d0 + step * i).SetEase(rt::Ease::Linear);
    // Slots were made from the top line down, so the last one visited gives the height of the
    // lowest line.
    if (auto* trf = go->GetComponent<rt::RectTransform>()) lastY = trf->anchoredPosition.y;
  }
  buttonDelay = d0 + step * n;
  PlaceCoinCounterAndDrop(buttonDelay);
  if (SpeedRun()) UiTween::AnchorY(leaderBoardButtonTrf.Get(), -24, 0.5f).SetDelay(buttonDelay);
  if (!getMoneyAlready) {
    float slotsY = slotsTrf ? slotsTrf->anchoredPosition.y : 0.0f;
    // Slot heights are relative to slotsTrf, so both are added. The 29 matches LayoutFor and must
    // change together with it, or the coins would leave the frame sized there.
    if (coinRowTrf) coinRowTrf->anchoredPosition = {0, slotsY + lastY - 29};
    int from = beforeMoney, to = beforeMoney + targetAddMoney;
    auto count = [from, to] {
      if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetTextAnimation(from, to, 0.5f, 0);
    };
    if (coinRowCg)
      UiTween::Alpha(coinRowCg.Get(), 1, 0.4f).SetDelay(buttonDelay).SetEase(rt::Ease::Linear).OnStart(count);
    else
      Invoke(buttonDelay, count);
  }
}

// ---------- buttons ----------

rt::Routine StageClearPanel::AdRowSizeRoutine() {
  // Waits a frame so that the texts ButtonsOn has just set are laid out before their width is
  // measured.
  co_await rt::Frames(1);
  rt::RectTransform* row = adRowTrf.Get();
  rt::RectTransform* contents = adRowContentsTrf.Get();
  if (!row || !contents) co_return;
  rt::Vec2 size = rt::LayoutPreferredSize(contents);
  int w = static_cast<int>(std::ceil(size.x));
  // An even width keeps half of it a whole number: 61.2 rounds up to 62, while 62.4 becomes 63 and
  // then 64.
  if (w % 2 != 0) ++w;
  row->sizeDelta = {static_cast<float>(w), size.y};
  // The x3 badge stands apart, right of the pill (inside it, its pulse covered
  // the pill's end): the pair is centred together.
  if (rt::RectTransform* mark = adMultiTrf.Get(); mark && mark->gameObject()->Parent() == row->gameObject()) {
    // How far the badge's right edge reaches from its anchor. The row moves left by half of that,
    // so a badge at 40 with width 20 gives 50 and shifts the row by -25.
    float beyond = mark->anchoredPosition.x + mark->sizeDelta.x * 0.5f;
    row->anchoredPosition.x = -std::round(beyond * 0.5f);
  }
}

// Brings in the advert row and then the buttons, starting at t. PanelOn must have set
// targetAddMoney and initialised the button records first.
void StageClearPanel::ButtonsOn(float t) {
  int bonus = targetAddMoney * bounsMulti;
  for (auto& txt : adRowTexts)
    if (txt) txt->SetText(std::to_string(bonus));
  UiTween::Kill(adRowCg.Get());
  UiTween::SetAlpha(adRowCg.Get(), 0);
  if (adRowLayout)
    if (auto* r = adRowLayout->GetComponent<rt::RectTransform>()) rt::ApplyLayoutTree(r);
  StartRoutine(AdRowSizeRoutine());
  // Has to come before the pulse is set up, because it kills the badge's tweens and resets its
  // scale.
  SetRewardAdActive(true);

  StageInformation* stage = Stage();
  if (!stage || stage->CheckGetAdMoneyReward()) {
    // The bonus has been taken, so the row stays transparent. The 0.1 removed here cancels the 0.1
    // added before the first button, which then starts exactly at t.
    t -= 0.1f;
  } else {
    if (rt::RectTransform* row = adRowTrf.Get()) {
      UiTween::Kill(row);
      row->anchoredPosition.y = rewardOffPosition;
    }
    rt::GameObject* mark = adMultiTrf ? adMultiTrf->gameObject() : nullptr;
    if (mark) {
      rt::KillTweensOf(mark);
      mark->transform.SetLocalScale({1, 1, 1});
    }
    rt::Ref<rt::GameObject> markRef(mark);
    // The pulse loops without end. SetRewardAdActive stops it, both when the bonus is paid and
    // when the row is prepared again.
    auto pulse = [markRef] {
      if (markRef) rt::DOScale(markRef.Get(), 1.5f, 0.5f).SetLoops(-1, rt::LoopType::Yoyo);
    };
    if (adRowTrf)
      UiTween::AnchorY(adRowTrf.Get(), rewardOnPosition, 0.5f).SetDelay(t).OnStart(pulse);
    else
      Invoke(t, pulse);
    UiTween::Alpha(adRowCg.Get(), 1, 0.5f).SetDelay(t).SetEase(rt::Ease::Linear);
  }

  int b = (homeButtonPositions.isShown ? 1 : 0) + (nextStageButtonPositions.isShown ? 1 : 0) +
          (resetButtonPositions.isShown ? 1 : 0);
  // The entrances share 0.2 seconds. With t at 3, three buttons and the advert row on show, home
  // comes at 3.1, reset at about 3.17 and next at about 3.23.
  float step = b > 0 ? 0.2f / b : 0.2f;
  auto stopBlink = [] {
    if (InStageSpeedRunUI* clock = InStageSpeedRunUI::Find()) clock->StopBlankRoutine();
  };
  t += 0.1f;
  homeButtonPositions.ComeIn(t, stopBlink);
  t += step;
  if (SpeedRun()) {
    resetButtonPositions.ComeIn(t, stopBlink);
    t += step;
  }
  if (!CheckNowStageLast()) nextStageButtonPositions.ComeIn(t, {});
}

void StageClearPanel::SetRewardAdActive(bool b) {
  if (adButtonImg) {
    // The picture stops catching taps and the button stops answering them, so a spent row is dead
    // in both ways.
    adButtonImg->raycastTarget = b;
    if (auto* btn = adButtonImg->gameObject()->GetComponent<rt::Button>()) btn->SetInteractable(b);
  }
  if (adMultiTrf) {
    rt::KillTweensOf(adMultiTrf->gameObject());
    adMultiTrf->gameObject()->transform.SetLocalScale({1, 1, 1});
  }
  // A tint over the row's own colours: white leaves them as drawn.
  rt::Color c = b ? rt::Color::White() : disActiveColor;
  if (adMultiImg) adMultiImg->tint = c;
  if (adLineText) adLineText->tint = c;
  if (adCoinIconImg) adCoinIconImg->tint = c;
  if (adButtonImg) adButtonImg->tint = c;
}

// Lets one leaving action through per opening; PanelOn resets it. A tap refused because a scene is
// loading does not use up the turn.
bool StageClearPanel::TakeButton() {
  if (buttonClicked) return false;
  GameManager* gm = GameManager::Instance();
  if (gm && gm->isLoading) return false;  // a scene change is already on its way
  buttonClicked = true;
  return true;
}

void StageClearPanel::ClickHomeButton() {
  if (!TakeButton()) return;
  rt::Ref<StageClearPanel> self(this);
  // The panel is not closed here: PanelOff is handed over as a callback, so the panel stays up
  // until the game manager calls it. The guarded reference covers a panel destroyed in the
  // meantime.
  if (GameManager* gm = GameManager::Instance()) gm->BackToTitle([self] {
      if (self) self->PanelOff();
    });
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  if (isWalkPlaying) ForceStopHeroAnimation();
}

void StageClearPanel::ClickNextButton() {
  DataDictionary* dd = DataDictionary::Instance();
  DataDictionary::StageSceneInformation* next = dd ? dd->GetNextStageSceneInformation(StageId()) : nullptr;
  if (!next) return;  // the last stage has no next button
  // The next stage is looked up and its id copied before the turn is taken, so a tap with no next
  // stage leaves the other buttons usable.
  std::string nextId = next->stageId;
  if (!TakeButton()) return;
  rt::Ref<StageClearPanel> self(this);
  if (GameManager* gm = GameManager::Instance()) gm->LoadStage(nextId, false, [self] {
      if (self) self->PanelOff();
    });
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  if (isWalkPlaying) ForceStopHeroAnimation();
}

void StageClearPanel::ClickResetButton() {
  if (!TakeButton()) return;
  rt::Ref<StageClearPanel> self(this);
  if (GameManager* gm = GameManager::Instance()) gm->LoadStage(StageId(), true, [self] {
      if (self) self->PanelOff();
      // These two steps stand outside the test on self, so the music stops and the box closes even
      // when the panel no longer exists.
      if (SoundManager* sm = SoundManager::Instance()) sm->BgmStop();
      if (SelectPanel* box = SelectPanel::Find()) box->OffPanel2();
    });
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  if (isWalkPlaying) ForceStopHeroAnimation();
}

void StageClearPanel::RewardClick(RewardGoodsInformation* record) {
  // The null test comes first, so an empty record does not use up the one permitted tap.
  if (!record || !TakeButton()) return;
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  if (isWalkPlaying) ForceStopHeroAnimation();
  if (GameManager* gm = GameManager::Instance()) gm->RewardClickOrder(record);
}

void StageClearPanel::ClickLeaderBoardButton() {
  // Does not go through TakeButton: the board opens over the panel, and the player can still
  // choose where to go afterwards.
  if (SocialPlatformManager* sp = SocialPlatformManager::Instance()) sp->ShowLeadrBoardUI();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void StageClearPanel::ClickAdCoinButton() {
  StageInformation* stage = Stage();
  // Stops a second request once the bonus is paid. The turn is not taken, so home, reset and next
  // stay usable if no reward comes.
  if (!stage || stage->CheckGetAdMoneyReward()) return;
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
  rt::Ref<StageClearPanel> self(this);
  if (MyAdManager* ads = MyAdManager::Instance())
    ads->storePanelAdCoinReward.TryShowReward(
        [self] {
          if (self) self->GetAdCoinReward();
        },
        {}, this);
}

void StageClearPanel::GetAdCoinReward() {
  StageInformation* stage = Stage();
  // Pays once per stage, also when the service reports a reward twice.
  if (!stage || stage->CheckGetAdMoneyReward()) return;
  // Marked before the coins are added, so a repeated report stops at the test above.
  stage->SetGetAdMoneyReward();
  SetRewardAdActive(false);
  DataManager* dm = DataManager::Instance();
  // As in PanelOn, the old balance is kept for the counter while the data is paid at once; the
  // flying coins are display only. The end value is read through the callback instead of being
  // fixed here.
  int before = dm ? dm->GetCoinValue() : 0;
  if (dm) dm->AddCoinValue(targetAddMoney * bounsMulti);
  if (CoinTextPanel* coins = CoinTextPanel::Find()) {
    rt::Vec3 from = adRowTrf ? adRowTrf->WorldPosition() : rt::Vec3{};
    coins->AddCoinWithAnimation(
        before,
        [] {
          DataManager* d = DataManager::Instance();
          return d ? d->GetCoinValue() : 0;
        },
        from, 5);
  }
  SoundExtensions::FilterPlay(coinBoomClip);
}

// ---------- closing ----------

void StageClearPanel::PanelOff() {
  // Undoes what PanelOn left on shared objects: both locks, the music and the coin counter's sort
  // order. It also drops the slots and any calls still waiting, so nothing from this stage fires
  // later.
  if (CharacterMoveController* mc = HeroMover()) mc->moveLockReason.RemoveLockReason(kClearPanelLock);
  if (UIManager* ui = UIManager::Instance()) ui->pauseButtonLockReason.RemoveLockReason(kClearPanelLock);
  UiTween::Kill(timeRowCg.Get());
  UiTween::SetAlpha(timeRowCg.Get(), 0);
  if (AudioSourcePool* src = clearAudioSource.Get())
    if (src->isActive && src->startTime == clearClipPlayTime) src->FadeOutPlayingOnceClip(0.3f);
  clearAudioSource = nullptr;
  if (SoundManager* sm = SoundManager::Instance()) sm->BgmStop();
  if (PoolingManagerUIBase* pool = rewardslotPoolingManager.Get()) pool->ClearPopList();
  slotObjs_.clear();
  targetRewardList.clear();  // records of the stage being left
  // Cancels the delayed calls used where a picture is absent, such as the jingle or the coin
  // count, which could otherwise start after closing.
  CancelInvokes();
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetSortDefault();
  Obj()->SetActive(false);
  shown_ = false;
}

// ---------- the hero's walk-out ----------

void StageClearPanel::PlayHeroAnimation(rt::Vec2 moveValue, float dur, float heroAniSpeed) {
  // Tells the click handlers that steps and animation are running and must be stopped before
  // leaving; ForceStopHeroAnimation clears it.
  isWalkPlaying = true;
  CharacterMoveController* mc = HeroMover();
  if (mc) {
    mc->FootstepSoundPlayOn();
    mc->FootstepSoundPlay();
  }
  CharacterAnimationController* looks = HeroLooks();
  if (looks) {
    looks->MoveAnimationActive(true);
    if (looks->heroAnim) looks->heroAnim->speed = heroAniSpeed;
  }
  if (mc) {
    rt::GameObject* body = mc->gameObject();
    // The target is the hero's present position plus moveValue, with z kept: from (2, 1) an offset
    // of (3, 0) ends at (5, 1).
    rt::Vec3 p = body->transform.Position();
    rt::DOMove(body, {p.x + moveValue.x, p.y + moveValue.y, p.z}, dur).SetEase(rt::Ease::Linear);
  }
}

void StageClearPanel::FadeOutHeroAnimation(float fadeOutTime) {
  rt::Ref<StageClearPanel> self(this);
  auto stop = [self] {
    if (self) self->ForceStopHeroAnimation();
  };
  // The fade of the footstep sound also serves as the timer for stopping the walk. Without a
  // source to fade, an Invoke of the same length does it.
  CharacterMoveController* mc = HeroMover();
  AudioSourcePool* steps = mc ? mc->footStepAudioSourcePool.Get() : nullptr;
  rt::AudioSource* src = steps ? steps->Source() : nullptr;
  if (src)
    rt::DoFloat([src] { return src->volume; }, [src](float v) { src->SetVolume(v); }, 0, fadeOutTime)
        .SetEase(rt::Ease::InQuad)
        .SetTarget(src)
        .SetLink(rt::AliveLink(src))
        .OnComplete(stop);
  else
    Invoke(fadeOutTime, stop);
}

// May run twice, once from a button and once when the footstep fade ends. It sets fixed values,
// including the animator's speed back to 1 after the slowed walk, so it does not depend on the
// walk still going.
void StageClearPanel::ForceStopHeroAnimation() {
  isWalkPlaying = false;
  if (CharacterAnimationController* looks = HeroLooks()) {
    if (looks->heroAnim) looks->heroAnim->speed = 1;
    looks->MoveAnimationActive(false);
  }
  if (CharacterMoveController* mc = HeroMover()) mc->FootstepSoundPlayOff();
}
