/*
 * Keeps the value in memory after the first successful read and writes each new one through to the
 * store.
 */
#include "core/FloatSaver.h"

#include "core/DataManager.h"

float FloatSaver::GetValue() {
  if (!isInit) {
    DataManager* dm = DataManager::Instance();
    // isInit stays false here, so a later call tries the store again.
    if (!dm) return DeafaultValue;
    isInit = true;
    nowValue = dm->GetFloat(SaveName, DeafaultValue);
  }
  return nowValue;
}

void FloatSaver::SetValue(float v) {
  isInit = true;
  nowValue = v;
  if (DataManager* dm = DataManager::Instance()) dm->SetFloat(SaveName, v);
}

void FloatSaver::RtReflect(rt::TypeBuilder<FloatSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(DeafaultValue);
}
