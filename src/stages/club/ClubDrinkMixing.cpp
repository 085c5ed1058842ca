/*
 * Runs the close-up where ingredients go into a shaker and come out as a drink. A tap on an
 * ingredient writes its index into recipeElementListSaver and starts a pour routine, or queues it
 * behind the pour under way. A finished pour adds an icon, starts the next queued one and, once
 * the mix allows it, brings up the shake button. The shake compares the list with the recipes,
 * empties it and hands over the result. DoInit has to run first, because it numbers the
 * ingredients and records the rest positions to which a stopped animation returns.
 */
#include "stages/club/ClubDrinkMixing.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/AudioSourcePool.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stage/touch/ButtonObject.h"
#include "stages/club/ClubDrinkServing.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"
#include "stages/home/WaitForDialogueEnd.h"

namespace club_mixing {
// Accepts an unset reference, so optional scene objects can be passed without a check at each
// call.
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
void Tap() { SoundExtensions::PlayCommon(&SoundManager::tapClip); }
void Error() { SoundExtensions::PlayCommon(&SoundManager::errorClip); }
void Play(const rt::AudioClipRef& clip) {
  if (clip) SoundExtensions::FilterPlay(clip);
}
// A notice over the shaker: the text in the player's language, with the error sound.
void Notice(StageClubUI* ui, const char* key) {
  Error();
  if (ui) ui->MakePopUpText(rt::LocalizedString("LocaleTable", key).GetLocalizedString(), 1.5f);
}
// Turns a node about its z axis by `delta` degrees from where it stands.
rt::TweenHandle TurnBy(rt::GameObject* go, float delta, float dur) {
  // The target angle is fixed at the call, so a turn begun during another one starts from the
  // angle reached by then. Without a node the handle is empty, which is why callers test the node
  // before they await the result.
  if (!go) return {};
  return rt::DOLocalRotateZ(go, go->transform.LocalEulerAngles().z + delta, dur).SetEase(rt::Ease::Linear);
}
rt::TweenHandle MoveBy(rt::GameObject* go, rt::Vec3 delta, float dur) {
  if (!go) return {};
  return rt::DOLocalMove(go, go->transform.LocalPosition() + delta, dur).SetEase(rt::Ease::Linear);
}
void Kill(const void* target) {
  if (target) rt::KillTweensOf(target);
}
}  // namespace club_mixing

// ---------- an ingredient ----------

RT_REGISTER(PopEventMakeDrinkObject) {
  RT_FIELD(popEventMakeDrink);
  RT_FIELD(myTouchCol);
  RT_FIELD(myTrf);
  RT_FIELD(visualTrf);
  RT_FIELD(particleTrf);
  RT_FIELD(myVisualRen);
  RT_FIELD(myShadowRen);
  RT_FIELD(shadowTrf);
  RT_FIELD(myItemInformation);
  RT_FIELD(myIcon);
  RT_FIELD(particleSprite);
  RT_FIELD(isDrink);
  RT_FIELD(isOnSaver);
  RT_FIELD(fieldObj);
  RT_FIELD(targetMovePosition);
  RT_FIELD(flyValue);
  RT_FIELD(waterAnimCon);
  RT_FIELD(myAnimationType);
  RT_FIELD(pouredText);
  RT_METHOD(ClickThis);
}

// An ingredient without item information lies on the tray from the start. One with it stays hidden
// until its saver says that it was handed over.
void PopEventMakeDrinkObject::Init() {
  if (!myItemInformation) {
    SetActive(true);
  } else {
    isOnSaver.CheckResetDefault();
    SetActive(isOnSaver.GetValue());
  }
  // These values are what SetOrigin and SetFront go back to, so they must be read while the
  // ingredient is at rest. Read during a pour, they would make a mid-air pose the new home.
  originPosition = Root()->transform.LocalPosition();
  if (visualTrf) originVisualPosition = visualTrf->transform.LocalPosition();
  if (myVisualRen) restOrder_ = myVisualRen->sortingOrder;
}

void PopEventMakeDrinkObject::SetActive(bool b) {
  Root()->SetActive(b);
  club_mixing::Show(fieldObj, b);
}

// Puts a handed-over ingredient on the tray. The first one also switches the field object from
// form1 to form2, and the saver keeps that switch from being made again.
void PopEventMakeDrinkObject::PlayActiveAnimation() {
  PopEventMakeDrink* owner = popEventMakeDrink.Get();
  if (owner && !owner->isFieldFormChangeSaver.GetValue()) {
    owner->isFieldFormChangeSaver.SetValue(true);
    owner->DoFieldFormChange(true);
  }
  isOnSaver.SetValue(true);
  SetActive(true);
  if (rt::GameObject* v = visualTrf.Get()) {
    // The height is read before the node is raised by 9, so the drop ends exactly where the
    // ingredient stood.
    float y = v->transform.LocalPosition().y;
    v->transform.SetLocalPosition(v->transform.LocalPosition() + rt::Vec3{0, 9, 0});
    rt::DOLocalMoveY(v, y, 0.2f).SetEase(rt::Ease::InQuad);
  }
}

void PopEventMakeDrinkObject::ClickThis() {
  PopEventMakeDrink* owner = popEventMakeDrink.Get();
  if (!owner) return;
  // A held ingredient takes precedence over the tapped one: it is put on the tray, and the tapped
  // ingredient is not poured by this tap.
  if (owner->ItemInfoToDrinkObject(ItemManager::HeldItem())) {
    owner->ClickGlobal();
    return;
  }
  if (owner->shakerTakeSaver.GetValue() || owner->IsShaking()) return;
  // The list holds pours already started and the queue those still waiting, so both are checked.
  // This keeps duplicates out of the list, and the recipe comparison relies on that.
  if (owner->recipeElementListSaver.Contains(myIndex) || owner->IsQueued(myIndex)) {
    club_mixing::Notice(owner->stageClubUI.Get(), "club_shakerAlreadyIn");
    return;
  }
  club_mixing::Tap();
  // Another one still flying in: this one follows it, rather than the tap
  // being lost.
  if (owner->GetPlayingDrink() || owner->HasQueuedPours()) {
    owner->QueuePour(myIndex);
    return;
  }
  StartPour();
}

