/*
 * Chooses what using the car's door does from StageSubway's saved stop state: the stage clear
 * panel, or the refusal lines with a button sound. A missing subway link counts as a train still
 * running.
 */
#include "stages/street/SubwayDoor.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stages/street/StageSubway.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(SubwayDoor) {
  b.Base<EventAction>();
  RT_FIELD(stageSubway);
  RT_FIELD(cantTouch);
}

void SubwayDoor::StartEventAction() {
  StageSubway* subway = stageSubway.Get();
  if (subway && subway->IsStop()) {
    UIManager* ui = UIManager::Instance();
    if (StageClearPanel* panel = ui ? ui->stageClearPanel.Get() : nullptr) panel->PanelOn({0, 18});
    return;
  }
  DialougeStatic::PlayThis(cantTouch, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}
