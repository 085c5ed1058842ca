// The boot: singletons kept and de-duplicated, the boot routine's order, its
// progress bar and lock reasons, the door, and the first language choice.
#include <gtest/gtest.h>

#include "GameCoreTestWorld.h"
#include "SceneTestAssets.h"
#include "core/CameraController.h"
#include "core/FirstLoadingScene.h"
#include "core/LocalizationManager.h"
#include "engine/app/app.h"
#include "engine/anim/animator.h"
#include "engine/scene/loader.h"
#include "engine/ui/image.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"

namespace {

// Fields such as doorAnim refer to objects by their path in the hierarchy, so renaming or moving a
// child here means changing those strings too. The door carries both an Image and an Animator
// because doorImg and doorAnim point at the same object.
const char* kBootScene = R"({"format": 1, "objects": [
  {"name": "Boot", "components": [{"type": "FirstLoadingScene",
      "fadeRen": "Boot/Cover", "tmpCamObj": "Boot/Cam", "doorAnim": "Boot/Canvas/Door",
      "doorImg": "Boot/Canvas/Door", "barContentsImg": "Boot/Canvas/Bar",
      "doorCloseSprite": "art/boot#door/close", "doorShakeSprite": "art/boot#door/shake"}],
   "children": [
     {"name": "Cam", "components": [{"type": "Camera", "depth": 10}]},
     {"name": "Cover", "components": [{"type": "SpriteRenderer", "color": [0, 0, 0, 0]}]},
     {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
      "children": [
        {"name": "Door", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                       {"type": "Animator", "controller": "BootDoor"}]},
        {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})";

// Runs the boot on three small scenes given as text, while prefabs and other assets still come
// from the real folder.
class BootTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    assets = SceneTestAssets::Install();
    assets->AddScene("_Boot", kBootScene);
    // The extra object starts with a comma because TestIntroScene splices it in right after the
    // last entry of its objects array.
    assets->AddScene("_Intro", TestIntroScene(R"(, {"prefab": "LocalizationManager"})"));
    assets->AddScene("_Title", R"({"format": 1, "objects": [{"name": "TitleThing"}]})");
  }
  void TearDown() override {
    // The world is emptied while the test's asset source is still installed; Uninstall then
    // replaces that source, so assets must not be used afterwards.
    GameCoreTestWorld::TearDown();
    SceneTestAssets::Uninstall();
  }
  // A failed load is reported here with the loader's text but does not stop the test, and the
  // result can be null, so callers need their own check.
  FirstLoadingScene* StartBoot() {
    std::string err;
    EXPECT_NE(rt::SceneLoader::LoadNow("_Boot", rt::LoadMode::Single, &err), nullptr) << err;
    return rt::World::Get().FindFirstOfType<FirstLoadingScene>();
  }
  // One frame's view of the boot. introLoaded means that a GameManager exists, and a lock counts
  // as off while its owner is missing, so the early frames before the managers load read as
  // unlocked.
  struct Sample {
    bool firstLoading;
    float bar;
    bool introLoaded;
    bool titleLoaded;
    bool initLock;
    bool firstLoadingLock;
    bool open;
  };
  // Frames until the boot is done (bounded), sampling after each one.
  std::vector<Sample> RunBoot(FirstLoadingScene* boot, int maxFrames = 2000) {
    std::vector<Sample> out;
    // Held as a Ref, not the bare pointer, because the loop asks after each frame whether the
    // object still exists.
    rt::Ref<FirstLoadingScene> b(boot);
    for (int i = 0; i < maxFrames && b && !b->bootDone; ++i) {
      Frame();
      // The finishing frame is left out on purpose: isFirstLoading is cleared by then, while
      // BootOrderBarAndLocks expects it to be true in every sample.
      if (!b || b->bootDone) break;
      UIManager* ui = UIManager::Instance();
      GameManager* gm = GameManager::Instance();
      CharacterMoveController* mc = gm && gm->GetHero() ? gm->GetHero()->characterMoveController.Get() : nullptr;
      rt::Scene* active = rt::World::Get().ActiveScene();
      out.push_back({b->isFirstLoading, b->barFill, gm != nullptr, active && active->Name() == "_Title",
                     mc && mc->moveLockReason.strings.count("Init") == 1,
                     ui && ui->allLockReason.strings.count("FirstLoading") == 1, b->isOpen});
    }
    return out;
  }
  SceneTestAssets* assets = nullptr;
};

TEST_F(BootTest, InstanceIsLookedUpNeverCreated) {
  EXPECT_EQ(GameManager::Instance(), nullptr);
  // Shows that the failed lookup above did not leave a new GameManager behind.
  EXPECT_EQ(rt::World::Get().FindFirstOfType<GameManager>(true), nullptr);
  std::string err;
  ASSERT_NE(rt::SceneLoader::LoadNow("_Intro", rt::LoadMode::Single, &err), nullptr) << err;
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->gameObject()->GetScene()->IsKept());
}

