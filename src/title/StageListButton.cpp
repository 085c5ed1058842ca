/*
 * Drives one door of the stage list: its open or locked look, taps, stage loading, reset requests
 * and the speed-run fade. ClickThis chooses between locked feedback, loading or a click event, and
 * the reset question, from isActive and the panel's reset mode. The panel's isLoadingStage is
 * shared by the doors, so one load blocks the others. Reset and wobble run as routines, the first
 * after the question box is confirmed, the second between ResetIconOn and ResetIconOff. Init must
 * come before a speed-run fade, which relies on the star peak stored there.
 */
#include "title/StageListButton.h"

#include <cmath>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/random.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/layout/StageInformation.h"
#include "stage/hud/UIManager.h"
#include "title/RoomCleanBroom.h"
#include "ui/SelectPanel.h"
#include "title/StageListPanel.h"
#include "title/StageListStar.h"
#include "ui/UiTween.h"

RT_REGISTER(StageListButton) {
  RT_FIELD(myStageId);
  RT_FIELD(isClickEvent);
  RT_FIELD(clickEvent);
  RT_FIELD(myTrf);
  RT_FIELD(myCg);
  RT_FIELD(myDoorImg);
  RT_FIELD(openSprite);
  RT_FIELD(myImgs);
  RT_FIELD(stageText);
  RT_FIELD(resetIconImg);
  RT_FIELD(resetIconTrf);
  RT_FIELD(speedRunCoverImg);
  RT_FIELD(stageListStars);
  RT_FIELD(clearMarkObj);
  RT_FIELD(openTextColor);
  RT_FIELD(lockedTextColor);
  RT_FIELD(rotV);
  RT_FIELD(speed);
  RT_FIELD(stageListPanel);
  RT_METHOD(ClickThis);
}

// An assigned panel wins; otherwise the parents are searched on each call. Null is possible, and
// callers handle it.
StageListPanel* StageListButton::Panel() const {
  if (stageListPanel) return stageListPanel.Get();
  return gameObject()->GetComponentInParent<StageListPanel>();
}

rt::GameObject* StageListButton::Trf() const { return myTrf ? myTrf->gameObject() : gameObject(); }

void StageListButton::Init() {
  DataManager* dm = DataManager::Instance();
  int p = starPeak_ = dm ? dm->GetStageStarPeak(myStageId) : 0;
  for (size_t i = 0; i < stageListStars.size(); ++i) {
    StageListStar* star = stageListStars[i].Get();
    if (!star) continue;
    rt::GameObject* obj = star->myObj ? star->myObj.Get() : star->gameObject();
    if (p == 0) {
      obj->SetActive(false);
      continue;
    }
    obj->SetActive(true);
    // Active stars start invisible too; the speed-run fade is what reveals them.
    UiTween::SetAlpha(star->myImg.Get(), 0);
    // With a peak of 2 and three stars, indices 0 and 1 twinkle and index 2 is off.
    if (static_cast<int>(i) < p)
      star->PlayTwinkle();
    else
      star->PlayOff();
  }
  UiTween::SetAlpha(speedRunCoverImg.Get(), 0);
}

void StageListButton::SetActive(bool b) {
  isActive = b;
  StageListPanel* panel = Panel();
  rt::Color look = panel ? (b ? panel->whiteMaterial : panel->grayMaterial)
                         : (b ? rt::Color::White() : rt::Color::FromRGBA8(110, 110, 110, 255));
  // The door's own colours stay; the look is a tint over them.
  for (auto& img : myImgs)
    if (img) img->tint = {look.r, look.g, look.b, 1};
  if (stageText) {
    rt::Color c = b ? openTextColor : lockedTextColor;
    // Keep the present alpha, so changing the open state does not undo a fade.
    stageText->color = {c.r, c.g, c.b, stageText->color.a};
  }
  RenewalStageNameText();
  RenewalClearMark();
}

void StageListButton::RenewalClearMark() {
  if (!clearMarkObj) return;
  DataManager* dm = DataManager::Instance();
  bool cleared = dm && dm->GetStageClear(myStageId);
  // The mark gives way to the reset icon. Both icon methods therefore set isResetIconOn before
  // they call this.
  clearMarkObj->SetActive(cleared && !isResetIconOn);
}

