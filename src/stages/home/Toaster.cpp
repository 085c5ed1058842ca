/*
 * Lets the player toast bread by bringing four things together in any order: a toaster on the
 * table, its plug in, bread in the slot and the lever down. Each of these lives in its own place,
 * the plug in the placed toaster, the lever in the close-up, the slice in the bread, and
 * CheckCanBake reads them all. Plugging in, adding bread and pulling the lever each try to bake
 * after saving their own change, so whichever comes last sets it off. Changes in the close-up are
 * then passed to the room toaster through RenewalFieldToaster.
 */
#include "stages/home/Toaster.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"

namespace {
bool IsReset() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}
// Moves in the plane only and keeps the object's current z.
void Place(const rt::Ref<rt::GameObject>& go, rt::Vec2 p) {
  if (go) go->transform.SetLocalPosition({p.x, p.y, go->transform.LocalPosition().z});
}
// Distance in the plane from the object's local position, used to work out tween times. A missing
// object counts as already there and gives 0.
float Distance(const rt::Ref<rt::GameObject>& go, rt::Vec2 p) {
  if (!go) return 0;
  rt::Vec3 v = go->transform.LocalPosition();
  return std::hypot(v.x - p.x, v.y - p.y);
}
}  // namespace

// ---------- the placed toaster ----------

RT_REGISTER(Toaster) {
  b.Base<IdObject>();
  RT_FIELD(isPlugOn);
  RT_FIELD(popEventPowerSocket);
  RT_FIELD(popEventToaster);
  RT_FIELD(myVisualRen);
  RT_FIELD(plugOffSprite);
  RT_FIELD(plugOnSprite);
  RT_FIELD(breadRen);
  RT_FIELD(breadUpSprite);
  RT_FIELD(breadUpBakedSprite);
  RT_FIELD(breadDownSprite);
  RT_METHOD(PopEventPlugOff);
  RT_METHOD(RenewalSocket);
}

// Ties the plug's saved value to this object's id. Init reads that value, so the name has to be
// set first.
void Toaster::SetSavers() { isPlugOn.SetSaveName(myIdNumber); }
void Toaster::SaveDefault() { isPlugOn.SetValue(isPlugOn.DeafaultValue); }

void Toaster::Init() {
  if (PopEventPowerSocket* s = popEventPowerSocket.Get()) s->Renewal();
  SetVisual();
  RenewalToastGraphic();
  // The close-up follows one room toaster at a time; if several are initialised, the last one
  // takes the place.
  if (PopEventToaster* t = popEventToaster.Get()) t->myToaster = this;
}

void Toaster::RemoveCall() {
  // Lets go of the close-up only if it still points here, so removing one toaster does not cut off
  // another that has taken over.
  if (PopEventToaster* t = popEventToaster.Get(); t && t->myToaster.Get() == this) t->myToaster = nullptr;
  SetEmptyMode();
  if (PopEventPowerSocket* s = popEventPowerSocket.Get()) s->Renewal();
}

void Toaster::SetPlugInActive(bool value) {
  isPlugOn.SetValue(value);
  SetVisual();
}

// Shows the saved plug state in both places, on the room sprite and on the cable in the close-up.
void Toaster::SetVisual() {
  bool on = isPlugOn.GetValue();
  if (myVisualRen) myVisualRen->sprite = on ? plugOnSprite : plugOffSprite;
  if (PopEventToaster* t = popEventToaster.Get()) t->SetPlugInActive(on);
}

// The order of the tests matters: an empty slot hides the bread whatever the lever does, and a
// lowered lever hides whether the slice is toasted. Only raised bread shows its baked or plain
// sprite.
void Toaster::RenewalToastGraphic() {
  PopEventToaster* t = popEventToaster.Get();
  PopEventBread* bread = t ? t->popEventBread.Get() : nullptr;
  if (!t || !bread || !bread->IsOn()) SetEmptyMode();
  else if (t->IsLeverDown()) SetBreadDownMode();
  else if (bread->IsBaked()) SetBakedBreadUpMode();
  else SetBreadUpMode();
}

void Toaster::SetEmptyMode() {
  if (breadRen) breadRen->gameObject()->SetActive(false);
}
void Toaster::SetBreadDownMode() {
  if (!breadRen) return;
  breadRen->gameObject()->SetActive(true);
  breadRen->sprite = breadDownSprite;
}
void Toaster::SetBakedBreadUpMode() {
  if (!breadRen) return;
  breadRen->gameObject()->SetActive(true);
  breadRen->sprite = breadUpBakedSprite;
}
void Toaster::SetBreadUpMode() {
  if (!breadRen) return;
  breadRen->gameObject()->SetActive(true);
  breadRen->sprite = breadUpSprite;
}

