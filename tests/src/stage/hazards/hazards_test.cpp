// Thorns and field traps: only the hero's body sets them off; thorns kill once
// and revive at the saved side; the time panel slides in and out.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "core/MyExtensions.h"
#include "stage/hazards/FieldTrap.h"
#include "stage/hazards/ThornRoom.h"
#include "stage/hazards/ThornTrap.h"
#include "stage/hazards/TimePanel.h"

namespace {

// Stands in for a real trap: it counts the calls to ItemCheck and keeps the last argument, so a
// test can tell how often contact was reported and with which held item.
class CountingTrap : public FieldTrap {
 public:
  int checks = 0;
  ItemInformation* last = nullptr;
  void ItemCheck(ItemInformation* held) override {
    ++checks;
    last = held;
  }
};

class HazardsTest : public StagePlayTestWorld {
 protected:
  // The base SetUp has to run first, because the hero and mover wired together here are already in
  // use on the next lines.
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    mover->hero = hero;
    mover->myCol = hero->gameObject()->GetComponent<rt::CircleCollider2D>();
    mover->myRb2d = hero->gameObject()->GetComponent<rt::Rigidbody2D>();
    // The hero starts three tiles from the trap, so the frames run at the end of SetUp cause no
    // contact.
    mover->myRb2d->SetPosition(Centre({0, 0}));
    rt::GameObject* roomObj = MakeObj("Thorns");
    room = roomObj->AddComponent<ThornRoom>();
    room->upRevivePosition = {0, 3};
    room->downRevivePosition = {0, -3};
    rt::GameObject* t = MakeObj("Trap", roomObj);
    t->transform.SetPosition(rt::Vec3(Centre({3, 0})));
    auto* box = t->AddComponent<rt::BoxCollider2D>();
    // A tile is 18 units wide, so the trigger covers exactly its own tile.
    box->size = {18, 18};
    box->isTrigger = true;
    trap = t->AddComponent<ThornTrap>();
    trap->thornRoom = room;
    Frames(2);
  }
  static rt::Vec2 Centre(rt::Vec2i t) { return MyExtensions::GetTilePositionToWorldPosition(t); }
  // A moving body with a collider but no hero component, used to show that contact alone is not
  // enough.
  rt::GameObject* Body(rt::Vec2 at) {
    rt::GameObject* go = MakeObj("Crate");
    go->AddComponent<rt::Rigidbody2D>()->SetPosition(at);
    go->AddComponent<rt::CircleCollider2D>()->radius = 6;
    return go;
  }
  ThornRoom* room = nullptr;
  ThornTrap* trap = nullptr;
};

TEST_F(HazardsTest, OnlyTheHerosBodySetsThornsOffAndHeDiesOnce) {
  rt::GameObject* crate = Body(Centre({-3, 0}));
  Frames(2);
  // The crate starts clear of the thorns and is moved in afterwards, so the trigger sees a real
  // entry.
  crate->GetComponent<rt::Rigidbody2D>()->SetPosition(Centre({3, 0}));
  Frames(3);
  EXPECT_FALSE(hero->isDead) << "another body walks over the thorns";

  anim->lastVelocity = {1, 0};
  mover->myRb2d->SetPosition(Centre({3, 0}));
  Frames(2);
  EXPECT_TRUE(hero->isDead);
  room->PlayDeadAnimation();  // a second touch while down changes nothing
  Seconds(1.9);
  EXPECT_FALSE(hero->isDead);
  // Nothing has called SetReviveUp, so the unsaved flag reads false and downRevivePosition is
  // used.
  EXPECT_EQ(MyExtensions::GetTilePosition(mover->BodyPosition()), (rt::Vec2i{0, -3}))
      << "not revived up: the lower side, facing up";
  EXPECT_EQ(anim->lastV2, (rt::Vec2{0, 1}));
  // A reason left in the list would keep the hero locked after he revives.
  EXPECT_EQ(mover->moveLockReason.strings.size(), 0u);
}

TEST_F(HazardsTest, TheSavedSideChoosesTheReviveTile) {
  room->SetReviveUp();
  // The fallback is false, so reading true proves that SetReviveUp stored the flag under this key.
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Thorn.isReviveUp", false));
  room->PlayDeadAnimation();
  Seconds(1.9);
  EXPECT_EQ(MyExtensions::GetTilePosition(mover->BodyPosition()), (rt::Vec2i{0, 3}));
  EXPECT_EQ(anim->lastV2, (rt::Vec2{0, -1}));
  room->SetReviveDown();
  EXPECT_FALSE(room->isReviveUp.GetValue());
}

TEST_F(HazardsTest, AFieldTrapLooksAtWhatTheHeroHoldsOnlyForHisBody) {
  rt::GameObject* t = MakeObj("Fire");
  // Placed on the opposite side from the thorns, so the hero can step in without dying.
  t->transform.SetPosition(rt::Vec3(Centre({-3, 0})));
  auto* box = t->AddComponent<rt::BoxCollider2D>();
  box->size = {18, 18};
  box->isTrigger = true;
  auto* fire = t->AddComponent<CountingTrap>();
  items->AddItemToHero(Kind(1), true);
  items->SetEquipIndex(0, true, true);
  Frames(2);
  Body(Centre({-3, 0}));
  Frames(2);
  EXPECT_EQ(fire->checks, 0);
  mover->myRb2d->SetPosition(Centre({-3, 0}));
  Frames(2);
  EXPECT_EQ(fire->checks, 1);
  EXPECT_EQ(fire->last, Kind(1));
  // The hero stays inside the trigger for these frames, so a check made per frame would raise the
  // count to about 6.
  Frames(5);
  EXPECT_EQ(fire->checks, 1) << "staying does nothing";
}

TEST_F(HazardsTest, TheTimePanelSlidesInAndOut) {
  rt::GameObject* go = MakeObj("TimePanel", ui->gameObject(), false);
  auto* panel = go->AddComponent<TimePanel>();
  panel->myObj = go;
  panel->myTrf = go->AddComponent<rt::RectTransform>();
  // Starting from the off position gives SetOn a real distance to slide.
  panel->myTrf->anchoredPosition = panel->offPosition;
  panel->timerText = MakeObj("Text", go)->AddComponent<rt::Text>();
  panel->SetOn();
  EXPECT_TRUE(go->ActiveSelf());
  Seconds(0.35);
  EXPECT_NEAR(panel->myTrf->anchoredPosition.x, -93, 1e-3);
  panel->SetTimerText(65.4f);
  // 65.4 becomes 65 whole seconds, which is 1 minute and 5 seconds.
  EXPECT_EQ(panel->timerText->GetText(), "01:05");
  panel->SetOff(false);
  Seconds(0.35);
  EXPECT_NEAR(panel->myTrf->anchoredPosition.x, -157, 1e-3);
  EXPECT_FALSE(go->ActiveSelf());
  panel->SetOn();
  // No frame runs after this call, so the panel must reach offPosition inside SetOff itself, even
  // with the slide in just started.
  panel->SetOff(true);
  EXPECT_TRUE(go->ActiveSelf()) << "an instant off leaves it shown, off screen";
  EXPECT_EQ(panel->myTrf->anchoredPosition, panel->offPosition);
}

}  // namespace
