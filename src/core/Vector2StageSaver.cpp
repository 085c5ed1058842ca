/*
 * Caches one vector for the current stage id. Reads and writes first compare that id with the one
 * the cache belongs to; on a change the key is rebuilt and the value reloaded, so a write goes
 * under the current stage's key.
 */
#include "core/Vector2StageSaver.h"

#include "core/SaverSupport.h"

void Vector2StageSaver::SetSaveName() { SaveKey = saver_support::StageKey(SaveName); }

void Vector2StageSaver::CheckInit() {
  const std::string& now = saver_support::NowStageId();
  if (lastStageId == now) return;
  SetSaveName();
  lastStageId = now;
  DataManager* dm = DataManager::Instance();
  nowValue = dm ? dm->GetVector2(SaveKey, DeafaultValue) : DeafaultValue;
}

rt::Vec2 Vector2StageSaver::GetValue() {
  CheckInit();
  return nowValue;
}

void Vector2StageSaver::SetValue(rt::Vec2 v) {
  CheckInit();
  nowValue = v;
  if (DataManager* dm = DataManager::Instance()) dm->SetVector2(SaveKey, v);
}

void Vector2StageSaver::SetDefault() {
  // This path skips CheckInit, so it must rebuild the key and record the stage id itself.
  SetSaveName();
  if (DataManager* dm = DataManager::Instance()) dm->SetVector2(SaveKey, DeafaultValue);
  lastStageId = saver_support::NowStageId();
  nowValue = DeafaultValue;  // just written: no need to read it back
}

void Vector2StageSaver::CheckResetDefault() {
  if (saver_support::IsResetRequested()) SetDefault();
}

void Vector2StageSaver::RtReflect(rt::TypeBuilder<Vector2StageSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(SaveKey);
}
