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
  b.Field("SaveId", &FloatStageIdSaver::SaveId)
      .Field("SaveKey", &FloatStageIdSaver::SaveKey)
      .Field("DeafaultValue", &FloatStageIdSaver::DeafaultValue)
      .Field("idNumber", &FloatStageIdSaver::idNumber);
}
