/*
 * Registers no fields and answers each icon request with an empty sprite pointer.
 */
#include "stage/ItemActIconDatabase.h"

void ItemActIconDatabase::RtReflect(rt::TypeBuilder<ItemActIconDatabase>& b) { (void)b; }

// The type is ignored, so test the pointer before drawing.
rt::SpritePtr ItemActIconDatabase::GetIcon(ItemActInformation::ItemActType /*type*/) const { return {}; }