void PopEventMakeDrinkObject::StartPour() {
  // The index is recorded before the ingredient moves. A second tap during the flight is then
  // refused, and a pour cut short by closing still counts as poured.
  if (PopEventMakeDrink* owner = popEventMakeDrink.Get()) owner->recipeElementListSaver.AddValue(myIndex);
  PlayAddAnimation();
}

void PopEventMakeDrinkObject::PlayAddAnimation() {
  // This has to come before the flags are set, because it ends in SetOrigin, which clears all
  // three.
  StopAddAnimation();
  // Set before the first frame so that a tap in the same frame sees the pour.
  isAddAnimationPlaying = isAddAnimationPlaying2 = isAddAnimationPlaying3 = true;
  addAnimationCor = StartRoutine(AddRoutine());
}

void PopEventMakeDrinkObject::StopAddAnimation() {
  // The routine is stopped before the pose is restored, so it cannot carry on from the reset pose
  // with its next step.
  if (addAnimationCor.IsRunning()) addAnimationCor.Stop();
  addAnimationCor = {};
  SetOrigin();
  isAddAnimationPlaying = false;
}

void PopEventMakeDrinkObject::SetTouch(bool on) {
  if (myTouchCol) myTouchCol->SetEnabled(on);
}

void PopEventMakeDrinkObject::SetFront(bool front) {
  // One step over where the scene put it: close-ups draw in a high band of
  // orders, so a fixed 0 or 1 would drop the ingredient behind the frame.
  if (myVisualRen) myVisualRen->sortingOrder = restOrder_ + (front ? 1 : 0);
}

// Puts the ingredient back in its rest pose at once. Its tweens are killed first, since a live one
// would overwrite the restored values on its next update. The stream, the falling piece and the
// sorting group belong to the owner and are shared by all ingredients, so they are reset here too.
void PopEventMakeDrinkObject::SetOrigin() {
  using club_mixing::Kill;
  rt::GameObject* root = Root();
  Kill(root);
  Kill(visualTrf.Get());
  Kill(myShadowRen.Get());
  Kill(shadowTrf.Get());
  root->transform.SetLocalPosition(originPosition);
  if (rt::GameObject* v = visualTrf.Get()) {
    v->transform.SetLocalPosition(originVisualPosition);
    v->transform.SetLocalEulerAngles({0, 0, 0});
  }
  if (myShadowRen) myShadowRen->color.a = 1;
  if (shadowTrf) shadowTrf->transform.SetLocalScale({1, 1, 1});
  if (PopEventMakeDrink* owner = popEventMakeDrink.Get()) {
    club_mixing::Show(owner->shakerWaterFallTrf, false);
    club_mixing::Show(owner->shakerParticleTrf, false);
    if (owner->shakerSortingGroup) owner->shakerSortingGroup->SetEnabled(true);
  }
  SetFront(false);
  SetTouch(true);
  isAddAnimationPlaying = isAddAnimationPlaying2 = isAddAnimationPlaying3 = false;
}

// The three flags end at different moments. isAddAnimationPlaying falls once the contents are in
// the shaker, which lets the next queued pour begin. isAddAnimationPlaying3 falls when the pouring
// gesture is over, which lets the shake begin. isAddAnimationPlaying2 falls last, when the
// ingredient is back in its place. The next ingredient can therefore fly in while this one is
// still flying home.
rt::Routine PopEventMakeDrinkObject::AddRoutine() {
  using namespace club_mixing;
  PopEventMakeDrink* owner = popEventMakeDrink.Get();
  rt::GameObject* root = Root();
  rt::GameObject* visual = visualTrf.Get();
  isAddAnimationPlaying = isAddAnimationPlaying2 = isAddAnimationPlaying3 = true;
  SetFront(true);
  SetTouch(false);
  // The fade waits 0.32 s and lasts 0.08 s, so it ends at 0.4 s together with the shadow's
  // shrinking, shortly before the 0.5 s flight is over.
  if (myShadowRen) rt::DOFade(myShadowRen.Get(), 0, 0.08f).SetDelay(0.32f).SetEase(rt::Ease::Linear);
  if (shadowTrf) rt::DOScale(shadowTrf.Get(), 0.7f, 0.4f).SetEase(rt::Ease::Linear);
  if (visual) MoveBy(visual, flyValue, 0.4f);
  co_await rt::DOLocalMove(root, targetMovePosition, 0.5f).SetEase(rt::Ease::Linear);

  if (owner && owner->shakerSortingGroup) owner->shakerSortingGroup->SetEnabled(false);
  if (myAnimationType == AnimationType::MoveAnd180) TurnBy(visual, 180, 0.3f);
  // Every type waits here, though only MoveAnd180 turns during this time, so the pouring starts at
  // the same moment for each.
  co_await rt::Seconds(0.3f);

  // Stream and falling piece start at the ingredient's own particle point, or at its visual if it
  // has none.
  rt::GameObject* at = particleTrf ? particleTrf.Get() : visual;
  if (myAnimationType == AnimationType::Drink) {
    if (visual) co_await TurnBy(visual, 110, 0.3f);
    if (owner) {
      Play(owner->waterFallClip);
      if (rt::GameObject* stream = owner->shakerWaterFallTrf.Get()) {
        stream->SetActive(true);
        if (at) stream->transform.SetPosition(at->transform.Position());
        if (owner->shakerWaterFallAnim && waterAnimCon) owner->shakerWaterFallAnim->SetController(waterAnimCon);
      }
    }
    co_await rt::Seconds(0.2f);
    // The icon comes before the next pour is started. AddIconAnimation draws the last entry of the
    // list, and StartNextQueuedPour appends a new one, so the other order would show the wrong
    // ingredient.
    if (owner && owner->popEventMakeDrinkRecipeUI) owner->popEventMakeDrinkRecipeUI->AddIconAnimation();
    isAddAnimationPlaying = false;
    if (owner) {
      owner->SayPoured(this);
      owner->StartNextQueuedPour();
    }
    co_await rt::Seconds(0.5f);
    if (owner) Show(owner->shakerWaterFallTrf, false);
    if (visual) co_await TurnBy(visual, -110, 0.3f);
  } else {
    rt::TweenHandle fall;
    // Each shake goes 3 down and 3 up, so the visual ends where it began. The piece drops on the
    // third downstroke and needs 0.3 s. The upstroke covers 0.1 s of that, and the wait after the
    // loop covers the rest.
    for (int shake = 0; shake < 3; ++shake) {
      if (owner) Play(owner->objectShakeClip);
      if (visual) co_await MoveBy(visual, {0, -3, 0}, 0.1f);
      if (shake == 2 && owner) {
        if (rt::GameObject* piece = owner->shakerParticleTrf.Get()) {
          piece->SetActive(true);
          if (at) piece->transform.SetPosition(at->transform.Position());
          if (owner->shakerParticleRen) owner->shakerParticleRen->sprite = particleSprite;
          fall = rt::DOLocalMoveY(piece, 0, 0.3f).SetEase(rt::Ease::Linear);
        }
      }
      if (visual) co_await MoveBy(visual, {0, 3, 0}, 0.1f);
    }
    if (fall.IsAlive()) co_await fall;
    if (owner && owner->popEventMakeDrinkRecipeUI) owner->popEventMakeDrinkRecipeUI->AddIconAnimation();
    isAddAnimationPlaying = false;
    if (owner) {
      Show(owner->shakerParticleTrf, false);
      owner->SayPoured(this);
      owner->StartNextQueuedPour();
    }
  }

  // Cleared before the calls below, because TryKeptShake gives up while any ingredient has this
  // flag. If a queued pour has just started, its own flag is set, so the kept shake waits for the
  // last pour.
  isAddAnimationPlaying3 = false;
  if (owner) {
    owner->TryShakeButtonAppear();
    if (owner->shakerSortingGroup) owner->shakerSortingGroup->SetEnabled(true);
    owner->TryKeptShake();
  }
  if (myAnimationType == AnimationType::MoveAnd180) TurnBy(visual, -180, 0.3f);
  // With its delay of 0.1 s this ends after 0.5 s, together with the root's flight home.
  if (visual) rt::DOLocalMove(visual, originVisualPosition, 0.4f).SetDelay(0.1f).SetEase(rt::Ease::Linear);
  if (myShadowRen) rt::DOFade(myShadowRen.Get(), 1, 0.32f).SetDelay(0.08f).SetEase(rt::Ease::Linear);
  if (shadowTrf) rt::DOScale(shadowTrf.Get(), 1.0f, 0.4f).SetEase(rt::Ease::Linear);
  co_await rt::DOLocalMove(root, originPosition, 0.5f).SetEase(rt::Ease::Linear);
  isAddAnimationPlaying2 = false;
  SetFront(false);
  SetTouch(true);
}

