// Bombs: the fuse burns at full rate, at half rate while a room change holds
// the time lock, and goes on after a reload; it writes its time a few times a
// second and at once on pause, hiding and explosion; the fresh bomb stands
// where the first was placed; fire lights only the hero's bomb; the blast
// kills a hero in reach and revives him on his tile.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../StagePlayTestWorld.h"
#include "core/MyExtensions.h"
#include "core/UnitManager.h"
#include "stage/build/BuildObject.h"
#include "stage/hazards/BombTimer.h"
#include "stage/hazards/FireTile.h"
#include "stage/hazards/MakeBombFire.h"
#include "stage/hazards/TimePanel.h"
#include "stage/hazards/TimerBomb.h"
#include "stage/hero/HandsItem.h"
#include "stage/touch/TouchController.h"

namespace {

class TimerBombTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    mover->hero = hero;
    mover->myCol = hero->gameObject()->GetComponent<rt::CircleCollider2D>();
    mover->myRb2d = hero->gameObject()->GetComponent<rt::Rigidbody2D>();
    mover->myRb2d->SetPosition(Centre({0, 0}));
    units = MakeObj("UnitManager")->AddComponent<UnitManager>();
    blast = MakeObj("Blast")->AddComponent<MakeBombFire>();

    rt::GameObject* panelObj = MakeObj("TimePanel", ui->gameObject(), false);
    panel = panelObj->AddComponent<TimePanel>();
    panel->myObj = panelObj;
    panel->myTrf = panelObj->AddComponent<rt::RectTransform>();
    panel->timerText = MakeObj("Text", panelObj)->AddComponent<rt::Text>();
    ui->timePanel = panel;

    // The field bomb's pool and template.
    pool = MakeObj("BombPool")->AddComponent<PoolingManagerBase>();
    rt::GameObject* t = MakeObj("Bomb", pool->gameObject(), false);
    t->AddComponent<rt::Rigidbody2D>();
    t->AddComponent<rt::BoxCollider2D>()->size = {14, 14};
    tmpl = t->AddComponent<BuildObject>();
    TimerBomb* tb = t->AddComponent<TimerBomb>();
    tb->myBuildObject = tmpl;
    tb->poolBuildObject = tmpl;
    tb->myVisualRen = t->AddComponent<rt::SpriteRenderer>();
    tmpl->myIdObject = tb;
    pool->poolObject = tmpl;
    pool->PoolManagerSet();

    // The bomb item, shown in the hands by a pooled copy that shares the id.
    bombItem = MakeObj("BombItem", stage->gameObject())->AddComponent<ItemInformation>();
    stage->itemInformationCollection.itemInformations.emplace_back(bombItem);
    stage->itemInformationCollection.Init();
    bombItem->handsVisualType = ItemInformation::HandsVisualType::template_;
    handsPool = MakeObj("HandsPool")->AddComponent<PoolingManagerBase>();
    rt::GameObject* h = MakeObj("HandsBomb", handsPool->gameObject(), false);
    auto* hands = h->AddComponent<HandsItem>();
    auto* handsBomb = h->AddComponent<TimerBomb>();
    handsBomb->poolBuildObject = tmpl;
    hands->myIdObject = handsBomb;
    handsPool->poolObject = hands;
    handsPool->PoolManagerSet();
    bombItem->itemTemplate = hands;
    Frames(2);
  }

  static rt::Vec2 Centre(rt::Vec2i t) { return MyExtensions::GetTilePositionToWorldPosition(t); }

  // A bomb laid out in the scene at `tile`, numbered as a stage reset does.
  TimerBomb* FieldBomb(rt::Vec2i tile) {
    BuildObject* bo = pool->PopObject<BuildObject>();
    rt::Vec2 c = Centre(tile);
    TouchController::BuildLaunch(bo, {c.x, c.y, 0}, true);
    auto* bomb = bo->gameObject()->GetComponent<TimerBomb>();
    bomb->InitIdNumber();
    bo->SaveAll();
    return bomb;
  }

  std::vector<BuildObject*> PlacedBombs() {
    std::vector<BuildObject*> out;
    for (auto& r : units->buildObjects)
      if (r && r->gameObject()->ActiveSelf()) out.push_back(r.Get());
    return out;
  }

  float StoredTime(TimerBomb* b) { return dm->GetFloat(b->fireTimer.SaveKey, -1); }

  // Frames until the bomb stops burning (or the limit).
  int FramesToBoom(TimerBomb* b, int limit = 2000) {
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (!b->IsBurning()) return i;
    }
    return -1;
  }

  // The hero takes the bomb from the field and holds it.
  TimerBomb* HoldBomb(TimerBomb* field) {
    items->AddItemToHero(bombItem->myTemplateIndex, field->myIdNumber, true);
    field->myBuildObject->RemoveObject();
    items->SetEquipIndex(items->ItemCount() - 1, true, false);
    HandsItem* hands = hero->GetHandsItem();
    return hands ? dynamic_cast<TimerBomb*>(hands->myIdObject.Get()) : nullptr;
  }

  UnitManager* units = nullptr;
  MakeBombFire* blast = nullptr;
  TimePanel* panel = nullptr;
  PoolingManagerBase* pool = nullptr;
  PoolingManagerBase* handsPool = nullptr;
  BuildObject* tmpl = nullptr;
  ItemInformation* bombItem = nullptr;
};

