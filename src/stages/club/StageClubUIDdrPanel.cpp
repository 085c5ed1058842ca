/*
 * The arrow pad's buttons slide and fade in and out together, while hops and the close button are
 * passed on to the dance pad, found through the club. Init must run before the first slide,
 * because it records where each button rests and then lowers it. MakeDirPass takes an arrow from a
 * pool, and the arrow crosses the panel and gives itself back on arrival. isOn is shared between
 * opening and closing, so a late fade does not hide a panel that was opened again.
 */
#include "stages/club/StageClubUIDdrPanel.h"

#include "core/PoolingManagerUIBase.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stages/club/ClubDancePad.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"

void StageClubUIDdrPanel::RtrfAndImg::RtReflect(rt::TypeBuilder<RtrfAndImg>& b) {
  RT_FIELD(rTrf);
  RT_FIELD(img);
}

RT_REGISTER(StageClubUIDdrPanel) {
  RT_FIELD(stageClubUI);
  RT_FIELD(EventActionDdr);
  RT_FIELD(rtrfAndImgs);
  RT_FIELD(downPosition);
  RT_FIELD(dirPassPoolingManager);
  RT_FIELD(dirPassCg);
  RT_METHOD(Init);
  RT_METHOD(PlayOnAnimation);
  RT_METHOD(PlayOffAnimation);
  RT_METHOD(ClickButtonLeft);
  RT_METHOD(ClickButtonRight);
  RT_METHOD(ClickButtonDown);
  RT_METHOD(ClickButtonUp);
  RT_METHOD(ClickCloseButton);
}

namespace club_ddr_panel {
constexpr float kSlide = 0.3f;
rt::Vec2 Add(rt::Vec2 a, rt::Vec2 b) { return {a.x + b.x, a.y + b.y}; }
}  // namespace club_ddr_panel

// The club linked through the UI is preferred; the world search is the fallback when either link
// is empty.
StageClub* StageClubUIDdrPanel::Club() {
  if (StageClubUI* ui = stageClubUI.Get())
    if (ui->stageClub) return ui->stageClub.Get();
  return StageClub::Current();
}

::EventActionDdr* StageClubUIDdrPanel::Pad() {
  StageClub* club = Club();
  return club ? club->eventActionDdr.Get() : nullptr;
}

void StageClubUIDdrPanel::Init() {
  for (auto& e : rtrfAndImgs) {
    if (e.img) e.img->color.a = 0;
    if (!e.rTrf) continue;
    // The resting place is read from the current layout, so this must run while the buttons stand
    // where they were authored. Run again after the shift below, it would take the lowered place
    // as the rest.
    e.originPosition = e.rTrf->anchoredPosition;
    e.rTrf->anchoredPosition = club_ddr_panel::Add(e.originPosition, downPosition);
  }
}

void StageClubUIDdrPanel::PlayOnAnimation() {
  gameObject()->SetActive(true);
  if (dirPassCg) {
    rt::KillTweensOf(dirPassCg.Get());
    // The last close faded this group to 0, so without the reset arrows sent after a reopen would
    // be invisible.
    dirPassCg->alpha = 1;
  }
  isOn = true;
  for (auto& e : rtrfAndImgs) {
    if (rt::RectTransform* r = e.rTrf.Get()) {
      rt::KillTweensOf(r);
      // The slide starts from wherever the button is now, so opening in the middle of a close
      // turns it round without a jump.
      rt::DOAnchorPos(r, e.originPosition, club_ddr_panel::kSlide).SetEase(rt::Ease::Linear);
    }
    if (rt::Image* img = e.img.Get()) {
      rt::KillTweensOf(img);
      rt::DOFade(img, 1, club_ddr_panel::kSlide).SetEase(rt::Ease::Linear);
    }
  }
}

