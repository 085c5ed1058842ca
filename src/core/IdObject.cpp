/*
 * Numbers a placed object, fresh from the stage or from a save, before SetSavers runs, then writes
 * defaults or calls Init.
 */
#include "core/IdObject.h"

#include "core/GameManager.h"
#include "stage/layout/StageInformation.h"

void IdObject::InitIdNumber() {
  myIdNumber = NextStageIdNumber();
  SetSavers();
  SaveDefault();
}

void IdObject::LoadAll(int idNumber) {
  myIdNumber = idNumber;
  SetSavers();
  Init();
}

int IdObject::NextStageIdNumber() {
  GameManager* gm = GameManager::Instance();
  StageInformation* stage = gm ? gm->targetStageInformation.Get() : nullptr;
  // Without a manager or a target stage the number is 0.
  return stage ? stage->GetIdNumber() : 0;
}

RT_REGISTER(IdObject) { RT_FIELD(myIdNumber); }
