#include "core/IdObject.h"

void IdObject::InitIdNumber() {
  myIdNumber = NextStageIdNumber();
  SetSavers();
  SaveDefault();
}

void IdObject::LoadAll(int idNumber) {
  myIdNumber = idNumber;
  SetSavers();
  Init();
}

int IdObject::NextStageIdNumber() { return 0; }

RT_REGISTER(IdObject) { b.Field("myIdNumber", &IdObject::myIdNumber); }
