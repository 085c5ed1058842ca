#include "stage/hero/HandsItem.h"

#include "core/IdObject.h"

RT_REGISTER(HandsItem) { b.Base<PoolObjectBase>("PoolObjectBase").Field("myIdObject", &HandsItem::myIdObject); }
