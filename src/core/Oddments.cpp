/*
 * Registers the five references as fields, so scene data can fill them.
 */
#include "core/Oddments.h"

RT_REGISTER(Oddments) {
  RT_FIELD(myTrf);
  RT_FIELD(myObj);
  RT_FIELD(myRen);
  RT_FIELD(myCol);
  RT_FIELD(myAnim);
}
