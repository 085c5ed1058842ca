/*
 * Keeps a pile as two parallel lists: a saver per place holding a kind number, and the piece shown
 * there. Kind numbers are indexes into itemStackElementDic. DoInit builds the savers, StackLoad
 * makes pieces from them, and taps go through PushItem or PopItem, which change both lists
 * together. Places fill from the bottom without gaps, and both loading and the full check rely on
 * that. After a tap changes the pile, PasteToCopy rebuilds the mirror pile, while Update lowers
 * pieces towards their targets.
 */
#include "stage/popitems/ItemStackParent.h"

#include "core/PoolingManagerBase.h"
#include "core/SaverSupport.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/hud/UIManager.h"
#include "stage/popitems/ItemStackElement.h"

RT_REGISTER(ItemStackParent) {
  RT_FIELD(isCopyStack);
  RT_FIELD(itemStackElementDic);
  RT_FIELD(myTrf);
  RT_FIELD(myCopyStack);
  RT_FIELD(id);
  RT_FIELD(stackLength);
  RT_FIELD(defaultStacks);
  RT_FIELD(useFallAnimation);
  RT_FIELD(fallStartPosition);
  RT_FIELD(fallSpeed);
  RT_FIELD(isActive);
  RT_FIELD(stackUpEvent);
  RT_FIELD(inactiveTapEvent);
  RT_METHOD(ClickToStackUp);
  RT_METHOD(SetActive);
}

void ItemStackParent::MakePlaceSavers() {
  if (stackLength < 0) stackLength = 0;
  stackSavers.clear();
  for (int i = 0; i < stackLength; ++i) stackSavers.emplace_back(id + "." + std::to_string(i), -1);
  pushedStackElements.assign(stackLength, rt::Ref<ItemStackElement>());
}

void ItemStackParent::DoInit() {
  // A copy builds nothing here; the pile it mirrors creates its savers and pieces in PasteToCopy.
  if (isCopyStack) return;
  for (size_t k = 0; k < itemStackElementDic.size(); ++k)
    if (ItemStackElement* t = itemStackElementDic[k].Get()) t->myId = static_cast<int>(k);
  // Shown pieces are disabled before MakePlaceSavers replaces the list, which would otherwise lose
  // track of them.
  ClearAll();
  MakePlaceSavers();
  if (saver_support::IsResetRequested()) {
    bool useDefaults = !defaultStacks.empty();
    // A wrong length drops the whole default list, whereas a bad kind below empties just its own
    // place.
    if (useDefaults && static_cast<int>(defaultStacks.size()) != stackLength) {
      rt::Log("ItemStackParent {}: {} default places for a pile of {}; the pile starts empty", id,
              defaultStacks.size(), stackLength);
      useDefaults = false;
    }
    for (int i = 0; i < stackLength; ++i) {
      int v = useDefaults ? defaultStacks[i] : -1;
      if (v != -1 && !ValidKind(v)) {
        rt::Log("ItemStackParent {}: default place {} names kind {} of {}; left empty", id, i, v,
                itemStackElementDic.size());
        v = -1;
      }
      stackSavers[i].SetDefault();
      stackSavers[i].SetValue(v);
    }
  }
  StackLoad();
  PasteToCopy();
}

int ItemStackParent::KindAt(int place) {
  if (place < 0 || place >= static_cast<int>(stackSavers.size())) return -1;
  return stackSavers[place].GetValue();
}

void ItemStackParent::EnsurePools() {
  // A template's pool is set up by whoever first uses it; a pile inside a
  // closed pop-up is that first user.
  for (auto& t : itemStackElementDic) {
    ItemStackElement* e = t.Get();
    if (!e || e->myPoolManager) continue;
    // The pool found above the template is set up only if this template is its own poolObject, so
    // a pool serving another object is left alone.
    if (auto* pool = e->gameObject()->GetComponentInParent<PoolingManagerBase>())
      if (pool->poolObject.Get() == e) pool->PoolManagerSet();
  }
}

void ItemStackParent::StackLoad() {
  EnsurePools();
  if (static_cast<int>(pushedStackElements.size()) != static_cast<int>(stackSavers.size()))
    pushedStackElements.resize(stackSavers.size());
  for (int place = 0; place < static_cast<int>(stackSavers.size()); ++place) {
    int kind = KindAt(place);
    // The first empty place ends the pile: stored kinds 0, 2, -1 show two pieces.
    if (kind == -1) break;
    if (!ValidKind(kind)) {
      // Damaged or outdated save: show the pile up to here and leave the rest.
      rt::Log("ItemStackParent {}: stored place {} names kind {} of {}; ignored", id, place, kind,
              itemStackElementDic.size());
      break;
    }
    MakeVisualElement(place);
    // Overrides the falling start that MakeVisualElement may have set, so a loaded pile appears
    // already at rest.
    if (ItemStackElement* e = pushedStackElements[place].Get()) e->SetPositionToTargetPosition();
  }
}

void ItemStackParent::MakeVisualElement(int place) {
  int kind = KindAt(place);
  if (!ValidKind(kind) || !itemStackElementDic[kind]) return;
  ItemStackElement* e = itemStackElementDic[kind]->PopObject<ItemStackElement>();
  if (!e) return;
  e->itemStackParent = this;
  e->myId = kind;
  if (!e->myItemInformation) e->myItemInformation = itemStackElementDic[kind]->myItemInformation;
  pushedStackElements[place] = e;
  e->Obj()->SetActive(true);
  // The index must be set before any positioning, because the target is looked up through it.
  e->SetStackIndex(place);
  if (!useFallAnimation) {
    e->SetPositionToTargetPosition();
  } else {
    rt::Vec2 z = GetZeroPosition();
    e->Trf()->transform.SetPosition({z.x + fallStartPosition.x, z.y + fallStartPosition.y, 0});
  }
}

