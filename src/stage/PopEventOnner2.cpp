/*
 * Registers the single flag closeMyPopEvent; ClickThis has an empty body.
 */
#include "stage/PopEventOnner2.h"

RT_REGISTER(PopEventOnner2) {
  b
      .Field("closeMyPopEvent", &PopEventOnner2::closeMyPopEvent);
}

void PopEventOnner2::ClickThis() {}
