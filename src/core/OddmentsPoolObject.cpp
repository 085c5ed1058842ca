/*
 * Registers the pooled base's fields together with its own parts reference.
 */
#include "core/OddmentsPoolObject.h"

RT_REGISTER(OddmentsPoolObject) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myOddments);
}
