#include "core/AllRounder.h"

#include "engine/physics/collider.h"

RT_REGISTER(AllRounder) {
  b.Field("myObj", &AllRounder::myObj).Field("myTrf", &AllRounder::myTrf).Field("myCol", &AllRounder::myCol);
}
