#pragma once
// A pop-up side object and its room side twin, shown or hidden together.
#include "engine/scene/reflect.h"

struct PopEventObjectPair {
  rt::Ref<rt::GameObject> eventObj;
  rt::Ref<rt::GameObject> fieldObj;

  void SetActive(bool b);

  static void RtReflect(rt::TypeBuilder<PopEventObjectPair>& b);
};
