#include "core/IntSaver.h"

#include "core/DataManager.h"

// Without a store (before the managers exist) nothing is cached, so the first
// read after the store appears still reaches it.
int IntSaver::GetValue() {
  if (!isInit) {
    DataManager* dm = DataManager::Instance();
    if (!dm) return DeafaultValue;
    isInit = true;
    nowValue = dm->GetInt(SaveName, DeafaultValue);
  }
  return nowValue;
}

void IntSaver::SetValue(int v) {
  isInit = true;
  nowValue = v;
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(SaveName, v);
}

void IntSaver::RtReflect(rt::TypeBuilder<IntSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(DeafaultValue);
}
