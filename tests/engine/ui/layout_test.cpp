/*
 * Tests the layout groups, LayoutElement and ContentSizeFitter by the rectangles they give to a
 * panel and its children. Each test adds a group to the Panel made in SetUp, at (10, 10) and 100
 * by 120, and fills it through Kids. It then runs a layout pass, by UiSystem::UpdateLayout or a
 * whole Frame, and reads play-area rectangles, so expected positions include the panel's own
 * offset. After a change of settings the pass has to run again before the rectangles are compared.
 */
#include "engine/ui/layout_group.h"

#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    panel = MakeAt(canvas, "Panel", {10, 10, 100, 120});
  }
  // All children start with the same placement and size, so differing positions in the results
  // come from the layout. Groups place them in the order they are made here.
  std::vector<GameObject*> Kids(int n, Vec2 size) {
    std::vector<GameObject*> out;
    for (int i = 0; i < n; ++i) {
      GameObject* k = MakeRect(panel, "Kid" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                               size);
      out.push_back(k);
    }
    return out;
  }
  static Rect R(GameObject* g) { return g->GetComponent<RectTransform>()->PlayAreaRect(); }
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndControlledWidth) {
  auto* g = panel->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom. Children start at 10 + 5 = 15 and 10 + 4 = 14 and are
  // 100 - 10 = 90 wide; each next one is 20 + 2 = 22 lower.
  g->padding = {5, 5, 4, 0};
  g->spacing = 2;
  g->childControlWidth = true;
  g->childForceExpandWidth = true;
  auto kids = Kids(3, {30, 20});
  kids[1]->GetComponent<RectTransform>()->pivot = {0, 0};  // pivots do not change the placement
  UiSystem::UpdateLayout();
  ExpectRect(R(kids[0]), {15, 14, 90, 20});
  ExpectRect(R(kids[1]), {15, 36, 90, 20});
  ExpectRect(R(kids[2]), {15, 58, 90, 20});
}

