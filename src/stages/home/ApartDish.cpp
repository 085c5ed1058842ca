/*
 * Keeps a stack of foods as one number per plate position, -1 for empty, and mirrors it in pooled
 * close-up pieces and in room pictures. A tap arrives through ClickBlank or
 * DishFoodStack::ClickThis and ends in PushFood or TakeBack, which redraw the room and test the
 * code. passwordSavers and popEventFoods share one index, so a change to one must be matched in
 * the other. A right stack arms closeDoAwake, after which CountdownRoutine or an earlier
 * CloseAction starts the sleeper's animation.
 */
#include "stages/home/ApartDish.h"

#include <cmath>

#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/home/ApartHost.h"
#include "stages/home/ApartRules.h"
#include "stages/home/SleepNpcPuzzle.h"

void PopEventDish::FoodStackInforamtion::RtReflect(rt::TypeBuilder<FoodStackInforamtion>& b) {
  RT_FIELD(foodSprite);
  RT_FIELD(myFoodItem);
  RT_FIELD(upGap);
  RT_FIELD(fieldFoodSprite);
  RT_FIELD(upFieldGap);
}

RT_REGISTER(PopEventDish) {
  b.Base<InputArrayPassword>();
  // Slot values index foodStackInformations, so a shorter list would leave some code values
  // without a food. An empty foodRens is accepted: no room pictures are drawn.
  b.Check([](const PopEventDish& d, std::string& why) {
    if (static_cast<int>(d.foodStackInformations.size()) < d.passwordKindsLength) {
      why = "foodStackInformations: one entry per food kind (" + std::to_string(d.passwordKindsLength) + "), has " +
            std::to_string(d.foodStackInformations.size());
      return false;
    }
    if (!d.foodRens.empty() && static_cast<int>(d.foodRens.size()) < d.passwordLength) {
      why = "foodRens: one room picture per plate position (" + std::to_string(d.passwordLength) + ")";
      return false;
    }
    return true;
  });
  RT_FIELD(myPopEvent);
  RT_FIELD(foodStackInformations);
  RT_FIELD(foodRens);
  RT_FIELD(foodPoolManager);
  RT_FIELD(smellObj);
  RT_FIELD(sleepNpcPuzzle);
  RT_FIELD(fallSpeed);
  RT_METHOD(ClickBlank);
}

std::vector<int> PopEventDish::Slots() {
  std::vector<int> v;
  for (auto& s : passwordSavers) v.push_back(s.GetValue());
  return v;
}

void PopEventDish::DoInit() {
  // hooked_ keeps a repeated DoInit from adding the close handler twice, and self is tested when
  // the handler runs.
  if (!hooked_ && myPopEvent) {
    hooked_ = true;
    rt::Ref<PopEventDish> self(this);
    myPopEvent->staticCloseAction.Add([self] {
      if (self) self->CloseAction();
    });
  }
  for (size_t i = 0; i < foodStackInformations.size(); ++i) foodStackInformations[i].myIndex = static_cast<int>(i);
  InputArrayPassword::DoInit();
  // Empty has to be -1 here because 0 is already the first food in the list.
  if (apart::IsFreshStart())
    for (auto& s : passwordSavers) s.SetValue(-1);
  FoodInit();
  SetSmellActive(IsSolved());
}

void PopEventDish::FoodInit() {
  for (auto& p : popEventFoods)
    if (p) p->DisableObject();
  popEventFoods.assign(passwordSavers.size(), nullptr);
  for (size_t i = 0; i < passwordSavers.size(); ++i) {
    if (passwordSavers[i].GetValue() == -1 || !foodPoolManager) continue;
    DishFoodStack* piece = foodPoolManager->PopObject<DishFoodStack>();
    if (!piece) continue;
    // SetTowel finds its sprite and height through myPuzzle, and its call to SetFieldRens draws
    // only positions that have a piece, so both links are set before it runs.
    piece->myPuzzle = this;
    popEventFoods[i] = piece;
    piece->SetTowel(static_cast<int>(i), false);
  }
  SetFieldRens();
}

PopEventDish::FoodStackInforamtion* PopEventDish::GetFoodInfoByItemInfo(ItemInformation* item) {
  // Without this test, an empty hand would match an entry whose myFoodItem is unset.
  if (!item) return nullptr;
  for (auto& f : foodStackInformations)
    if (f.myFoodItem.Get() == item) return &f;
  return nullptr;
}

