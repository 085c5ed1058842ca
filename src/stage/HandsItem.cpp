/*
 * Registers HandsItem as a kind of PoolObjectBase and adds no fields of its own.
 */
#include "stage/HandsItem.h"

RT_REGISTER(HandsItem) {
  b.Base<PoolObjectBase>("PoolObjectBase");
}

