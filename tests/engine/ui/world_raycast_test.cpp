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

}  // namespace
}  // namespace rt::uitest
