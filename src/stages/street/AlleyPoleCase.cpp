/*
 * Handles a tap on the pole's case by its saved state and the item in hand. The tap that opens the
 * case stops there, so the close-up needs another one.
 */
#include "stages/street/AlleyPoleCase.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/AlleyPowerPole.h"

RT_REGISTER(AlleyPoleCase) {
  b.Base<EventAction>();
  RT_FIELD(alleyPowerPole);
  RT_FIELD(openItem);
  RT_FIELD(popEvent);
  RT_FIELD(isOpenSaver);
  RT_FIELD(shutDialogue);
  RT_FIELD(openClip);
  RT_FIELD(itemUsePosition);
}

void AlleyPoleCase::DoInit() {
  isOpenSaver.CheckResetDefault();
  // The saved flag does not move the case by itself, so the open look is applied again at start.
  if (IsOpen())
    if (AlleyPowerPole* pole = alleyPowerPole.Get()) pole->SetCaseOpen();
}

void AlleyPoleCase::StartEventAction() {
  if (IsOpen()) {
    if (PopEvent* pop = popEvent.Get()) pop->PopOn();
    return;
  }
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = ItemManager::HeldItem();
  // The test for a held item matters: with empty hands and no openItem set, two nulls would
  // compare equal and open the case.
  if (im && held && held == openItem.Get()) {
    rt::Vec3 p = transform().Position();
    im->EquipItemFadeUpAnimation({p.x + itemUsePosition.x, p.y + itemUsePosition.y, p.z});
    isOpenSaver.SetValue(true);
    if (AlleyPowerPole* pole = alleyPowerPole.Get()) pole->SetCaseOpen();
    SoundExtensions::FilterPlay(openClip);
    return;
  }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(shutDialogue, nullptr, true);
}