void Toaster::PopEventPlugOff() {
  SetPlugInActive(false);
  // Hides the socket's plug directly, without looking at the table. The next Renewal decides again
  // from what stands there.
  if (PopEventPowerSocket* s = popEventPowerSocket.Get()) s->PlugOff();
}

void Toaster::RenewalSocket() {
  if (PopEventPowerSocket* s = popEventPowerSocket.Get()) s->Renewal();
}

// ---------- socket ----------

RT_REGISTER(PopEventPowerSocket) {
  RT_FIELD(burnTable);
  RT_FIELD(plugRen);
  RT_FIELD(onPlugSprite);
  RT_FIELD(offPlugSprite);
  RT_FIELD(popEventToaster);
  RT_FIELD(concentOnClip);
  RT_FIELD(bakedBread);
  RT_FIELD(noToasterEvent);
  RT_METHOD(ClickEvent);
  RT_METHOD(HintTriggerPassCheckToasterPlug);
}

void PopEventPowerSocket::DoInit() { Renewal(); }

// Looks for the toaster among the objects built on the table's ground and returns the first one
// found; other objects fail the cast and are passed over. The result is null when there is no
// table, no ground or no toaster. It is looked up afresh on each call, since objects can be placed
// or removed in between.
Toaster* PopEventPowerSocket::GetTableToaster() {
  BuildObject* table = burnTable.Get();
  GroundSpace* space = table ? table->myGroundSpace.Get() : nullptr;
  if (!space) return nullptr;
  for (auto& [bo, tile] : space->buildObjects) {
    (void)tile;
    if (!bo || !bo->myIdObject) continue;
    if (auto* t = dynamic_cast<Toaster*>(bo->myIdObject.Get())) return t;
  }
  return nullptr;
}

// The plug shows only while a toaster stands on the table, and its sprite then follows that
// toaster's saved plug state.
void PopEventPowerSocket::Renewal() {
  if (!plugRen) return;
  Toaster* t = GetTableToaster();
  plugRen->gameObject()->SetActive(t != nullptr);
  if (t) plugRen->sprite = t->isPlugOn.GetValue() ? onPlugSprite : offPlugSprite;
}

bool PopEventPowerSocket::CheckPlugOn() {
  Toaster* t = GetTableToaster();
  return t && t->isPlugOn.GetValue();
}

void PopEventPowerSocket::PlugOff() {
  if (plugRen) plugRen->gameObject()->SetActive(false);
}

void PopEventPowerSocket::ClickEvent() {
  Toaster* t = GetTableToaster();
  if (!t) {
    noToasterEvent.Invoke();
    return;
  }
  if (t->isPlugOn.GetValue()) return;
  // The plug must be saved before CheckAndBake, which reads it through the table's toaster. With
  // bread in and the lever already down, plugging in toasts at once.
  t->SetPlugInActive(true);
  SoundExtensions::FilterPlay(concentOnClip);
  Renewal();
  if (PopEventToaster* pt = popEventToaster.Get()) pt->CheckAndBake();
}

void PopEventPowerSocket::HintTriggerPassCheckToasterPlug() {
  // Having once got the baked bread also counts as passed, so the hint does not come back when the
  // toaster is later unplugged or moved.
  HintInformation::HintTriggerInformation::Answer(CheckPlugOn() || (bakedBread && bakedBread->isGotSaver.GetValue()));
}

// ---------- toaster close-up ----------

RT_REGISTER(PopEventToaster) {
  b.Base<CorTweenCloser>();
  RT_FIELD(breadItem);
  RT_FIELD(bakedBreadItem);
  RT_FIELD(electricLineRen);
  RT_FIELD(electricLineOn);
  RT_FIELD(electricLineOff);
  RT_FIELD(dragButtonBody);
  RT_FIELD(dragButtonUpPosition);
  RT_FIELD(dragButtonDownPosition);
  RT_FIELD(breadTrf);
  RT_FIELD(breadUpPosition);
  RT_FIELD(breadDownPosition);
  RT_FIELD(isDragButtonDown);
  RT_FIELD(upClip);
  RT_FIELD(downClip);
  RT_FIELD(popEventBread);
  RT_FIELD(popEventPowerSocket);
  RT_FIELD(myPopEvent);
  RT_FIELD(noBreadEvent);
  RT_METHOD(ClickDragButton);
  RT_METHOD(ClickRocketButton);
  RT_METHOD(ClickBackGround);
  RT_METHOD(SetDragButtonUp);
}