void StageClubUIDdrPanel::PlayOffAnimation() {
  // Set before the fades start, since their callbacks read it to decide whether the panel may be
  // hidden.
  isOn = false;
  if (dirPassCg) {
    rt::KillTweensOf(dirPassCg.Get());
    rt::DOFade(dirPassCg.Get(), 0, club_ddr_panel::kSlide).SetEase(rt::Ease::Linear);
  }
  rt::Ref<StageClubUIDdrPanel> self(this);
  for (auto& e : rtrfAndImgs) {
    if (rt::RectTransform* r = e.rTrf.Get()) {
      rt::KillTweensOf(r);
      rt::DOAnchorPos(r, club_ddr_panel::Add(e.originPosition, downPosition), club_ddr_panel::kSlide)
          .SetEase(rt::Ease::Linear);
    }
    if (rt::Image* img = e.img.Get()) {
      rt::KillTweensOf(img);
      // An open started meanwhile keeps the panel up.
      rt::DOFade(img, 0, club_ddr_panel::kSlide).SetEase(rt::Ease::Linear).OnComplete([self] {
        // Each image's fade ends here. The first one to finish hides the panel, and the ActiveSelf
        // check spares the others from repeating it.
        if (self && !self->isOn && self->gameObject()->ActiveSelf()) self->gameObject()->SetActive(false);
      });
    }
  }
  // Hiding normally hangs on the image fades, so an empty list has to be hidden directly.
  if (rtrfAndImgs.empty()) gameObject()->SetActive(false);
}

void StageClubUIDdrPanel::Hop(Dir4 dir) {
  // Without a club or a pad the press is ignored.
  if (::EventActionDdr* pad = Pad()) pad->PlayHeroJumpAnimation(dir);
}

void StageClubUIDdrPanel::ClickCloseButton() {
  if (::EventActionDdr* pad = Pad()) pad->ClickCloseButton();
}

void StageClubUIDdrPanel::MakeDirPass(Dir4 targetDir) {
  PoolingManagerUIBase* pool = dirPassPoolingManager.Get();
  StageClubDirPass* pass = pool ? pool->PopObject<StageClubDirPass>() : nullptr;
  if (!pass) return;
  // The link is set before DoPass, which reaches the pad through it to find the arrow's rotation
  // and sprite.
  pass->stageClubUIDdrPanel = this;
  pass->DoPass(targetDir);
}

// ---------- a sliding arrow ----------

RT_REGISTER(StageClubDirPass) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(stageClubUIDdrPanel);
  RT_FIELD(dirImg);
  RT_FIELD(startPosition);
  RT_FIELD(endPosition);
  RT_FIELD(moveSpeed);
}

void StageClubDirPass::DoPass(Dir4 dir4) {
  rt::GameObject* trf = Trf();
  rt::RectTransform* r = trf->GetComponent<rt::RectTransform>();
  // A pooled arrow may be sent again, and an earlier slide left running would fight the new one
  // for its position.
  if (r) rt::KillTweensOf(r);
  passDir = dir4;
  StageClubUIDdrPanel* panel = stageClubUIDdrPanel.Get();
  ::EventActionDdr* pad = panel ? panel->Pad() : nullptr;
  // If the pad has no entry for this direction, the arrow keeps the rotation and sprite of its
  // last use.
  if (EventActionDdr::DdrButtonInfo* info = pad ? pad->InfoOf(dir4) : nullptr) {
    trf->transform.SetLocalEulerAngles(info->passRotValue);
    if (dirImg && info->sprite) dirImg->sprite = info->sprite;
  }
  Obj()->SetActive(true);
  if (!r) return;
  r->anchoredPosition = startPosition;
  float dist = (endPosition - startPosition).Length();
  // Duration follows from distance, so speed stays the same for any path: 300 units at a moveSpeed
  // of 150 take 2 seconds. A speed of 0 gives a duration of 0 instead of a division by zero.
  float dur = moveSpeed > 0 ? dist / moveSpeed : 0;
  rt::Ref<StageClubDirPass> self(this);
  rt::DOAnchorPos(r, endPosition, dur).SetEase(rt::Ease::Linear).OnComplete([self] {
    if (self) self->DisableObject();
  });
}

void StageClubDirPass::DisableObject() {
  // Stopped before the base class takes the arrow back, so one disabled halfway carries no running
  // slide into its next use.
  if (rt::RectTransform* r = Trf()->GetComponent<rt::RectTransform>()) rt::KillTweensOf(r);
  PoolingObjectUIBase::DisableObject();
}
