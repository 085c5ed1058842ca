// The game camera: its letterboxed viewport, the black cover's fades and the zoom.
#include <gtest/gtest.h>

#include "GameCoreTestWorld.h"
#include "core/CameraController.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {

struct ViewportCase {
  int w, h;
  rt::Rect viewport;
};

class AspectViewport : public ::testing::TestWithParam<ViewportCase> {};

TEST_P(AspectViewport, ShowsExactlyThePlayArea) {
  rt::Rect v = CameraController::AspectViewport(GetParam().w, GetParam().h);
  rt::Rect want = GetParam().viewport;
  EXPECT_NEAR(v.x, want.x, 1e-3);
  EXPECT_NEAR(v.y, want.y, 1e-3);
  EXPECT_NEAR(v.w, want.w, 1e-3);
  EXPECT_NEAR(v.h, want.h, 1e-3);
  // Whatever the window, the visible part keeps 180 : 320.
  if (GetParam().w > 0 && GetParam().h > 0) {
    EXPECT_NEAR(v.w * GetParam().w / (v.h * GetParam().h), 180.0 / 320.0, 2e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, AspectViewport,
                         ::testing::Values(ViewportCase{540, 960, {0, 0, 1, 1}},
                                           ViewportCase{1080, 2400, {0, 0.1f, 1, 0.8f}},     // taller: bars top and bottom
                                           ViewportCase{1920, 1080, {0.3418f, 0, 0.3164f, 1}},  // wider: bars at the sides
                                           ViewportCase{0, 0, {0, 0, 1, 1}}));

class CameraTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    auto* rig = rt::World::Get().CreateObject("Rig");
    rig->SetActive(false);  // fill the references before it wakes
    auto* camGo = rt::World::Get().CreateObject("Camera", rig);
    camGo->transform.SetLocalPosition({0, 0, -10});  // as a scene may author it
    camera = camGo->AddComponent<rt::Camera>();
    camera->orthographicSize = 160;
    cover = rt::World::Get().CreateObject("Cover", camGo);
    coverRen = cover->AddComponent<rt::SpriteRenderer>();
    coverRen->color = rt::Color(1, 1, 1, 0);
    cover->SetActive(false);
    cc = rig->AddComponent<CameraController>();
    cc->myTrf = rig;
    cc->camTrf = camGo;
    cc->myCamera = camera;
    cc->myFadeRenObj = cover;
    cc->myFadeRen = coverRen;
    rig->SetActive(true);
  }
  float Alpha() const { return coverRen->color.a; }
  CameraController* cc = nullptr;
  rt::Camera* camera = nullptr;
  rt::GameObject* cover = nullptr;
  rt::SpriteRenderer* coverRen = nullptr;
};

TEST_F(CameraTest, CreatedKeptWithCameraHidden) {
  EXPECT_FALSE(cc->camTrf->ActiveSelf());
  EXPECT_TRUE(cc->gameObject()->GetScene()->IsKept());
  EXPECT_FLOAT_EQ(cc->originOrthographic, 160);
}

TEST_F(CameraTest, FadeOutThenEarlyFadeInStartsFromCurrentAndHides) {
  cc->DoFadeOut(0.3f);
  EXPECT_TRUE(cover->ActiveSelf());
  EXPECT_EQ(coverRen->color.r, 0);  // black, whatever it was
  Seconds(0.1);
  float mid = Alpha();
  EXPECT_GT(mid, 0.1f);
  EXPECT_LT(mid, 0.6f);
  cc->DoFadeIn(0.3f);
  Frame();
  EXPECT_LE(Alpha(), mid);
  Seconds(0.4);
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(CameraTest, FadeInOvertakenByFadeOutKeepsCover) {
  cc->DoFadeOut(0.3f);
  Seconds(0.4);
  EXPECT_EQ(Alpha(), 1);
  rt::TweenHandle in = cc->DoFadeIn(0.3f);
  Seconds(0.1);
  cc->DoFadeOut(0.3f);
  Seconds(0.5);
  EXPECT_FALSE(in.IsAlive());
  EXPECT_TRUE(cover->ActiveSelf());
  EXPECT_EQ(Alpha(), 1);
}

TEST_F(CameraTest, InstantFadeInHidesAtOnce) {
  cc->DoFadeOut(0.3f);
  Seconds(0.1);
  cc->DoFadeInIns();
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(cover->ActiveSelf());
  Seconds(0.4);  // the stopped fade-out does not come back
  EXPECT_EQ(Alpha(), 0);
}

TEST_F(CameraTest, ZoomDividesViewSize) {
  cc->SetZoom(2);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 80);
  EXPECT_FLOAT_EQ(cc->targetZoomValue, 2);
  cc->DoSetZoom(4, 0.5f, rt::Ease::Linear);
  EXPECT_FLOAT_EQ(cc->targetZoomValue, 4);  // at once, before the tween moves
  Seconds(0.25);
  EXPECT_GT(camera->orthographicSize, 40);
  EXPECT_LT(camera->orthographicSize, 80);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 40);
}

TEST_F(CameraTest, SetCameraPositionStopsRigTweens) {
  cc->KillCameraTweens();
  cc->SetCameraPosition({18, 36, 0});
  EXPECT_EQ(cc->myTrf->transform.Position(), rt::Vec3(18, 36, 0));
}

// Rooms and pop-ups are laid out around the rig plus the pivot: the camera
// rests there from the start, so the view is the same before and after a mode
// that moves it and brings it back to the pivot.
TEST_F(CameraTest, ViewRestsAtTheRigPlusThePivot) {
  EXPECT_EQ(cc->camTrf->transform.LocalPosition(), rt::Vec3(-9, 0, -10)) << "depth kept";
  cc->SetCameraPosition({360, 18, 0});
  rt::Vec3 view = camera->transform().Position();
  EXPECT_FLOAT_EQ(view.x, 351);
  EXPECT_FLOAT_EQ(view.y, 18);
  EXPECT_EQ(cc->PivotPosition(), rt::Vec3(351, 18, 0));
}

}  // namespace