TEST_F(TimerBombTest, TheFuseBurnsAtFullRateAtHalfRateUnderTheTimeLockAndOnAfterAReload) {
  struct Case {
    const char* name;
    int lockedFrames;  // frames from lighting during which a room change holds the time lock
    int reloadAt;      // frame at which the stage is left and loaded again (0: never)
    int boomFrame;     // frames from lighting to the explosion (the fuse starts on the next frame)
  };
  const Case cases[] = {
      {"normal", 0, 0, 61},
      {"lock held throughout", 100000, 0, 122},
      {"lock held for the first 40 frames", 40, 0, 81},
      {"reloaded midway", 0, 30, 62},
      {"reloaded midway under the lock", 100000, 40, 123},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerBomb* bomb = FieldBomb({6, 0});  // far from the hero
    const int id = bomb->myIdNumber;
    if (c.lockedFrames) gm->timeLockReason.AddLockReason("TelePort");
    bomb->FireTimerOn(1.0f);
    int frames = 1;  // lighting runs the first step at once
    bool locked = c.lockedFrames > 0;
    while (bomb->IsBurning() && frames < 1000) {
      if (locked && frames >= c.lockedFrames) {
        gm->timeLockReason.RemoveLockReason("TelePort");
        locked = false;
      }
      if (c.reloadAt && frames == c.reloadAt) {
        // The scene goes: the bomb is hidden, then comes back from its slot.
        BuildObject* bo = bomb->myBuildObject.Get();
        bo->gameObject()->SetActive(false);
        EXPECT_FALSE(bomb->IsBurning());
        bo->gameObject()->SetActive(true);
        bomb->LoadAll(id);
        EXPECT_TRUE(bomb->IsBurning()) << "loaded lit";
      }
      Frame();
      ++frames;
    }
    gm->timeLockReason.ClearLockReasons();
    EXPECT_NEAR(frames, c.boomFrame, 2);
    EXPECT_GE(StoredTime(bomb), 1.0f) << "the explosion writes the burnt time";
    Frames(2);
  }
}

TEST_F(TimerBombTest, TheFuseWritesAFewTimesASecondAndAtOnceOnPauseAndHiding) {
  TimerBomb* bomb = FieldBomb({6, 0});
  bomb->FireTimerOn(5.0f);
  std::set<float> seen;
  for (int i = 0; i < 60; ++i) {
    Frame();
    float stored = StoredTime(bomb);
    seen.insert(stored);
    // A killed process reloads within 0.2 s of where the fuse was.
    EXPECT_LE(bomb->Elapsed() - stored, 0.2f);
    EXPECT_GE(bomb->Elapsed() - stored, 0.0f);
  }
  EXPECT_LE(seen.size(), 8u) << "not every frame through the store";
  EXPECT_GE(seen.size(), 4u);

  Frames(3);
  dm->WriteCoreSave();  // pause or quit
  EXPECT_FLOAT_EQ(StoredTime(bomb), bomb->Elapsed());
  Frames(3);
  float burnt = bomb->Elapsed();
  bomb->myBuildObject->gameObject()->SetActive(false);  // a scene change
  EXPECT_FLOAT_EQ(StoredTime(bomb), burnt);
  EXPECT_TRUE(dm->GetBool(bomb->isFireMode.SaveKey, false));
  EXPECT_FLOAT_EQ(dm->GetFloat(bomb->targetTimeSaver.SaveKey, 0), 5.0f);
}

