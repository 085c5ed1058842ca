#pragma once
// One inventory item kind of a stage: picture, name, how it is held and explained.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/LocaleUtils.h"
#include "core/LocalizationManager.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/items/ItemActInformation.h"

class PoolObjectBase;
class PopEvent;

class ItemInformation : public rt::Component {
  RT_COMPONENT(ItemInformation)
 public:
  enum class HandsVisualType { sprite = 0, template_ = 1 };
  enum class ExplainType { Text = 0, Pop = 1 };

  int myTemplateIndex = 0;  // set at stage start: its place in the stage's list
  rt::LocalizedString locale_itemName{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  rt::SpritePtr itemIcon;
  bool isIdObject = false;
  HandsVisualType handsVisualType = HandsVisualType::sprite;
  rt::SpritePtr handsVisual;
  rt::Ref<PoolObjectBase> itemTemplate;
  rt::Vec3 handsUpPivot{0, 6, 0};
  bool isHandsOnTop = false;
  rt::Vec3 handsOnPivot{0, 4, 0};
  ExplainType explainType = ExplainType::Text;
  LocalizationManager::EnglishArticle englishArticle = LocalizationManager::EnglishArticle::a;
  bool isExplainByName = false;
  rt::LocalizedString locale_itemExplain{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  rt::Ref<PopEvent> popEvent;
  std::vector<ItemActInformation> itemActInformations;
  BoolStageSaver isGotSaver{"GotItem.", false};

  // Names the got flag "GotItem." + myTemplateIndex; back to not got on a reset start.
  void InitGotSaver();
};

RT_ENUM_NAMES(ItemInformation::HandsVisualType, "sprite", "template")
RT_ENUM_NAMES(ItemInformation::ExplainType, "Text", "Pop")