// ---------- the icon row ----------

RT_REGISTER(PopEventMakeDrinkRecipeUI) {
  RT_FIELD(popEventMakeDrink);
  RT_FIELD(recipeIconPoolingManager);
  RT_FIELD(buttonGap);
}

// Rebuilds the whole row from the list without animation, for the moments when the list may have
// changed as a whole: opening, the end of a shake and a reset. The old icons go back to the pool
// first, or the row would be drawn twice.
void PopEventMakeDrinkRecipeUI::SetIcons() {
  PoolingManagerBase* pool = recipeIconPoolingManager.Get();
  PopEventMakeDrink* owner = popEventMakeDrink.Get();
  if (!pool || !owner) return;
  pool->ClearPopList();
  int n = owner->recipeElementListSaver.GetCount();
  for (int i = 0; i < n; ++i) {
    auto* icon = pool->PopObject<PopEventMakeDrinkRecipeIcon>();
    if (!icon) continue;
    icon->popEventMakeDrinkRecipeUI = this;
    icon->SetIcon(i);
    icon->Trf()->transform.SetLocalPosition(icon->GetMyPosition());
  }
}

// Adds just the newest entry to the row, so StartPour must already have put it in the list. The
// icons before it are left alone.
void PopEventMakeDrinkRecipeUI::AddIconAnimation() {
  PoolingManagerBase* pool = recipeIconPoolingManager.Get();
  PopEventMakeDrink* owner = popEventMakeDrink.Get();
  if (!pool || !owner) return;
  int n = owner->recipeElementListSaver.GetCount();
  if (n == 0) return;
  auto* icon = pool->PopObject<PopEventMakeDrinkRecipeIcon>();
  if (!icon) return;
  icon->popEventMakeDrinkRecipeUI = this;
  icon->SetIcon(n - 1);
  icon->Trf()->transform.SetLocalPosition(icon->GetMyPosition());
  icon->PlayOnAnimation();
}

RT_REGISTER(PopEventMakeDrinkRecipeIcon) {
  b.Base<PoolObjectBase>();
  RT_FIELD(popEventMakeDrinkRecipeUI);
  RT_FIELD(myRen);
}

PopEventMakeDrinkRecipeIcon* PopEventMakeDrinkRecipeIcon::SetIcon(int recipeListIndex) {
  // Icons are reused from a pool, so this one may still be growing from its last use. Without the
  // kill and the scale reset it could appear at the wrong size.
  rt::KillTweensOf(Trf());
  Trf()->transform.SetLocalScale({1, 1, 1});
  myRecipeListIndex = recipeListIndex;
  if (myRen)
    if (PopEventMakeDrinkObject* o = GetMyObject()) myRen->sprite = o->myIcon;
  Obj()->SetActive(true);
  return this;
}

PopEventMakeDrinkObject* PopEventMakeDrinkRecipeIcon::GetMyObject() {
  PopEventMakeDrinkRecipeUI* ui = popEventMakeDrinkRecipeUI.Get();
  PopEventMakeDrink* owner = ui ? ui->popEventMakeDrink.Get() : nullptr;
  return owner ? owner->ListedObject(myRecipeListIndex) : nullptr;
}

void PopEventMakeDrinkRecipeIcon::PlayOnAnimation() {
  rt::GameObject* t = Trf();
  t->transform.SetLocalScale({0.3f, 0.3f, 1});
  rt::DOScale(t, 1.0f, 0.3f).SetEase(rt::Ease::OutBack);
  SoundExtensions::PlayCommon(&SoundManager::itemStackPushSound);
}

rt::Vec3 PopEventMakeDrinkRecipeIcon::GetMyPosition() {
  PopEventMakeDrinkRecipeUI* ui = popEventMakeDrinkRecipeUI.Get();
  rt::Vec3 gap = ui ? ui->buttonGap : rt::Vec3{18, 0, 0};
  // Places follow from the list index: with the fallback gap of 18, the third icon (index 2)
  // stands at x = 36.
  return gap * static_cast<float>(myRecipeListIndex);
}

