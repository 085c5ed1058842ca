/*
 * Runs a towel-stacking code: each slot holds a towel's number, or -1 when empty, and the base
 * class checks the slots against the answer. A fresh start takes the towels of slots 2 and 3 out
 * of the stack and lays them elsewhere as downItem and upItem. Input then comes through a shared
 * ItemStackParent, whose contents CheckTowelState copies into the slots, or, without one, through
 * pooled PopEventTowel objects handled by PushTowel and ClickTowel. Solving shows the rope and
 * lets it fall.
 */
#include "stages/home/PopEventCabinetDownPuzzle.h"

#include <cmath>
#include <string>

#include "core/GameManager.h"
#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popitems/ItemStackParent.h"
#include "stage/popitems/PopEventItem.h"
#include "stages/home/PopEventTowel.h"

using Puzzle = PopEventCabinetDownPuzzle;

RT_REGISTER(PopEventCabinetDownPuzzle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(cabinetTowelInformations);
  RT_FIELD(popEventTowels);
  RT_FIELD(hintRens);
  RT_FIELD(fieldHintRens);
  RT_FIELD(towelPoolManager);
  RT_FIELD(towelStackParent);
  RT_FIELD(downItem);
  RT_FIELD(upItem);
  RT_FIELD(fallStartPosition);
  RT_FIELD(fallEndPosition);
  RT_FIELD(ropeItemTrf);
  RT_FIELD(ropeItemObj);
  RT_FIELD(fieldRopeItemObj);
  RT_FIELD(wrongItemEvent);
  RT_METHOD(CheckTowelState);
  RT_METHOD(TowelInit);
  RT_METHOD(ClickBlank);
  RT_METHOD(StackRenewal);
}

void Puzzle::CabinetTowelInformation::RtReflect(rt::TypeBuilder<CabinetTowelInformation>& b) {
  RT_FIELD(myColor);
  RT_FIELD(towelSprite);
  RT_FIELD(cabinet3Sprite);
  RT_FIELD(myTowelItem);
}

void Puzzle::Cabinet3TowelItem::RtReflect(rt::TypeBuilder<Cabinet3TowelItem>& b) {
  RT_FIELD(popEventCabinetDownPuzzle);
  RT_FIELD(towelIndexSaver);
  RT_FIELD(myRen);
  RT_FIELD(popEventItem);
}

// ---------- towels lying in other cabinets ----------

void Puzzle::Cabinet3TowelItem::SetItem(const CabinetTowelInformation& kind) {
  // The saved number, the picture and the item to pick up all come from the same kind, so what
  // lies there is what the player gets and what is loaded next time.
  towelIndexSaver.SetValue(kind.myIndex);
  if (myRen) myRen->sprite = kind.cabinet3Sprite;
  if (popEventItem) popEventItem->itemInformation = kind.myTowelItem;
}

void Puzzle::Cabinet3TowelItem::LoadItem() {
  Puzzle* p = popEventCabinetDownPuzzle.Get();
  int kind = towelIndexSaver.GetValue();
  if (!p) return;
  if (!p->ValidKind(kind)) {
    rt::LogError("PopEventCabinetDownPuzzle '{}': saved towel kind {} of {} under '{}'; left as it is",
                 p->gameObject()->Path(), kind, p->cabinetTowelInformations.size(), towelIndexSaver.SaveName);
    return;
  }
  SetItem(p->cabinetTowelInformations[kind]);
}

// ---------- set-up ----------

