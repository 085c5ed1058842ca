/*
 * Two tap puzzles keep their heights in the savers of InputArrayPassword and move sprites to
 * match. DoInit numbers the candles or mirrors and draws them from the savers, so it has to run
 * before a tap can reach the right saver. A tap writes the new height and calls CheckAndSolve
 * while the movement is still playing; the door waits for the tween's completion callback, which
 * calls SolveAction. The saved heights therefore run ahead of the picture, and stopping a candle
 * early only means redrawing it from its saver.
 */
#include "stages/home/ApartCandles.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/items/FieldItemIcon.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/home/ApartHost.h"
#include "stages/home/ApartRules.h"

// ---------- candles ----------

void ApartCandlePopEvent::CandleInformation::RtReflect(rt::TypeBuilder<CandleInformation>& b) {
  RT_FIELD(candleSize);
  RT_FIELD(fireHeight);
  RT_FIELD(heightSprite);
  RT_FIELD(fieldHeightSprite);
  RT_FIELD(fieldCandleSprite);
}

RT_REGISTER(ApartCandlePopEvent) {
  b.Base<InputArrayPassword>();
  b.Check([](const ApartCandlePopEvent& p, std::string& why) {
    // The speed-run filter refuses every draw with fewer candles.
    if (p.passwordLength < apart::kMinCandles ||
        (!p.apartCandles.empty() && p.apartCandles.size() < static_cast<size_t>(apart::kMinCandles))) {
      why = "passwordLength: the candles need at least 5 candles, has " + std::to_string(p.passwordLength);
      return false;
    }
    // A height is used directly as an index into this table, so 4 kinds need entries 0 to 3.
    if (static_cast<int>(p.candleInformations.size()) < p.passwordKindsLength) {
      why = "candleInformations: one entry per height (" + std::to_string(p.passwordKindsLength) + "), has " +
            std::to_string(p.candleInformations.size());
      return false;
    }
    return true;
  });
  RT_FIELD(candleInformations);
  RT_FIELD(apartCandles);
  RT_FIELD(bookHeightRens);
  RT_FIELD(fieldBookHeightRens);
  RT_FIELD(myPopEvent);
  RT_FIELD(burnClip);
  RT_FIELD(resetButton);
  RT_FIELD(lockDoor);
  RT_FIELD(matchstickItemInfo);
  RT_FIELD(noFireEvent);
  RT_METHOD(ClickResetButton);
  RT_METHOD(StopAnimation);
}

// Returns null for a height outside the table, and callers then leave the picture alone. The
// pointer goes straight into the vector, so don't keep it across a change to candleInformations.
const ApartCandlePopEvent::CandleInformation* ApartCandlePopEvent::Info(int height) const {
  if (height < 0 || height >= static_cast<int>(candleInformations.size())) return nullptr;
  return &candleInformations[height];
}

void ApartCandlePopEvent::DoInit() {
  // hooked_ keeps a second DoInit from adding the close handler twice.
  if (!hooked_ && myPopEvent) {
    hooked_ = true;
    rt::Ref<ApartCandlePopEvent> self(this);
    myPopEvent->staticCloseAction.Add([self] {
      if (self) self->StopAnimation();
    });
  }
  for (size_t i = 0; i < apartCandles.size(); ++i)
    if (apartCandles[i]) apartCandles[i]->myIndex = static_cast<int>(i);
  // The candles are drawn after the base setup, so they show the heights it leaves in the savers.
  // Their indexes are already set by then, because Height() needs them.
  InputArrayPassword::DoInit();
  for (auto& c : apartCandles)
    if (c) c->Init();
  // The book hints come from the answer, not from the candles' present heights. Either list of
  // renderers may be shorter than the answer; the surplus answers just get no hint there.
  for (size_t i = 0; i < answerSavers.size(); ++i) {
    const CandleInformation* info = Info(answerSavers[i].GetValue());
    if (!info) continue;
    if (i < bookHeightRens.size() && bookHeightRens[i]) bookHeightRens[i]->sprite = info->heightSprite;
    if (i < fieldBookHeightRens.size() && fieldBookHeightRens[i]) fieldBookHeightRens[i]->sprite = info->fieldHeightSprite;
  }
}

// Vetoes a drawn answer by clearing canMake when the candle rules turn it down. It never sets
// canMake to true, so an earlier refusal stands.
void ApartCandlePopEvent::ResetCustom() {
  std::vector<int> a;
  for (auto& s : answerSavers) a.push_back(s.GetValue());
  if (!apart::CandleAnswerAccepted(a)) canMake = false;
}

