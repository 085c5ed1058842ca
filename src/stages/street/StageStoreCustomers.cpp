/*
 * Keeps the saved side of the customer loop and starts its scenes. A state from 0 to 4 picks the
 * customer, the dish mode and the wish. Serving a wish writes the next state and the dish savers
 * first and starts the scene last, so a load in the middle of a scene builds the room from the new
 * state. Run-time flags keep each eating scene from starting twice in one load, and an interface
 * lock is taken as it starts.
 */
#include "stages/street/StageStoreCustomers.h"

#include "core/SaverSupport.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/hud/UIManager.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/popitems/ItemStackElement.h"
#include "stage/popitems/ItemStackParent.h"
#include "stages/street/PopEventStoreSamgimStack.h"
#include "stages/street/PopEventTableDish.h"
#include "stages/street/StageStoreCustomerEventAction.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(StageStoreCustomers) {
  RT_FIELD(popEventTableDish);
  RT_FIELD(customerStateSaver);
  RT_FIELD(doorUnlockedSaver);
  RT_FIELD(waterCustomer);
  RT_FIELD(samgimCustomer);
  RT_FIELD(hotDogCustomer);
  RT_FIELD(fieldSpBubble);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(fieldSpBubbleSmile);
  RT_FIELD(customerWaitPosition);
  RT_FIELD(lastDoor);
  RT_FIELD(ordinaryMoveSpeed);
  RT_FIELD(toDoorSpeed);
  RT_FIELD(hitClip);
  RT_FIELD(takeOutClip);
  RT_FIELD(drinkClip);
  RT_FIELD(dropClip);
  RT_FIELD(samgimTouchClip);
  RT_FIELD(eatClip);
  RT_FIELD(moneyDownClip);
  RT_FIELD(customerAnimionPlayingStr);
  RT_FIELD(dishMoneyPosition);
  RT_FIELD(waterCupObj);
  RT_FIELD(zoomTrf);
  RT_FIELD(zoomDur);
  RT_FIELD(samgimRen);
  RT_FIELD(fieldHotDogObj);
  RT_METHOD(SetDoorUnlocekd);
  RT_METHOD(PlayWaterCustomerOnAnimation);
  RT_METHOD(PlayWaterMukbangAnimation2);
  RT_METHOD(PlayHotDogMukbangAnimation2);
  RT_METHOD(DestroyOneSamgim);
  RT_METHOD(CheckSamgimEmptyAndPlayMukbang);
  RT_METHOD(PlayTakeOutClip);
  RT_METHOD(PlayDrinkClip);
  RT_METHOD(PlaySamgimTouchClip);
  RT_METHOD(PlayEatingClip);
}

namespace store_customers {
void Hide(const rt::Ref<StageStoreCustomerEventAction>& c) {
  if (c) c->Body()->SetActive(false);
}
}  // namespace store_customers

void StageStoreCustomers::DoInit() {
  // The savers go back to their defaults before the switch below reads the state, or the room
  // would be built from the old one.
  if (saver_support::IsResetRequested()) {
    doorUnlockedSaver.SetDefault();
    customerStateSaver.SetDefault();
  }
  playedWaterMukbang = playedSamgim = isPlayedHotDog = false;
  // All three go off first; the switch then brings back at most one, the customer of the saved
  // state.
  store_customers::Hide(waterCustomer);
  store_customers::Hide(samgimCustomer);
  store_customers::Hide(hotDogCustomer);
  PopEventTableDish* dish = popEventTableDish.Get();
  switch (GetNowCustomerState()) {
    // Nobody is in the store yet, but the dish is already set up for the first wish.
    case 0:
      if (dish) dish->SetWaterMode();
      break;
    case 1:
      OnCustomerInit(waterCustomer.Get());
      if (dish) dish->SetWaterMode();
      break;
    case 2:
      OnCustomerInit(samgimCustomer.Get());
      if (dish) dish->SetSamgimMode();
      break;
    case 3:
      OnCustomerInit(hotDogCustomer.Get());
      if (dish) dish->SetHotDogMode();
      break;
    // Everyone is served: no customer shows, the dish keeps its last mode and the door stands
    // open.
    case 4:
      if (dish) dish->SetHotDogMode();
      SetLastDoorClear();
      break;
    default:
      break;
  }
}