// ---------- the close-up ----------

void PopEventMakeDrink::ShakeRecipeInformation::RtReflect(rt::TypeBuilder<ShakeRecipeInformation>& b) {
  RT_FIELD(popEventMakeDrink);
  RT_FIELD(AfterItem);
  RT_FIELD(recipeItems);
}

// Order does not matter. Equal counts plus every recipe item being in the list mean equal sets, as
// the list has no duplicates. A recipe of indexes 0 and 3 accepts the list 3, 0 but refuses 3, 0,
// 1 by its count. An unset recipe item makes the recipe impossible.
bool PopEventMakeDrink::ShakeRecipeInformation::CheckCanMake() {
  PopEventMakeDrink* owner = popEventMakeDrink.Get();
  if (!owner) return false;
  IntListStageSaver& list = owner->recipeElementListSaver;
  if (list.GetCount() != static_cast<int>(recipeItems.size())) return false;
  for (auto& item : recipeItems)
    if (!item || !list.Contains(item->myIndex)) return false;
  return true;
}

RT_REGISTER(PopEventMakeDrink) {
  RT_FIELD(myPopEvent);
  RT_FIELD(popEventMakeDrinkObjects);
  RT_FIELD(stageClubUI);
  RT_FIELD(isFieldFormChangeSaver);
  RT_FIELD(form1);
  RT_FIELD(form2);
  RT_FIELD(popEventResetButton);
  RT_FIELD(objectShakeClip);
  RT_FIELD(shakerShakeClip);
  RT_FIELD(waterFallClip);
  RT_FIELD(shakeRecipeInformations);
  RT_FIELD(failShakeItem);
  RT_FIELD(shakeButton);
  RT_FIELD(buttonCol);
  RT_FIELD(shakeButtonDur);
  RT_FIELD(UIBaseRen);
  RT_FIELD(UITrf);
  RT_FIELD(recipeElementListSaver);
  RT_FIELD(popEventMakeDrinkRecipeUI);
  RT_FIELD(shakerTakeSaver);
  RT_FIELD(shakerObj);
  RT_FIELD(shakerTrf);
  RT_FIELD(shakerRotTrf);
  RT_FIELD(shakerVisualTrf);
  RT_FIELD(shakerCoverTrf);
  RT_FIELD(shakerShadowTrf);
  RT_FIELD(shakerParticleTrf);
  RT_FIELD(shakerParticleRen);
  RT_FIELD(shakerSortingGroup);
  RT_FIELD(shakerWaterFallTrf);
  RT_FIELD(shakerWaterFallAnim);
  RT_FIELD(coverUpPosition);
  RT_FIELD(coverOnPosition);
  RT_FIELD(shakeLockStr);
  RT_FIELD(fieldShakerObj);
  RT_FIELD(trayLabelObj);
  RT_FIELD(failShakeDialogue);
  RT_FIELD(failShakeAwayDialogue);
  RT_FIELD(failShakeAgainDialogue);
  RT_FIELD(failShakeMissingDialogue);
  RT_METHOD(DoInit);
  RT_METHOD(ClickShakeButton);
  RT_METHOD(ClickResetButton);
  RT_METHOD(ClickGlobal);
  RT_METHOD(ClickShaker);
}

void PopEventMakeDrink::DoInit() {
  if (PopEvent* pop = myPopEvent.Get()) {
    // The old handlers are removed first, so that a second DoInit does not leave two of each on
    // the close-up.
    pop->staticOpenAction.RemoveOwner(this);
    pop->staticCloseAction.RemoveOwner(this);
    rt::Ref<PopEventMakeDrink> self(this);
    pop->staticOpenAction.Add([self] {
      if (!self) return;
      if (self->popEventMakeDrinkRecipeUI) self->popEventMakeDrinkRecipeUI->SetIcons();
      bool taken = self->shakerTakeSaver.GetValue();
      club_mixing::Show(self->trayLabelObj, !taken);  // what the counter says: ClubCounterTalk
    }, this);
    pop->staticCloseAction.Add([self] {
      if (!self) return;
      self->TryStopPlayingObject();
      club_mixing::Show(self->trayLabelObj, false);
    }, this);
  }
  // Rest positions for SetShakerOrigin, and the base from which ShakeRoutine lifts the shaker.
  // They must be read before anything animates it.
  if (shakerTrf) originShakerPosition = shakerTrf->transform.LocalPosition();
  if (shakerVisualTrf) originShakerVisualPosition = shakerVisualTrf->transform.LocalPosition();
  if (shakerRotTrf) originShakerRotPosition = shakerRotTrf->transform.LocalPosition();
  // The savers get their defaults before anything below reads them, since the icons, the button,
  // the form and the tray are all set from their values.
  shakerTakeSaver.CheckResetDefault();
  recipeElementListSaver.CheckResetDefault();
  isFieldFormChangeSaver.CheckResetDefault();
  if (StageClub* club = StageClub::Current())
    for (auto& glass : club->clubDrinkGlasses)
      if (glass) glass->DoInit();
  for (size_t i = 0; i < popEventMakeDrinkObjects.size(); ++i) {
    PopEventMakeDrinkObject* o = popEventMakeDrinkObjects[i].Get();
    if (!o) continue;
    // The index is the place in popEventMakeDrinkObjects, and the recipe list stores these
    // numbers. Reordering the array changes what an already stored list means.
    o->myIndex = static_cast<int>(i);
    o->popEventMakeDrink = this;
    o->Init();
  }
  for (auto& r : shakeRecipeInformations)
    if (!r.popEventMakeDrink) r.popEventMakeDrink = this;
  if (popEventMakeDrinkRecipeUI) popEventMakeDrinkRecipeUI->SetIcons();
  ShakeButtonSetActive(CheckCanShake());
  DoFieldFormChange(isFieldFormChangeSaver.GetValue());
  bool taken = shakerTakeSaver.GetValue();
  SetShakerActive(!taken);
  SourceUISetActive(!taken);
  if (popEventResetButton) {
    StageClub* club = StageClub::Current();
    popEventResetButton->SetActive(!(club && club->CheckClearAll()));
  }
}

