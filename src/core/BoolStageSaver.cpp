/*
 * Caches a per-stage flag together with the stage id it was read for. Reads and writes pass
 * through CheckInit, which rebuilds the key and reloads the value when the stage has changed.
 */
#include "core/BoolStageSaver.h"

#include "core/SaverSupport.h"

void BoolStageSaver::SetSaveName() { SaveKey = saver_support::StageKey(SaveName); }

void BoolStageSaver::CheckInit() {
  const std::string& now = saver_support::NowStageId();
  if (lastStageId == now) return;
  SetSaveName();
  lastStageId = now;
  DataManager* dm = DataManager::Instance();
  nowValue = dm ? dm->GetBool(SaveKey, DeafaultValue) : DeafaultValue;
}

bool BoolStageSaver::GetValue() {
  CheckInit();
  return nowValue;
}

void BoolStageSaver::SetValue(bool v) {
  // Must come first, or a write after a stage change would go to the previous stage's key.
  CheckInit();
  nowValue = v;
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(SaveKey, v);
}

void BoolStageSaver::SetDefault() {
  SetSaveName();
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(SaveKey, DeafaultValue);
  // Marks the cache as current, so the next read does not reload it.
  lastStageId = saver_support::NowStageId();
  nowValue = DeafaultValue;  // just written: no need to read it back
}

void BoolStageSaver::CheckResetDefault() {
  if (saver_support::IsResetRequested()) SetDefault();
}

void BoolStageSaver::RtReflect(rt::TypeBuilder<BoolStageSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(SaveKey);
}