// Hides the reset button even when no door is set. The animated path plays the sound only if the
// door was still shut, so a repeated call stays silent.
void ApartCandlePopEvent::SolveAction(bool withAnimation) {
  if (PopEventResetButton* r = resetButton.Get()) r->SetActive(false);
  CabinetDoor* door = lockDoor.Get();
  if (!door) return;
  if (!withAnimation) {
    door->SetOpen();
    return;
  }
  if (!door->IsOpen()) {
    door->SetOpen();
    SoundExtensions::FilterPlay(door->openSound);
  }
}

void ApartCandlePopEvent::ClickResetButton() {
  if (IsSolved()) return;
  DoReset();
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->pushButtonClip);
}

// Puts the candles back one by one and does not check the code afterwards.
void ApartCandlePopEvent::DoReset() {
  for (auto& c : apartCandles)
    if (c) c->DoReset();
}

// A candle closed mid-melt jumps to its end; the solving one still opens the cabinet.
void ApartCandlePopEvent::StopAnimation() {
  // Has to be noted before the loop clears the candles' flags. Without it, closing an already
  // solved puzzle would run SolveAction(true) again.
  bool wasPlaying = false;
  for (auto& c : apartCandles)
    if (c && c->isAnimationPlaying) {
      wasPlaying = true;
      c->StopAnimation();
    }
  if (wasPlaying && IsSolved()) SolveAction(true);
}

RT_REGISTER(ApartCandle) {
  RT_FIELD(apartCandlePopEvent);
  RT_FIELD(candleRen);
  RT_FIELD(candleFieldRen);
  RT_FIELD(fireRen);
  RT_FIELD(fireTrf);
  RT_FIELD(meltDur);
  RT_FIELD(fadeOutDur);
  RT_METHOD(ClickThis);
}

// Falls back to 0 when there is no puzzle or no saver for this index. That is also the shortest
// height, so ClickThis stops at its height test before it indexes passwordSavers.
int ApartCandle::Height() {
  ApartCandlePopEvent* p = apartCandlePopEvent.Get();
  if (!p || myIndex < 0 || myIndex >= static_cast<int>(p->passwordSavers.size())) return 0;
  return p->passwordSavers[myIndex].GetValue();
}

// Sets the body and the room sprite but, unlike Show, leaves the flame where it is.
void ApartCandle::Init() {
  ApartCandlePopEvent* p = apartCandlePopEvent.Get();
  const auto* info = p ? p->Info(Height()) : nullptr;
  if (!info) return;
  if (candleFieldRen) candleFieldRen->sprite = info->fieldCandleSprite;
  if (candleRen) candleRen->size = info->candleSize;
}

// Jumps to the look of a height without a tween, flame position included. Only the flame's y
// changes.
void ApartCandle::Show(int height) {
  ApartCandlePopEvent* p = apartCandlePopEvent.Get();
  const auto* info = p ? p->Info(height) : nullptr;
  if (!info) return;
  if (candleFieldRen) candleFieldRen->sprite = info->fieldCandleSprite;
  if (candleRen) candleRen->size = info->candleSize;
  if (fireTrf) {
    rt::Vec3 f = fireTrf->transform.LocalPosition();
    fireTrf->transform.SetLocalPosition({f.x, info->fireHeight, f.z});
  }
}

