/*
 * Ends the stage: open close-ups are closed first, then the clear panel starts with climbMove.
 */
#include "stages/home/OneRoomStage.h"

#include "stage/hud/UIManager.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(OneRoomStage) {
  RT_FIELD(climbMove);
  RT_METHOD(ClimbOut);
}

void OneRoomStage::ClimbOut() {
  if (UIManager* ui = UIManager::Instance()) ui->ClearPopEventsNoSound();
  if (StageClearPanel* panel = StageClearPanel::Find()) panel->PanelOn(climbMove);
}