TEST_F(TimerBombTest, TheFreshBombStandsWhereTheFirstWasPlacedNeverAtTheOrigin) {
  TimerBomb* bomb = FieldBomb({5, 3});
  const int firstId = bomb->myIdNumber;
  bomb->FireTimerOn(0.2f);
  ASSERT_GT(FramesToBoom(bomb), 0);
  Frames(2);
  std::vector<BuildObject*> placed = PlacedBombs();
  ASSERT_EQ(placed.size(), 1u) << "the old bomb gone, one fresh bomb";
  EXPECT_EQ(placed[0]->TilePosition(), (rt::Vec2i{5, 3}));
  auto* fresh = placed[0]->gameObject()->GetComponent<TimerBomb>();
  EXPECT_NE(fresh->myIdNumber, firstId);
  EXPECT_FALSE(fresh->isFireMode.GetValue());
  EXPECT_FALSE(fresh->IsBurning());
  EXPECT_FLOAT_EQ(fresh->fireTimer.GetValue(), 0);
  rt::Vec3 origin = fresh->originPosi.GetValue();
  EXPECT_EQ(MyExtensions::GetTilePosition({origin.x, origin.y}), (rt::Vec2i{5, 3}));

  // And the next one comes back there too.
  fresh->FireTimerOn(0.2f);
  ASSERT_GT(FramesToBoom(fresh), 0);
  Frames(2);
  placed = PlacedBombs();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->TilePosition(), (rt::Vec2i{5, 3}));
  EXPECT_FALSE(hero->isDead) << "far from the blast";
}

TEST_F(TimerBombTest, TheBlastKillsAHeroInReachAndRevivesHimOnHisTile) {
  TimerBomb* bomb = FieldBomb({1, 0});  // 18 units away: within 27
  bomb->FireTimerOn(0.1f);
  ASSERT_GT(FramesToBoom(bomb), 0);
  Frame();
  EXPECT_TRUE(hero->isDead);
  BuildObject* fresh = PlacedBombs().at(0);
  auto* freshBomb = fresh->gameObject()->GetComponent<TimerBomb>();
  EXPECT_FALSE(freshBomb->myVisualRen->Enabled()) << "hidden while the hero is down";
  Seconds(2.0);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(MyExtensions::GetTilePosition(mover->BodyPosition()), (rt::Vec2i{0, 0}));
  EXPECT_EQ(anim->lastV2, (rt::Vec2{0, -1})) << "facing down";
  EXPECT_TRUE(mover->moveLockReason.strings.empty());
  EXPECT_TRUE(freshBomb->myVisualRen->Enabled());
}

TEST_F(TimerBombTest, FireLightsOnlyTheHerosBombAndAHeldLitBombLocksTheItemsUntilItGoesOff) {
  rt::GameObject* f = MakeObj("Fire");
  f->SetLayer(rt::Layers::Register("Trap"));
  f->transform.SetPosition(rt::Vec3(Centre({-3, 0})));
  auto* box = f->AddComponent<rt::BoxCollider2D>();
  box->size = {14, 14};
  box->isTrigger = true;
  auto* fire = f->AddComponent<FireTile>();
  fire->bombItem = bombItem;
  TimerBomb* field = FieldBomb({6, 0});
  items->AddItemToHero(Kind(1), true);
  TimerBomb* held = HoldBomb(field);
  ASSERT_NE(held, nullptr);
  Frames(2);

  // Another body in the fire lights nothing.
  rt::GameObject* crate = MakeObj("Crate");
  crate->AddComponent<rt::Rigidbody2D>()->SetPosition(Centre({-3, 0}));
  crate->AddComponent<rt::CircleCollider2D>()->radius = 6;
  Frames(2);
  EXPECT_FALSE(held->IsBurning());

  mover->myRb2d->SetPosition(Centre({-3, 0}));
  Frames(3);
  ASSERT_TRUE(held->IsBurning());
  EXPECT_FLOAT_EQ(held->targetTimeSaver.GetValue(), FireTile::kFuseSeconds);
  EXPECT_TRUE(items->itemChangeLock.IsLock());
  EXPECT_TRUE(panel->isOn);
  EXPECT_EQ(panel->timerText->GetText(), "00:05") << "seconds are rounded";

  // The slots ignore presses while it burns.
  itemUI->itemSlots[0]->ClickThis();
  EXPECT_EQ(items->GetEquipItemInformation(), bombItem);

  Seconds(5.1);
  EXPECT_EQ(items->ItemCount(), 1) << "the held bomb is gone";
  EXPECT_FALSE(items->ContainsItem(bombItem));
  EXPECT_FALSE(items->itemChangeLock.IsLock());
  EXPECT_FALSE(panel->isOn);
  EXPECT_TRUE(hero->isDead) << "a held bomb always hits";
  Seconds(2.0);
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(MyExtensions::GetTilePosition(mover->BodyPosition()), (rt::Vec2i{-3, 0}));
  ASSERT_EQ(PlacedBombs().size(), 1u);
  EXPECT_EQ(PlacedBombs()[0]->TilePosition(), (rt::Vec2i{6, 0})) << "back where it was first placed";
}