bool Puzzle::CheckLists() {
  const std::string where = gameObject()->Path();
  int kinds = static_cast<int>(cabinetTowelInformations.size());
  bool ok = true;
  // Notes a problem and carries on, so one run reports every mismatch. The result only holds back
  // the fresh layout in DoInit; the rest of the set-up still runs.
  auto fail = [&](const std::string& what) {
    rt::LogError("PopEventCabinetDownPuzzle '{}': {}", where, what);
    ok = false;
  };
  if (passwordLength < 4) fail("passwordLength " + std::to_string(passwordLength) + ": the stack needs four slots");
  if (passwordKindsLength > kinds)
    fail("passwordKindsLength " + std::to_string(passwordKindsLength) + " but only " + std::to_string(kinds) +
         " cabinetTowelInformations");
  if (passwordLength > kinds)
    fail(std::to_string(kinds) + " cabinetTowelInformations for " + std::to_string(passwordLength) +
         " slots (each towel exists once)");
  if (isReduplication) fail("isReduplication: each towel exists once, so the answer cannot repeat one");
  if (static_cast<int>(hintRens.size()) < passwordLength)
    fail("hintRens has " + std::to_string(hintRens.size()) + " of " + std::to_string(passwordLength) + " slots");
  if (static_cast<int>(fieldHintRens.size()) < passwordLength)
    fail("fieldHintRens has " + std::to_string(fieldHintRens.size()) + " of " + std::to_string(passwordLength) +
         " slots");
  if (towelPoolManager && static_cast<int>(popEventTowels.size()) < passwordLength)
    fail("popEventTowels has " + std::to_string(popEventTowels.size()) + " of " + std::to_string(passwordLength) +
         " slots");
  if (static_cast<int>(staticPassword.size()) < passwordLength)
    fail("staticPassword has " + std::to_string(staticPassword.size()) + " of " + std::to_string(passwordLength) +
         " slots");
  for (size_t i = 0; i < staticPassword.size(); ++i)
    if (!ValidKind(staticPassword[i]))
      fail("staticPassword[" + std::to_string(i) + "] names towel " + std::to_string(staticPassword[i]));
  if (static_cast<int>(defaultPassword.size()) < passwordLength)
    fail("defaultPassword has " + std::to_string(defaultPassword.size()) + " of " + std::to_string(passwordLength) +
         " slots");
  for (size_t i = 0; i < defaultPassword.size(); ++i)
    if (!ValidKind(defaultPassword[i]))
      fail("defaultPassword[" + std::to_string(i) + "] names towel " + std::to_string(defaultPassword[i]));
  if (ItemStackParent* s = towelStackParent.Get()) {
    // CheckTowelState reads stack place i into slot i, so the two counts have to be equal.
    if (s->stackLength != passwordLength)
      fail("towelStackParent holds " + std::to_string(s->stackLength) + " places for " +
           std::to_string(passwordLength) + " slots");
    if (static_cast<int>(s->itemStackElementDic.size()) < kinds)
      fail("towelStackParent knows " + std::to_string(s->itemStackElementDic.size()) + " of " +
           std::to_string(kinds) + " towels");
  }
  // Each loose towel keeps its kind under its own name; with a shared name one would overwrite the
  // other and both would load as the same towel.
  if (downItem.towelIndexSaver.SaveName == upItem.towelIndexSaver.SaveName)
    fail("downItem and upItem share the saver name '" + downItem.towelIndexSaver.SaveName + "'");
  return ok;
}

void Puzzle::DoInit() {
  // A towel's number is its place in this list. SetItem and PushTowel save that number, so it has
  // to be set before either is used.
  for (size_t k = 0; k < cabinetTowelInformations.size(); ++k) cabinetTowelInformations[k].myIndex = static_cast<int>(k);
  listsOk_ = CheckLists();
  ropeFalling_ = false;

  InputArrayPassword::DoInit();

  GameManager* gm = GameManager::Instance();
  const bool reset = saver_support::IsResetRequested();
  const int n = SlotCount();
  if (!reset) {
    // On an ordinary load the loose towels come back from their own savers, and no new start order
    // is made.
    downItem.LoadItem();
    upItem.LoadItem();
  } else if (listsOk_ && n >= 4) {
    // The start order is built whole and then loses its last two towels. From 3 0 2 1, downItem
    // becomes towel 2, upItem becomes towel 1, and the order left for the stack is 3 0 -1 -1.
    std::vector<int> start;
    if (gm && gm->IsMakeRandomPassword()) {
      // A random order of every towel, never the answer itself.
      SetNotOverlapDefaultInput();
      for (int i = 0; i < n; ++i) start.push_back(passwordSavers[i].GetValue());
    } else {
      // A copy: the scene's own start order stays as authored.
      start.assign(defaultPassword.begin(), defaultPassword.begin() + n);
    }
    // These must be read before the two entries are overwritten with -1 below. CheckLists has
    // already made sure that an authored order names only listed towels.
    downItem.SetItem(cabinetTowelInformations[start[2]]);
    upItem.SetItem(cabinetTowelInformations[start[3]]);
    start[2] = -1;
    start[3] = -1;
    // The two towels outside are not in the stack, in either mode.
    passwordSavers[2].SetValue(-1);
    passwordSavers[3].SetValue(-1);
    // Given to the stack before its own DoInit further down, so that call finds the order with two
    // empty places.
    if (ItemStackParent* s = towelStackParent.Get()) s->defaultStacks = start;
  }
  SetHints();
  if (ItemStackParent* s = towelStackParent.Get()) {
    s->DoInit();
    // A stage loaded as solved gets the same inactive stack that SolveAction leaves behind, which
    // ClickBlank relies on.
    if (IsSolved()) s->isActive = false;
  }
}