void PopEventToaster::DoInit() {
  // Subscribes once, even if DoInit runs again. The callback holds a weak handle, so it does
  // nothing after this component is gone.
  if (!hooked_ && myPopEvent) {
    hooked_ = true;
    rt::Ref<PopEventToaster> self(this);
    myPopEvent->staticCloseAction.Add([self] {
      if (self) self->DoClose();
    });
  }
  // The reset has to come before the lever is read, or the old position would be placed and saved
  // again.
  if (IsReset()) isDragButtonDown.SetDefault();
  if (isDragButtonDown.GetValue()) SetDragButtonDown();
  else SetDragButtonUp();
  // With no room toaster known yet the cable shows unplugged; a toaster initialised later corrects
  // it through SetVisual.
  if (!myToaster) SetPlugInActive(false);
}

// True only when all the conditions hold at this moment. The plug is taken from the toaster
// standing on the table, not from myToaster, so a toaster placed elsewhere does not count.
bool PopEventToaster::CheckCanBake() {
  PopEventPowerSocket* socket = popEventPowerSocket.Get();
  Toaster* t = socket ? socket->GetTableToaster() : nullptr;
  PopEventBread* bread = popEventBread.Get();
  return t && IsLeverDown() && t->isPlugOn.GetValue() && bread && bread->IsOn();
}

void PopEventToaster::CheckAndBake() {
  if (!CheckCanBake()) return;
  PopEventBread* bread = popEventBread.Get();
  // SetBaked changes just the picture, so the saver is written next to it; the toast would
  // otherwise be forgotten on the next load.
  bread->SetBaked(true);
  bread->isBreadBakedSaver.SetValue(true);
  RenewalFieldToaster();
}

void PopEventToaster::ClickBackGround() {
  PopEventBread* bread = popEventBread.Get();
  ItemManager* im = ItemManager::Instance();
  // A filled slot ignores the tap quietly; only an empty one tapped without the right item in hand
  // invokes noBreadEvent.
  if (!bread || bread->IsOn() || !im || !breadItem) return;
  if (im->GetEquipItemInformation() != breadItem.Get()) {
    noBreadEvent.Invoke();
    return;
  }
  im->RemoveEquipItem();
  bread->SetActive(true);
  bread->SetBaked(false);
  // Saved before the two calls below, since both ask IsOn. If the lever is already down and the
  // plug in, the new slice is toasted straight away.
  bread->isBreadOnToasterSaver.SetValue(true);
  RenewalFieldToaster();
  CheckAndBake();
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
}

void PopEventToaster::ClickDragButton() {
  if (IsLeverDown()) return;
  DoDragButtonDown();
  SoundExtensions::FilterPlay(downClip);
  RenewalFieldToaster();
}

// Saves the lever, and the toast if it is due, before anything moves, so leaving in mid-motion
// loses nothing. The picture of the toast waits for EndLeverDown, which the close callback also
// runs after snapping the parts into place.
void PopEventToaster::DoDragButtonDown() {
  isDragButtonDown.SetValue(true);
  if (CheckCanBake())
    if (PopEventBread* bread = popEventBread.Get()) bread->isBreadBakedSaver.SetValue(true);
  StartCloseRoutine(LeverDownRoutine(), [this] {
    SetDragButtonDown();
    EndLeverDown();
  });
}

// Speed is fixed and the time follows from the distance, so a lever caught halfway takes half as
// long. With the default positions lever and bread both travel 32 units, 32 / 100 = 0.32 s, and
// arrive together.
rt::Routine PopEventToaster::LeverDownRoutine() {
  constexpr float speed = 100;
  rt::TweenHandle lever, bread;
  if (dragButtonBody)
    lever = rt::DOLocalMove(dragButtonBody.Get(), {dragButtonDownPosition.x, dragButtonDownPosition.y, 0},
                            Distance(dragButtonBody, dragButtonDownPosition) / speed)
                .SetEase(rt::Ease::Linear);
  if (breadTrf)
    bread = rt::DOLocalMove(breadTrf.Get(), {breadDownPosition.x, breadDownPosition.y, 0},
                            Distance(breadTrf, breadDownPosition) / speed)
                .SetEase(rt::Ease::Linear);
  co_await lever;
  EndLeverDown();
}

// The toast shows only once the lever is down, and only if it still may toast.
void PopEventToaster::EndLeverDown() {
  if (!CheckCanBake()) return;
  if (PopEventBread* bread = popEventBread.Get()) bread->SetBaked(true);
  RenewalFieldToaster();
}