void StageListButton::RenewalStageNameText() {
  if (!stageText) return;
  if (!isActive) {
    stageText->SetText("???");
    return;
  }
  DataDictionary* dd = DataDictionary::Instance();
  auto* info = dd ? dd->GetStageSceneInformationById(myStageId) : nullptr;
  // A door whose stage is missing from the table still shows something readable.
  stageText->SetText(info ? info->locale_stageName.GetLocalizedString() : myStageId);
}

void StageListButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }

void StageListButton::ClickThis() {
  GameManager* gm = GameManager::Instance();
  bool debug = gm && gm->isDebugMode;
  StageListPanel* panel = Panel();
  if ((gm && gm->isLoading) || (panel && panel->isLoadingStage)) return;
  // Debug mode lets a tap through on a locked door.
  if (!isActive && !debug) {
    LockedFeedback();
    return;
  }
  if (!panel || !panel->isResetMode) {
    if (isClickEvent)
      clickEvent.Invoke();
    else
      LoadStage();
    return;
  }
  // In reset mode, a door without the icon ignores the tap.
  if (isResetIconOn) AskReset();
}

void StageListButton::LockedFeedback() {
  SoundExtensions::PlayCommon(&SoundManager::errorClip);
  // Finish the old shake first, so the door is back at rest. A quick second tap would otherwise
  // take a shaken position as the new centre.
  if (shake_.IsActive()) shake_.Complete();
  if (myTrf) {
    rt::RectTransform* trf = myTrf.Get();
    rt::Ref<rt::RectTransform> ref(trf);
    shake_ = rt::DoShakePosition(
                 [ref] {
                   rt::Vec2 p = ref ? ref->anchoredPosition : rt::Vec2{};
                   return rt::Vec3{p.x, p.y, 0};
                 },
                 [ref](rt::Vec3 v) {
                   if (ref) ref->anchoredPosition = {v.x, v.y};
                 },
                 0.3f, rt::Vec3{3, 0, 0}, 20, 0)
                 .SetTarget(trf)
                 .SetLink(rt::AliveLink(trf));
  }
  if (StageListPanel* panel = Panel()) panel->ShowLockedNote(this);
}

void StageListButton::LoadStage() {
  StageListPanel* panel = Panel();
  if (panel) {
    if (panel->isLoadingStage) return;  // one door, one load
    panel->isLoadingStage = true;
  }
  SoundExtensions::PlayCommon(&SoundManager::woodDoorOpenClip);
  if (myDoorImg && openSprite) myDoorImg->SetSprite(openSprite);
  // Held under the same key that the done action in StartStageLoad removes.
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(kLoadingStageLock);
  StartStageLoad();
}

void StageListButton::StartStageLoad() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The done action captures nothing and looks up its objects when it runs, so it does not depend
  // on this door still existing.
  gm->LoadStage(myStageId, false, [] {
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(kLoadingStageLock);
    if (SelectPanel* box = SelectPanel::Find()) box->OffPanel2();
  });
}

