#include "debug/DebugAnimationTestPanel.h"

#include "engine/scene/world.h"
#include "stage/hero/CharacterAnimationController.h"

RT_REGISTER(DebugAnimationTestPanel) {
  RT_FIELD(testHero);
  RT_METHOD(SetDefault);
}

DebugAnimationTestPanel* DebugAnimationTestPanel::Instance() {
  return rt::World::Get().FindFirstOfType<DebugAnimationTestPanel>(true);
}

void DebugAnimationTestPanel::SetDefault() {
  CharacterAnimationController* hero = testHero.Get();
  if (!hero) return;
  hero->SetDirByDir4(Dir4::Down);
  hero->PlayIdle();
  hero->MoveAnimationActive(false);
  hero->SetEquipItemInformation(nullptr);
}
