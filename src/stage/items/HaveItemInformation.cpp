/*
 * Resolves an entry's kind number through the current stage's item list.
 */
#include "stage/items/HaveItemInformation.h"

#include "stage/items/ItemManager.h"

ItemInformation* HaveItemInformation::GetItemInformation() const { return ItemManager::GetStageItem(myItemNumber); }