void ApartCandle::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void ApartCandle::ClickThis() {
  ApartCandlePopEvent* p = apartCandlePopEvent.Get();
  ItemManager* im = ItemManager::Instance();
  if (!p || !im) return;
  int height = Height();
  if (isAnimationPlaying || p->IsSolved()) return;
  // A tap that burns nothing still answers: a line without the match, a
  // wobble for a candle already as short as it goes.
  if (!p->matchstickItemInfo || im->GetEquipItemInformation() != p->matchstickItemInfo.Get()) {
    p->noFireEvent.Invoke();
    return;
  }
  if (height <= 0) {
    rt::DOShakePosition(gameObject(), 0.3f, {1.5f, 0, 0}, 12);
    return;
  }

  // Refuses further taps until the melt ends, so one tap burns exactly one step.
  isAnimationPlaying = true;
  int next = height - 1;
  // The lower height is saved at once: a candle at 3 is stored as 2 while it still looks like 3.
  // If the popup closes halfway, StopAnimation can read the final height from the saver.
  p->passwordSavers[myIndex].SetValue(next);
  bool solved = p->CheckAndSolve();
  // The solving tap uses up the match: its icon rises from the flame, or from the candle itself if
  // there is no flame object, and it leaves the hand.
  if (solved) {
    rt::Vec3 from = fireTrf ? fireTrf->transform.Position() : gameObject()->transform.Position();
    if (FieldItemIcon* icon = im->PopFieldItemIcon()) icon->ItemFadeUp(p->matchstickItemInfo.Get(), from, 36, 0.7f);
    im->RemoveEquipItem();
  }
  SoundExtensions::FilterPlay(p->burnClip);
  const auto* info = p->Info(next);
  if (!info) {
    // No tween will run to clear the flag, so it is cleared here; otherwise the candle would
    // refuse taps until it was stopped or reset.
    isAnimationPlaying = false;
    return;
  }
  if (candleFieldRen) candleFieldRen->sprite = info->fieldCandleSprite;
  if (candleRen) {
    rt::Ref<rt::SpriteRenderer> ren = candleRen;
    meltTween = rt::DOSize(ren.Get(), info->candleSize, meltDur).SetEase(rt::Ease::Linear);
  }
  // The callback runs later, so it holds references and tests them before use instead of relying
  // on raw pointers.
  rt::Ref<ApartCandle> self(this);
  rt::Ref<ApartCandlePopEvent> puzzle(p);
  if (fireTrf) {
    rt::DOLocalMoveY(fireTrf.Get(), info->fireHeight, meltDur).OnComplete([self, puzzle, solved] {
      if (solved && puzzle) puzzle->SolveAction(true);
      if (self) self->isAnimationPlaying = false;
    });
  } else {
    // With no flame there is no move to wait for, so the cabinet opens at once.
    if (solved) p->SolveAction(true);
    isAnimationPlaying = false;
  }
  if (fireRen) {
    rt::Color c = fireRen->color;
    c.a = 1;
    fireRen->color = c;
    // The fade is timed to end with the melt: with 0.7 and 0.1 it waits 0.6 seconds and then fades
    // for 0.1. fadeOutDur must not exceed meltDur, or the delay turns negative.
    rt::DOFade(fireRen.Get(), 0, fadeOutDur).SetEase(rt::Ease::Linear).SetDelay(meltDur - fadeOutDur);
  }
}

// Kills the tweens and puts the flame out whether or not the candle was melting.
void ApartCandle::StopAnimation() {
  if (candleRen) rt::KillTweensOf(candleRen.Get());
  meltTween.Kill();
  if (fireTrf) rt::KillTweensOf(fireTrf.Get());
  if (fireRen) {
    rt::KillTweensOf(fireRen.Get());
    rt::Color c = fireRen->color;
    c.a = 0;
    fireRen->color = c;
  }
  // Reads the height ClickThis already saved, which is the end of the melt. The flag must still be
  // up here, so it is lowered afterwards.
  if (isAnimationPlaying) Show(Height());
  isAnimationPlaying = false;
}

// Stops the melt first so that no tween can overwrite the reset picture. An unsolved candle goes
// to the tallest height, 3 when there are 4 kinds; a solved one keeps its height and is only
// redrawn.
void ApartCandle::DoReset() {
  StopAnimation();
  ApartCandlePopEvent* p = apartCandlePopEvent.Get();
  if (!p) return;
  if (!p->IsSolved() && myIndex >= 0 && myIndex < static_cast<int>(p->passwordSavers.size()))
    p->passwordSavers[myIndex].SetValue(p->passwordKindsLength - 1);
  Show(Height());
}

// ---------- desk mirrors ----------

void ApartDeskPopEvent::ApartDeskMirrorInfo::RtReflect(rt::TypeBuilder<ApartDeskMirrorInfo>& b) {
  RT_FIELD(photoFrameFieldHeight);
  RT_FIELD(mirrorFieldHeight);
  RT_FIELD(mirrorEventHeight);
}

RT_REGISTER(ApartDeskPopEvent) {
  b.Base<InputArrayPassword>();
  b.Check([](const ApartDeskPopEvent& p, std::string& why) {
    // With a single height a mirror would have nowhere to go.
    if (p.passwordKindsLength < 2) {
      why = "passwordKindsLength: the mirrors need at least 2 heights, has " + std::to_string(p.passwordKindsLength);
      return false;
    }
    if (static_cast<int>(p.apartDeskInformation.size()) < p.passwordKindsLength) {
      why = "apartDeskInformation: one entry per height (" + std::to_string(p.passwordKindsLength) + "), has " +
            std::to_string(p.apartDeskInformation.size());
      return false;
    }
    return true;
  });
  RT_FIELD(apartDeskInformation);
  RT_FIELD(mirrorTransforms);
  RT_FIELD(photoFrameTransforms);
  RT_FIELD(apartDeskMirrors);
  RT_FIELD(deskDoor);
}