// The first manager outlives the Single load because it sits in the kept scene. The two copies
// carry different nowStageId values, so the checks can tell which one survived, and "Other" proves
// that the rest of the second scene did load.
TEST_F(BootTest, SecondCopyFromALaterSceneRemovesItself) {
  std::string err;
  ASSERT_NE(rt::SceneLoader::LoadNow("_Intro", rt::LoadMode::Single, &err), nullptr) << err;
  GameManager* first = GameManager::Instance();
  first->nowStageId = "Kept";
  assets->AddScene("Dup", R"({"format": 1, "objects": [
      {"name": "GameManager", "components": [{"type": "GameManager", "nowStageId": "Copy"}]},
      {"name": "Other"}]})");
  ASSERT_NE(rt::SceneLoader::LoadNow("Dup", rt::LoadMode::Single, &err), nullptr) << err;
  // The count waits one frame, so a removal that is put off until the frame runs has taken effect.
  Frame();
  auto all = rt::World::Get().FindAllOfType<GameManager>(true);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0], first);
  EXPECT_EQ(GameManager::Instance()->nowStageId, "Kept");
  EXPECT_NE(rt::World::Get().FindByPath("Other"), nullptr);
}

// Scene data may switch the debug tools on; only --debug lets them stay on.
TEST_F(BootTest, DebugFlagsNeedTheDebugOption) {
  assets->AddScene("Debuggy", R"({"format": 1, "objects": [{"name": "GameManager", "components": [
      {"type": "GameManager", "isDebugMode": true, "showDebugButtonInDebug": true, "passAdInDebug": true}]}]})");
  for (bool debug : {false, true}) {
    // Without this the GameManager of the first round would be kept, and the second round's copy
    // would remove itself, leaving the old flags to be tested.
    rt::World::Get().Clear();
    rt::AppOptions opts;
    opts.debug = debug;
    // Built before the load, so that the option is in place when the GameManager wakes.
    rt::App app(opts);
    std::string err;
    ASSERT_NE(rt::SceneLoader::LoadNow("Debuggy", rt::LoadMode::Single, &err), nullptr) << err;
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->isDebugMode, debug);
    EXPECT_EQ(gm->showDebugButtonInDebug, debug);
    EXPECT_EQ(gm->passAdInDebug, debug);
  }
}

// The samples check what must hold on each frame of the boot; the checks after the loop cover the
// state it leaves behind.
TEST_F(BootTest, BootOrderBarAndLocks) {
  FirstLoadingScene* boot = StartBoot();
  ASSERT_NE(boot, nullptr);
  std::vector<Sample> s = RunBoot(boot);
  ASSERT_TRUE(boot->bootDone) << "the boot did not finish";
  ASSERT_FALSE(s.empty());

  float lastBar = 0;
  bool sawInit = false, sawFirstLoading = false;
  for (const Sample& x : s) {
    EXPECT_TRUE(x.firstLoading);  // the store must not flush half-way through the boot
    // The bar may stand still but not step back; 1e-5 allows for float rounding.
    EXPECT_GE(x.bar + 1e-5f, lastBar);
    lastBar = x.bar;
    // Before the title is the active scene the bar may fill to 0.7 at most, which leaves the last
    // 0.3 for the time after it.
    if (!x.titleLoaded) {
      EXPECT_LE(x.bar, 0.7f + 1e-5f);
      EXPECT_FALSE(x.firstLoadingLock);  // the global lock comes only with the title
    }
    if (x.open) {
      EXPECT_FLOAT_EQ(x.bar, 1);  // the bar is full before the door opens
    }
    // This holds one way only: the hero's "Init" lock may be on alone, but the global lock must
    // not be seen without it.
    if (x.firstLoadingLock) {
      EXPECT_TRUE(x.initLock);
    }
    // Both flags are needed because the lock checks in this loop would also pass if neither lock
    // ever appeared.
    sawInit |= x.initLock;
    sawFirstLoading |= x.firstLoadingLock;
  }
  EXPECT_TRUE(sawInit);
  EXPECT_TRUE(sawFirstLoading);

  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->firstLoadingScene.Get(), boot);
  EXPECT_FALSE(boot->isFirstLoading);
  EXPECT_FALSE(boot->gameObject()->ActiveSelf());  // hidden, not destroyed
  EXPECT_FALSE(boot->tmpCamObj->ActiveSelf());
  EXPECT_TRUE(gm->cameraController->camTrf->ActiveSelf());
  EXPECT_FALSE(gm->GetHero()->characterMoveController->moveLockReason.IsLock());
  EXPECT_FALSE(UIManager::Instance()->allLockReason.IsLock());
  EXPECT_EQ(rt::World::Get().ActiveScene()->Name(), "_Title");
  // The title is revealed by the 0.3 s fade-in from an opaque cover.
  float a = gm->cameraController->GetFadeAlpha();
  // RunBoot returns on the very frame the boot ends, so the fade is still under way here, and the
  // half second below outlasts it.
  EXPECT_GT(a, 0);
  Seconds(0.5);
  EXPECT_EQ(gm->cameraController->GetFadeAlpha(), 0);
}

