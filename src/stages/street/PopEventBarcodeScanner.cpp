/*
 * Puts a scanner behind a saved battery flag. While the flag is off, the battery zone takes only
 * the equipped battery item; once it is on, the same zone passes its clicks to scannerReverser.
 * DoInit brings the battery and the cover collider in line with the flag, and ClickBatteryZone
 * makes the same changes at the moment the battery goes in.
 */
#include "stages/street/PopEventBarcodeScanner.h"

#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "engine/physics/collider.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/items/ItemManager.h"

RT_REGISTER(PopEventBarcodeScanner) {
  RT_FIELD(isBatteryOn);
  RT_FIELD(batteryObj);
  RT_FIELD(scannerReverser);
  RT_FIELD(batteryItem);
  RT_FIELD(coverCollider);
  RT_FIELD(batteryOnSoundClip);
  RT_FIELD(ledObj);
  RT_FIELD(emptyDialogue);
  RT_METHOD(ClickBatteryZone);
  RT_METHOD(PlayLedAnimation);
}

void PopEventBarcodeScanner::DoInit() {
  if (saver_support::IsResetRequested()) isBatteryOn.SetDefault();
  bool on = isBatteryOn.GetValue();
  if (batteryObj) batteryObj->SetActive(on);
  if (coverCollider) coverCollider->SetEnabled(!on);
}

void PopEventBarcodeScanner::ClickBatteryZone() {
  if (isBatteryOn.GetValue()) {
    if (scannerReverser) scannerReverser->ClickThis();
    return;
  }
  ItemManager* im = ItemManager::Instance();
  if (!im) return;
  // An unset batteryItem is refused outright, so empty hands cannot match an empty reference.
  if (!batteryItem || im->GetEquipItemInformation() != batteryItem.Get()) {
    if (emptyDialogue.Count() > 0) DialougeStatic::PlayThis(emptyDialogue, nullptr, false);
    return;
  }
  im->RemoveEquipItem();
  isBatteryOn.SetValue(true);
  if (batteryObj) batteryObj->SetActive(true);
  if (coverCollider) coverCollider->SetEnabled(false);
  PlayLedAnimation();
  SoundExtensions::FilterPlay(batteryOnSoundClip);
}

void PopEventBarcodeScanner::PlayLedAnimation() {
  // The old loop is stopped first; two loops running together would switch the LED against each
  // other.
  if (ledCor_.IsRunning()) ledCor_.Stop();
  ledCor_ = StartRoutine(LedOnOff());
}

rt::Routine PopEventBarcodeScanner::LedOnOff() {
  // Has no end of its own: dark for 0.75 s, lit for 0.75 s, a period of 1.5 s.
  for (;;) {
    if (ledObj) ledObj->SetActive(false);
    co_await rt::Seconds(0.75f);
    if (ledObj) ledObj->SetActive(true);
    co_await rt::Seconds(0.75f);
  }
}

void PopEventBarcodeScanner::OnEnable() {
  if (isBatteryOn.GetValue()) PlayLedAnimation();
}

void PopEventBarcodeScanner::OnDisable() {
  // The blink can be in its lit half at this moment, so the LED is put out here.
  if (ledObj) ledObj->SetActive(false);
}
