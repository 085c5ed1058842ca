#include "engine/ui/world_raycast.h"

#include "engine/physics/collider.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_trigger.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

class WorldRaycastTest : public UiTest {
 protected:
  GameObject* Thing(const std::string& name, Vec3 pos, const char* layer = nullptr, int order = 0) {
    GameObject* go = World::Get().CreateObject(name);
    go->transform.SetLocalPosition(pos);
    go->AddComponent<BoxCollider2D>()->size = {20, 20};
    if (layer) {
      auto* r = go->AddComponent<SpriteRenderer>();
      r->sortingLayerName = layer;
      r->sortingOrder = order;
    }
    return go;
  }
  void TearDown() override {
    SortingLayers::Reset();
    UiTest::TearDown();
  }
};

TEST_F(WorldRaycastTest, TheObjectDrawnOnTopTakesThePointer) {
  SortingLayers::Set({"Default", "Pop"});
  GameObject* room = Thing("Room", {0, 0, 0}, "Default", 5);
  GameObject* pop = Thing("PopButton", {5, 0, 0}, "Pop", 0);
  GameObject* bare = Thing("Bare", {0, 0, -1});  // no renderer, nearer the camera
  EXPECT_EQ(PhysicsPointerHit({2, 0}), pop);
  pop->SetActive(false);
  EXPECT_EQ(PhysicsPointerHit({2, 0}), room);  // order 5 beats a bare collider
  room->GetComponent<SpriteRenderer>()->sortingOrder = 0;
  EXPECT_EQ(PhysicsPointerHit({2, 0}), bare);  // a tie: the nearer one
  EXPECT_EQ(PhysicsPointerHit({50, 50}), nullptr);
  bare->SetLayer(Layers::Register("Touch"));
  EXPECT_EQ(PhysicsPointerHit({2, 0}, Layers::Mask({"Touch"})), bare);

  // Wired into the event system: a tap on the world reaches the trigger.
  UsePhysicsWorldRaycast();
  int downs = 0;
  bare->AddComponent<EventTrigger>()->onPointerDown.AddListener([&] { ++downs; });
  Tap(Input::WorldToPlayArea({2, 0}));
  EXPECT_EQ(downs, 1);
}

// A layer inside "Default" takes the pointer by its place there, as drawn.
TEST_F(WorldRaycastTest, ALayerInsideAnotherTakesThePointerAtItsPlaceThere) {
  SortingLayers::SetInside("Band", "Default", -4);
  GameObject* band = Thing("Band", {0, 0, 0}, "Band", 1);   // sorts as Default -3
  GameObject* under = Thing("Under", {1, 0, 0}, "Default", -5);
  EXPECT_EQ(PhysicsPointerHit({0.5f, 0}), band);
  GameObject* over = Thing("Over", {2, 0, 0}, "Default", -2);
  EXPECT_EQ(PhysicsPointerHit({0.5f, 0}), over);
  over->SetActive(false);
  under->GetComponent<SpriteRenderer>()->sortingOrder = -2;
  EXPECT_EQ(PhysicsPointerHit({0.5f, 0}), under);
}

// A renderer inside a sorting group takes the pointer by the group's place,
// as it is drawn: a low order inside a high group beats a higher order
// outside it, and inside one group the renderer's own order decides.
TEST_F(WorldRaycastTest, ASortingGroupSortsItsObjectsAsOneItem) {
  GameObject* back = Thing("Back", {0, 0, 1}, "Default", 1000);
  GameObject* group = World::Get().CreateObject("Group");
  auto* g = group->AddComponent<SortingGroup>();
  g->sortingOrder = 1003;
  GameObject* low = Thing("Low", {0, 0, 0}, "Default", 1);
  low->SetParent(group);
  EXPECT_EQ(PhysicsPointerHit({2, 0}), low);
  GameObject* high = Thing("High", {4, 0, 0}, "Default", 5);
  high->SetParent(group);
  EXPECT_EQ(PhysicsPointerHit({6, 0}), high);
  g->sortingOrder = 999;  // the group now draws under the frame
  EXPECT_EQ(PhysicsPointerHit({2, 0}), back);
  g->SetEnabled(false);  // no group: the renderer's own order
  EXPECT_EQ(PhysicsPointerHit({2, 0}), back);
  back->GetComponent<SpriteRenderer>()->sortingOrder = 0;
  EXPECT_EQ(PhysicsPointerHit({6, 0}), high);
}

}  // namespace
}  // namespace rt::uitest
