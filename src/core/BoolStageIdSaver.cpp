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
  b.Field("SaveId", &BoolStageIdSaver::SaveId)
      .Field("SaveKey", &BoolStageIdSaver::SaveKey)
      .Field("DeafaultValue", &BoolStageIdSaver::DeafaultValue)
      .Field("idNumber", &BoolStageIdSaver::idNumber);
}
