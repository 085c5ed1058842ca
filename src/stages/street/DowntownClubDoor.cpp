/*
 * Works the club door from two states: the saved open flag and the stage's night. DoInit and
 * SetDoorRenwal derive the picture from both, while a tap goes through StartEventAction, which
 * tests night first, the dress code second and the open flag last.
 */
#include "stages/street/DowntownClubDoor.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/render/sprite_renderer.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/StageDowntown.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(DowntownClubDoor) {
  b.Base<EventAction>();
  RT_FIELD(stageDowntown);
  RT_FIELD(doorPopEvent);
  RT_FIELD(dressCodeNeedDialogue);
  RT_FIELD(isDoorOpenSaver);
  RT_FIELD(doorRen);
  RT_FIELD(openDoorSprite);
  RT_FIELD(closeDoorSprite);
  RT_FIELD(closePanelObj);
}

void DowntownClubDoor::DoInit() {
  if (saver_support::IsResetRequested()) isDoorOpenSaver.SetDefault();
  SetDoorRenwal();
}

void DowntownClubDoor::SetDoorOpen(bool b) {
  if (doorRen) doorRen->sprite = b ? openDoorSprite : closeDoorSprite;
}

// Has to run again when day or night changes, since the picture follows the stage only through
// this call. With the flag true, day gives the closed sprite and the close panel, night the open
// sprite and no panel; the flag itself is not changed.
void DowntownClubDoor::SetDoorRenwal() {
  StageDowntown* stage = stageDowntown.Get();
  bool night = stage && stage->GetIsNight();
  if (closePanelObj) closePanelObj->SetActive(!night);
  SetDoorOpen(night && isDoorOpenSaver.GetValue());
}

void DowntownClubDoor::StartEventAction() {
  StageDowntown* stage = stageDowntown.Get();
  if (!stage || !stage->GetIsNight()) {
    if (doorPopEvent) doorPopEvent->PopOn();
    return;
  }
  // The dress code is tested ahead of the open flag, so a door that is already open still turns
  // away a hero who fails it.
  if (stage->CheckCanPass()) {
    if (isDoorOpenSaver.GetValue()) {
      if (StageClearPanel* panel = StageClearPanel::Find()) panel->PanelOn({0, 18});
      return;
    }
    isDoorOpenSaver.SetValue(true);
    SoundExtensions::PlayCommon(&SoundManager::woodDoorOpenClip);
    SetDoorOpen(true);
    // Leaving here keeps the tap that opens the door from also showing the clear panel.
    return;
  }
  // The guards close ranks until the dialogue ends.
  rt::Ref<HumanNpc> left(stage->leftGuard.Get()), right(stage->rightGuard.Get());
  if (left) left->SetDir(Dir4::Right);
  if (right) right->SetDir(Dir4::Left);
  DialougeStatic::PlayThis(
      dressCodeNeedDialogue,
      [left, right] {
        if (left) left->SetDir(Dir4::Down);
        if (right) right->SetDir(Dir4::Down);
      },
      true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}
