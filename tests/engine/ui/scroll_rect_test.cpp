/*
 * Drags and sets a ScrollRect and checks where its content ends up. A 100 x 300 content hangs in a
 * 100 x 100 view whose top is at y = 110, so 200 units are hidden and Top() goes from 110 at the
 * start to -90 at the end. Movement comes from injected drags played out over frames or from the
 * normalized setters, with inertia off unless a test turns it on.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

class ScrollTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* canvas = MakeCanvas("Canvas");
    view = MakeAt(canvas, "View", {40, 110, 100, 100});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    content = MakeAt(view, "Content", {0, 0, 100, 300})->GetComponent<RectTransform>();
    scroll->content = content;
    scroll->inertia = false;
  }
  void Drag(Vec2 from, Vec2 to, float seconds = 0.2f) {
    Input::InjectDrag(from, to, seconds);
    // Gives the drag at most 60 frames, one second, so seconds has to stay below that. The default
    // 0.2 takes about 12.
    for (int i = 0; i < 60 && !Input::InjectionIdle(); ++i) Frame();
    Frame();
  }
  float Top() const { return content->PlayAreaRect().y; }
  GameObject* view = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentOnTheScrollingAxisOnly) {
  Drag({90, 180}, {70, 130});
  EXPECT_NEAR(Top(), 110 - 50, 1e-3);
  EXPECT_NEAR(content->PlayAreaRect().x, 40, 1e-3);  // horizontal is off
  // 1 is the top and 0 the bottom: 50 of the 200 hidden units are scrolled, so 1 - 50 / 200 =
  // 0.75.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-4);
}

TEST_F(ScrollTest, ClampedContentStaysOverTheView) {
  Drag({90, 120}, {90, 200});  // pulling down at the top: nothing to show
  EXPECT_NEAR(Top(), 110, 1e-3);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4);
  Drag({90, 200}, {90, 115});
  Drag({90, 200}, {90, 115});
  Drag({90, 200}, {90, 115});  // 255 up in all, but only 200 to show
  EXPECT_NEAR(Top(), 110 - 200, 1e-3);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4);
  EXPECT_EQ(scroll->BoundsOffset(), Vec2(0, 0));
}

TEST_F(ScrollTest, NormalizedPositionSetsAndReports) {
  std::vector<Vec2> seen;
  scroll->onValueChanged.Add([&](Vec2 v) { seen.push_back(v); });
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Top(), 110 - 100, 1e-3);
  // seen.back() needs at least one element.
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back().y, 0.5f, 1e-4);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->PlayAreaRect().y + 300, 210, 1e-3);  // bottoms meet

  // Horizontal, with a wide content.
  scroll->horizontal = true;
  content->sizeDelta = {250, 300};
  scroll->SetHorizontalNormalizedPosition(1);
  // The view spans 40 to 140, so the 250-wide content now starts at -110.
  EXPECT_NEAR(content->PlayAreaRect().x + 250, 140, 1e-3);  // right edges meet
  EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4);
}

TEST_F(ScrollTest, SmallContentSitsByItsPivot) {
  // 60 is less than the view's 100, so there is nothing to scroll and the upward drag must have no
  // effect.
  content->sizeDelta = {100, 60};
  Drag({90, 150}, {90, 120});
  EXPECT_NEAR(Top(), 110, 1e-3);  // pivot at the top: stays at the top
  EXPECT_EQ(scroll->BoundsOffset(), Vec2(0, 0));
}

TEST_F(ScrollTest, InertiaCoastsAfterReleaseAndStopsInBounds) {
  scroll->inertia = true;
  // 50 units in 0.1 s is a speed of about 500 units a second.
  Input::InjectDrag({90, 200}, {90, 150}, 0.1f);
  for (int i = 0; i < 10 && !Input::InjectionIdle(); ++i) Frame();
  Frame();
  float atRelease = Top();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_LT(Top(), atRelease - 5);  // still moving up after the finger left
  // Ten seconds of frames, after which the velocity must be exactly zero.
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
  EXPECT_GE(Top(), 110 - 200 - 1e-3);
  EXPECT_LE(Top(), 110 + 1e-3);
}

TEST_F(ScrollTest, ElasticOverDragSpringsBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  Input::InjectDrag({90, 120}, {90, 200}, 0.2f, 0.1f);
  float maxPulled = 0;
  for (int i = 0; i < 30; ++i) {
    Frame();
    // The peak comes before the content springs back, so it is sampled after each frame.
    maxPulled = std::max(maxPulled, Top() - 110);
  }
  EXPECT_GT(maxPulled, 5);
  EXPECT_LT(maxPulled, 80);  // resisted: less than the finger moved
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(Top(), 110, 0.05);
}

}  // namespace
}  // namespace rt::uitest