TEST_F(LayoutTest, HorizontalGroupAlignsKeepsSizesAndSkipsIgnoredChildren) {
  auto* g = panel->AddComponent<HorizontalLayoutGroup>();
  g->spacing = 10;
  g->childAlignment = TextAnchor::MiddleCenter;
  auto kids = Kids(4, {20, 10});
  kids[1]->GetComponent<RectTransform>()->sizeDelta = {20, 30};
  // Kid2 and the inactive Kid3 take neither a slot nor spacing, so they do not widen the centred
  // row.
  kids[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
  kids[3]->SetActive(false);
  // Read before the pass, because an ignored child must keep exactly the rectangle it had.
  Rect before = R(kids[2]);
  UiSystem::UpdateLayout();
  // Two children, 20 + 10 + 20 = 50 wide, centred in 100.
  ExpectRect(R(kids[0]), {35, 65, 20, 10});
  // Each child is centred in the height by itself: 10 + (120 - 30) / 2 = 55 here, and 65 for the
  // 10 high Kid0.
  ExpectRect(R(kids[1]), {65, 55, 20, 30});
  ExpectRect(R(kids[2]), before);
}

TEST_F(LayoutTest, ForceExpandSpreadsSlotsAndControlSizeFillsThem) {
  auto* g = panel->AddComponent<HorizontalLayoutGroup>();
  g->childForceExpandWidth = true;
  auto kids = Kids(2, {20, 10});
  UiSystem::UpdateLayout();
  // Slots of 50; children keep 20 and sit at the slots' left (upper-left alignment).
  ExpectRect(R(kids[0]), {10, 10, 20, 10});
  ExpectRect(R(kids[1]), {60, 10, 20, 10});
  g->childControlWidth = true;
  g->childControlHeight = true;
  g->childForceExpandHeight = true;
  kids[0]->AddComponent<LayoutElement>()->preferredWidth = 40;
  kids[1]->AddComponent<LayoutElement>()->preferredWidth = 20;
  UiSystem::UpdateLayout();
  // Preferred 40 + 20 leaves 40 spare: 20 more each.
  ExpectRect(R(kids[0]), {10, 10, 60, 120});
  ExpectRect(R(kids[1]), {70, 10, 40, 120});
  UiSystem::UpdateLayout();  // the same again: layout does not drift
  ExpectRect(R(kids[1]), {70, 10, 40, 120});
  g->reverseArrangement = true;
  UiSystem::UpdateLayout();
  ExpectRect(R(kids[1]), {10, 10, 40, 120});
  // A controlled child that wants nothing gets only the spare room.
  kids[1]->GetComponent<LayoutElement>()->SetEnabled(false);
  // Kid1 now prefers 0, so 100 - 40 = 60 is spare and each child gets 30 of it. Its present width
  // of 40 does not count, which keeps repeated passes stable.
  UiSystem::UpdateLayout();
  ExpectRect(R(kids[1]), {10, 10, 30, 120});
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
  auto* g = panel->AddComponent<GridLayoutGroup>();
  // The cell size replaces the children's own 5 by 5. Cells are 20 + 2 = 22 apart across and 20 +
  // 4 = 24 down, so Kid2 is at x 54 and Kid3 at y 34.
  g->cellSize = {20, 20};
  g->spacing = {2, 4};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  auto kids = Kids(5, {5, 5});
  UiSystem::UpdateLayout();
  ExpectRect(R(kids[0]), {10, 10, 20, 20});
  ExpectRect(R(kids[2]), {54, 10, 20, 20});
  ExpectRect(R(kids[3]), {10, 34, 20, 20});
  ExpectRect(R(kids[4]), {32, 34, 20, 20});
  EXPECT_EQ(g->PreferredSize(), Vec2(64, 44));

  // The corner is that of the block of cells, not of the panel: Kid0 moves to x 54, while the
  // panel's right edge is at 110.
  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  UiSystem::UpdateLayout();
  ExpectRect(R(kids[0]), {54, 10, 20, 20});
  g->startCorner = GridLayoutGroup::Corner::UpperLeft;
  // Cells now fill downwards, so with two rows Kid1 is under Kid0 and Kid2 starts the second
  // column.
  g->startAxis = GridLayoutGroup::Axis::Vertical;
  g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  g->constraintCount = 2;
  UiSystem::UpdateLayout();
  ExpectRect(R(kids[1]), {10, 34, 20, 20});
  ExpectRect(R(kids[2]), {32, 10, 20, 20});
}

TEST_F(LayoutTest, FlexibleGridCountsColumnsFromTheWidth) {
  auto* g = panel->AddComponent<GridLayoutGroup>();
  g->cellSize = {30, 10};
  g->spacing = {5, 0};
  // Three columns need 3 * 30 + 2 * 5 = 100, an exact fit, and seven children then take three
  // rows. A width of 29 holds no full cell but still gives one column.
  EXPECT_EQ(g->CellCounts(7, {100, 120}), (Vec2i{3, 3}));
  EXPECT_EQ(g->CellCounts(7, {105, 120}), (Vec2i{3, 3}));
  EXPECT_EQ(g->CellCounts(7, {29, 120}), (Vec2i{1, 7}));
  g->childAlignment = TextAnchor::UpperCenter;
  auto kids = Kids(2, {1, 1});
  // Centring uses the two columns filled, not the three that would fit: (100 - 65) / 2 = 17.5 past
  // the panel's left edge.
  UiSystem::UpdateLayout();
  // Two cells (65 wide) centred in 100.
  ExpectRect(R(kids[0]), {27.5f, 10, 30, 10});
}

TEST_F(LayoutTest, ContentSizeFitterGrowsAListToItsChildren) {
  auto* g = panel->AddComponent<VerticalLayoutGroup>();
  g->padding = {0, 0, 3, 3};
  g->spacing = 1;
  auto* fit = panel->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto kids = Kids(10, {20, 15});
  UiSystem::UpdateLayout();
  EXPECT_NEAR(panel->GetComponent<RectTransform>()->Size().y, 3 + 10 * 15 + 9 + 3, 1e-4);
  ExpectRect(R(kids[9]), {10, 10 + 3 + 9 * 16, 20, 15});
  // The hidden child takes its height and one gap with it, so the panel shrinks from 165 to 149.
  kids[0]->SetActive(false);
  UiSystem::UpdateLayout();
  EXPECT_NEAR(panel->GetComponent<RectTransform>()->Size().y, 3 + 9 * 15 + 8 + 3, 1e-4);
}

TEST_F(LayoutTest, LayoutRunsEveryFrame) {
  auto* g = panel->AddComponent<VerticalLayoutGroup>();
  auto kids = Kids(2, {20, 15});
  Frame();
  ExpectRect(R(kids[1]), {10, 25, 20, 15});
  // No layout call follows the change: the next Frame has to pick it up by itself and move Kid1
  // from 25 to 30.
  g->spacing = 5;
  Frame();
  ExpectRect(R(kids[1]), {10, 30, 20, 15});
}

}  // namespace
}  // namespace rt::uitest