// Releases a lowered lever. When it is already up there is only a click sound and no state
// changes.
void PopEventToaster::ClickRocketButton() {
  if (!IsLeverDown()) {
    if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->colorButtonClip);
    return;
  }
  DoDragButtonUp();
  SoundExtensions::FilterPlay(upClip);
  RenewalFieldToaster();
}

// Only the lever is changed here: the baked flag stays, so toast comes up toasted. The flag is
// saved first, which lets the room sprite switch to raised bread while the close-up still moves.
void PopEventToaster::DoDragButtonUp() {
  isDragButtonDown.SetValue(false);
  StartCloseRoutine(LeverUpRoutine(), [this] { SetDragButtonUp(); });
}

rt::Routine PopEventToaster::LeverUpRoutine() {
  // Five times the speed of the way down: the default 32 units take 32 / 500 = 0.064 s, a quick
  // pop.
  constexpr float speed = 500;
  rt::TweenHandle lever, bread;
  if (dragButtonBody)
    lever = rt::DOLocalMove(dragButtonBody.Get(), {dragButtonUpPosition.x, dragButtonUpPosition.y, 0},
                            Distance(dragButtonBody, dragButtonUpPosition) / speed)
                .SetEase(rt::Ease::Linear);
  if (breadTrf)
    bread = rt::DOLocalMove(breadTrf.Get(), {breadUpPosition.x, breadUpPosition.y, 0},
                            Distance(breadTrf, breadUpPosition) / speed)
                .SetEase(rt::Ease::Linear);
  co_await lever;
  co_await bread;
}

void PopEventToaster::SetDragButtonDown() {
  // Running tweens are stopped first, because one left alive would pull the parts away from the
  // end position again. SetDragButtonUp does the same for the other end.
  rt::KillTweensOf(dragButtonBody.Get());
  rt::KillTweensOf(breadTrf.Get());
  Place(dragButtonBody, dragButtonDownPosition);
  Place(breadTrf, breadDownPosition);
  isDragButtonDown.SetValue(true);
}

void PopEventToaster::SetDragButtonUp() {
  rt::KillTweensOf(dragButtonBody.Get());
  rt::KillTweensOf(breadTrf.Get());
  Place(dragButtonBody, dragButtonUpPosition);
  Place(breadTrf, breadUpPosition);
  isDragButtonDown.SetValue(false);
}

// Changes the cable picture only; the plug's saved state belongs to Toaster.
void PopEventToaster::SetPlugInActive(bool value) {
  if (electricLineRen) electricLineRen->sprite = value ? electricLineOn : electricLineOff;
}

void PopEventToaster::RenewalFieldToaster() {
  if (Toaster* t = myToaster.Get()) t->RenewalToastGraphic();
}

// ---------- bread ----------

RT_REGISTER(PopEventBread) {
  RT_FIELD(isBreadOnToasterSaver);
  RT_FIELD(isBreadBakedSaver);
  RT_FIELD(popEventToaster);
  RT_FIELD(breadRen);
  RT_FIELD(normalSprite);
  RT_FIELD(bakedSprite);
  RT_METHOD(ClickThis);
}

RT_REGISTER(ToasterPlugHintChecker) {}

void PopEventBread::DoInit() {
  // Both flags go back to their defaults before they are read for the picture below, so a reset
  // starts with an empty slot.
  if (IsReset()) {
    isBreadOnToasterSaver.SetDefault();
    isBreadBakedSaver.SetDefault();
  }
  SetActive(IsOn());
  SetBaked(IsBaked());
}

void PopEventBread::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void PopEventBread::ClickThis() {
  PopEventToaster* t = popEventToaster.Get();
  // Bread can be taken only while the lever is up.
  if (!IsOn() || (t && t->IsLeverDown())) return;
  // Read before the savers are cleared, because it decides below whether the player gets toast or
  // plain bread.
  bool baked = IsBaked();
  isBreadOnToasterSaver.SetValue(false);
  // A fresh slice put in later must not come out toasted.
  isBreadBakedSaver.SetValue(false);
  SetActive(false);
  SetBaked(false);
  ItemInformation* item = t ? (baked ? t->bakedBreadItem.Get() : t->breadItem.Get()) : nullptr;
  if (ItemManager* im = ItemManager::Instance(); im && item) im->AddItemToHeroWithUI(item, true);
  // Comes after the savers are cleared, so the room toaster finds the slot empty and hides its
  // bread.
  if (t) t->RenewalFieldToaster();
}

void PopEventBread::SetActive(bool b) { gameObject()->SetActive(b); }

void PopEventBread::SetBaked(bool b) {
  if (breadRen) breadRen->sprite = b ? bakedSprite : normalSprite;
}
