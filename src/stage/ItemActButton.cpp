/*
 * Registers the button's index; clicking or renewing it does not reach the ItemActPanel.
 */
#include "stage/ItemActButton.h"

RT_REGISTER(ItemActButton) {
  b
      .Field("myIndex", &ItemActButton::myIndex);
}

void ItemActButton::ClickThis() {}
void ItemActButton::Renewal() {}
