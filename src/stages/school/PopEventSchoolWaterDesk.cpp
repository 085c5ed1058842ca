/*
 * Keeps the sink's tap, water pillars, can and looping sound in line with the saved isHorseDown
 * flag, where true means running water. A tap flips the flag first and the other steps then read
 * it. An item event runs the same can and pillar steps, so a can placed under running water is
 * handled like one that was there before. The sound also follows the close-up's open and close
 * actions.
 */
#include "stages/school/PopEventSchoolWaterDesk.h"

#include "core/AudioSourcePool.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/SchoolLines.h"

RT_REGISTER(PopEventSchoolWaterDesk) {
  RT_FIELD(myPopEvent);
  RT_FIELD(waterPillar);
  RT_FIELD(waterPillarWithCan);
  RT_FIELD(wateringCan);
  RT_FIELD(waterTapRen);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(isHorseDown);
  RT_FIELD(isWaterMake);
  RT_FIELD(waterLoopClip);
  RT_FIELD(myItemSetter);
  RT_FIELD(wateringCanItemInfo);
  RT_FIELD(wateringCanOnWaterItemInfo);
  RT_METHOD(ClickWaterTap);
  RT_FIELD(emptySlotDialogueSet);
  RT_METHOD(SetItemEvent);
  RT_METHOD(ClickSlot);
}

void PopEventSchoolWaterDesk::DoInit() {
  // The flag keeps a repeated DoInit from adding the actions twice. They hold a Ref and test it,
  // so a call after this component is gone does nothing.
  if (!hooked_ && myPopEvent) {
    hooked_ = true;
    rt::Ref<PopEventSchoolWaterDesk> self(this);
    myPopEvent->staticOpenAction.Add([self] {
      if (self) self->TryWaterLoopActive();
    });
    myPopEvent->staticCloseAction.Add([self] {
      if (self) self->TryWaterLoopDisactive();
    });
  }
  if (saver_support::IsResetRequested()) {
    isHorseDown.SetDefault();
    isWaterMake.SetDefault();
  }
  SetHorseDown(isHorseDown.GetValue());
}

bool PopEventSchoolWaterDesk::IsLoopPlaying() const {
  AudioSourcePool* p = waterLoopPool.Get();
  return p && p->isActive;
}

void PopEventSchoolWaterDesk::ClickWaterTap() {
  if (isHorseDown.GetValue()) {
    isHorseDown.SetValue(false);
    TryWaterLoopDisactive();
  } else {
    // The flag has to be stored first: both calls below return at once while it is false.
    isHorseDown.SetValue(true);
    TryWaterLoopActive();
    TryWaterincCanChange();
  }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  SetHorseDown(isHorseDown.GetValue());
}

void PopEventSchoolWaterDesk::SetItemEvent() {
  TryWaterincCanChange();
  RenewalPillarState();
}

void PopEventSchoolWaterDesk::SetHorseDown(bool b) {
  if (waterTapRen) waterTapRen->sprite = b ? downSprite : upSprite;
  RenewalPillarState();
}

void PopEventSchoolWaterDesk::TryWaterincCanChange() {
  PopEventItemSetter* slot = myItemSetter.Get();
  if (!slot || !isHorseDown.GetValue() || !wateringCanItemInfo) return;
  // Only the empty can matches. After the swap the slot holds the other item, so a further call
  // changes nothing.
  if (slot->GetOnItemInformation() != wateringCanItemInfo.Get()) return;
  slot->SetPopEventItem(wateringCanOnWaterItemInfo.Get());
  isWaterMake.SetValue(true);
}

void PopEventSchoolWaterDesk::RenewalPillarState() {
  // Both go off first, so at most one pillar shows. Any item in the slot picks the one with the
  // can, not just a can.
  waterPillar.SetActive(false);
  waterPillarWithCan.SetActive(false);
  if (!isHorseDown.GetValue()) return;
  PopEventItemSetter* slot = myItemSetter.Get();
  bool full = slot && slot->GetOnItemInformation() != nullptr;
  (full ? waterPillarWithCan : waterPillar).SetActive(true);
}

void PopEventSchoolWaterDesk::TryWaterLoopDisactive() {
  if (AudioSourcePool* p = waterLoopPool.Get()) p->DisableObject();
  // With the reference gone IsLoopPlaying is false, so the next start is not refused.
  waterLoopPool = rt::Ref<AudioSourcePool>();
}

// Only while the close-up is open; a second start keeps the loop already held.
void PopEventSchoolWaterDesk::TryWaterLoopActive() {
  if (!isHorseDown.GetValue()) return;
  if (myPopEvent && !myPopEvent->isOn) return;
  if (IsLoopPlaying()) return;
  waterLoopPool = SoundExtensions::PopLoopPlay(waterLoopClip);
}

void PopEventSchoolWaterDesk::ClickSlot() {
  PopEventItemSetter* setter = myItemSetter.Get();
  if (!setter) return;
  // Both spoken answers need an empty slot. A filled slot or a fitting item in hand goes on to
  // ClickItemZone, and so does an empty hand when no dialogue is set.
  if (!setter->GetOnItemInformation() && !ItemManager::HeldItem() && emptySlotDialogueSet.Count() > 0) {
    DialougeStatic::PlayThis(emptySlotDialogueSet, nullptr, false);
    return;
  }
  // An item the slot cannot take (the cloud, say) is told what fits here.
  if (ItemInformation* held = ItemManager::HeldItem(); held && !setter->GetOnItemInformation() &&
                                                        setter->FindIndexByItemInformation(held) < 0) {
    school_lines::Say("school_sink_wrongItem");
    return;
  }
  setter->ClickItemZone();
}