bool StageStoreCustomers::CheckClear() {
  PopEventTableDish* dish = popEventTableDish.Get();
  if (!dish) return false;
  switch (GetNowCustomerState()) {
    case 1:
      // The slot is tested for null first, so an empty slot cannot match a wish item that is
      // unset.
      return dish->SlotItem() && dish->SlotItem() == dish->cupInWaterItem.Get();
    case 2:
      // This wish is a stack to solve and not a single item in the slot, so the stack itself gives
      // the answer.
      return dish->popEventStoreSamgimStack && dish->popEventStoreSamgimStack->IsSolved();
    case 3:
      return dish->SlotItem() && dish->SlotItem() == dish->hotHotdogItem.Get();
    default:
      return false;
  }
}

// Moves the savers on without a scene, a lock or a change of pictures. States 0 and 4 stay as they
// are; state 0 is left through PlayWaterCustomerOnAnimation.
void StageStoreCustomers::SetNextState() {
  switch (GetNowCustomerState()) {
    case 1:
      SetSamgimStateSavers();
      break;
    case 2:
      SetHotDogStateSavers();
      break;
    case 3:
      SetClearStateSavers();
      break;
    default:
      break;
  }
}

void StageStoreCustomers::SetSamgimStateSavers() {
  SetNowCustomerState(2);
  PopEventTableDish* dish = popEventTableDish.Get();
  if (!dish) return;
  // The slot counts as empty from now on; its picture stays until hidden.
  if (dish->popEventItemSetter) dish->popEventItemSetter->onItemIndex.SetValue(-1);
  dish->isWon500isOn.SetValue(true);
}

// The slot index is left alone here, since this wish was judged on the stack and not in the slot.
void StageStoreCustomers::SetHotDogStateSavers() {
  SetNowCustomerState(3);
  if (PopEventTableDish* dish = popEventTableDish.Get()) dish->isWon30000isOn.SetValue(true);
}

void StageStoreCustomers::SetClearStateSavers() {
  SetNowCustomerState(4);
  PopEventTableDish* dish = popEventTableDish.Get();
  if (dish && dish->popEventItemSetter) dish->popEventItemSetter->onItemIndex.SetValue(-1);
}

bool StageStoreCustomers::PlayedEating(int state) const {
  switch (state) {
    case 1:
      return playedWaterMukbang;
    case 2:
      return playedSamgim;
    case 3:
      return isPlayedHotDog;
    default:
      return false;
  }
}

// Has to be called while the served state is still the saved one: the chosen method moves the
// state on by itself.
void StageStoreCustomers::PlayClearAnimation() {
  switch (GetNowCustomerState()) {
    case 1:
      PlayWaterMukbangAnimation();
      break;
    case 2:
      PlaySamgimMukbangAnimation();
      break;
    case 3:
      PlayHotDogMukbangAnimation();
      break;
    default:
      break;
  }
}

// The lock is known by its string, so RemoveCustomerLock has to pass the same one to lift it.
void StageStoreCustomers::AddCustomerLock() {
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(customerAnimionPlayingStr);
}

void StageStoreCustomers::RemoveCustomerLock() {
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(customerAnimionPlayingStr);
}

void StageStoreCustomers::PlayWaterMukbangAnimation() {
  if (playedWaterMukbang) return;
  // Set before the other steps, so a second call returns at once and neither takes the lock nor
  // starts the routine again.
  playedWaterMukbang = true;
  AddCustomerLock();
  PopEventTableDish* dish = popEventTableDish.Get();
  // The state becomes 2 and the slot index -1 before the dish is touched. The item's picture is
  // still up at this point; OffVisuals takes it down, and the cup object is switched on after it.
  SetSamgimStateSavers();
  if (dish) {
    dish->TouchLockerRenewal();
    if (dish->popEventItemSetter) dish->popEventItemSetter->OffVisuals();
    if (dish->won500EventObj) dish->won500EventObj->SetActive(true);
    dish->SetSamgimMode();
  }
  if (waterCupObj) waterCupObj->SetActive(true);
  StartRoutine(WaterMukBangAnimation());
}

