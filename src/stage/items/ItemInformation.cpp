/*
 * Registers the scene data of an item kind and sets up its got flag. InitGotSaver builds the
 * flag's name from myTemplateIndex, so ItemInformationCollection::Init has to number the kinds
 * first; kind 3 uses "GotItem.3".
 */
#include "stage/items/ItemInformation.h"

#include <string>

#include "core/PoolObjectBase.h"
#include "engine/render/sprite_atlas.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(ItemInformation) {
  RT_FIELD(locale_itemName);
  RT_FIELD(itemIcon);
  RT_FIELD(isIdObject);
  RT_FIELD(handsVisualType);
  RT_FIELD(handsVisual);
  RT_FIELD(itemTemplate);
  RT_FIELD(handsUpPivot);
  RT_FIELD(isHandsOnTop);
  RT_FIELD(handsOnPivot);
  RT_FIELD(explainType);
  RT_FIELD(englishArticle);
  RT_FIELD(isExplainByName);
  RT_FIELD(locale_itemExplain);
  RT_FIELD(popEvent);
  RT_FIELD(itemActInformations);
}

void ItemInformation::InitGotSaver() {
  isGotSaver.SaveName = "GotItem." + std::to_string(myTemplateIndex);
  isGotSaver.lastStageId = "NotInit";  // the name changed: read again under it
  isGotSaver.CheckResetDefault();
}
