/*
 * Reads and writes one numbered object's vector directly in the store, with no cached value.
 * SaveKey must be set beforehand, since both directions build their three keys from it.
 */
#include "core/Vector3StageIdSaver.h"

#include "core/SaverSupport.h"

void Vector3StageIdSaver::SetSaveName(int num) {
  idNumber = num;
  SaveKey = saver_support::ObjectKey(num, SaveId);
}

rt::Vec3 Vector3StageIdSaver::GetValue() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return DeafaultValue;
  // Each component has its own fallback, so a missing ".y" takes only the default y.
  return {dm->GetFloat(SaveKey + ".x", DeafaultValue.x), dm->GetFloat(SaveKey + ".y", DeafaultValue.y),
          dm->GetFloat(SaveKey + ".z", DeafaultValue.z)};
}

void Vector3StageIdSaver::SetValue(rt::Vec3 v) {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  dm->SetFloat(SaveKey + ".x", v.x);
  dm->SetFloat(SaveKey + ".y", v.y);
  dm->SetFloat(SaveKey + ".z", v.z);
}

void Vector3StageIdSaver::RtReflect(rt::TypeBuilder<Vector3StageIdSaver>& b) {
  RT_FIELD(SaveId);
  RT_FIELD(SaveKey);
  RT_FIELD(DeafaultValue);
  RT_FIELD(idNumber);
}
