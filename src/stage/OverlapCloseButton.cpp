/*
 * Registers the class with its PoolObjectBase base and myIndex for reflection; ActiveObject and
 * LateUpdate have empty bodies.
 */
#include "stage/OverlapCloseButton.h"

RT_REGISTER(OverlapCloseButton) {
  b.Base<PoolObjectBase>("PoolObjectBase")
      .Field("myIndex", &OverlapCloseButton::myIndex);
}

void OverlapCloseButton::ActiveObject(int /*targetIndex*/) {}
void OverlapCloseButton::LateUpdate() {}
