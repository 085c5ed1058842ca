// The club's scene brought back from a save: every object that restores its
// state on a stage load is on the stage's init list (one left off keeps its
// first look over the saved state), and the padlocked cupboards show what was
// done to them before the restart.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/FieldLockerEvent.h"
#include "stage/layout/StageInformation.h"

namespace {

class ClubSceneRestoreTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->nowStageId = "Club";
    UseSoundPool();
  }
  // Loads the scene over the store as it stands and starts the stage: a fresh
  // start when nothing was saved, else a restore.
  rt::GameObject* Load() {
    rt::GameObject* root = LoadStageScene("StageClub");
    EXPECT_NE(root, nullptr);
    if (!root) return nullptr;
    StageInformation* info = One<StageInformation>(root);
    EXPECT_NE(info, nullptr);
    if (info) info->StageStart();
    Frames(2);
    return root;
  }
  void SaveBool(const std::string& name, bool v) { dm->SetBool(dm->GetStageSaveTag(name), v); }
  rt::GameObject* Find(const std::string& path) {
    rt::GameObject* go = rt::World::Get().FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
};

TEST_F(ClubSceneRestoreTest, EveryRestoringObjectIsOnTheInitList) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  StageInformation* info = One<StageInformation>(root);
  ASSERT_NE(info, nullptr);
  auto listed = [&](rt::Component* c) {
    InitFaceRef ref(c);
    for (const auto* list : {&info->initFaces, &info->exceptionInitFaces})
      for (const InitFaceRef& r : *list)
        if (r == ref) return true;
    return false;
  };
  std::function<void(rt::GameObject*, const std::string&)> walk = [&](rt::GameObject* g, const std::string& path) {
    for (rt::Component* c : g->GetComponents<rt::Component>())
      if (dynamic_cast<InitFace*>(c)) {
        EXPECT_TRUE(listed(c)) << path << " (" << c->TypeName() << ") is not on the init list";
      }
    for (rt::GameObject* ch : g->Children()) walk(ch, path + "/" + ch->Name());
  };
  walk(root, root->Name());
}

// Each padlocked cupboard of the club, restored in each state a player can
// leave it in: an open door shows open with no padlock on it; a closed one
// wears its padlock, shut while it holds and swung open once its key was used.
TEST_F(ClubSceneRestoreTest, PadlockedCupboardsComeBackAsTheyWereLeft) {
  const std::vector<std::string> cupboards = {"CleaningCloset", "BarFridge", "LockerGreen", "LockerYellow"};
  struct Case {
    bool locked, open;
  };
  const std::vector<Case> cases = {{true, false}, {false, true}, {false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("locked ") + (k.locked ? "yes" : "no") + ", open " + (k.open ? "yes" : "no"));
    TearDown();
    SetUp();
    SaveBool(StageInformation::isDoResetStr, false);
    for (const std::string& c : cupboards) {
      SaveBool(c + ".IsLock", k.locked);
      SaveBool(c + ".IsOpen", k.open);
    }
    gm->isReset = false;
    ASSERT_NE(Load(), nullptr);
    for (const std::string& c : cupboards) {
      SCOPED_TRACE(c);
      std::string base = "StageClub/Hall/" + c;
      rt::GameObject* padlock = Find(base + "/Padlock");
      rt::GameObject* open = Find(base + "/Open");
      rt::GameObject* closed = Find(base + "/Close");
      auto* locker = Find(base)->GetComponent<FieldLockerEvent>();
      ASSERT_TRUE(padlock && open && closed && locker);
      EXPECT_EQ(locker->IsLocked(), k.locked);
      EXPECT_EQ(open->ActiveSelf(), k.open);
      EXPECT_EQ(closed->ActiveSelf(), !k.open);
      EXPECT_EQ(padlock->ActiveSelf(), !k.open);
      auto* ren = padlock->GetComponent<rt::SpriteRenderer>();
      ASSERT_NE(ren, nullptr);
      EXPECT_EQ(ren->sprite, k.locked ? locker->closeSprite : locker->openSprite);
    }
  }
}

// The glint that shows the toilet seat is worth a look blinks while its lid
// is shut, also after a restart, and is gone once the lid is lifted.
TEST_F(ClubSceneRestoreTest, TheSeatGlintsWhileItsLidIsShut) {
  for (bool open : {false, true}) {
    SCOPED_TRACE(open ? "lid lifted" : "lid shut");
    TearDown();
    SetUp();
    SaveBool(StageInformation::isDoResetStr, false);
    SaveBool("ToiletSeatCover.IsOpen", open);
    gm->isReset = false;
    ASSERT_NE(Load(), nullptr);
    rt::GameObject* glint = Find("StageClub/Toilet/ClearAllZone/ToiletSeat/Glint");
    ASSERT_NE(glint, nullptr);
    EXPECT_EQ(glint->ActiveSelf(), !open);
    auto* cover = Find("StageClub/Toilet/ToiletSeatPop/Cover")->GetComponent<CabinetDoor>();
    ASSERT_NE(cover, nullptr);
    cover->ClickThis();  // lifted or shut again by a tap
    EXPECT_EQ(glint->ActiveSelf(), open);
  }
}

}  // namespace
