/*
 * Drives the hero's animation controller from a set of test buttons. Each button method fetches
 * the controller anew through GameManager and does nothing when there is no hero, so the panel
 * holds no pointer that could outlive him. Direction, walking and held item are set separately and
 * can be combined; SetDefault resets all three.
 */
#include "debug/DebugAnimationTestPanel.h"

#include "core/GameManager.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemInformation.h"
#include "title/TitleController.h"

RT_REGISTER(DebugAnimationTestPanel) {
  RT_FIELD(sideItemInfo);
  RT_FIELD(upItemInfo);
  RT_METHOD(SetDefault);
  RT_METHOD(SetDown);
  RT_METHOD(SetUp);
  RT_METHOD(SetLeft);
  RT_METHOD(SetRight);
  RT_METHOD(WalkOn);
  RT_METHOD(WalkOff);
  RT_METHOD(SetItemOff);
  RT_METHOD(SetItemSide);
  RT_METHOD(SetItemUp);
  RT_METHOD(SetItemGet);
}

// Searches the world on each call and caches nothing.
DebugAnimationTestPanel* DebugAnimationTestPanel::Instance() {
  return rt::World::Get().FindFirstOfType<DebugAnimationTestPanel>(true);
}

CharacterAnimationController* DebugAnimationTestPanel::GetAnimController() const {
  GameManager* gm = GameManager::Instance();
  Hero* hero = gm ? gm->GetHero() : nullptr;
  return hero ? hero->characterAnimationController.Get() : nullptr;
}

// Without a GameManager or title controller the answer is false.
bool DebugAnimationTestPanel::CheckIsDress() const {
  GameManager* gm = GameManager::Instance();
  TitleController* tc = gm ? gm->titleController.Get() : nullptr;
  return tc && tc->titlePanelMode == TitleController::TitlePanelMode::DressMode;
}

void DebugAnimationTestPanel::SetActive(bool b) { gameObject()->SetActive(b); }

void DebugAnimationTestPanel::SetDefault() {
  SetDown();
  WalkOff();
  SetItemOff();
}

void DebugAnimationTestPanel::SetDown() {
  // Directions are unit vectors with y pointing up, so down is (0, -1).
  if (auto* a = GetAnimController()) a->SetDir(rt::Vec2{0, -1});
}
void DebugAnimationTestPanel::SetUp() {
  if (auto* a = GetAnimController()) a->SetDir(rt::Vec2{0, 1});
}
void DebugAnimationTestPanel::SetLeft() {
  if (auto* a = GetAnimController()) a->SetDir(rt::Vec2{-1, 0});
}
void DebugAnimationTestPanel::SetRight() {
  if (auto* a = GetAnimController()) a->SetDir(rt::Vec2{1, 0});
}

void DebugAnimationTestPanel::WalkOn() {
  if (auto* a = GetAnimController()) {
    // Idle is played before the walking flag is set, here and in WalkOff, so the change starts
    // from idle and not from a pose such as the one SetItemGet plays.
    a->PlayIdle();
    a->MoveAnimationActive(true);
  }
}
void DebugAnimationTestPanel::WalkOff() {
  if (auto* a = GetAnimController()) {
    a->PlayIdle();
    a->MoveAnimationActive(false);
  }
}

void DebugAnimationTestPanel::SetItemOff() {
  // A null item empties the hands.
  if (auto* a = GetAnimController()) a->SetEquipItemInformation(nullptr);
}
void DebugAnimationTestPanel::SetItemSide() {
  if (auto* a = GetAnimController()) a->SetEquipItemInformation(sideItemInfo.Get());
}
void DebugAnimationTestPanel::SetItemUp() {
  if (auto* a = GetAnimController()) a->SetEquipItemInformation(upItemInfo.Get());
}
void DebugAnimationTestPanel::SetItemGet() {
  if (auto* a = GetAnimController()) {
    // The hands are emptied and walking is turned off before the pose starts, so neither setting
    // carries over from an earlier button.
    a->SetEquipItemInformation(nullptr);
    a->MoveAnimationActive(false);
    a->PlayGetItemAnimation();
  }
}
