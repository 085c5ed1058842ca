/*
 * Reads a global flag from DataManager once and then answers from the cached value; writes update
 * both.
 */
#include "core/BoolSaver.h"

#include "core/DataManager.h"

bool BoolSaver::GetValue() {
  if (!isInit) {
    DataManager* dm = DataManager::Instance();
    // isInit stays false, so a later call tries the saved value again.
    if (!dm) return DeafaultValue;
    isInit = true;
    nowValue = dm->GetBool(SaveName, DeafaultValue);
  }
  return nowValue;
}

void BoolSaver::SetValue(bool v) {
  isInit = true;
  nowValue = v;
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(SaveName, v);
}

void BoolSaver::RtReflect(rt::TypeBuilder<BoolSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(DeafaultValue);
}