// Turns a place in the recipe list into its ingredient. Both the place and the stored index are
// range-checked, so a stored index that no longer fits the array gives null.
PopEventMakeDrinkObject* PopEventMakeDrink::ListedObject(int listIndex) {
  if (listIndex < 0 || listIndex >= recipeElementListSaver.GetCount()) return nullptr;
  int index = recipeElementListSaver.GetValue(listIndex);
  if (index < 0 || index >= static_cast<int>(popEventMakeDrinkObjects.size())) return nullptr;
  return popEventMakeDrinkObjects[static_cast<size_t>(index)].Get();
}

bool PopEventMakeDrink::CheckContainsDrink() {
  for (int i = 0; i < recipeElementListSaver.GetCount(); ++i)
    if (PopEventMakeDrinkObject* o = ListedObject(i); o && o->isDrink) return true;
  return false;
}

// A mix needs at least two ingredients, and at least one of them must be a drink.
bool PopEventMakeDrink::CheckCanShake() { return CheckContainsDrink() && recipeElementListSaver.GetCount() > 1; }

// Tells whether the mix is a recipe with something left out. Only recipes longer than the list
// count, and each listed ingredient must belong to the recipe. For a recipe of 0, 2, 5 the list 2,
// 5 gives found = 2 = n, so true, while 2, 4 gives found = 1, so false.
bool PopEventMakeDrink::IsPartOfARecipe() {
  const int n = recipeElementListSaver.GetCount();
  if (n == 0) return false;
  for (auto& r : shakeRecipeInformations) {
    if (static_cast<int>(r.recipeItems.size()) <= n) continue;
    int found = 0;
    for (auto& item : r.recipeItems)
      if (item && recipeElementListSaver.Contains(item->myIndex)) ++found;
    if (found == n) return true;
  }
  return false;
}

// The first matching recipe wins, so the array order decides between equal ones. Without a match
// the result is the failed drink, which is null if none is set.
ItemInformation* PopEventMakeDrink::GetTargetRecipe() {
  for (auto& r : shakeRecipeInformations)
    if (r.CheckCanMake()) return r.AfterItem.Get();
  return failShakeItem.Get();
}

PopEventMakeDrinkObject* PopEventMakeDrink::ItemInfoToDrinkObject(const ItemInformation* itemInformation) {
  if (!itemInformation) return nullptr;
  for (auto& o : popEventMakeDrinkObjects)
    if (o && o->myItemInformation && o->myItemInformation.Get() == itemInformation) return o.Get();
  return nullptr;
}

// The ingredient whose contents are not yet in the shaker. While there is one, new taps are
// queued.
PopEventMakeDrinkObject* PopEventMakeDrink::GetPlayingDrink() {
  for (auto& o : popEventMakeDrinkObjects)
    if (o && o->isAddAnimationPlaying) return o.Get();
  return nullptr;
}
PopEventMakeDrinkObject* PopEventMakeDrink::GetPlayingDrink2() {
  for (auto& o : popEventMakeDrinkObjects)
    if (o && o->isAddAnimationPlaying2) return o.Get();
  return nullptr;
}
// The ingredient still busy over the shaker. It holds back the shake, while one that is only
// flying home does not.
PopEventMakeDrinkObject* PopEventMakeDrink::GetPlayingDrink3() {
  for (auto& o : popEventMakeDrinkObjects)
    if (o && o->isAddAnimationPlaying3) return o.Get();
  return nullptr;
}

void PopEventMakeDrink::QueuePour(int index) {
  if (!IsQueued(index)) queuedPours_.push_back(index);
}

bool PopEventMakeDrink::IsQueued(int index) const {
  return std::find(queuedPours_.begin(), queuedPours_.end(), index) != queuedPours_.end();
}

// Takes the oldest waiting pour. An entry that is invalid or already in the list is dropped and
// the next one tried. Each such call removes one entry, so the recursion ends. StartPour sets the
// playing flag at once, so a further call starts no second pour.
void PopEventMakeDrink::StartNextQueuedPour() {
  if (queuedPours_.empty() || GetPlayingDrink() || shakerTakeSaver.GetValue() || IsShaking()) return;
  int index = queuedPours_.front();
  queuedPours_.erase(queuedPours_.begin());
  if (index < 0 || index >= static_cast<int>(popEventMakeDrinkObjects.size())) return StartNextQueuedPour();
  PopEventMakeDrinkObject* o = popEventMakeDrinkObjects[static_cast<size_t>(index)].Get();
  if (!o || recipeElementListSaver.Contains(index)) return StartNextQueuedPour();
  o->StartPour();
}

void PopEventMakeDrink::SayPoured(PopEventMakeDrinkObject* o) {
  if (!o || o->pouredText.IsEmpty() || !stageClubUI) return;
  stageClubUI->MakePopUpText(o->pouredText.GetLocalizedString(), 1.2f);
}

// Moves the held ingredient from the hero to the tray. It does not pour it; that takes another tap
// on the ingredient itself.
void PopEventMakeDrink::ClickGlobal() {
  PopEventMakeDrinkObject* o = ItemInfoToDrinkObject(ItemManager::HeldItem());
  if (!o) return;
  if (ItemManager* items = ItemManager::Instance()) items->RemoveEquipItem();
  o->PlayActiveAnimation();
  club_mixing::Tap();
}

void PopEventMakeDrink::ClickShaker() {
  ItemInformation* held = ItemManager::HeldItem();
  // A held ingredient is put on the tray, and any other held item gets a notice. What the shaker
  // contains matters only with empty hands.
  if (ItemInfoToDrinkObject(held)) return ClickGlobal();
  if (held) return club_mixing::Notice(stageClubUI.Get(), "club_shakerNotIngredient");
  if (recipeElementListSaver.GetCount() == 0) return club_mixing::Notice(stageClubUI.Get(), "club_shakerEmpty");
  club_mixing::Tap();
}

void PopEventMakeDrink::ClickShakeButton() {
  StageClubUI* ui = stageClubUI.Get();
  int n = recipeElementListSaver.GetCount();
  // The conditions of CheckCanShake are tested one by one, so that the notice can name the one
  // that is missing.
  if (n == 0) return club_mixing::Notice(ui, "club_shakerEmpty");
  if (n == 1) return club_mixing::Notice(ui, "club_shakerTwoOrMore");
  if (!CheckContainsDrink()) return club_mixing::Notice(ui, "club_shakerDrinkKind");
  if (GetPlayingDrink3() || HasQueuedPours()) {
    if (IsShaking() || shakerTakeSaver.GetValue()) return;
    // The tap is remembered instead of lost. The pour routine calls TryKeptShake when its gesture
    // ends, and the shake starts from there.
    shakeKept_ = true;
    club_mixing::Tap();
    return;
  }
  PlayShakeAnimation();
}

