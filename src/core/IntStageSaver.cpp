/*
 * Caches one int for the current stage and stores each change at once. CheckInit compares the held
 * stage id with the current one and only on a difference rebuilds the key and reads the value
 * again, so one saver can follow stage changes.
 */
#include "core/IntStageSaver.h"

#include "core/SaverSupport.h"

void IntStageSaver::SetSaveName() { SaveKey = saver_support::StageKey(SaveName); }

void IntStageSaver::CheckInit() {
  const std::string& now = saver_support::NowStageId();
  if (lastStageId == now) return;
  SetSaveName();
  lastStageId = now;
  DataManager* dm = DataManager::Instance();
  nowValue = dm ? dm->GetInt(SaveKey, DeafaultValue) : DeafaultValue;
}

int IntStageSaver::GetValue() {
  CheckInit();
  return nowValue;
}

void IntStageSaver::SetValue(int v) {
  CheckInit();
  nowValue = v;
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(SaveKey, v);
}

void IntStageSaver::PlusValue(int d) {
  CheckInit();
  SetValue(nowValue + d);
}

// Binds to the current stage itself, so no stored value is read before the default replaces it.
void IntStageSaver::SetDefault() {
  SetSaveName();
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(SaveKey, DeafaultValue);
  lastStageId = saver_support::NowStageId();
  nowValue = DeafaultValue;  // just written: no need to read it back
}

void IntStageSaver::CheckResetDefault() {
  if (saver_support::IsResetRequested()) SetDefault();
}

void IntStageSaver::RtReflect(rt::TypeBuilder<IntStageSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(SaveKey);
}
