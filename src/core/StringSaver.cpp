/*
 * Reads the saved text once and then answers from memory; a write updates both memory and the
 * store.
 */
#include "core/StringSaver.h"

#include "core/DataManager.h"

std::string StringSaver::GetValue() {
  if (!isInit) {
    DataManager* dm = DataManager::Instance();
    // isInit stays false here, so a later call asks for the store again.
    if (!dm) return DeafaultValue;
    isInit = true;
    nowValue = dm->GetString(SaveName, DeafaultValue);
  }
  return nowValue;
}

void StringSaver::SetValue(const std::string& v) {
  isInit = true;
  nowValue = v;
  if (DataManager* dm = DataManager::Instance()) dm->SetString(SaveName, v);
}

void StringSaver::RtReflect(rt::TypeBuilder<StringSaver>& b) {
  RT_FIELD(SaveName);
  RT_FIELD(DeafaultValue);
}
