/*
 * Registers an item's template index, name and explanation texts, hand pivots and flags, along
 * with the saver beside them. The one method leaves them as they were loaded.
 */
#include "stage/ItemInformation.h"

RT_REGISTER(ItemInformation) {
  // The prefix in locale_itemName and locale_itemExplain belongs to the registered name; dropping
  // it would make the field known by a different one.
  b
      .Field("myTemplateIndex", &ItemInformation::myTemplateIndex)
      .Field("locale_itemName", &ItemInformation::locale_itemName)
      .Field("isIdObject", &ItemInformation::isIdObject)
      .Field("handsUpPivot", &ItemInformation::handsUpPivot)
      .Field("isHandsOnTop", &ItemInformation::isHandsOnTop)
      .Field("handsOnPivot", &ItemInformation::handsOnPivot)
      .Field("isExplainByName", &ItemInformation::isExplainByName)
      .Field("locale_itemExplain", &ItemInformation::locale_itemExplain)
      .Field("isGotSaver", &ItemInformation::isGotSaver);
}

// Leaves isGotSaver as it is, so calling it again resets nothing.
void ItemInformation::InitGotSaver() {}
