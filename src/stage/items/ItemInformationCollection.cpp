/*
 * Numbers a stage's item kinds by their place and finds them by that number. Inventories are saved
 * with these numbers, so reordering the list changes what an existing save means.
 */
#include "stage/items/ItemInformationCollection.h"

#include "stage/items/ItemInformation.h"

void ItemInformationCollection::RtReflect(rt::TypeBuilder<ItemInformationCollection>& b) {
  RT_FIELD(itemInformations);
}

void ItemInformationCollection::Init() {
  // An empty place still uses up its number.
  for (int i = 0; i < Count(); ++i)
    if (ItemInformation* item = itemInformations[i].Get()) item->myTemplateIndex = i;
}

ItemInformation* ItemInformationCollection::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return itemInformations[index].Get();
}
