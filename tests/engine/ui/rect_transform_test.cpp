/*
 * Checks where RectTransform puts elements in the 180 x 320 play area, whose y runs down while
 * anchors, pivots and anchored positions count y up. Each test builds a small tree with the
 * fixture's helpers, changes fields or calls setters, and compares the rectangle or point read
 * back with numbers worked out by hand. Rectangles are read straight after a field is written,
 * with no frame run in between, so the results have to follow from the current fields.
 */
#include "engine/ui/rect_transform.h"

#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

class RectTransformTest : public UiTest {};

struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  Rect expected;  // play area, top-left, y down
};

TEST_F(RectTransformTest, AnchorsPivotAndPositionInThePlayArea) {
  // In the first row the pivot lands on the centre (90, 160), and half of 100 x 50 comes off to
  // give (40, 135). For stretched anchors the size is added to the anchored span, so 180 - 20 =
  // 160. The bottom-right row puts its pivot at (175, 10) counted up; a height of 30 takes the top
  // to 40, which is 320 - 40 = 280 from above.
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {40, 135, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 160, 280}},
      {"top-left corner, y up", {0, 1}, {0, 1}, {0, 1}, {4, -2}, {36, 36}, {4, 2, 36, 36}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 10}, {20, 30}, {155, 280, 20, 30}},
      {"top bar raised above the edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, 14}, {0, 30}, {0, -14, 180, 30}},
      {"pivot off centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {10, 10}, {20, 20}, {80, 130, 20, 20}},
      {"half-width column", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 90, 320}},
  };
  GameObject* canvas = MakeCanvas("Canvas");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = MakeRect(canvas, c.name, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    ExpectRect(go->GetComponent<RectTransform>()->PlayAreaRect(), c.expected);
  }
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentAtSeveralSizes) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* panel = MakeRect(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  // Inset by 10 on every side, and a 10 x 10 square pinned to the top-right corner.
  GameObject* inset = MakeRect(panel, "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
  GameObject* corner = MakeRect(panel, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});
  auto* prt = panel->GetComponent<RectTransform>();
  struct SizeCase {
    Vec2 panelSize;
    Rect inset, corner;
  };
  // At 60 x 200 the centred panel starts at (60, 60): the inset begins 10 further in and measures
  // 40 x 180, and the square's left edge is 120 - 10 = 110.
  const SizeCase sizes[] = {
      {{100, 100}, {50, 120, 80, 80}, {130, 110, 10, 10}},
      {{60, 200}, {70, 70, 40, 180}, {110, 60, 10, 10}},
      {{180, 320}, {10, 10, 160, 300}, {170, 0, 10, 10}},
  };
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.panelSize.x << "x" << s.panelSize.y);
    // The panel alone is written here, so a child that kept an earlier rectangle would fail from
    // the second row on.
    prt->sizeDelta = s.panelSize;
    ExpectRect(inset->GetComponent<RectTransform>()->PlayAreaRect(), s.inset);
    ExpectRect(corner->GetComponent<RectTransform>()->PlayAreaRect(), s.corner);
  }
}

TEST_F(RectTransformTest, TransformScaleScalesAboutThePivotWithChildren) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* icon = MakeRect(canvas, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
  GameObject* dot = MakeRect(icon, "Dot", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {4, 4});
  // The pivot stays at (90, 160), so 20 x 1.5 = 30 spans 75 to 105. The dot hangs on the scaled
  // corner (105, 145) and grows to 6, which starts it 3 before that, at (102, 142).
  icon->transform.SetLocalScale({1.5f, 1.5f, 1});
  ExpectRect(icon->GetComponent<RectTransform>()->PlayAreaRect(), {75, 145, 30, 30});
  ExpectRect(dot->GetComponent<RectTransform>()->PlayAreaRect(), {102, 142, 6, 6});
  // The unscaled size is what layout sees.
  EXPECT_EQ(icon->GetComponent<RectTransform>()->Size(), Vec2(20, 20));
}

TEST_F(RectTransformTest, TopOfATreeCoversThePlayAreaWhateverItsValues) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* rt = canvas->GetComponent<RectTransform>();
  rt->sizeDelta = {3, 3};
  rt->anchoredPosition = {50, 50};
  ExpectRect(rt->PlayAreaRect(), {0, 0, 180, 320});
  rt->SetPlayAreaPivot({10, 10});  // the top does not move
  ExpectRect(rt->PlayAreaRect(), {0, 0, 180, 320});
}

TEST_F(RectTransformTest, PointMappingAndSizing) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* go = MakeAt(canvas, "Box", {20, 30, 40, 50});
  auto* rt = go->GetComponent<RectTransform>();
  EXPECT_TRUE(rt->ContainsPlayAreaPoint({20, 30}));
  // The far corner, 20 + 40 and 30 + 50, counts as inside.
  EXPECT_TRUE(rt->ContainsPlayAreaPoint({60, 80}));
  EXPECT_FALSE(rt->ContainsPlayAreaPoint({61, 50}));
  EXPECT_EQ(rt->PlayAreaPivot(), Vec2(20, 30));  // pivot (0, 1): top-left
  // Local points are measured from the pivot with y up, so 10 further down reads as -10.
  EXPECT_EQ(rt->PlayAreaToLocal({30, 40}), Vec2(10, -10));
  EXPECT_EQ(rt->LocalToPlayArea({10, -10}), Vec2(30, 40));
  Vec2 tap;
  ASSERT_TRUE(UiTapPoint(go, tap));
  EXPECT_EQ(tap, Vec2(40, 55));

  rt->SetPlayAreaPivot({100, 200});
  ExpectRect(rt->PlayAreaRect(), {100, 200, 40, 50});

  // Stretched anchors: the size given is the final size.
  GameObject* bar = MakeRect(canvas, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 10});
  auto* brt = bar->GetComponent<RectTransform>();
  // The anchors already span 180, so a final width of 100 leaves sizeDelta.x at 100 - 180 = -80.
  brt->SetSizeWithCurrentAnchors(0, 100);
  EXPECT_NEAR(brt->PlayAreaRect().w, 100, 1e-4);
  EXPECT_NEAR(brt->sizeDelta.x, -80, 1e-4);
}

TEST_F(RectTransformTest, WorldMappingGoesThroughTheCamera) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* icon = MakeRect(canvas, "Coin", {0, 1}, {0, 1}, {0.5f, 0.5f}, {10, -10}, {8, 8});
  auto* rt = icon->GetComponent<RectTransform>();
  // Default view: centred on the world origin, 180 x 320 units.
  EXPECT_EQ(rt->WorldPosition(), Vec3(-80, 150, 0));
  // A camera moved to (100, 50) and zoomed in 2x.
  Input::SetCameraMapping([](Vec2 p) { return Vec2{100 + (p.x - 90) * 0.5f, 50 + (160 - p.y) * 0.5f}; },
                          [](Vec2 w) { return Vec2{(w.x - 100) * 2 + 90, 160 - (w.y - 50) * 2}; });
  // The coin's pivot is at (10, 10) in the play area, so x is 100 - 80 * 0.5 = 60 and y is 50 +
  // 150 * 0.5 = 125.
  EXPECT_EQ(rt->WorldPosition(), Vec3(60, 125, 0));
  rt->SetWorldPosition({100, 50, 0});
  EXPECT_EQ(rt->PlayAreaPivot(), Vec2(90, 160));
  // Counted from the top-left anchor with y up, hence -160.
  EXPECT_EQ(rt->anchoredPosition, Vec2(90, -160));
}

}  // namespace
}  // namespace rt::uitest
