/*
 * Registers no fields and holds out a lookup by index that yields null.
 */
#include "stage/ItemInformationCollection.h"

void ItemInformationCollection::RtReflect(rt::TypeBuilder<ItemInformationCollection>& b) { (void)b; }

void ItemInformationCollection::Init() {}
// Null for each index, 0 included, whether or not Init was called first.
ItemInformation* ItemInformationCollection::Get(int /*index*/) const { return nullptr; }
