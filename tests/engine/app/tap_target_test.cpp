#include "engine/app/tap_target.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

// A world thing as the stage makes them: a collider on the object, the
// picture on a child, standing on its pivot (bottom centre), 18 x 18.
class TapTargetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The game's routing: the first collider under the point takes the tap.
    SetWorldTapReceiver([](Vec2 w) -> GameObject* {
      auto hits = Physics2D::OverlapPointAll(w);
      return hits.empty() ? nullptr : hits.front()->gameObject();
    });
  }
  void TearDown() override {
    SetWorldTapReceiver(nullptr);
    SetUiTapPassThrough(nullptr);
    UiTest::TearDown();
  }
  static GameObject* Thing(const std::string& name, Vec2 pos, Vec2 colliderOffset) {
    GameObject* go = World::Get().CreateObject(name);
    go->transform.SetLocalPosition({pos.x, pos.y, 0});
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = {18, 16};
    c->offset = colliderOffset;
    GameObject* pic = World::Get().CreateObject("Picture", go);
    auto s = std::make_shared<Sprite>();
    s->name = "thing";
    s->rect = {0, 0, 18, 18};
    s->pivot = {9, 0};
    pic->AddComponent<SpriteRenderer>()->sprite = s;
    return go;
  }
  static std::string Aim(const std::string& path, Vec2* at = nullptr) {
    Vec2 p;
    std::string err;
    bool ok = AimTap(path, p, err);
    if (at) *at = p;
    return ok ? "ok" : err;
  }
};

TEST_F(TapTargetTest, ATapAimsAtThePictureAndNeedsTheTouchAreaThere) {
  // The touch area centred on the tile while the picture stands on it: the
  // picture's middle (9 up) is outside a 16-high area.
  GameObject* safe = Thing("Safe", {0, 0}, {0, 0});
  EXPECT_NE(Aim("Safe").find("the middle of what is drawn for 'Safe', reaches nothing there"), std::string::npos)
      << Aim("Safe");
  safe->GetComponent<BoxCollider2D>()->offset = {0, 9};
  Vec2 at;
  EXPECT_EQ(Aim("Safe", &at), "ok");
  Vec2 want = Input::WorldToPlayArea({0, 9});
  EXPECT_NEAR(at.x, want.x, 1e-3f);
  EXPECT_NEAR(at.y, want.y, 1e-3f);

  // The picture alone is not what takes the tap.
  EXPECT_NE(Aim("Safe/Picture").find("would reach 'Safe' instead"), std::string::npos);
  // Something nearer the camera takes it: the player sees the safe, the tap is the lid's.
  GameObject* lid = World::Get().CreateObject("Lid");
  lid->transform.SetLocalPosition({0, 9, -1});
  lid->AddComponent<BoxCollider2D>()->size = {4, 4};
  EXPECT_NE(Aim("Safe").find("would reach 'Lid' instead"), std::string::npos) << Aim("Safe");
  EXPECT_NE(Aim("Lid").find("nothing is drawn for 'Lid'"), std::string::npos);
  lid->SetActive(false);
  EXPECT_EQ(Aim("Safe"), "ok");
  EXPECT_EQ(Aim("Lid"), "'Lid' is not active");
  EXPECT_EQ(Aim("Nowhere"), "no object at 'Nowhere'");
  // Off the play area: no finger gets there.
  safe->transform.SetLocalPosition({0, 400, 0});
  EXPECT_NE(Aim("Safe").find("is drawn off the screen"), std::string::npos);
}

TEST_F(TapTargetTest, UiOnTopTakesTheTapAndAPanelWithoutHandlerSwallowsIt) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* ok = MakeAt(canvas, "Ok", {40, 100, 60, 20});
  ok->AddComponent<Image>();
  ok->AddComponent<Button>();
  GameObject* label = MakeAt(ok, "Label", {40, 100, 60, 20});
  label->AddComponent<Image>();
  Vec2 at;
  EXPECT_EQ(Aim("Canvas/Ok", &at), "ok");  // the label's hit goes up to the button
  EXPECT_NEAR(at.x, 70, 1e-3f);
  EXPECT_NEAR(at.y, 110, 1e-3f);
  EXPECT_NE(Aim("Canvas/Ok/Label").find("would reach 'Canvas/Ok' instead"), std::string::npos);

  // A dark band over it on a canvas above takes every tap and answers none.
  GameObject* top = MakeCanvas("Top", 5);
  MakeAt(top, "Band", {0, 90, 180, 40})->AddComponent<Image>();
  EXPECT_NE(Aim("Canvas/Ok").find("lands on the UI element 'Top/Band', which takes no taps"), std::string::npos)
      << Aim("Canvas/Ok");
  // And a world thing under UI is out of reach too.
  Thing("Safe", Input::PlayAreaToWorld({90, 118}), {0, 9});
  EXPECT_NE(Aim("Safe").find("'Top/Band'"), std::string::npos) << Aim("Safe");
  top->SetActive(false);
  canvas->SetActive(false);
  EXPECT_EQ(Aim("Safe"), "ok");
}

// A full-screen catcher that hands taps on to the play field: a thing under it
// is reached; where nothing is, the catcher itself takes the tap; a catcher not
// marked as handing on keeps every tap.
TEST_F(TapTargetTest, ACatcherThatHandsTapsOnLetsTheThingUnderItBeReached) {
  GameObject* hub = MakeCanvas("Hub", 5);
  GameObject* catcher = MakeAt(hub, "Catcher", {0, 0, 180, 320});
  catcher->AddComponent<Image>();
  catcher->AddComponent<Button>();
  Thing("Key", Input::PlayAreaToWorld({90, 118}), {0, 9});
  EXPECT_NE(Aim("Key").find("would reach 'Hub/Catcher' instead"), std::string::npos) << Aim("Key");

  SetUiTapPassThrough([](GameObject* g) { return g->Name() == "Catcher"; });
  EXPECT_EQ(Aim("Key"), "ok");
  TapReach floor = TapReachAt({20, 300});
  EXPECT_EQ(floor.receiver, catcher) << "nothing under it: the catcher answers";
  EXPECT_TRUE(floor.ui);

  // A bar on a canvas above the catcher still takes its own taps.
  GameObject* bar = MakeCanvas("Bar", 6);
  GameObject* slot = MakeAt(bar, "Slot", {80, 110, 20, 20});
  slot->AddComponent<Image>();
  slot->AddComponent<Button>();
  EXPECT_EQ(TapReachAt({90, 118}).receiver, slot);
}

}  // namespace
}  // namespace rt::uitest
