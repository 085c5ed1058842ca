/*
 * Registers the cloak object of a character's skin. The colour, cloak, ghost and alpha calls have
 * empty bodies, so goods passed in are not stored.
 */
#include "stage/CharacterSkinController.h"

RT_REGISTER(CharacterSkinController) {
  b
      .Field("cloakObj", &CharacterSkinController::cloakObj);
}

// Returns null for each goods type, so callers must test the result before using the part.
CustomPartChangerCollection* CharacterSkinController::GetCustomPartChangerCollection(GoodsInformation::GoodsType /*type*/) { return nullptr; }
void CharacterSkinController::ChangeSkinColor(GoodsInformation* /*skinGoods*/) {}
void CharacterSkinController::RenewalCloak(GoodsInformation* /*dressGoods*/) {}
void CharacterSkinController::SetGhostMode(bool /*b*/) {}
// The list is borrowed for the call and not walked; an empty list and a full one end the same way.
void CharacterSkinController::SetSpriteChangersAlpha(const std::vector<rt::Ref<SpriteChanger>>& /*changers*/, float /*alpha*/) {}
