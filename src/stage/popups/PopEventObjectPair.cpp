#include "stage/popups/PopEventObjectPair.h"

void PopEventObjectPair::RtReflect(rt::TypeBuilder<PopEventObjectPair>& b) {
  b.Field("eventObj", &PopEventObjectPair::eventObj).Field("fieldObj", &PopEventObjectPair::fieldObj);
}

void PopEventObjectPair::SetActive(bool b) {
  if (eventObj) eventObj->SetActive(b);
  if (fieldObj) fieldObj->SetActive(b);
}