// The shake has two separate parts: PlayCantOpen switches the Animator state, while
// StartDoorCantOpenAction swaps the sprite and puts the closed one back within 0.1 s. The test
// drives each of them directly.
TEST_F(BootTest, DoorShakesOnlyBeforeItOpens) {
  FirstLoadingScene* boot = StartBoot();
  ASSERT_NE(boot, nullptr);
  Frame();
  boot->PlayCantOpen();
  EXPECT_TRUE(boot->doorAnim->IsInState("Shake"));
  boot->StartDoorCantOpenAction();
  EXPECT_TRUE(boot->isShakePlaying);
  EXPECT_EQ(boot->doorImg->sprite, boot->doorShakeSprite);
  Seconds(0.1);
  EXPECT_FALSE(boot->isShakePlaying);
  EXPECT_EQ(boot->doorImg->sprite, boot->doorCloseSprite);

  rt::Ref<FirstLoadingScene> ref(boot);
  for (int i = 0; i < 2000 && ref && !ref->isOpen; ++i) Frame();
  ASSERT_TRUE(boot->isOpen);
  EXPECT_FALSE(boot->canShake);
  // Leaves the Shake state first, so that finding it below could only be the work of the second
  // PlayCantOpen.
  boot->doorAnim->Play("Idle");
  boot->PlayCantOpen();
  EXPECT_FALSE(boot->doorAnim->IsInState("Shake"));
}

// Two boots share one save folder. Korean is stored in between because it differs from the device
// language, so reading it after the second boot proves that the save won over the device.
TEST_F(BootTest, FirstStartStoresDeviceLanguageLaterStartsKeepIt) {
  FirstLoadingScene* boot = StartBoot();
  RunBoot(boot);
  ASSERT_TRUE(boot->bootDone);
  LocalizationManager* lm = LocalizationManager::Instance();
  ASSERT_NE(lm, nullptr);
  // No App here: the device language reads as English.
  EXPECT_EQ(lm->GetLocaleSaver(), static_cast<int>(rt::SystemLanguage::English));
  lm->SetLocaleSaver(static_cast<int>(rt::SystemLanguage::Korean));
  DataManager::Instance()->WriteCoreSave();

  // Clearing the world also drops the kept managers, so the second boot has to build new ones and
  // read the language from the file.
  rt::World::Get().Clear();
  rt::TweenManager::Current().KillAll();
  boot = StartBoot();
  RunBoot(boot);
  ASSERT_TRUE(boot->bootDone);
  EXPECT_EQ(LocalizationManager::Instance()->GetLocaleSaver(), static_cast<int>(rt::SystemLanguage::Korean));
}

TEST_F(BootTest, SpeedRunExplanationRevealsTitleInsteadOfFade) {
  {
    std::string err;
    ASSERT_NE(rt::SceneLoader::LoadNow("_Intro", rt::LoadMode::Single, &err), nullptr) << err;
    // A cleared School stage in the save is what the boot must react to. The intro scene is loaded
    // only for its DataManager, and the world is cleared again so that nothing but the file
    // carries over.
    DataManager::Instance()->SetStageClear("School", true);
    DataManager::Instance()->WriteCoreSave();
    rt::World::Get().Clear();
  }
  FirstLoadingScene* boot = StartBoot();
  RunBoot(boot);
  ASSERT_TRUE(boot->bootDone);
  GameManager* gm = GameManager::Instance();
  EXPECT_TRUE(gm->speedRunExplaining);
  EXPECT_TRUE(DataManager::Instance()->GetBool("isShowSpeedRunModeOnSaver"));
  // A normal boot is still fading at this moment, so an alpha of exactly 0 shows that the cover
  // was removed without a fade.
  EXPECT_EQ(gm->cameraController->GetFadeAlpha(), 0);
  EXPECT_FALSE(gm->cameraController->myFadeRenObj->ActiveSelf());
}

}  // namespace
