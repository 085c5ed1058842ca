/*
 * Registers the hands item's own field on top of its pooled base.
 */
#include "stage/hero/HandsItem.h"

#include "core/IdObject.h"

RT_REGISTER(HandsItem) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myIdObject);
}
