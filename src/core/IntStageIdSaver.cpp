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
  b.Field("SaveId", &IntStageIdSaver::SaveId)
      .Field("SaveKey", &IntStageIdSaver::SaveKey)
      .Field("DeafaultValue", &IntStageIdSaver::DeafaultValue)
      .Field("idNumber", &IntStageIdSaver::idNumber);
}