// Colours hint j after the towel wanted in slot j, in the close-up and the field alike. It reads
// the prepared answer, so it must follow the base's DoInit; an unknown towel leaves both hints as
// they were.
void Puzzle::SetHints() {
  for (int j = 0; j < static_cast<int>(answerSavers.size()); ++j) {
    int kind = answerSavers[j].GetValue();
    if (!ValidKind(kind)) continue;
    const rt::Color c = cabinetTowelInformations[kind].myColor;
    if (j < static_cast<int>(hintRens.size()) && hintRens[j]) hintRens[j]->color = c;
    if (j < static_cast<int>(fieldHintRens.size()) && fieldHintRens[j]) fieldHintRens[j]->color = c;
  }
}

// Returns -1 for a slot out of range as well as for an empty one, so ClickTowel can test both
// cases with ValidKind.
int Puzzle::SlotValue(int slot) {
  if (slot < 0 || slot >= SlotCount()) return -1;
  return passwordSavers[slot].GetValue();
}

// ---------- solved ----------

void Puzzle::SolveAction(bool withAnimation) {
  if (ItemStackParent* s = towelStackParent.Get()) s->isActive = false;
  if (fieldRopeItemObj) fieldRopeItemObj->SetActive(true);
  if (ropeItemObj) ropeItemObj->SetActive(true);
  rt::GameObject* rope = ropeItemTrf.Get();
  if (!rope) return;
  // An earlier fall must stop before the rope is placed, or it would go on moving it. Its OnKill
  // handler clears ropeFalling_, so this also has to come before the flag is set below.
  rt::KillTweensOf(rope);
  rt::Vec3 p = rope->transform.LocalPosition();
  if (!withAnimation) {
    rope->transform.SetLocalPosition({fallEndPosition.x, fallEndPosition.y, p.z});
    return;
  }
  rope->transform.SetLocalPosition({fallStartPosition.x, fallStartPosition.y, p.z});
  // Dividing the distance by the speed keeps the fall equally fast for any pair of positions: a
  // drop from (0, 40) to (0, 0) is 40 units, which at a speed of 80, for instance, takes 0.5.
  float dist = std::hypot(fallEndPosition.x - fallStartPosition.x, fallEndPosition.y - fallStartPosition.y);
  ropeFalling_ = true;
  // The tween may end after the puzzle is gone, so the handlers hold a Ref and test it instead of
  // using this. Both clear the flag, so a fall that is cut short does not leave it set.
  rt::Ref<Puzzle> self(this);
  rt::DOLocalMove(rope, {fallEndPosition.x, fallEndPosition.y, p.z}, dist / fallSpeed)
      .SetEase(rt::Ease::Linear)
      .OnComplete([self] {
        if (self) self->ropeFalling_ = false;
      })
      .OnKill([self] {
        if (self) self->ropeFalling_ = false;
      });
}

// ---------- input through the shared item stack ----------

void Puzzle::CheckTowelState() {
  ItemStackParent* s = towelStackParent.Get();
  if (!s) return;
  // Every slot is copied before the check, so the answer is compared with the whole stack and not
  // with a half-updated one.
  for (int i = 0; i < SlotCount(); ++i) passwordSavers[i].SetValue(s->KindAt(i));
  CheckAndSolveAndReward(true);
}

// ---------- input through pooled towel objects ----------

Puzzle::CabinetTowelInformation* Puzzle::GetTowelInfoByItemInfo(ItemInformation* item) {
  // Without this, an empty hand would match an entry whose myTowelItem is unset.
  if (!item) return nullptr;
  for (auto& t : cabinetTowelInformations)
    if (t.myTowelItem.Get() == item) return &t;
  return nullptr;
}

void Puzzle::ClickBlank() {
  ItemStackParent* s = towelStackParent.Get();
  if (IsSolved()) {
    if (s && !s->isActive) s->ClickToStackUp();  // the finished stack answers for itself
    else wrongItemEvent.Invoke();
    return;
  }
  ItemManager* im = ItemManager::Instance();
  if (s) {
    // The shared stack takes the held towel itself (and keeps it in hand when full).
    ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
    // The stack is tapped only when it can take the held towel; an empty hand, another item or a
    // full stack goes to wrongItemEvent.
    if (s->isActive && !s->CheckFull() && s->GetItemStackElementByItemInformation(held)) s->ClickToStackUp();
    else wrongItemEvent.Invoke();
    return;
  }
  if (!TryPushTowel()) wrongItemEvent.Invoke();
}

// Returns false for an empty hand, an item that is no towel, and a stack with no free slot.
// ClickTowel looks at the held item again to tell the last case from the others.
bool Puzzle::TryPushTowel() {
  ItemManager* im = ItemManager::Instance();
  CabinetTowelInformation* kind = GetTowelInfoByItemInfo(im ? im->GetEquipItemInformation() : nullptr);
  if (!kind) return false;
  // The towel leaves the hand only when a slot took it.
  if (!PushTowel(kind->myIndex)) return false;
  // im cannot be null here, since a kind is found only through it. PushTowel has already run the
  // answer check by the time the hand is emptied.
  im->RemoveEquipItem();
  UIManager::PlayCommonSound(&SoundManager::itemStackPushSound);
  return true;
}