rt::Vec2 ItemStackParent::GetZeroPosition() const {
  rt::GameObject* base = myTrf ? myTrf.Get() : gameObject();
  rt::Vec3 p = base->transform.Position();
  return {p.x, p.y};
}

// Adds up the gaps of the pieces below the place, so pieces of different heights stack correctly.
// With three pieces of upGap 18 on a base at y 0, place 2 lies at 36.
rt::Vec2 ItemStackParent::TargetPositionOf(int place) const {
  rt::Vec2 p = GetZeroPosition();
  for (int k = 0; k < place && k < static_cast<int>(pushedStackElements.size()); ++k)
    if (ItemStackElement* e = pushedStackElements[k].Get()) p.y += e->upGap;
  return p;
}

// Looking at the top place is enough because places fill from the bottom. A pile without places
// counts as full, so a tap cannot use up the held item.
bool ItemStackParent::CheckFull() {
  return stackSavers.empty() || KindAt(static_cast<int>(stackSavers.size()) - 1) != -1;
}

ItemStackElement* ItemStackParent::GetItemStackElementByItemInformation(ItemInformation* item) const {
  if (!item) return nullptr;
  for (auto& t : itemStackElementDic)
    if (t && t->myItemInformation.Get() == item) return t.Get();
  return nullptr;
}

void ItemStackParent::ClickToStackUp() {
  if (!isActive) {
    inactiveTapEvent.Invoke();
    return;
  }
  if (CheckFull()) return;
  ItemManager* im = ItemManager::Instance();
  ItemStackElement* kind = GetItemStackElementByItemInformation(im ? im->GetEquipItemInformation() : nullptr);
  // A null item manager also ends here, since no item means no kind; that is why im is used below
  // without a check.
  if (!kind) return;
  PushItem(kind);
  im->RemoveEquipItem();
  stackUpEvent.Invoke();
  PasteToCopy();
  UIManager::PlayCommonSound(&SoundManager::itemStackPushSound);
}

void ItemStackParent::PushItem(ItemStackElement* kind) {
  if (!kind) return;
  for (int place = 0; place < static_cast<int>(stackSavers.size()); ++place) {
    if (KindAt(place) != -1) continue;
    // The saver is written first because MakeVisualElement reads the kind back from it.
    stackSavers[place].SetValue(kind->myId);
    MakeVisualElement(place);
    return;
  }
}

void ItemStackParent::ElementPressed(ItemStackElement* e) {
  if (!e) return;
  if (!isActive) {
    inactiveTapEvent.Invoke();
    return;
  }
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // A tap on a piece still stacks when the held item fits and there is room; otherwise the tapped
  // piece is taken.
  if (GetItemStackElementByItemInformation(held) && !CheckFull()) {
    ClickToStackUp();
    return;
  }
  if (im) im->AddItemToHeroWithUI(e->myItemInformation.Get(), true);
  PopItem(e);
}

// Takes a piece out of any place and closes the gap, keeping savers and pieces in step. A piece
// that is not in this pile changes nothing.
void ItemStackParent::PopItem(ItemStackElement* target) {
  int n = static_cast<int>(pushedStackElements.size());
  int at = -1;
  for (int i = 0; i < n; ++i)
    if (pushedStackElements[i].Get() == target) at = i;
  if (at < 0) return;
  target->DisableObject();
  // Going upwards reads each neighbour before it is overwritten: removing place 1 from kinds 0, 1,
  // 2 gives 0, 2, 2, and the line after the loop empties the last place.
  for (int i = at; i + 1 < n; ++i) {
    stackSavers[i].SetValue(KindAt(i + 1));
    pushedStackElements[i] = pushedStackElements[i + 1];
    if (ItemStackElement* e = pushedStackElements[i].Get()) e->SetStackIndex(i);
  }
  stackSavers[n - 1].SetValue(-1);
  pushedStackElements[n - 1] = rt::Ref<ItemStackElement>();
  // With the fall animation on, Update brings the pieces down instead.
  if (!useFallAnimation)
    for (auto& r : pushedStackElements)
      if (ItemStackElement* e = r.Get()) e->SetPositionToTargetPosition();
  stackUpEvent.Invoke();
  PasteToCopy();
}

void ItemStackParent::ClearAll() {
  for (auto& r : pushedStackElements)
    if (ItemStackElement* e = r.Get()) e->DisableObject();
  for (auto& r : pushedStackElements) r = rt::Ref<ItemStackElement>();
}

void ItemStackParent::PasteToCopy() {
  ItemStackParent* copy = myCopyStack.Get();
  // A pile set as its own copy would clear itself here, so it is skipped.
  if (!copy || copy == this) return;
  if (!copy->copySaversMade_) {
    copy->stackSavers.clear();
    for (auto& s : stackSavers) {
      s.CheckInit();
      copy->stackSavers.emplace_back(s.SaveKey + ".Copy", -1);
    }
    copy->pushedStackElements.assign(copy->stackSavers.size(), rt::Ref<ItemStackElement>());
    copy->copySaversMade_ = true;
  }
  // The copy is rebuilt from nothing each time: old pieces go, kinds are copied place by place
  // including -1, and StackLoad shows them at rest.
  copy->ClearAll();
  for (size_t i = 0; i < stackSavers.size() && i < copy->stackSavers.size(); ++i)
    copy->stackSavers[i].SetValue(KindAt(static_cast<int>(i)));
  copy->StackLoad();
}

void ItemStackParent::Update() {
  if (!useFallAnimation) return;
  for (auto& r : pushedStackElements)
    if (ItemStackElement* e = r.Get())
      if (e->Obj()->ActiveInHierarchy()) e->FallBySpeed();
}
