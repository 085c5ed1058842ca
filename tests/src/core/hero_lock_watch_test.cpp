// The stuck-hero watch the monkey test runs every frame: a move lock held with
// nothing running that may hold it fails after the limit; each running holder
// excuses it, a release or a gap between samples starts the watch afresh.
#include <gtest/gtest.h>

#include <functional>

#include "GameCoreTestWorld.h"
#include "SceneTestAssets.h"
#include "core/FirstLoadingScene.h"
#include "core/HeroLockWatch.h"
#include "engine/scene/loader.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/hero/Hero.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"

namespace {

class HeroLockWatchTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    assets = SceneTestAssets::Install();
    assets->AddScene("_Intro", TestIntroScene());
    std::string err;
    ASSERT_NE(rt::SceneLoader::LoadNow("_Intro", rt::LoadMode::Single, &err), nullptr) << err;
    Frame();
    gm = GameManager::Instance();
    ui = UIManager::Instance();
    ASSERT_TRUE(gm && ui && gm->GetHero());
    lock = &gm->GetHero()->characterMoveController->moveLockReason;
    // A finished boot (its object asleep, so its routine never starts).
    rt::GameObject* bootObj = rt::World::Get().CreateObject("Boot");
    bootObj->SetActive(false);
    boot = bootObj->AddComponent<FirstLoadingScene>();
    boot->bootDone = true;
    gm->firstLoadingScene = boot;
  }
  void TearDown() override {
    GameCoreTestWorld::TearDown();
    SceneTestAssets::Uninstall();
  }
  // Samples every 1/60 s over `seconds` from `start`; the first failure, if any.
  rt::CheckResult Watch(HeroLockWatch& w, double start, double seconds) {
    for (double t = start; t <= start + seconds + 1e-9; t += 1.0 / 60)
      if (rt::CheckResult r = w.Sample(t)) return r;
    return std::nullopt;
  }
  SceneTestAssets* assets = nullptr;
  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  LockReason* lock = nullptr;
  FirstLoadingScene* boot = nullptr;
};

TEST_F(HeroLockWatchTest, LockWithNothingRunningFailsAfterTheLimit) {
  HeroLockWatch w(5);
  EXPECT_FALSE(Watch(w, 0, 10));  // free hero
  lock->AddLockReason("GetItem");
  EXPECT_FALSE(Watch(w, 10, 4.9));
  rt::CheckResult r = Watch(w, 14.9 + 1.0 / 60, 1);
  ASSERT_TRUE(r);
  EXPECT_NE(r->find("[GetItem]"), std::string::npos) << *r;
  EXPECT_NE(r->find("for 5.0 s"), std::string::npos) << *r;
}

TEST_F(HeroLockWatchTest, ReleaseAndSampleGapsStartAfresh) {
  HeroLockWatch w(5);
  lock->AddLockReason("Hold");
  EXPECT_FALSE(Watch(w, 0, 4));
  lock->RemoveLockReason("Hold");
  EXPECT_FALSE(w.Sample(4.1));
  lock->AddLockReason("Hold");
  EXPECT_FALSE(Watch(w, 4.2, 4));
  // Samples 2 s apart never join into one span.
  EXPECT_FALSE(w.Sample(10.5));
  EXPECT_FALSE(Watch(w, 10.5, 4.5));
}

TEST_F(HeroLockWatchTest, EveryRunningHolderExcusesTheLock) {
  struct Case {
    const char* holder;
    std::function<void()> start;
  };
  const std::vector<Case> cases = {
      {"boot", [this] { boot->bootDone = false; }},
      {"loading", [this] { gm->isLoading = true; }},
      {"room change", [this] { gm->isRoomChanging = true; }},
      {"pop-up", [this] {
         ui->onPopEvents.push_back(rt::World::Get().CreateObject("Pop")->AddComponent<PopEvent>());
       }},
      {"dialogue", [] {
         rt::World::Get().CreateObject("Talk")->AddComponent<DialogueTextPanel>()->isDialogueOn = true;
       }},
      {"pause panel", [this] { ui->isPausePanelOn = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    lock->AddLockReason("Busy");
    c.start();
    EXPECT_EQ(HeroLockWatch::RunningHolder(), c.holder);
    HeroLockWatch w(5);
    EXPECT_FALSE(Watch(w, 0, 8));
    // Reset what the case started.
    boot->bootDone = true;
    gm->isLoading = gm->isRoomChanging = false;
    ui->onPopEvents.clear();
    ui->isPausePanelOn = false;
    for (DialogueTextPanel* d : rt::World::Get().FindAllOfType<DialogueTextPanel>(true)) d->isDialogueOn = false;
    EXPECT_EQ(HeroLockWatch::RunningHolder(), "");
    EXPECT_TRUE(Watch(w, 8 + 1.0 / 60, 6));  // nothing running any more: stuck
  }
}

}  // namespace