bool Puzzle::PushTowel(int kind) {
  if (!ValidKind(kind)) return false;
  // The towel goes into the lowest empty slot: pushing 2 onto 3 0 -1 -1 gives 3 0 2 -1. The slot
  // is saved before its object is made and the answer checked.
  for (int slot = 0; slot < SlotCount(); ++slot) {
    if (passwordSavers[slot].GetValue() != -1) continue;
    passwordSavers[slot].SetValue(kind);
    MakeTowel(slot, true);
    CheckAndSolveAndReward(true);
    return true;
  }
  return false;
}

PopEventTowel* Puzzle::MakeTowel(int slot, bool withAnimation) {
  PoolingManagerBase* pool = towelPoolManager.Get();
  // PushTowel ignores a null result, so a towel without a pooled object still counts in its slot.
  if (!pool || slot < 0 || slot >= static_cast<int>(popEventTowels.size())) return nullptr;
  PopEventTowel* t = pool->PopObject<PopEventTowel>();
  if (!t) return nullptr;
  t->myPuzzle = this;
  popEventTowels[slot] = t;
  t->Obj()->SetActive(true);
  t->SetTowel(slot, withAnimation);
  return t;
}

void Puzzle::TowelInit() {
  // The old objects are disabled before their references are dropped, or they would stay visible
  // with nothing left to reach them. The saved slots then decide which towels are made again,
  // without animation.
  for (auto& r : popEventTowels)
    if (PopEventTowel* t = r.Get()) t->DisableObject();
  for (auto& r : popEventTowels) r = rt::Ref<PopEventTowel>();
  for (int slot = 0; slot < SlotCount(); ++slot)
    if (ValidKind(passwordSavers[slot].GetValue())) MakeTowel(slot, false);
}

void Puzzle::ClickTowel(PopEventTowel* towel) {
  if (!towel) return;
  // A held towel is put down first, so tapping the stack with one in hand adds to it and takes
  // nothing.
  if (TryPushTowel()) return;
  ItemManager* im = ItemManager::Instance();
  // Holding a towel that found no slot: it stays in hand and nothing is taken.
  if (GetTowelInfoByItemInfo(im ? im->GetEquipItemInformation() : nullptr)) return;
  if (IsSolved()) {
    wrongItemEvent.Invoke();
    return;
  }
  int slot = towel->myStackIndex;
  // The kind is read from the slot that the object's myStackIndex names, which is why StackRenewal
  // has to keep that index current.
  int kind = SlotValue(slot);
  if (!ValidKind(kind)) return;
  if (im) im->AddItemToHeroWithUI(cabinetTowelInformations[kind].myTowelItem.Get(), true);
  // The slot and its reference are emptied before StackRenewal, which would otherwise keep the
  // taken towel. Taking slot 1 from 3 0 2 -1 leaves 3 -1 2 -1, which then closes up to 3 2 -1 -1.
  passwordSavers[slot].SetValue(-1);
  if (slot < static_cast<int>(popEventTowels.size())) popEventTowels[slot] = rt::Ref<PopEventTowel>();
  StackRenewal();
  towel->DisableObject();
}

// Closes gaps by moving the towels down in order, with k as the next slot to fill. From 3 -1 2 -1,
// the object in slot 2 gets index 1 and kinds becomes 3 2. It only rearranges and does not run the
// answer check.
void Puzzle::StackRenewal() {
  std::vector<int> kinds;
  std::vector<rt::Ref<PopEventTowel>> moved(popEventTowels.size());
  int k = 0;
  for (int slot = 0; slot < SlotCount(); ++slot) {
    int kind = passwordSavers[slot].GetValue();
    if (kind == -1) continue;
    if (slot < static_cast<int>(popEventTowels.size()))
      if (PopEventTowel* t = popEventTowels[slot].Get()) {
        t->myStackIndex = k;
        // Matches the object's order among its siblings to its new slot.
        t->Trf()->SetSiblingIndex(k);
        if (k < static_cast<int>(moved.size())) moved[k] = t;
      }
    kinds.push_back(kind);
    ++k;
  }
  // Replacing the whole list also clears the references past the last towel, since moved starts
  // out empty.
  popEventTowels = moved;
  // Every slot is emptied before the kept towels are written back, or the old top slot would still
  // hold a copy of a towel that moved down.
  for (int slot = 0; slot < SlotCount(); ++slot) passwordSavers[slot].SetValue(-1);
  for (int i = 0; i < k; ++i) passwordSavers[i].SetValue(kinds[i]);
}

