/*
 * Runs a door that opens with a key item and then leads onward. DoInit restores the saved state
 * and its picture. During stage play a tap on an open door goes through StartEventAction to
 * ToTheDoor; a tap on a locked one opens it if the equipped item is the key, and otherwise rattles
 * it. SetOpen and SetClose change the picture and, if asked, isOpenSaver. The tap that unlocks
 * doesn't pass through; that takes another tap.
 */
#include "stage/actions/EventActionLockDoor.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/EventActionPort.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(EventActionLockDoor) {
  b.Base<EventAction>();
  RT_FIELD(keyItem);
  RT_FIELD(myTrf);
  RT_FIELD(isClearDoor);
  RT_FIELD(isEventDoor);
  RT_FIELD(toTheDoorEvent);
  RT_FIELD(unLockEvent);
  RT_FIELD(isOpenSaver);
  RT_FIELD(doorRen);
  RT_FIELD(eventActionPort);
  RT_FIELD(heroMoveDir);
  RT_FIELD(doorClose);
  RT_FIELD(doorOpen);
  RT_FIELD(doorShake);
  RT_FIELD(lockedDialogue);
  RT_FIELD(unlockedDialogue);
  RT_METHOD(StartEventAction);
  RT_METHOD(SetOpen);
  RT_METHOD(SetClose);
  RT_METHOD(ToTheDoor);
}

void EventActionLockDoor::ShowSprite(const rt::SpritePtr& s) {
  if (doorRen && s) doorRen->sprite = s;
}

bool EventActionLockDoor::IsOpen() { return isOpenSaver.GetValue(); }

void EventActionLockDoor::SetOpen(bool doSave) {
  if (doSave) isOpenSaver.SetValue(true);
  ShowSprite(doorOpen);
}

void EventActionLockDoor::SetClose(bool doSave) {
  if (doSave) isOpenSaver.SetValue(false);
  ShowSprite(doorClose);
}

void EventActionLockDoor::DoInit() {
  GameManager* gm = GameManager::Instance();
  // The default must come back before the value is read, or a reset game would show the door as it
  // was last left.
  if (gm && gm->isReset) isOpenSaver.SetDefault();
  if (isOpenSaver.GetValue())
    SetOpen(true);
  else
    SetClose(true);
}

void EventActionLockDoor::StartEventAction() {
  GameManager* gm = GameManager::Instance();
  if (IsOpen() && gm && gm->gameState == GameManager::GameState::Stage) {
    ToTheDoor();
    return;
  }
  // A rattle from an earlier tap may still be waiting, and its last step would put doorClose over
  // the doorOpen shown below.
  StopAllRoutines();
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = im ? im->GetEquipItemInformation() : nullptr;
  // Testing keyItem first keeps an empty hand from matching an unset key. A match also means im is
  // not null, so it is used unchecked.
  if (keyItem && held == keyItem.Get()) {
    Hero* hero = Hero::Get();
    im->EquipItemFadeUpAnimation(hero ? hero->BodyPosition() : gameObject()->transform.Position());
    SetOpen(true);
    unLockEvent.Invoke();
    SoundExtensions::PlayCommon(&SoundManager::woodDoorOpenClip);
    if (!unlockedDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(unlockedDialogue, nullptr, true);
    return;
  }
  StartRoutine(ShakeRoutine());
  if (!lockedDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(lockedDialogue, nullptr, true);
}

rt::Routine EventActionLockDoor::ShakeRoutine() {
  ShowSprite(doorShake);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorHitClip);
  co_await rt::Seconds(0.05f);
  ShowSprite(doorClose);
}

void EventActionLockDoor::ToTheDoor() {
  // isEventDoor wins over isClearDoor when both are set; with neither, the hero leaves through the
  // port.
  if (isEventDoor) {
    toTheDoorEvent.Invoke();
  } else if (!isClearDoor) {
    if (EventActionPort* port = eventActionPort.Get())
      port->StartEventAction();
    else
      rt::LogError("EventActionLockDoor '{}': no port to go through (eventActionPort)", gameObject()->Path());
  } else if (StageClearPanel* panel = StageClearPanel::Find()) {
    panel->PanelOn(heroMoveDir);
  }
}
