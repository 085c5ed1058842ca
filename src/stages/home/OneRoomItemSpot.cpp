/*
 * Turns one use of a chosen item into a saved, visible state. DoInit shows what was saved, and
 * ClickThis answers a tap with one of three events, depending on that state and the held item.
 */
#include "stages/home/OneRoomItemSpot.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(OneRoomItemSpot) {
  RT_FIELD(needItem);
  RT_FIELD(useUpItem);
  RT_FIELD(doneSaver);
  RT_FIELD(doneShowObjects);
  RT_FIELD(doneHideObjects);
  RT_FIELD(useClip);
  RT_FIELD(useEvent);
  RT_FIELD(wrongEvent);
  RT_FIELD(doneTapEvent);
  RT_METHOD(ClickThis);
}

void OneRoomItemSpot::Apply(bool done) {
  for (auto& o : doneShowObjects)
    if (o) o->SetActive(done);
  for (auto& o : doneHideObjects)
    if (o) o->SetActive(!done);
}

void OneRoomItemSpot::DoInit() {
  if (saver_support::IsResetRequested()) doneSaver.SetDefault();
  Apply(doneSaver.GetValue());
}

void OneRoomItemSpot::ClickThis() {
  if (doneSaver.GetValue()) {
    doneTapEvent.Invoke();
    return;
  }
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // An empty hand is refused first, so it cannot match an unset needItem.
  if (!held || held != needItem.Get()) {
    wrongEvent.Invoke();
    return;
  }
  if (useUpItem) im->RemoveEquipItem();
  // Saved and shown before useEvent runs, so its listeners already find the spot done.
  doneSaver.SetValue(true);
  Apply(true);
  SoundExtensions::FilterPlay(useClip);
  useEvent.Invoke();
}