void StageListButton::AskReset() {
  SelectPanel* box = SelectPanel::Find();
  StageListPanel* panel = Panel();
  GameManager* gm = GameManager::Instance();
  if (!box) return;
  // The box may answer after the door or panel is gone, so its callbacks hold Refs and check them.
  rt::Ref<StageListButton> self(this);
  rt::Ref<StageListPanel> panelRef(panel);
  box->OnPanel(
      gm ? gm->AskStageResetStr(myStageId) : myStageId,
      [self] {
        if (self) self->ResetThis();
      },
      [panelRef] {
        if (panelRef) panelRef->SetOffResetCenter();
      },
      true, true);
  // The matching SetOffResetCenter comes from the second callback, or from the end of ResetRoutine
  // after the first.
  if (panel) panel->SetResetCenter(this);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void StageListButton::ResetThis() { StartRoutine(ResetRoutine()); }

rt::Routine StageListButton::ResetRoutine() {
  rt::Ref<StageListPanel> panel(Panel());
  if (panel) panel->isResetAnimationPlaying = true;
  // Only a flag is saved under the stage's tag; no progress is cleared here.
  if (DataManager* dm = DataManager::Instance())
    dm->SetBool(dm->GetStageSaveTag(StageInformation::isDoResetStr, myStageId), true);
  RoomCleanBroom* broom = panel ? panel->roomCleanBroom.Get() : nullptr;
  if (broom) {
    broom->targetStageListButton = this;
    broom->SetActive(true);
  }
  co_await rt::Seconds(0.85f);
  if (panel) {
    panel->isResetAnimationPlaying = false;
    // Fetched again because the pointer taken before the wait may no longer be valid.
    if (RoomCleanBroom* b = panel->roomCleanBroom.Get()) b->SetActive(false);
  }
  ResetIconOff();
  if (panel) panel->SetOffResetCenter();
}

// ---------- reset icon and wobble ----------

void StageListButton::ResetIconOn() {
  isResetIconOn = true;
  RenewalClearMark();
  if (rt::Image* icon = resetIconImg.Get()) {
    icon->gameObject()->SetActive(true);
    // End an earlier fade-out, which would work against this fade and could switch the icon off
    // when done.
    UiTween::Kill(icon);
    UiTween::Alpha(icon, 1, 0.2f).SetEase(rt::Ease::Linear);
  }
  StopWobble();
  // A random start of up to 0.1 s keeps the doors from swinging in step.
  float delay = rt::Random::Global().Range(0.0f, 0.1f);
  wobble_ = StartRoutine(WobbleRoutine(delay));
}

rt::Routine StageListButton::WobbleRoutine(float delay) {
  co_await rt::Seconds(delay);
  rt::GameObject* door = Trf();
  float target = -rotV;
  // A zero or negative speed falls back to 30, which also avoids dividing by zero below.
  float turnSpeed = speed > 0 ? speed : 30;
  while (true) {
    float from = door->transform.LocalEulerAngles().z;
    // Time follows the angle, so the turning speed is constant: from 0 to -1.5 degrees at 30 per
    // second takes 0.05 s.
    float time = std::abs(target - from) / turnSpeed;
    rt::TweenHandle turn = rt::DOLocalRotateZ(door, target, time).SetEase(rt::Ease::Linear);
    co_await turn;
    target = -target;
  }
}

void StageListButton::StopWobble() {
  // Stop the routine before killing the tweens, so it cannot go on to start another turn.
  if (wobble_) wobble_.Stop();
  rt::KillTweensOf(Trf());
}

void StageListButton::ResetIconOff() {
  isResetIconOn = false;
  RenewalClearMark();
  StopWobble();
  rt::GameObject* door = Trf();
  float z = door->transform.LocalEulerAngles().z;
  float turnSpeed = speed > 0 ? speed : 30;
  // Must follow StopWobble, which would kill this turn as well.
  if (z != 0) rt::DOLocalRotateZ(door, 0, std::abs(z) / turnSpeed).SetEase(rt::Ease::Linear);
  if (rt::Image* icon = resetIconImg.Get()) {
    UiTween::Kill(icon);
    rt::Ref<rt::Image> iconRef(icon);
    rt::Ref<StageListPanel> panel(Panel());
    UiTween::Alpha(icon, 0, 0.2f).SetEase(rt::Ease::Linear).OnComplete([iconRef, panel] {
      // Tested when the fade ends, not when it starts, so the panel's mode at that moment decides
      // whether the icon stays active.
      if (iconRef && !(panel && panel->isStageSelectMode)) iconRef->gameObject()->SetActive(false);
    });
  }
}

// ---------- speed-run look ----------

void StageListButton::SpeedRunFadeIn(float fadeTime) { SpeedRunFade(fadeTime, true); }
void StageListButton::SpeedRunFadeOut(float fadeTime) { SpeedRunFade(fadeTime, false); }

// In: black name, cover and earned stars shown; out: white name, both hidden.
void StageListButton::SpeedRunFade(float fadeTime, bool in) {
  float v = in ? 1.0f : 0.0f;
  float shade = in ? 0.0f : 1.0f;
  if (stageText)
    UiTween::Tint(stageText.Get(), {shade, shade, shade, stageText->color.a}, fadeTime).SetEase(rt::Ease::Linear);
  UiTween::Alpha(speedRunCoverImg.Get(), v, fadeTime).SetEase(rt::Ease::Linear);
  // With a peak of 0, Init has switched the stars off, so there is nothing to fade. Otherwise each
  // star gets the same alpha, not just those within the peak.
  if (starPeak_ > 0)
    for (auto& s : stageListStars)
      if (s) UiTween::Alpha(s->myImg.Get(), v, fadeTime).SetEase(rt::Ease::Linear);
}