void PopEventMakeDrink::TryKeptShake() {
  if (!shakeKept_ || GetPlayingDrink3() || HasQueuedPours()) return;
  // Cleared before the shake is tried, so one kept tap gives at most one shake.
  shakeKept_ = false;
  if (CheckCanShake()) PlayShakeAnimation();
}

void PopEventMakeDrink::PlayShakeAnimation() {
  // Repeated here because both the button and a kept tap lead to this point, and a second
  // ShakeRoutine would hand over a second drink.
  if (GetPlayingDrink3() || HasQueuedPours() || IsShaking() || shakerTakeSaver.GetValue()) return;
  shakeAnimCor = StartRoutine(ShakeRoutine());
}

void PopEventMakeDrink::StopPlayShakeAnimation() {
  // Stopping the routine destroys its locals, and their destructors release the lock and the
  // looping sound. The tweens it started live on their own and are killed below.
  if (shakeAnimCor.IsRunning()) shakeAnimCor.Stop();
  shakeAnimCor = {};
  rt::KillTweensOf(this);  // the shake's clock
  SetShakerOrigin();
}

namespace club_mixing {
// Holds a reason in the global and move locks for as long as it lives, so a
// routine stopped half way never leaves the hero locked.
struct HeldLock {
  std::string reason;
  explicit HeldLock(std::string r) : reason(std::move(r)) {
    if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(reason);
  }
  void Release() {
    if (reason.empty()) return;
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(reason);
    // An empty reason marks the lock as released, so the destructor does nothing after an early
    // Release.
    reason.clear();
  }
  ~HeldLock() { Release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
};
// A looping pooled sound that goes back to its pool when faded out, or at once
// when the routine holding it is stopped.
struct HeldLoop {
  rt::Ref<AudioSourcePool> source;
  explicit HeldLoop(const rt::AudioClipRef& clip) {
    if (clip) source = SoundExtensions::PopLoopPlay(clip);
  }
  void FadeOut(float t) {
    if (source) source->FadeOutDisable(t);
    // Letting go of the source keeps the destructor from disabling it at once and cutting the fade
    // short.
    source = {};
  }
  ~HeldLoop() {
    if (source) source->DisableObject();
  }
  HeldLoop(const HeldLoop&) = delete;
  HeldLoop& operator=(const HeldLoop&) = delete;
};
}  // namespace club_mixing

// The outcome is settled before the first wait: the drink is chosen and added, the shaker marked
// as taken and the list emptied. The rest is the show, then the handover with its interface and
// the return of shaker and tray. The recipe and failWasShort_ must be read before the list is
// cleared, since both are worked out from it.
rt::Routine PopEventMakeDrink::ShakeRoutine() {
  using namespace club_mixing;
  ItemInformation* drink = GetTargetRecipe();
  rt::Ref<ItemInformation> drinkRef(drink);
  const bool failed = drink && drink == failShakeItem.Get();
  failWasShort_ = failed && IsPartOfARecipe();
  ItemManager* items = ItemManager::Instance();
  // One strange drink in the bag is enough: with the shaker back after every
  // shake, wrong mixes would otherwise fill it.
  const bool oneHeld = failed && items && items->ContainsItem(drink);
  if (items && drink && !oneHeld) items->AddItemToHero(drink, true);
  // Names only what this shake itself put in the bag, so that a reset half way can take it back.
  // It stays empty when the failed drink was already there.
  shakingDrink_ = oneHeld ? rt::Ref<ItemInformation>{} : drinkRef;
  // Stays true until the handover. Meanwhile ingredient taps, queued pours and further shakes are
  // turned away.
  shakerTakeSaver.SetValue(true);
  PlayShakeButtonSetActive(false);
  recipeElementListSaver.Clear();
  HeldLock lock(shakeLockStr);
  if (rt::GameObject* lid = shakerCoverTrf.Get()) {
    lid->transform.SetLocalPosition({coverUpPosition.x, coverUpPosition.y, 0});
    co_await rt::DOLocalMove(lid, {coverOnPosition.x, coverOnPosition.y, 0}, 0.3f);
  }
  if (shakerShadowTrf) rt::DOScale(shakerShadowTrf.Get(), rt::Vec3{1.5f, 1, 1}, 0.25f).SetDelay(0.25f);
  if (rt::GameObject* rot = shakerRotTrf.Get()) {
    // The tilt of 70 degrees waits 0.25 s and takes 0.25 s, so it ends together with the lift of
    // 16. Without the node the routine waits the same 0.5 s and the timing holds.
    rt::DOLocalRotateZ(rot, rot->transform.LocalEulerAngles().z - 70, 0.25f).SetDelay(0.25f);
    co_await rt::DOLocalMove(rot, originShakerRotPosition + rt::Vec3{0, 16, 0}, 0.5f);
  } else {
    co_await rt::Seconds(0.5f);
  }
  co_await rt::Seconds(0.1f);
  HeldLoop loop(shakerShakeClip);
  // Twenty cycles of up, back, down, back (0.0375 s each), driven by one
  // clock so the three seconds do not stretch with the frame rate.
  rt::GameObject* visual = shakerVisualTrf.Get();
  rt::GameObject* shadow = shakerShadowTrf.Get();
  // Read after the lift. The clock sets base plus offset each time instead of adding to the last
  // position, so no drift builds up over the cycles.
  const rt::Vec3 visualBase = visual ? visual->transform.LocalPosition() : rt::Vec3{};
  const rt::Vec3 shadowBase = shadow ? shadow->transform.LocalPosition() : rt::Vec3{};
  rt::Ref<rt::GameObject> visualRef(visual), shadowRef(shadow);
  // The clock lives in the tween, not in this routine's frame: a stopped
  // routine must not leave the tween writing into it.
  auto cycles = std::make_shared<float>(0.0f);
  // Named before the co_await: temporaries inside a co_await expression are
  // destroyed twice by this compiler (the shared clock was released twice).
  auto readCycles = [cycles] { return *cycles; };
  auto writeCycles = [cycles, visualRef, shadowRef, visualBase, shadowBase](float c) {
    *cycles = c;
    float q = (c - std::floor(c)) * 4;  // quarter steps within a cycle
    // Folds the quarter steps into a wave from -1 to 1. At c = 0.25, q = 1 and k = 1, so the
    // shaker is 3 up. At c = 0.5, k = 0. At c = 0.75, q = 3 and k = -1, so it is 3 down.
    float k = q < 1 ? q : q < 3 ? 2 - q : q - 4;
    if (c >= 20) k = 0;
    if (visualRef) visualRef->transform.SetLocalPosition(visualBase + rt::Vec3{0, 3 * k, 0});
    if (shadowRef) shadowRef->transform.SetLocalPosition(shadowBase + rt::Vec3{2 * k, 0, 0});
  };
  // The tween is bound to this component, not to a node, so StopPlayShakeAnimation has to kill it
  // separately from the shaker's tweens.
  auto shake = rt::DOValue(this, readCycles, writeCycles, 20, 3.0f).SetEase(rt::Ease::Linear);
  co_await shake;
  loop.FadeOut(0.1f);
  PlaySourceUISetActive(false);
  if (popEventMakeDrinkRecipeUI) popEventMakeDrinkRecipeUI->SetIcons();
  if (rt::GameObject* rot = shakerRotTrf.Get()) co_await rt::DOLocalRotateZ(rot, 0, 0.25f).SetDelay(0.25f);
  // From here on the drink is the player's: a reset finds nothing unfinished to take back.
  shakingDrink_ = {};
  if (items && drinkRef) items->AddItemToHeroWithUI(drinkRef.Get(), false);
  // The drink handed over, the rinsed shaker and the tray come back: the lines
  // say the ingredients stay on the tray, and the tray gone until C read as
  // them used up (and C as the price of the next mix).
  shakerTakeSaver.SetValue(false);
  SetShakerOrigin();
  SetShakerActive(true);
  PlaySourceUISetActive(true);
  lock.Release();
  // Runs as a routine of its own, so the shake can end and its lock is gone before the line waits
  // for its turn.
  if (failed && !failShakeDialogue.dialougePieces.empty()) StartRoutine(SayFailedShake());
}

// Picks one line after a failed shake. A mix that was merely incomplete gets the hint about the
// missing part, and this does not count as the explanation. Otherwise the first failure gets the
// full line, in a variant for the bartender's absence, and later ones get the shorter repeat if
// there is one.
rt::Routine PopEventMakeDrink::SayFailedShake() {
  co_await WaitForDialogueEnd::Wait();  // after the got-item line
  StageClub* club = StageClub::Current();
  const bool bartenderAway =
      club && club->toiletRoomStateSaver.GetValue() != static_cast<int>(StageClub::ToiletRoomState::ClearAll);
  const DialogueSet2& first =
      bartenderAway && !failShakeAwayDialogue.dialougePieces.empty() ? failShakeAwayDialogue : failShakeDialogue;
  if (failWasShort_ && !failShakeMissingDialogue.dialougePieces.empty()) {
    DialougeStatic::PlayThis(failShakeMissingDialogue, nullptr, true);
    co_return;
  }
  const bool again = failExplained_ && !failShakeAgainDialogue.dialougePieces.empty();
  failExplained_ = true;
  DialougeStatic::PlayThis(again ? failShakeAgainDialogue : first, nullptr, true);
}

void PopEventMakeDrink::ClickResetButton() {
  // A drink whose shake is cut short goes back with the shaker; a drink already
  // handed over belongs to the player (a reset opened by mistake, or the one
  // after a serve, must not empty the bag).
  rt::Ref<ItemInformation> unfinished = IsShaking() ? shakingDrink_ : rt::Ref<ItemInformation>{};
  shakingDrink_ = {};
  TryStopPlayingObject();
  StopPlayShakeAnimation();
  shakerTakeSaver.SetValue(false);
  SetShakerActive(true);
  SourceUISetActive(true);
  // Must follow TryStopPlayingObject, which sets the button from a list that is still full and may
  // just have shown it.
  ShakeButtonSetActive(false);
  recipeElementListSaver.Clear();
  if (popEventMakeDrinkRecipeUI) popEventMakeDrinkRecipeUI->SetIcons();
  ItemManager* items = ItemManager::Instance();
  if (items && unfinished && items->ContainsItem(unfinished.Get())) items->RemoveItem(unfinished.Get());
  // One strange drink goes down the sink with the shaker: nobody takes it and
  // it would hold a bag slot for good. A good drink is never taken.
  ItemInformation* fail = failShakeItem.Get();
  // If the shake cut short was itself making the failed drink, that one has been removed above and
  // no second one is taken.
  if (items && fail && unfinished.Get() != fail && items->ContainsItem(fail)) {
    items->RemoveItem(fail);
    if (stageClubUI)
      stageClubUI->MakePopUpText(rt::LocalizedString("LocaleTable", "club_shakerPouredAway").GetLocalizedString(), 2.0f);
  }
}

int PopEventMakeDrink::PourAwayFailDrinks() {
  ItemManager* items = ItemManager::Instance();
  ItemInformation* fail = failShakeItem.Get();
  int gone = 0;
  // The limit of 64 ends the loop even if an item cannot be removed.
  while (items && fail && items->ContainsItem(fail) && gone < 64) {
    items->RemoveItem(fail);
    ++gone;
  }
  if (gone > 0) {
    rt::Log("club: the bar is done; {} strange drink(s) poured away", gone);
    if (stageClubUI)
      stageClubUI->MakePopUpText(rt::LocalizedString("LocaleTable", "club_shakerPouredAwayAll").GetLocalizedString(), 2.0f);
  }
  return gone;
}

// Ends all pours at once, on closing and before a reset. Queued pours were never recorded and are
// dropped, while those already started stay in the list.
void PopEventMakeDrink::TryStopPlayingObject() {
  queuedPours_.clear();  // a closed close-up pours nothing more
  shakeKept_ = false;     // nor shakes
  // Every ingredient whose pour runs or left a flag set, also those on the tray
  // from the start (they have no handed-over flag): otherwise taps, shake and
  // reset would wait for a pour that never ends.
  for (auto& ref : popEventMakeDrinkObjects) {
    PopEventMakeDrinkObject* o = ref.Get();
    if (!o) continue;
    if (o->isOnSaver.GetValue() || o->addAnimationCor.IsRunning() || o->AnyPhase()) {
      o->StopAddAnimation();
      o->SetOrigin();
    }
  }
  // A stopped pour never reaches its own TryShakeButtonAppear, so the button is set from the list
  // here.
  ShakeButtonSetActive(CheckCanShake());
  SourceUISetActive(!shakerTakeSaver.GetValue());
}

void PopEventMakeDrink::RemoveAtTest(int index) {
  if (index >= 0 && index < recipeElementListSaver.GetCount()) recipeElementListSaver.RemoveAt(index);
}

// ---------- shake button, tray, shaker ----------

void PopEventMakeDrink::KillButtonTweens() {
  if (!shakeButton) return;
  // The slide is bound to the button's node and the fade to its renderer, so both targets need a
  // kill.
  rt::KillTweensOf(shakeButton->gameObject());
  if (shakeButton->myRen) rt::KillTweensOf(shakeButton->myRen.Get());
}

void PopEventMakeDrink::KillTrayTweens() {
  if (UITrf) rt::KillTweensOf(UITrf.Get());
  if (UIBaseRen) rt::KillTweensOf(UIBaseRen.Get());
}

void PopEventMakeDrink::PlaceShakeButton(float y, float alpha, bool touch) {
  if (shakeButton) {
    shakeButton->gameObject()->transform.SetLocalPosition({0, y, 0});
    if (shakeButton->myRen) shakeButton->myRen->color.a = alpha;
  }
  if (buttonCol) buttonCol->SetEnabled(touch);
}

void PopEventMakeDrink::PlaceTray(float y, float alpha) {
  if (UITrf) UITrf->transform.SetLocalPosition({0, y, 0});
  if (UIBaseRen) UIBaseRen->color.a = alpha;
}

// Sets the button without animation. It rests at y = -29 when shown and 17 lower, at -46, when
// hidden; PlayShakeButtonSetActive slides between the same two heights.
void PopEventMakeDrink::ShakeButtonSetActive(bool b) {
  KillButtonTweens();
  isShakeButtonOn = b;
  if (shakeButton) shakeButton->gameObject()->SetActive(b);
  PlaceShakeButton(b ? -29.0f : -46.0f, b ? 1.0f : 0.0f, b);
}

void PopEventMakeDrink::SourceUISetActive(bool b) {
  KillTrayTweens();
  // The label goes with the tray but comes back only while the close-up is open, as this also runs
  // from DoInit and on closing.
  if (!b) club_mixing::Show(trayLabelObj, false);
  else if (myPopEvent && myPopEvent->isOn) club_mixing::Show(trayLabelObj, true);
  if (UITrf) UITrf->SetActive(b);
  PlaceTray(b ? -52.0f : -69.0f, b ? 1.0f : 0.0f);
}

void PopEventMakeDrink::PlayShakeButtonSetActive(bool b) {
  KillButtonTweens();
  isShakeButtonOn = b;
  // Touch changes at once, not at the end of the slide. A button on its way out takes no more
  // taps, and its node stays active afterwards.
  if (buttonCol) buttonCol->SetEnabled(b);
  if (!shakeButton) return;
  rt::GameObject* g = shakeButton->gameObject();
  if (b) g->SetActive(true);
  rt::DOLocalMoveY(g, b ? -29.0f : -46.0f, shakeButtonDur);
  if (shakeButton->myRen) rt::DOFade(shakeButton->myRen.Get(), b ? 1.0f : 0.0f, shakeButtonDur);
}

void PopEventMakeDrink::PlaySourceUISetActive(bool b) {
  // An earlier slide is killed first, so that two of them never pull the tray in opposite
  // directions.
  KillTrayTweens();
  if (!b) club_mixing::Show(trayLabelObj, false);
  if (UITrf) {
    if (b) UITrf->SetActive(true);
    auto slide = rt::DOLocalMoveY(UITrf.Get(), b ? -52.0f : -69.0f, shakeButtonDur);
    // Only the tray's base fades: the ingredients would stay drawn over the
    // frame's bottom edge unless the tray goes once it is down.
    if (!b) {
      rt::Ref<rt::GameObject> tray(UITrf);
      slide.OnComplete([tray] {
        if (tray) tray->SetActive(false);
      });
    }
  }
  if (UIBaseRen) rt::DOFade(UIBaseRen.Get(), b ? 1.0f : 0.0f, shakeButtonDur);
}

void PopEventMakeDrink::TryShakeButtonAppear() {
  // Runs after every pour, so a button already up is left alone and does not slide in again.
  if (isShakeButtonOn || !CheckCanShake()) return;
  if (shakeButton) {
    shakeButton->gameObject()->SetActive(true);
    shakeButton->gameObject()->transform.SetLocalPosition({0, -46, 0});
  }
  PlayShakeButtonSetActive(true);
}

void PopEventMakeDrink::SetShakerActive(bool b) {
  club_mixing::Show(shakerObj, b);
  club_mixing::Show(fieldShakerObj, b);
}

// Puts the shaker back for the next mix, after a finished shake as well as a stopped one. Tweens
// are killed before the values are set, or they would move the parts away again. The lid goes to
// its raised position, since the shaker stands open while it is being filled.
void PopEventMakeDrink::SetShakerOrigin() {
  using club_mixing::Kill;
  Kill(shakerCoverTrf.Get());
  Kill(shakerTrf.Get());
  Kill(shakerVisualTrf.Get());
  Kill(shakerRotTrf.Get());
  Kill(shakerShadowTrf.Get());
  if (shakerCoverTrf) shakerCoverTrf->transform.SetLocalPosition({coverUpPosition.x, coverUpPosition.y, 0});
  if (shakerTrf) shakerTrf->transform.SetLocalPosition(originShakerPosition);
  if (shakerVisualTrf) shakerVisualTrf->transform.SetLocalPosition(originShakerVisualPosition);
  if (shakerRotTrf) {
    shakerRotTrf->transform.SetLocalPosition(originShakerRotPosition);
    shakerRotTrf->transform.SetLocalEulerAngles({0, 0, 0});
  }
  if (shakerShadowTrf) shakerShadowTrf->transform.SetLocalScale({1, 1, 1});
}

void PopEventMakeDrink::DoFieldFormChange(bool b) {
  club_mixing::Show(form1, !b);
  club_mixing::Show(form2, b);
}
