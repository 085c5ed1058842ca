/*
 * Reads and writes a flag directly through DataManager, without a cached copy. SetSaveName builds
 * the key from the object's number; while there is no DataManager, reads give the default and
 * writes are dropped.
 */
#include "core/BoolStageIdSaver.h"

#include "core/SaverSupport.h"

void BoolStageIdSaver::SetSaveName(int num) {
  idNumber = num;
  SaveKey = saver_support::ObjectKey(num, SaveId);
}

bool BoolStageIdSaver::GetValue() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetBool(SaveKey, DeafaultValue) : DeafaultValue;
}

void BoolStageIdSaver::SetValue(bool v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(SaveKey, v);
}

void BoolStageIdSaver::RtReflect(rt::TypeBuilder<BoolStageIdSaver>& b) {
  RT_FIELD(SaveId);
  RT_FIELD(SaveKey);
  RT_FIELD(DeafaultValue);
  RT_FIELD(idNumber);
}