const ApartDeskPopEvent::ApartDeskMirrorInfo* ApartDeskPopEvent::Info(int height) const {
  if (height < 0 || height >= static_cast<int>(apartDeskInformation.size())) return nullptr;
  return &apartDeskInformation[height];
}

namespace {
void SetLocalY(const rt::Ref<rt::GameObject>& go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, y, p.z});
}
}  // namespace

void ApartDeskPopEvent::DoInit() {
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < passwordSavers.size(); ++i) {
    // The -1 makes Info return null, so a mirror without an answer leaves its photo frame
    // untouched.
    const ApartDeskMirrorInfo* answer = Info(i < answerSavers.size() ? answerSavers[i].GetValue() : -1);
    const ApartDeskMirrorInfo* now = Info(passwordSavers[i].GetValue());
    if (answer && i < photoFrameTransforms.size()) SetLocalY(photoFrameTransforms[i], answer->photoFrameFieldHeight);
    if (now && i < mirrorTransforms.size()) SetLocalY(mirrorTransforms[i], now->mirrorFieldHeight);
    if (i < apartDeskMirrors.size() && apartDeskMirrors[i]) {
      ApartDeskMirror* m = apartDeskMirrors[i].Get();
      m->myIndex = static_cast<int>(i);
      // Moves the same object that ClickThis will tween: myTrf if set, else the mirror's own
      // object.
      if (now) SetLocalY(m->myTrf ? m->myTrf : rt::Ref<rt::GameObject>(m->gameObject()), now->mirrorEventHeight);
    }
  }
}

void ApartDeskPopEvent::SolveAction(bool withAnimation) {
  CabinetDoor* door = deskDoor.Get();
  if (!door) return;
  if (!withAnimation) {
    door->DoOpen();
    return;
  }
  door->SetOpen();
  SoundExtensions::FilterPlay(door->openSound);
}

void ApartDeskPopEvent::OnEnable() {
  // The name is tested first, so IsSolved is not asked while solveSaver has none.
  if (!solveSaver.SaveName.empty() && IsSolved()) SolveAction(false);
}

RT_REGISTER(ApartDeskMirror) {
  RT_FIELD(apartDeskPopEvent);
  RT_FIELD(myTrf);
  RT_FIELD(indexUpSaver);
  RT_FIELD(mirrorMoveClip);
  RT_METHOD(ClickThis);
}

void ApartDeskMirror::DoInit() {
  // The direction survives between visits and goes back to its default only on a fresh start.
  if (apart::IsFreshStart()) indexUpSaver.SetDefault();
}

void ApartDeskMirror::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void ApartDeskMirror::ClickThis() {
  ApartDeskPopEvent* p = apartDeskPopEvent.Get();
  // Once solved, taps are refused, so no later tap can kill the move that opens the desk.
  if (!p || p->IsSolved() || myIndex < 0 || myIndex >= static_cast<int>(p->passwordSavers.size())) return;
  int v = p->passwordSavers[myIndex].GetValue();
  bool up = indexUpSaver.GetValue();
  apart::MirrorStep step = apart::NextMirrorHeight(v, up, p->passwordKindsLength);
  // The direction is written only when the step turns the mirror round.
  if (step.goingUp != up) indexUpSaver.SetValue(step.goingUp);
  const auto* info = p->Info(step.height);
  if (!info) return;

  SoundExtensions::FilterPlay(mirrorMoveClip);
  rt::GameObject* t = myTrf ? myTrf.Get() : gameObject();
  // Taps are accepted during a move. The old tween is dropped so that two don't pull on the
  // mirror, and the new one starts from wherever it stands.
  rt::KillTweensOf(t);
  rt::Ref<ApartDeskPopEvent> puzzle(p);
  rt::Ref<ApartDeskMirror> self(this);
  isMoving = true;
  rt::DOLocalMoveY(t, info->mirrorEventHeight, 0.3f).OnComplete([puzzle, self] {
    if (self) self->isMoving = false;
    // Asks for the solved state when the move ends, by which time CheckAndSolve below has run.
    if (puzzle && puzzle->IsSolved()) puzzle->SolveAction(true);
  });
  // The room's mirror jumps to its new height; only the close-up one glides.
  if (myIndex < static_cast<int>(p->mirrorTransforms.size())) SetLocalY(p->mirrorTransforms[myIndex], info->mirrorFieldHeight);
  // Saved before the check, so that the check counts this move.
  p->passwordSavers[myIndex].SetValue(step.height);
  p->CheckAndSolve();
}
