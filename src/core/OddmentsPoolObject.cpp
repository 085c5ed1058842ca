#include "core/OddmentsPoolObject.h"

RT_REGISTER(OddmentsPoolObject) {
  b.Base<PoolObjectBase>("PoolObjectBase").Field("myOddments", &OddmentsPoolObject::myOddments);
}
