/*
 * Reads and writes one int of a numbered object straight through DataManager, with no cached copy.
 * SetSaveName builds the key that both directions use from the number and SaveId.
 */
#include "core/IntStageIdSaver.h"

#include "core/SaverSupport.h"

void IntStageIdSaver::SetSaveName(int num) {
  idNumber = num;
  SaveKey = saver_support::ObjectKey(num, SaveId);
}

int IntStageIdSaver::GetValue() {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetInt(SaveKey, DeafaultValue) : DeafaultValue;
}

void IntStageIdSaver::SetValue(int v) {
  if (DataManager* dm = DataManager::Instance()) dm->SetInt(SaveKey, v);
}

void IntStageIdSaver::RtReflect(rt::TypeBuilder<IntStageIdSaver>& b) {
  RT_FIELD(SaveId);
  RT_FIELD(SaveKey);
  RT_FIELD(DeafaultValue);
  RT_FIELD(idNumber);
}