// Gives null for a position off the plate, an empty one or a value beyond the food list, so a
// detached piece can pass its -1 unchecked.
PopEventDish::FoodStackInforamtion* PopEventDish::FoodAt(int slot) {
  if (slot < 0 || slot >= static_cast<int>(passwordSavers.size())) return nullptr;
  int v = passwordSavers[slot].GetValue();
  if (v < 0 || v >= static_cast<int>(foodStackInformations.size())) return nullptr;
  return &foodStackInformations[v];
}

void PopEventDish::ClickBlank() { TryThrowFood(); }

bool PopEventDish::TryThrowFood() {
  ItemManager* im = ItemManager::Instance();
  FoodStackInforamtion* entry = im ? GetFoodInfoByItemInfo(im->GetEquipItemInformation()) : nullptr;
  if (!entry) return false;
  // A full or finished plate takes nothing: the food stays in hand.
  if (IsSolved() || apart::FirstEmptyPlate(Slots()) < 0) {
    if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->errorClip);
    return false;
  }
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->itemStackPushSound);
  PushFood(*entry);
  im->RemoveEquipItem();
  return true;
}

void PopEventDish::PushFood(FoodStackInforamtion& entry) {
  int slot = apart::FirstEmptyPlate(Slots());
  if (slot < 0) {
    SetFieldRens();
    return;
  }
  passwordSavers[slot].SetValue(entry.myIndex);
  if (popEventFoods.size() < passwordSavers.size()) popEventFoods.resize(passwordSavers.size());
  if (foodPoolManager)
    if (DishFoodStack* piece = foodPoolManager->PopObject<DishFoodStack>()) {
      piece->myPuzzle = this;
      popEventFoods[slot] = piece;
      piece->SetTowel(slot, true);
    }
  CheckSmellOn();
  if (CheckPassword()) {
    // Armed before the wait starts. Whichever comes first, the end of the 1.2 seconds or the
    // player closing the dish, clears the flag and plays the animation, so it plays once.
    closeDoAwake = true;
    cor = StartRoutine(CountdownRoutine());
  }
  SetFieldRens();
}

rt::Routine PopEventDish::CountdownRoutine() {
  co_await rt::Seconds(1.2f);
  if (closeDoAwake) {
    // Cleared before the close-up is popped off, so a CloseAction set off by that closing returns
    // at once and does not repeat the animation.
    closeDoAwake = false;
    if (SleepNpcPuzzle* s = sleepNpcPuzzle.Get()) s->PlayGetFoodAnimation();
  }
  // The dish's own close-up, whatever else is open.
  if (PopEvent* p = myPopEvent.Get(); p && p->isOn) p->PopOffNoSound();
}

void PopEventDish::CloseAction() {
  if (!closeDoAwake) return;
  closeDoAwake = false;
  if (SleepNpcPuzzle* s = sleepNpcPuzzle.Get()) s->PlayGetFoodAnimation();
  // A countdown left running could shut the close-up again if it were reopened within the 1.2
  // seconds.
  if (cor.IsRunning()) cor.Stop();
}

void PopEventDish::CheckSmellOn() {
  bool ok = CheckPassword();
  solveSaver.SetValue(ok);
  SetSmellActive(ok);
}

void PopEventDish::SetSmellActive(bool b) {
  if (smellObj) smellObj->SetActive(b);
  if (SleepNpcPuzzle* s = sleepNpcPuzzle.Get())
    if (s->smellEffectObj) s->smellEffectObj->SetActive(b && !s->isPlayedFoodAnimation);
}

// Closes the gap a taken food leaves, packing pieces and slot values in the same order so that
// their indices still agree. Slots {2, -1, 1} become {2, 1, -1}, and the piece from position 2
// gets myStackIndex 1, so its Update moves it to the new height.
void PopEventDish::StackRenewal() {
  std::vector<int> slots = Slots();
  std::vector<int> kept = apart::CompactPlate(slots);
  std::vector<rt::Ref<DishFoodStack>> pieces(popEventFoods.size());
  size_t k = 0;
  for (size_t i = 0; i < popEventFoods.size(); ++i) {
    if (!popEventFoods[i]) continue;
    pieces[k] = popEventFoods[i];
    pieces[k]->myStackIndex = static_cast<int>(k);
    ++k;
  }
  popEventFoods = pieces;
  for (auto& s : passwordSavers) s.SetValue(-1);
  for (size_t i = 0; i < kept.size() && i < passwordSavers.size(); ++i) passwordSavers[i].SetValue(kept[i]);
  SetFieldRens();
}

