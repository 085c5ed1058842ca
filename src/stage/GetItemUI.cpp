/*
 * Registers the object of the item pop-up; switching it on or off leaves myObj unchanged.
 */
#include "stage/GetItemUI.h"

RT_REGISTER(GetItemUI) {
  b
      .Field("myObj", &GetItemUI::myObj);
}

void GetItemUI::GetItemUIOn(ItemInformation* /*item*/) {}
void GetItemUI::GetItemUIOff() {}
