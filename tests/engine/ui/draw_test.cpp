/*
 * Checks the command list that UiSystem::BuildDrawList makes from a hierarchy of canvases: paint
 * order, batches, clip pairs, faded colours and text. Each test builds its objects with the
 * fixture's helpers, fills a UiDrawList and compares source names or single commands. A test that
 * builds more than once clears the list in between.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

class DrawTest : public UiTest {};

// Clip commands get a prefix and a missing source becomes "-", so one vector comparison covers
// both paint order and clip nesting.
std::vector<std::string> Sources(const UiDrawList& l) {
  std::vector<std::string> out;
  for (auto& c : l.commands) {
    std::string k = c.kind == UiDrawCommand::Kind::PushClip  ? "push:"
                    : c.kind == UiDrawCommand::Kind::PopClip ? "pop:"
                                                             : "";
    out.push_back(k + (c.source ? c.source->Name() : std::string("-")));
  }
  return out;
}

TEST_F(DrawTest, CanvasesDrawInSortOrderAndChildrenAfterParents) {
  // Top is made first, so only its higher sort order can put it last.
  GameObject* top = MakeCanvas("Top", 3);
  MakeAt(top, "TopImage", {0, 0, 10, 10})->AddComponent<Image>();
  GameObject* base = MakeCanvas("Base", 0);
  GameObject* panel = MakeAt(base, "Panel", {0, 0, 100, 100});
  panel->AddComponent<Image>();
  MakeAt(panel, "Child", {0, 0, 10, 10})->AddComponent<Image>();
  MakeAt(base, "Sibling", {0, 0, 10, 10})->AddComponent<Image>();
  GameObject* hidden = MakeAt(base, "Hidden", {0, 0, 10, 10});
  hidden->AddComponent<Image>();
  hidden->SetActive(false);

  UiDrawList list;
  UiSystem::BuildDrawList(list);
  EXPECT_EQ(Sources(list), (std::vector<std::string>{"Panel", "Child", "Sibling", "TopImage"}));
  EXPECT_EQ(list.commands.front().batch, 0);
  EXPECT_EQ(list.commands.back().batch, 1);
}

TEST_F(DrawTest, MasksClipTheirChildrenAndGroupsFade) {
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* view = MakeAt(canvas, "View", {10, 10, 50, 50});
  view->AddComponent<RectMask2D>();
  MakeAt(view, "A", {0, 0, 10, 10})->AddComponent<Image>();
  GameObject* b = MakeAt(view, "B", {0, 0, 10, 10});
  b->AddComponent<Image>()->color = {1, 1, 1, 0.5f};
  b->AddComponent<CanvasGroup>()->alpha = 0.5f;
  MakeAt(canvas, "After", {0, 0, 10, 10})->AddComponent<Image>();
  GameObject* gone = MakeAt(canvas, "Faded", {0, 0, 10, 10});
  gone->AddComponent<Image>();
  gone->AddComponent<CanvasGroup>()->alpha = 0;

  UiDrawList list;
  UiSystem::BuildDrawList(list);
  // The push carries the first graphic inside the mask and the pop the first one after it. Faded,
  // at group alpha 0, leaves no command.
  EXPECT_EQ(Sources(list), (std::vector<std::string>{"push:A", "A", "B", "pop:After", "After"}));
  ExpectRect(list.commands[0].dst, {10, 10, 50, 50});
  EXPECT_EQ(list.commands[2].color.a, 0.25f);

  // Nested masks intersect.
  GameObject* inner = MakeAt(view, "Inner", {40, 40, 30, 30});
  // Inner spans 50 to 80 in the play area, but View ends at 10 + 50 = 60, which leaves a clip of
  // 10 by 10.
  inner->AddComponent<RectMask2D>();
  MakeAt(inner, "Deep", {0, 0, 5, 5})->AddComponent<Image>();
  list.Clear();
  UiSystem::BuildDrawList(list);
  for (auto& c : list.commands)
    if (c.kind == UiDrawCommand::Kind::PushClip && c.source && c.source->Name() == "Deep")
      ExpectRect(c.dst, {50, 50, 10, 10});
}

TEST_F(DrawTest, TextIsLaidOutOnceAcrossFrames) {
  GameObject* canvas = MakeCanvas("Canvas");
  auto* t = MakeAt(canvas, "Label", {0, 0, 100, 20})->AddComponent<Text>();
  t->text = "7";
  UiDrawList list;
  for (int i = 0; i < 3; ++i) {
    list.Clear();
    UiSystem::BuildDrawList(list);
  }
  // The list is cleared on each pass but this count is not, so 1 means later passes reused the
  // first layout.
  EXPECT_EQ(t->LayoutsBuilt(), 1);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].text, "7");
}

}  // namespace
}  // namespace rt::uitest
