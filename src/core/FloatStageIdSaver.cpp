/*
 * Reads and writes a float through the DataManager on every call, keeping no copy here, under a
 * key that SetSaveName builds from the object's number and SaveId.
 */
#include "core/FloatStageIdSaver.h"

#include "core/SaverSupport.h"

void FloatStageIdSaver::SetSaveName(int num) {
  idNumber = num;
  SaveKey = saver_support::ObjectKey(num, SaveId);
}

float FloatStageIdSaver::GetValue() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetFloat(SaveKey, DeafaultValue) : DeafaultValue;
}

void FloatStageIdSaver::SetValue(float v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetFloat(SaveKey, v);
}

void FloatStageIdSaver::RtReflect(rt::TypeBuilder<FloatStageIdSaver>& b) {
  RT_FIELD(SaveId);
  RT_FIELD(SaveKey);
  RT_FIELD(DeafaultValue);
  RT_FIELD(idNumber);
}
