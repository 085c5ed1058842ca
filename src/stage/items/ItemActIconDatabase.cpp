/*
 * Maps an action type to its shared icon, or to null for a value outside the enum. ItemActButton
 * shows a CustomEvent action's own customIcon instead of asking here.
 */
#include "stage/items/ItemActIconDatabase.h"

#include "engine/render/sprite_atlas.h"

void ItemActIconDatabase::RtReflect(rt::TypeBuilder<ItemActIconDatabase>& b) {
  RT_FIELD(buildIcon);
  RT_FIELD(buildDropIcon);
  RT_FIELD(monkeySymbolsIcon);
}

rt::SpritePtr ItemActIconDatabase::GetIcon(ItemActInformation::ItemActType type) const {
  switch (type) {
    case ItemActInformation::ItemActType::Build: return buildIcon;
    case ItemActInformation::ItemActType::BuildDrop: return buildDropIcon;
    case ItemActInformation::ItemActType::CustomEvent: return monkeySymbolsIcon;
  }
  return nullptr;
}
