#include "debug/DebugPanel.h"

#include "engine/scene/world.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(DebugPanel) {
  RT_FIELD(itemAddPanel);
  RT_FIELD(animationTestPanel);
  RT_FIELD(rewardTestPanel);
  RT_METHOD(SetDebugStage);
  RT_METHOD(SetDebugTitle);
  RT_METHOD(SetDebugReward);
}

DebugPanel* DebugPanel::Instance() {
  if (UIManager* ui = UIManager::Instance())
    if (DebugPanel* p = ui->debugPanel.Get()) return p;
  return rt::World::Get().FindFirstOfType<DebugPanel>(true);
}

void DebugPanel::Show(bool itemAdd, bool animationTest, bool rewardTest) {
  if (rt::GameObject* o = itemAddPanel.Get()) o->SetActive(itemAdd);
  if (rt::GameObject* o = animationTestPanel.Get()) o->SetActive(animationTest);
  if (rt::GameObject* o = rewardTestPanel.Get()) o->SetActive(rewardTest);
}

void DebugPanel::SetDebugStage() { Show(true, false, false); }
void DebugPanel::SetDebugTitle() { Show(false, true, false); }
void DebugPanel::SetDebugReward() { Show(false, false, true); }