void PopEventDish::SetFieldRens() {
  for (auto& r : foodRens)
    if (r) r->gameObject()->SetActive(false);
  for (size_t p = 0; p < foodRens.size() && p < popEventFoods.size(); ++p) {
    FoodStackInforamtion* f = FoodAt(static_cast<int>(p));
    if (!popEventFoods[p] || !f || !foodRens[p]) continue;
    foodRens[p]->gameObject()->SetActive(true);
    foodRens[p]->sprite = f->fieldFoodSprite;
    FoodStackInforamtion* below = p > 0 ? FoodAt(static_cast<int>(p) - 1) : nullptr;
    float y = below ? below->upFieldGap : 0;
    foodRens[p]->gameObject()->transform.SetLocalPosition({0, y, 0});
  }
}

void PopEventDish::TakeBack(DishFoodStack* piece) {
  int slot = piece->myStackIndex;
  // Looked up before the slot is cleared, since FoodAt returns null afterwards and the item could
  // not be given back.
  FoodStackInforamtion* f = FoodAt(slot);
  if (!f) return;
  if (ItemManager* im = ItemManager::Instance(); im && f->myFoodItem) im->AddItemToHeroWithUI(f->myFoodItem.Get(), true);
  passwordSavers[slot].SetValue(-1);
  // StackRenewal skips null entries, so dropping the piece here keeps it from being packed back
  // in.
  if (slot < static_cast<int>(popEventFoods.size())) popEventFoods[slot] = nullptr;
  StackRenewal();
  CheckSmellOn();
  piece->myStackIndex = -1;
  piece->DisableObject();
}

// Loaded solved: the sleeper is already up and gone.
void PopEventDish::SolveAction(bool withAnimation) {
  if (withAnimation) return;
  if (SleepNpcPuzzle* s = sleepNpcPuzzle.Get()) s->SetAwake();
}

// ---------- pieces ----------

RT_REGISTER(DishFoodStack) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myPuzzle);
  RT_FIELD(myRen);
  RT_FIELD(fallStartPosition);
  RT_FIELD(zeroIndexPosition);
  RT_METHOD(ClickThis);
}

PopEventDish::FoodStackInforamtion* DishFoodStack::GetMyInfo() {
  PopEventDish* d = myPuzzle.Get();
  return d ? d->FoodAt(myStackIndex) : nullptr;
}

void DishFoodStack::ClickThis() {
  PopEventDish* d = myPuzzle.Get();
  if (!d) return;
  if (!GetMyInfo()) {
    d->ClickBlank();
    return;
  }
  // A tap with a food in hand tries to add that food first; the tapped piece comes off only when
  // nothing was added and the dish is unsolved.
  if (d->TryThrowFood() || d->IsSolved()) return;
  d->TakeBack(this);
}

void DishFoodStack::SetTowel(int stackIndex, bool withAnimation) {
  Obj()->SetActive(true);
  myStackIndex = stackIndex;
  if (myRen)
    if (auto* f = GetMyInfo()) myRen->sprite = f->foodSprite;
  rt::Vec2 p = withAnimation ? fallStartPosition : GetTargetPosition();
  Trf()->transform.SetLocalPosition({p.x, p.y, Trf()->transform.LocalPosition().z});
  if (PopEventDish* d = myPuzzle.Get()) d->SetFieldRens();
}

// Position 0 rests at zeroIndexPosition; a higher one adds the upGap of the food directly below.
// With the default y of 2 and an upGap of 12, the target is y 14.
rt::Vec2 DishFoodStack::GetTargetPosition() {
  PopEventDish* d = myPuzzle.Get();
  if (myStackIndex <= 0 || !d) return zeroIndexPosition;
  auto* below = d->FoodAt(myStackIndex - 1);
  return {zeroIndexPosition.x, zeroIndexPosition.y + (below ? below->upGap : 0)};
}

void DishFoodStack::Update() {
  if (myStackIndex < 0) return;
  PopEventDish* d = myPuzzle.Get();
  rt::Vec2 target = GetTargetPosition();
  rt::Vec3 p = Trf()->transform.LocalPosition();
  if (std::abs(p.y - target.y) < 0.00001f && std::abs(p.x - target.x) < 0.00001f) return;
  float speed = d ? d->fallSpeed : 160;
  // At fallSpeed 160 and a 0.05 second frame the piece drops 8 units, and the clamp stops it at
  // the target. x is not animated and jumps across at once.
  float y = p.y - speed * static_cast<float>(rt::Time::deltaTime());
  if (y < target.y) y = target.y;
  Trf()->transform.SetLocalPosition({target.x, y, p.z});
}
