/*
 * Settles what happens once both power lines are spread: with the rubber gloves held, the tie is
 * made, saved and the pole lit; otherwise the pole plays its animation. DoInit repeats the tie and
 * the light from the saved flag.
 */
#include "stages/street/PopEventPowerPole.h"

#include "engine/render/sprite_renderer.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/AlleyPowerPole.h"
#include "stages/street/PopEventPowerPoleLine.h"

RT_REGISTER(PopEventPowerPole) {
  RT_FIELD(myPopEvent);
  RT_FIELD(alleyPowerPole);
  RT_FIELD(upLine);
  RT_FIELD(downLine);
  RT_FIELD(rubberGlovesItem);
  RT_FIELD(clearPowerPoleEvent);
  RT_FIELD(tileObj);
  RT_METHOD(CheckEvent);
}

void PopEventPowerPole::DoInit() {
  clearPowerPoleEvent.CheckResetDefault();
  if (!clearPowerPoleEvent.GetValue()) return;
  SetTie();
  if (AlleyPowerPole* pole = alleyPowerPole.Get()) pole->LightOn();
}

void PopEventPowerPole::CheckEvent() {
  PopEventPowerPoleLine* up = upLine.Get();
  PopEventPowerPoleLine* down = downLine.Get();
  // Both lines must be set and spread; until then a call changes nothing.
  if (!up || !down || !up->IsSpread() || !down->IsSpread()) return;
  ItemInformation* held = ItemManager::HeldItem();
  if (held && held == rubberGlovesItem.Get()) {
    clearPowerPoleEvent.SetValue(true);
    SetTie();
    if (AlleyPowerPole* pole = alleyPowerPole.Get()) pole->LightOn();
    return;
  }
  // Nothing is saved on this path, so the player can come back with the gloves and try again.
  if (AlleyPowerPole* pole = alleyPowerPole.Get()) pole->PlayPowerPoleAnimation();
}

void PopEventPowerPole::SetTie() {
  if (tileObj) tileObj->SetActive(true);
  // Both looks of each line are switched off, whichever was showing, as tileObj now stands in for
  // them.
  for (PopEventPowerPoleLine* line : {upLine.Get(), downLine.Get()}) {
    if (!line) continue;
    if (line->curvedRen) line->curvedRen->SetEnabled(false);
    if (line->spreadRen) line->spreadRen->SetEnabled(false);
  }
}
