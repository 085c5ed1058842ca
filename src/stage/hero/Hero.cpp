/*
 * Finds the live hero and switches its shared state between alive, dead and reset for a stage.
 * Death is a set of locks and a disabled collider, keyed by deadStr, which SetNotDead undoes step
 * by step. Positions come from the move controller's object where there is one, and the tile
 * position is built on that.
 */
#include "stage/hero/Hero.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/MySingleton.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/build/BuildDrag.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/HandsItem.h"
#include "stage/hud/UIManager.h"

RT_REGISTER(Hero) {
  RT_FIELD(characterMoveController);
  RT_FIELD(characterAnimationController);
  RT_FIELD(characterSkinController);
  RT_FIELD(buildDrag);
  RT_METHOD(Init);
  RT_METHOD(SetDead);
  RT_METHOD(SetNotDead);
  RT_METHOD(CharClear);
}

Hero* Hero::Get() {
  // A hero already being destroyed is passed over, so the search below can find its replacement.
  if (GameManager* gm = GameManager::Instance())
    if (Hero* h = gm->hero.Get(); h && !h->IsDestroying()) return h;
  return rt::World::Get().FindFirstOfType<Hero>();
}

// Falls back to a search of the world both when there is no hero and when the hero has no move
// controller linked.
CharacterMoveController* Hero::GetMover() {
  Hero* hero = Get();
  if (hero && hero->characterMoveController) return hero->characterMoveController.Get();
  return rt::World::Get().FindFirstOfType<CharacterMoveController>();
}

// The mover's transform is preferred because the body's position is taken from there and not from
// this root object.
rt::Vec3 Hero::BodyPosition() const {
  if (characterMoveController) return characterMoveController->transform().Position();
  return transform().Position();
}

void Hero::Init() {
  // The topmost object is the one kept across scene loads, since the hero may sit under a parent.
  rt::DontDestroyOnLoad(singleton_detail::RootOf(gameObject()));
  if (characterAnimationController) characterAnimationController->SetFaceNormal();
}

void Hero::SetDead() {
  isDead = true;
  // The interface lock and the move lock are held under the same string, so deadStr must not
  // change between SetDead and SetNotDead or the locks would stay.
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(deadStr);
  if (characterMoveController) characterMoveController->moveLockReason.AddLockReason(deadStr);
  if (characterMoveController && characterMoveController->myCol) characterMoveController->myCol->SetEnabled(false);
}

void Hero::SetNotDead() {
  isDead = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(deadStr);
  if (characterMoveController) characterMoveController->moveLockReason.RemoveLockReason(deadStr);
  if (characterMoveController && characterMoveController->myCol) characterMoveController->myCol->SetEnabled(true);
}

HandsItem* Hero::GetHandsItem() {
  return characterAnimationController ? characterAnimationController->equipItem.Get() : nullptr;
}

void Hero::CharClear() {
  // Detached first, so that the object kept across scene loads is a root and not tied to a parent
  // that goes with its scene.
  gameObject()->SetParent(nullptr, true);
  rt::DontDestroyOnLoad(gameObject());
  CharacterAnimationController* anim = characterAnimationController.Get();
  if (characterMoveController) characterMoveController->MoveOff(false);
  // Without an animation controller the facing and sorting resets are skipped, while the costume
  // reload and footstep stop still run.
  if (anim) {
    anim->SetVisualDir2({0, -1}, {0, -1});
    if (anim->orderGroup) anim->orderGroup->sortingOrder = 0;
    if (anim->shaodowObj)
      if (auto* ren = anim->shaodowObj->GetComponent<rt::RendererComponent>()) {
        // The shadow layer exists once the game names its sorting layers.
        ren->sortingLayerName = rt::SortingLayers::Exists("Shadow") ? "Shadow" : "Default";
        ren->sortingOrder = 0;
      }
  }
  if (DataManager* dm = DataManager::Instance()) dm->LoadHeroParts();
  if (characterMoveController) characterMoveController->FootstepSoundPlayOff();
}

rt::Vec2i Hero::GetHeroTilePosition() { return MyExtensions::GetTilePosition(BodyPosition().xy()); }
