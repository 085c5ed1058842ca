/*
 * Exposes the component's three references to the engine's reflection.
 */
#include "core/AllRounder.h"

#include "engine/physics/collider.h"

RT_REGISTER(AllRounder) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_FIELD(myCol);
}
