#include "core/Oddments.h"

RT_REGISTER(Oddments) {
  b.Field("myTrf", &Oddments::myTrf)
      .Field("myObj", &Oddments::myObj)
      .Field("myRen", &Oddments::myRen)
      .Field("myCol", &Oddments::myCol)
      .Field("myAnim", &Oddments::myAnim);
}
