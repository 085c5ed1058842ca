/*
 * Turns a stored item number into the item it stands for by asking the ItemManager.
 */
#include "stage/HaveItemInformation.h"

#include "stage/ItemManager.h"

// Looked up afresh on each call, not cached. GetStageItem can return null, so callers must test
// the result.
ItemInformation* HaveItemInformation::GetItemInformation() const { return ItemManager::GetStageItem(myItemNumber); }
