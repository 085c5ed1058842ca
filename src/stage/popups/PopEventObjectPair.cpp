/*
 * Passes one flag to both objects, skipping a side that is unset.
 */
#include "stage/popups/PopEventObjectPair.h"

void PopEventObjectPair::RtReflect(rt::TypeBuilder<PopEventObjectPair>& b) {
  RT_FIELD(eventObj);
  RT_FIELD(fieldObj);
}

void PopEventObjectPair::SetActive(bool b) {
  if (eventObj) eventObj->SetActive(b);
  if (fieldObj) fieldObj->SetActive(b);
}
