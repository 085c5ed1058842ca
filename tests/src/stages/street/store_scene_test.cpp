// The store as authored: the hints about the rice balls wait for the girl, and
// the candy case's closed cover hides the goods but never the candies to count,
// and stays inside its frame.
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "stage/hints/HintCollection.h"
#include "stage/hints/HintInformation.h"
#include "stages/street/StageStoreCustomers.h"
#include "stages/street/StoreCandyPassword.h"

namespace {

// Loads the authored StageStore scene and checks its data, where other store tests build their
// objects by hand. Objects are found by their path in the scene, so renaming or moving one there
// breaks the lookup. One test steps the customer state and reads the hints, the other compares
// rectangles and positions inside the candy pop-up.
class StoreSceneTest : public StagePlayTestWorld {
 protected:
  rt::GameObject* Load() {
    std::string err;
    rt::Scene* s = rt::SceneLoader::LoadNow("StageStore", rt::LoadMode::Additive, &err);
    // An ASSERT cannot be used in a function that returns a value, so the callers assert on the
    // returned root.
    EXPECT_NE(s, nullptr) << err;
    return rt::World::Get().FindByPath("StageStore");
  }
};

TEST_F(StoreSceneTest, RiceBallHintsAreHeldBackUntilTheGirlHasCome) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  rt::GameObject* hintsObj = rt::World::Get().FindByPath("StageStore/Hints");
  ASSERT_NE(hintsObj, nullptr);
  HintCollection* hints = hintsObj->GetComponent<HintCollection>();
  ASSERT_NE(hints, nullptr);
  rt::GameObject* loopObj = rt::World::Get().FindByPath("StageStore/Customers");
  ASSERT_NE(loopObj, nullptr);
  StageStoreCustomers* loop = loopObj->GetComponent<StageStoreCustomers>();
  ASSERT_NE(loop, nullptr);
  // The gate opens between states 1 and 2: at 1 the two rice ball hints are still closed, from 2
  // on they are open. The other hints are open in all five states.
  for (int state = 0; state <= 4; ++state) {
    SCOPED_TRACE("customer state " + std::to_string(state));
    loop->SetNowCustomerState(state);
    for (auto& ref : hints->hintInformations) {
      HintInformation* h = ref.Get();
      ASSERT_NE(h, nullptr);
      bool gated = h->HintName() == "Hint_RiceBallsBuy" || h->HintName() == "Hint_Stack";
      EXPECT_EQ(h->isHoldBack, gated) << h->HintName();
      EXPECT_EQ(h->IsOpen(), !gated || state > 1) << h->HintName();
    }
  }
}

// A sprite's rectangle in its parent's space, with its object placed at `at`.
rt::Rect StoreSceneRect(rt::SpriteRenderer* r, rt::Vec2 at) {
  // A missing renderer or sprite yields a default rectangle instead of a crash. The bounds are
  // only shifted by `at`; scale and rotation are not applied.
  rt::Rect b = r && r->sprite ? r->sprite->LocalBounds() : rt::Rect{};
  return {at.x + b.x, at.y + b.y, b.w, b.h};
}
rt::Vec2 StoreSceneAt(rt::GameObject* g) {
  // A local position, so results can be compared only between objects that share a parent space.
  rt::Vec3 p = g->transform.LocalPosition();
  return {p.x, p.y};
}

TEST_F(StoreSceneTest, TheCandyCoverHidesTheGoodsButNotTheCandies) {
  ASSERT_NE(Load(), nullptr);
  rt::GameObject* popObj = rt::World::Get().FindByPath("StageStore/Aisle/CandyCasePop");
  ASSERT_NE(popObj, nullptr);
  StoreCandyPassword* candy = popObj->GetComponent<StoreCandyPassword>();
  ASSERT_NE(candy, nullptr);
  ASSERT_TRUE(candy->coverTrf);
  auto* coverRen = candy->coverTrf->GetComponent<rt::SpriteRenderer>();
  ASSERT_NE(coverRen, nullptr);
  ASSERT_TRUE(coverRen->sprite);
  rt::Rect down = StoreSceneRect(coverRen, candy->coverDownPosition);
  rt::Rect up = StoreSceneRect(coverRen, candy->coverUpPosition);
  // Pop-ups are not clipped: the cover stays inside the frame, shut and risen.
  rt::GameObject* back = rt::World::Get().FindByPath("StageStore/Aisle/CandyCasePop/Back");
  ASSERT_NE(back, nullptr);
  auto* backRen = back->GetComponent<rt::SpriteRenderer>();
  ASSERT_NE(backRen, nullptr);
  // Uses the renderer's own size and takes the frame as centred on the origin: a size of 10 by 6
  // would span -5 to 5 and -3 to 3.
  rt::Rect frame{-backRen->size.x / 2, -backRen->size.y / 2, backRen->size.x, backRen->size.y};
  for (const rt::Rect& r : {down, up}) {
    // Two opposite corners are enough, since both rectangles are axis-aligned.
    EXPECT_TRUE(frame.Contains({r.x, r.y}) && frame.Contains({r.x + r.w, r.y + r.h}))
        << "cover at y " << r.y << ".." << r.y + r.h << " leaves the frame";
  }
  ASSERT_EQ(candy->eventCandyRens.size(), 10u);
  for (auto& c : candy->eventCandyRens) {
    ASSERT_TRUE(c && c->sprite);
    // The candies are tested with their whole rectangle, so even a partly covered one fails. The
    // goods below are tested by their position alone.
    EXPECT_FALSE(StoreSceneRect(c.Get(), StoreSceneAt(c->gameObject())).Overlaps(down)) << c->gameObject()->Name();
  }
  ASSERT_TRUE(candy->priceButtonObj);
  rt::GameObject* mop = rt::World::Get().FindByPath("StageStore/Aisle/CandyCasePop/Mop");
  ASSERT_NE(mop, nullptr);
  for (rt::GameObject* goods : {candy->priceButtonObj.Get(), mop}) {
    SCOPED_TRACE(goods->Name());
    rt::Vec2 at = StoreSceneAt(goods);
    EXPECT_TRUE(down.Contains(at)) << "hidden while the cover is down";
    EXPECT_FALSE(up.Contains(at)) << "in sight once it has risen";
  }
}

}  // namespace