TEST_F(TimerBombTest, TakingUpABombWhileStandingInFireLightsIt) {
  rt::GameObject* f = MakeObj("Fire");
  f->SetLayer(rt::Layers::Register("Trap"));
  f->transform.SetPosition(rt::Vec3(Centre({0, 0})));
  auto* box = f->AddComponent<rt::BoxCollider2D>();
  box->size = {14, 14};
  box->isTrigger = true;
  f->AddComponent<FireTile>()->bombItem = bombItem;
  Frames(2);
  TimerBomb* held = HoldBomb(FieldBomb({6, 0}));
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->IsBurning());
}

TEST_F(TimerBombTest, APickedUpLitBombBurnsOnInTheHandsFromTheSameTime) {
  TimerBomb* field = FieldBomb({6, 0});
  field->FireTimerOn(3.0f);
  Seconds(1.0);
  float burnt = field->Elapsed();
  TimerBomb* held = HoldBomb(field);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->IsBurning());
  EXPECT_NEAR(held->Elapsed(), burnt, 1e-4) << "same id, same saved time";
  EXPECT_TRUE(items->itemChangeLock.IsLock());
  EXPECT_TRUE(panel->isOn);
}

TEST_F(TimerBombTest, TheSceneBombTimerGoesOffAfterThreeSecondsWithoutSaving) {
  TimerBomb* bomb = FieldBomb({6, 0});
  auto* timer = MakeObj("Timer")->AddComponent<BombTimer>();
  timer->targetTimerbomb = bomb;
  timer->PlayTimer();
  gm->timeLockReason.AddLockReason("TelePort");  // not looked at
  Seconds(2.9);
  EXPECT_EQ(PlacedBombs().size(), 1u);
  EXPECT_EQ(PlacedBombs()[0], bomb->myBuildObject.Get());
  Seconds(0.2);
  ASSERT_EQ(PlacedBombs().size(), 1u);
  EXPECT_NE(PlacedBombs()[0], bomb->myBuildObject.Get()) << "replaced";
  EXPECT_EQ(PlacedBombs()[0]->TilePosition(), (rt::Vec2i{6, 0}));
}

TEST_F(TimerBombTest, BurnStagesClampToTheLastEntry) {
  TimerBomb* bomb = FieldBomb({6, 0});
  for (int i = 0; i < 3; ++i) bomb->sprites.push_back(std::make_shared<rt::Sprite>());
  bomb->firePositions = {{0, 7}, {1, 6}, {2, 5}};
  bomb->particleTrf = MakeObj("Spark", bomb->gameObject());
  const struct {
    float f;
    int stage;
  } cases[] = {{0, 0}, {0.34f, 1}, {0.99f, 2}, {1.5f, 2}};
  for (auto c : cases) {
    bomb->SetTimerPercent(c.f);
    EXPECT_EQ(bomb->myVisualRen->sprite, bomb->sprites[static_cast<size_t>(c.stage)]) << c.f;
    EXPECT_EQ(bomb->particleTrf->transform.LocalPosition().x, static_cast<float>(c.stage)) << c.f;
  }
  bomb->firePositions.resize(1);  // shorter list than pictures: the last spark place
  bomb->SetTimerPercent(0.9f);
  EXPECT_EQ(bomb->particleTrf->transform.LocalPosition().x, 0.0f);
}

}  // namespace
