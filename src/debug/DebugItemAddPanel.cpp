#include "debug/DebugItemAddPanel.h"

#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "stage/items/ItemInformation.h"
#include "stage/layout/StageInformation.h"

RT_REGISTER(DebugItemAddPanel) {
  RT_FIELD(buttonXFullCount);
  RT_FIELD(buttonSize);
  RT_METHOD(SetButtons);
}

DebugItemAddPanel* DebugItemAddPanel::Instance() { return rt::World::Get().FindFirstOfType<DebugItemAddPanel>(true); }

std::string DebugItemAddPanel::ClickCountName(const std::string& itemName) { return "DEBUG." + itemName + ".ClickCount"; }

rt::Vec2 DebugItemAddPanel::ButtonPosition(int index) const {
  int columns = buttonXFullCount > 0 ? buttonXFullCount : 1;
  int column = index % columns;
  int row = index / columns + 1;
  return {column * buttonSize.x, -row * buttonSize.y};
}

void DebugItemAddPanel::SetButtons() {
  buttons.clear();
  GameManager* gm = GameManager::Instance();
  StageInformation* stage = gm ? gm->targetStageInformation.Get() : nullptr;
  if (!stage) return;
  int i = 0;
  for (auto& ref : stage->itemInformationCollection.itemInformations) {
    ItemInformation* item = ref.Get();
    if (!item) continue;
    ItemButton button;
    button.item = item;
    button.position = ButtonPosition(i++);
    button.clickCountSaver = IntStageSaver(ClickCountName(item->gameObject()->Name()), 0);
    if (gm->isReset) button.clickCountSaver.SetDefault();
    buttons.push_back(std::move(button));
  }
}
