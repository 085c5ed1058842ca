#include "stages/home/OneRoomItemSpot.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(OneRoomItemSpot) {
  b.Field("needItem", &OneRoomItemSpot::needItem)
      .Field("useUpItem", &OneRoomItemSpot::useUpItem)
      .Field("doneSaver", &OneRoomItemSpot::doneSaver)
      .Field("doneShowObjects", &OneRoomItemSpot::doneShowObjects)
      .Field("doneHideObjects", &OneRoomItemSpot::doneHideObjects)
      .Field("useClip", &OneRoomItemSpot::useClip)
      .Field("useEvent", &OneRoomItemSpot::useEvent)
      .Field("wrongEvent", &OneRoomItemSpot::wrongEvent)
      .Field("doneTapEvent", &OneRoomItemSpot::doneTapEvent)
      .Method("ClickThis", &OneRoomItemSpot::ClickThis);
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
  if (!held || held != needItem.Get()) {
    wrongEvent.Invoke();
    return;
  }
  if (useUpItem) im->RemoveEquipItem();
  doneSaver.SetValue(true);
  Apply(true);
  SoundExtensions::FilterPlay(useClip);
  useEvent.Invoke();
}
