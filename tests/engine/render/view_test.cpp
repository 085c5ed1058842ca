#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

struct FitCase {
  int w, h;
  Rect play;  // expected pixels
  float scale;
};

TEST(LetterboxTest, FitsThePlayAreaWithBarsOnTheSpareSides) {
  const FitCase cases[] = {
      {540, 960, {0, 0, 540, 960}, 3},                    // exact 3x, no bars
      {180, 320, {0, 0, 180, 320}, 1},
      {1920, 1080, {656.25f, 0, 607.5f, 1080}, 3.375f},   // landscape: side bars
      {400, 1000, {0, 144.444f, 400, 711.111f}, 2.2222f}, // tall: bars above and below
      {1000, 960, {230, 0, 540, 960}, 3},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Letterbox lb = Letterbox::Fit(c.w, c.h);
    EXPECT_NEAR(lb.scale, c.scale, 1e-3);
    EXPECT_NEAR(lb.play.x, c.play.x, 1e-2);
    EXPECT_NEAR(lb.play.y, c.play.y, 1e-2);
    EXPECT_NEAR(lb.play.w, c.play.w, 1e-2);
    EXPECT_NEAR(lb.play.h, c.play.h, 1e-2);
    // Same fit as the input module, so touches land on what is drawn.
    Input::SetWindowSize(c.w, c.h);
    Rect in = Input::PlayRectPixels();
    EXPECT_NEAR(in.x, lb.play.x, 1e-3);
    EXPECT_NEAR(in.y, lb.play.y, 1e-3);
    EXPECT_NEAR(in.w, lb.play.w, 1e-3);
    // Corners map to the play area's corners and back.
    EXPECT_NEAR(lb.PixelToPlay({lb.play.x, lb.play.y}).x, 0, 1e-3);
    Vec2 br = lb.PixelToPlay({lb.play.x + lb.play.w, lb.play.y + lb.play.h});
    EXPECT_NEAR(br.x, 180, 1e-3);
    EXPECT_NEAR(br.y, 320, 1e-3);
    Vec2 p{33, 250};
    Vec2 back = lb.PixelToPlay(lb.PlayToPixel(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST(LetterboxTest, ClampKeepsPointsInsideThePlayArea) {
  Letterbox lb = Letterbox::Fit(1920, 1080);
  Vec2 c = lb.ClampToPlay({10, 2000});
  EXPECT_NEAR(c.x, 656.25f, 1e-3);
  EXPECT_NEAR(c.y, 1080, 1e-3);
  EXPECT_FALSE(lb.InPlayArea({10, 500}));
  EXPECT_TRUE(lb.InPlayArea({960, 500}));
}

struct MapCase {
  int w, h;
  Vec2 camPos;
  float orthoSize, zoom;
  Vec2 pixel;
  Vec2 world;
};

TEST(CameraViewTest, ScreenToWorldAtSeveralWindowSizes) {
  const MapCase cases[] = {
      // Window centre is the camera position whatever the window.
      {540, 960, {0, 0}, 160, 1, {270, 480}, {0, 0}},
      {1920, 1080, {10, -20}, 160, 1, {960, 540}, {10, -20}},
      {400, 1000, {0, 0}, 160, 1, {200, 500}, {0, 0}},
      // Top-left of the play area is (-90, 160) from the camera.
      {540, 960, {0, 0}, 160, 1, {0, 0}, {-90, 160}},
      {1920, 1080, {0, 0}, 160, 1, {656.25f, 0}, {-90, 160}},
      {400, 1000, {0, 0}, 160, 1, {0, 144.444f}, {-90, 160}},
      // Bottom-right.
      {400, 1000, {5, 5}, 160, 1, {400, 855.556f}, {95, -155}},
      // Zoom 2 halves the view: the top-left is (-45, 80).
      {540, 960, {0, 0}, 160, 2, {0, 0}, {-45, 80}},
      // A smaller orthographic size works the same way.
      {540, 960, {100, 0}, 80, 1, {540, 960}, {145, -80}},
  };
  World::Get().Clear();
  GameObject* go = World::Get().CreateObject("Cam");
  auto* cam = go->AddComponent<Camera>();
  for (const MapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " pixel " << c.pixel.x << "," << c.pixel.y);
    go->transform.SetPosition({c.camPos.x, c.camPos.y, -10});
    cam->orthographicSize = c.orthoSize;
    cam->zoom = c.zoom;
    Letterbox lb = Letterbox::Fit(c.w, c.h);
    Vec2 w = cam->ScreenToWorldPoint(c.pixel, lb);
    EXPECT_NEAR(w.x, c.world.x, 1e-2);
    EXPECT_NEAR(w.y, c.world.y, 1e-2);
    Vec2 px = cam->WorldToScreenPoint(Vec3(c.world), lb);
    EXPECT_NEAR(px.x, c.pixel.x, 1e-2);
    EXPECT_NEAR(px.y, c.pixel.y, 1e-2);
  }
  World::Get().Clear();
}

TEST(CameraViewTest, MainCameraIsTheActiveOneWithLowestDepth) {
  World::Get().Clear();
  EXPECT_EQ(Camera::main(), nullptr);
  auto* a = World::Get().CreateObject("A")->AddComponent<Camera>();
  auto* b = World::Get().CreateObject("B")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), a);  // equal depth: the first made
  b->depth = -1;
  EXPECT_EQ(Camera::main(), b);
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), a);
  World::Get().Clear();
}

class CameraInputTest : public RenderTest {};

TEST_F(CameraInputTest, InputMapsTouchesThroughTheMainCamera) {
  GameObject* go = World::Get().CreateObject("Cam");
  auto* cam = go->AddComponent<Camera>();
  go->transform.SetPosition({50, 30, 0});
  cam->zoom = 2;
  Vec2 w = Input::PlayAreaToWorld({90, 160});
  EXPECT_NEAR(w.x, 50, 1e-3);
  EXPECT_NEAR(w.y, 30, 1e-3);
  w = Input::PlayAreaToWorld({0, 0});
  EXPECT_NEAR(w.x, 50 - 45, 1e-3);
  EXPECT_NEAR(w.y, 30 + 80, 1e-3);
  Vec2 p = Input::WorldToPlayArea({50 + 45, 30 - 80});
  EXPECT_NEAR(p.x, 180, 1e-3);
  EXPECT_NEAR(p.y, 320, 1e-3);
}

TEST_F(CameraInputTest, BarsAreBlackAndThePlayAreaTakesTheBackground) {
  Open(320, 320);  // pillarbox: play area 180 wide in the middle, bars of 70
  auto* cam = World::Get().CreateObject("Cam")->AddComponent<Camera>();
  cam->backgroundColor = {1, 1, 1, 1};
  Frame f = Draw();
  ASSERT_EQ(f.w, 320);
  EXPECT_EQ(f.At(10, 160), kBlack);
  EXPECT_EQ(f.At(310, 160), kBlack);
  EXPECT_EQ(f.At(71, 10), kWhite);
  EXPECT_EQ(f.At(248, 310), kWhite);
  // A sprite straddling the bar is cut at the play area's edge.
  AddSprite("edge", Solid({1, 0, 0, 1}, 40, 40), {-90, 0, 0});
  f = Draw();
  EXPECT_EQ(f.At(72, 160), kRed);
  EXPECT_EQ(f.At(68, 160), kBlack);
}

}  // namespace
}  // namespace rt::test
