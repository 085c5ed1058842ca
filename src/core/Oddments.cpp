#include "core/Oddments.h"

RT_REGISTER(Oddments) {
  b.Field("myTrf", &Oddments::myTrf).Field("myObj", &Oddments::myObj).Field("myCol", &Oddments::myCol);
}
