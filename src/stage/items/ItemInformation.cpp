#include "stage/items/ItemInformation.h"

#include <string>

#include "core/PoolObjectBase.h"
#include "engine/render/sprite_atlas.h"
#include "stage/popups/PopEvent.h"

RT_REGISTER(ItemInformation) {
  b.Field("locale_itemName", &ItemInformation::locale_itemName)
      .Field("itemIcon", &ItemInformation::itemIcon)
      .Field("isIdObject", &ItemInformation::isIdObject)
      .Field("handsVisualType", &ItemInformation::handsVisualType)
      .Field("handsVisual", &ItemInformation::handsVisual)
      .Field("itemTemplate", &ItemInformation::itemTemplate)
      .Field("handsUpPivot", &ItemInformation::handsUpPivot)
      .Field("isHandsOnTop", &ItemInformation::isHandsOnTop)
      .Field("handsOnPivot", &ItemInformation::handsOnPivot)
      .Field("explainType", &ItemInformation::explainType)
      .Field("englishArticle", &ItemInformation::englishArticle)
      .Field("isExplainByName", &ItemInformation::isExplainByName)
      .Field("locale_itemExplain", &ItemInformation::locale_itemExplain)
      .Field("popEvent", &ItemInformation::popEvent)
      .Field("itemActInformations", &ItemInformation::itemActInformations);
}

void ItemInformation::InitGotSaver() {
  isGotSaver.SaveName = "GotItem." + std::to_string(myTemplateIndex);
  isGotSaver.lastStageId = "NotInit";  // the name changed: read again under it
  isGotSaver.CheckResetDefault();
}
