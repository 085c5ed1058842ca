#pragma once
// The panel that slides in beside the bar while an item is held: its icon, an
// explain button and one button per action of the item.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "core/DialogueSet2.h"
#include "stage/items/ItemActIconDatabase.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt
class ItemActButton;
class ItemInformation;
class BuildObject;

class ItemActPanel : public rt::Component {
  RT_COMPONENT(ItemActPanel)
 public:
  ItemActIconDatabase itemActIconDatabase;
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::Image> itemIcon;
  rt::Ref<rt::RectTransform> panelTrf;
  DialogueSet2 itemExplainDialouge{1};
  rt::Ref<rt::GameObject> explainButtonTrf;
  bool isOn = false;
  rt::Vec2 onPosition{-3, -28};
  rt::Vec2 offPosition{-67, -28};
  rt::Vec2 originScale{67, 33};
  std::vector<rt::Ref<ItemActButton>> itemActButtons;
  rt::Vec2 defaultPanelSize{67, 33};
  float addPanelLength = 28;
  rt::SpritePtr cancleIcon;
  int buildModeButtonIndex = 0;
  double buildOffTime = -1;

  void Renewal(bool isIns);
  void SetOn(bool ins);
  void SetOff(bool ins);
  void DoItemAct(int index);
  void DoExplain();
  void PlayExplainDialogue(ItemInformation* item);
  void PlayPop(ItemInformation* item);
  void BuildModeOn(BuildObject* targetBuild, int targetIdNumber);
  void BuildModeOff();

  // Panel width for an item with `actionCount` actions.
  float PanelWidth(int actionCount) const { return defaultPanelSize.x + addPanelLength * actionCount; }
  // Anchored x of the hidden panel for a panel `width` wide.
  float OffX(float width) const;
};
