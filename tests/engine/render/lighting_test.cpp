#include <gtest/gtest.h>

#include "engine/render/lighting.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

class LightingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    World::Get().CreateObject("Cam")->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
    dark = World::Get().CreateObject("Lighting")->AddComponent<LightingSystem>();
    dark->darkness = {0, 0, 0, 1};
    GameObject* l = World::Get().CreateObject("Lamp");
    l->transform.SetPosition({0, 0, 0});
    lamp = l->AddComponent<Light2D>();
    lamp->radius = 40;
    lamp->falloff = 0;
  }
  LightingSystem* dark = nullptr;
  Light2D* lamp = nullptr;
};

TEST_F(LightingTest, DarknessWithTheLightCutOutAndOnOff) {
  Frame f = Draw();
  EXPECT_EQ(f.At(90, 160), kWhite);   // under the lamp
  EXPECT_EQ(f.At(5, 5), kBlack);      // far corner in the dark
  EXPECT_EQ(f.At(90 + 45, 160), kBlack);
  dark->TurnOff();
  f = Draw();
  EXPECT_EQ(f.At(5, 5), kWhite);
  dark->SetOn(true);
  lamp->gameObject()->SetActive(false);  // a hidden light cuts nothing
  EXPECT_EQ(Draw().At(90, 160), kBlack);
}

TEST_F(LightingTest, DarknessCoversSpritesOfEveryLayer) {
  SortingLayers::Set({"Default", "Top"});
  auto* s = AddSprite("s", Solid({1, 0, 0, 1}), {-80, 150, 0});
  s->sortingLayerName = "Top";
  s->sortingOrder = 1000;
  EXPECT_EQ(Renderer::Get().SortedRenderers().back(), dark);
  EXPECT_EQ(Draw().At(10, 10), kBlack);
  dark->overWorld = false;  // now it sorts by its own layer: under the sprite
  EXPECT_EQ(Draw().At(10, 10), kRed);
}

TEST_F(LightingTest, RenderersFromTheCutOrderUpDrawOverTheDarkness) {
  auto* low = AddSprite("below", Solid({1, 0, 0, 1}), {-80, 150, 0});
  low->sortingOrder = 999;
  auto* pop = AddSprite("pop", Solid({0, 0, 1, 1}), {80, 150, 0});
  pop->sortingOrder = 1000;
  Frame f = Draw();
  EXPECT_EQ(f.At(10, 10), kBlack);  // no cut: everything is under the darkness
  EXPECT_EQ(f.At(170, 10), kBlack);
  dark->coverBelowOrder = 1000;  // close-ups start at 1000
  f = Draw();
  EXPECT_EQ(f.At(10, 10), kBlack);
  EXPECT_EQ(f.At(170, 10), kBlue);
}

TEST_F(LightingTest, SoftEdgesAndDarknessQueries) {
  lamp->falloff = 1;
  dark->darkness = {0, 0, 0, 0.8f};
  EXPECT_NEAR(dark->DarknessAt({0, 0}), 0, 1e-4);
  EXPECT_NEAR(dark->DarknessAt({20, 0}), 0.4f, 1e-3);  // half way: half the darkness
  EXPECT_NEAR(dark->DarknessAt({60, 0}), 0.8f, 1e-4);
  // Two overlapping lights multiply what is left.
  GameObject* l2 = World::Get().CreateObject("Lamp2");
  auto* b = l2->AddComponent<Light2D>();
  b->transform().SetPosition({40, 0, 0});
  b->radius = 40;
  b->falloff = 1;
  EXPECT_NEAR(dark->DarknessAt({20, 0}), 0.8f * 0.5f * 0.5f, 1e-3);
  dark->TurnOff();
  EXPECT_EQ(dark->DarknessAt({60, 0}), 0);
}

TEST_F(LightingTest, MaskIsRebuiltOnlyWhenSomethingChanges) {
  Draw();
  Draw();
  EXPECT_EQ(dark->Rebuilds(), 1);
  lamp->transform().SetPosition({10, 0, 0});
  Draw();
  EXPECT_EQ(dark->Rebuilds(), 2);
}

TEST_F(LightingTest, ColouredLightsTintWhatTheyLightAndFadeWithTheirOpacity) {
  // A plain light (white, no glow) cuts the darkness exactly as before.
  EXPECT_EQ(Draw().At(90, 160), kWhite);
  // Glow lays the light's colour over the lit area: a red lamp over a white floor reads red-tinted.
  lamp->glow = 0.5f;
  lamp->SetColor({1, 0, 0, 1});
  Rgba8 c = Draw().At(90, 160);
  EXPECT_NEAR(c.r, 255, 3);
  EXPECT_NEAR(c.g, 128, 2);
  EXPECT_NEAR(c.b, 128, 2);
  EXPECT_EQ(Draw().At(5, 5), kBlack);  // the dark stays dark
  // Opacity scales the cut: at half opacity half the darkness stays in the light.
  lamp->glow = 0;
  lamp->SetAlpha(0.5f);
  EXPECT_NEAR(dark->DarknessAt({0, 0}), 0.5f, 1e-4);
  Rgba8 h = Draw().At(90, 160);
  EXPECT_NEAR(h.r, 128, 2);
  EXPECT_NEAR(h.g, 128, 2);
  // A colour changed from a script rebuilds the mask (the picture follows at once).
  int before = dark->Rebuilds();
  lamp->SetColor({0, 0, 1, 0.5f});
  Draw();
  EXPECT_EQ(dark->Rebuilds(), before + 1);
  lamp->SetAlpha(0);
  EXPECT_EQ(Draw().At(90, 160), kBlack);  // an invisible light cuts nothing
}

}  // namespace
}  // namespace rt::test
