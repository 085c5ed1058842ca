/*
 * Runs a slot that holds at most one of its listed items, with the entry's index, or -1 for empty,
 * kept in onItemIndex. ClickItemZone either gives the lying item back through RemovePopEventItem
 * or moves the held one in through SetPopEventItem. DoInit sends a stored item through
 * SetPopEventItem as well, so its visuals are shown and its events fire on loading too. InitSavers
 * must run first, because the other methods read savers it creates.
 */
#include "stage/popitems/PopEventItemSetter.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "core/SoundManager.h"
#include "stage/hud/UIManager.h"

namespace {
void NoFeedback(rt::GameObject* go) {
  UIManager::PlayCommonSound(&SoundManager::errorClip);
  // The sound answers each refused tap, but no second shake is started while the object is already
  // being tweened.
  if (!go || rt::TweenManager::Current().IsTweening(go)) return;
  rt::DOShakePosition(go, 0.2f, rt::Vec3{1.5f, 0, 0}, 20, 0, false, true);
}

}  // namespace

void PopEventItemSetter::SetItemInformation::SetActiveVisual(bool b) {
  for (auto& o : popEventItemVisual)
    if (o) o->SetActive(b);
}

void PopEventItemSetter::SetItemInformation::RtReflect(rt::TypeBuilder<SetItemInformation>& b) {
  RT_FIELD(itemInformation);
  RT_FIELD(popEventItemVisual);
  RT_FIELD(setOnEvent);
  RT_FIELD(setOffEvent);
  RT_FIELD(setAudioClip);
}

RT_REGISTER(PopEventItemSetter) {
  RT_FIELD(setItemInformations);
  RT_FIELD(itemSetterName);
  RT_FIELD(defaultSetItemInfo);
  RT_FIELD(isActive);
  RT_FIELD(itemChangeEvent);
  RT_METHOD(ClickItemZone);
  RT_METHOD(SetActive);
  RT_METHOD(OffVisuals);
}

// Saver names contain the entry's position, for example "Pan.2.isGot" for the third entry of a
// slot named Pan, so reordering the list ties saved flags to different items.
void PopEventItemSetter::InitSavers() {
  if (itemSetterName.empty()) itemSetterName = gameObject()->Name();
  onItemIndex = IntStageSaver(itemSetterName + ".onItemIndex", -1);
  for (size_t i = 0; i < setItemInformations.size(); ++i) {
    SetItemInformation& e = setItemInformations[i];
    e.myIndex = static_cast<int>(i);
    e.isGotSaver = BoolStageSaver(itemSetterName + "." + std::to_string(i) + ".isGot", false);
  }
  if (!saver_support::IsResetRequested()) return;
  onItemIndex.SetDefault();
  // A default that is unset or not in the list gives -1, which leaves the slot empty.
  onItemIndex.SetValue(FindIndexByItemInformation(defaultSetItemInfo.Get()));
  for (auto& e : setItemInformations) e.isGotSaver.SetValue(false);
}

void PopEventItemSetter::DoInit() {
  InitSavers();
  int stored = onItemIndex.GetValue();
  if (stored != -1 && !ValidIndex(stored))
    rt::Log("PopEventItemSetter {}: stored item entry {} does not exist ({} entries); slot shown empty",
            itemSetterName, stored, setItemInformations.size());
  SetItemInformation* e = GetOnSetItemInformation();
  if (!e) {
    itemChangeEvent.Invoke();
    return;
  }
  SetPopEventItem(e->itemInformation.Get());
}


PopEventItemSetter::SetItemInformation* PopEventItemSetter::GetOnSetItemInformation() {
  int i = onItemIndex.GetValue();
  return ValidIndex(i) ? &setItemInformations[i] : nullptr;
}

ItemInformation* PopEventItemSetter::GetOnItemInformation() {
  SetItemInformation* e = GetOnSetItemInformation();
  return e ? e->itemInformation.Get() : nullptr;
}

int PopEventItemSetter::FindIndexByItemInformation(ItemInformation* item) const {
  if (!item) return -1;
  for (size_t i = 0; i < setItemInformations.size(); ++i)
    if (setItemInformations[i].itemInformation.Get() == item) return static_cast<int>(i);
  return -1;
}

bool PopEventItemSetter::CheckSetterGotItem(ItemInformation* item) {
  int i = FindIndexByItemInformation(item);
  return i >= 0 && setItemInformations[i].isGotSaver.GetValue();
}

void PopEventItemSetter::OffVisuals() {
  for (auto& e : setItemInformations) e.SetActiveVisual(false);
}

void PopEventItemSetter::SetPopEventItem(ItemInformation* item) {
  int i = FindIndexByItemInformation(item);
  if (i < 0) return;  // not an item this slot takes
  // Everything is hidden before the chosen entry is shown; the other way round would hide it
  // again.
  OffVisuals();
  SetItemInformation& e = setItemInformations[i];
  e.SetActiveVisual(true);
  // Stays true after the item is taken back, so CheckSetterGotItem tells whether it was ever put
  // in, not whether it lies there now.
  e.isGotSaver.SetValue(true);
  onItemIndex.SetValue(i);
  e.setOnEvent.Invoke();
  itemChangeEvent.Invoke();
}

void PopEventItemSetter::RemovePopEventItem() {
  SetItemInformation* e = GetOnSetItemInformation();
  if (!e) return;
  e->SetActiveVisual(false);
  // Cleared before the events, so a listener that asks for the lying item already finds the slot
  // empty.
  onItemIndex.SetValue(-1);
  e->setOffEvent.Invoke();
  itemChangeEvent.Invoke();
}

void PopEventItemSetter::ClickItemZone() {
  if (!isActive) return;
  ItemManager* im = ItemManager::Instance();
  // A full slot gives its item back whatever is held; there is no direct swap.
  if (ItemInformation* lying = GetOnItemInformation()) {
    if (im) im->AddItemToHeroWithUI(lying, true);
    RemovePopEventItem();
    return;
  }
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  int i = FindIndexByItemInformation(held);
  if (i < 0) {
    // Every tap answers: an empty slot that cannot take what is held says no.
    NoFeedback(gameObject());
    return;
  }
  // Reached only with a held item that is in the list, so im cannot be null here.
  im->RemoveEquipItem();
  SetPopEventItem(held);
  if (setItemInformations[i].setAudioClip)
    SoundExtensions::FilterPlay(setItemInformations[i].setAudioClip);
  else
    UIManager::PlayCommonSound(&SoundManager::tapClip);
}