void StageStoreCustomers::PlaySamgimMukbangAnimation() {
  if (playedSamgim) return;
  playedSamgim = true;
  AddCustomerLock();
  PopEventTableDish* dish = popEventTableDish.Get();
  SetHotDogStateSavers();
  if (dish) {
    if (dish->won30000EventObj) dish->won30000EventObj->SetActive(true);
    dish->SetHotDogMode();
    dish->TouchLockerRenewal();
    if (dish->fieldItemStacker) dish->fieldItemStacker->SetActive(true);
  }
  // The pieces are gathered before the routine starts, so the list is already filled when eating
  // begins.
  MakeSamgimList();
  StartRoutine(SamgimMukbangAnimation());
}

void StageStoreCustomers::PlayHotDogMukbangAnimation() {
  if (isPlayedHotDog) return;
  isPlayedHotDog = true;
  AddCustomerLock();
  PopEventTableDish* dish = popEventTableDish.Get();
  // State 4 is saved at the start of the last meal, so a later load opens the door even if the
  // scene was cut short.
  SetClearStateSavers();
  if (dish) {
    dish->TouchLockerRenewal();
    if (dish->popEventItemSetter) dish->popEventItemSetter->OffVisuals();
  }
  if (fieldHotDogObj) fieldHotDogObj->SetActive(true);
  StartRoutine(HotdogMukbangAnimation());
}

// Puts a customer straight into the waiting pose without a walk: visible at full alpha, at the
// waiting spot with the body's own z, facing left.
void StageStoreCustomers::OnCustomerInit(StageStoreCustomerEventAction* targetCustomer) {
  if (!targetCustomer) return;
  rt::GameObject* body = targetCustomer->Body();
  body->SetActive(true);
  targetCustomer->SetAlpha(1);
  rt::Vec3 p = body->transform.Position();
  body->transform.SetPosition({customerWaitPosition.x, customerWaitPosition.y, p.z});
  if (HumanNpc* npc = targetCustomer->humanNpc.Get()) npc->SetDir(Dir4::Left);
}

void StageStoreCustomers::SetLastDoorClear() {
  EventActionLockDoor* door = lastDoor.Get();
  if (!door) return;
  door->SetOpen(true);
  door->isEventDoor = false;
}

// Only saves the flag; the door itself is not moved here. The hint check CheckDoorUnlocked reads
// it.
void StageStoreCustomers::SetDoorUnlocekd() { doorUnlockedSaver.SetValue(true); }

// Branches on the state: 0 brings in the first customer, and any other value opens the clear panel
// with the door's move direction, or with (0, 18) when no door is set.
void StageStoreCustomers::PlayWaterCustomerOnAnimation() {
  EventActionLockDoor* door = lastDoor.Get();
  if (GetNowCustomerState() != 0) {
    if (StageClearPanel* panel = StageClearPanel::Find()) panel->PanelOn(door ? door->heroMoveDir : rt::Vec2{0, 18});
    return;
  }
  // Saved shut at once; the picture stays open until the customer shuts it.
  if (door) door->isOpenSaver.SetValue(false);
  // Saved before the entrance plays, so a load during it finds this customer already at the
  // waiting spot.
  SetNowCustomerState(1);
  StartRoutine(WaterCustomerAnimation());
}

// Rebuilds the list from nothing: for each parent in the stack, the pieces of its copy are added
// in their stored order and switched on. Unset parents, copies and pieces are skipped, and without
// a dish or stack the list stays empty. The order matters to DestroyOneSamgim, which takes from
// the end.
void StageStoreCustomers::MakeSamgimList() {
  itemStackElements.clear();
  // Six is only room set aside in advance; a longer list still fits.
  itemStackElements.reserve(6);
  PopEventTableDish* dish = popEventTableDish.Get();
  PopEventStoreSamgimStack* stack = dish ? dish->popEventStoreSamgimStack.Get() : nullptr;
  if (!stack) return;
  for (auto& parent : stack->itemStackParents) {
    ItemStackParent* copy = parent ? parent->myCopyStack.Get() : nullptr;
    if (!copy) continue;
    for (auto& piece : copy->pushedStackElements)
      if (ItemStackElement* e = piece.Get()) {
        itemStackElements.emplace_back(e);
        e->Obj()->SetActive(true);
      }
  }
}

// Switches the last piece off and drops it from the list, without deleting the object. Pieces A,
// B, C vanish as C, B, A, and a call on an empty list does nothing.
void StageStoreCustomers::DestroyOneSamgim() {
  if (itemStackElements.empty()) return;
  if (ItemStackElement* e = itemStackElements.back().Get()) e->Obj()->SetActive(false);
  itemStackElements.pop_back();
}
