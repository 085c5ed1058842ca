/*
 * Checks the order in which renderers are drawn, from back to front. Most cases add named sprites,
 * then compare the names from SortedRenderers with a written list; the last one checks the same
 * thing in pixels. Layer comes first, then order within the layer, then the tie-breaks, with
 * sorting groups standing in for their members. Sprites are usually added out of order, so that
 * creation order alone would not give the expected list.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

class SortingTest : public RenderTest {
 protected:
  // Names in drawing order: the first is furthest back and the last ends up on top.
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (RendererComponent* r : Renderer::Get().SortedRenderers()) out.push_back(r->gameObject()->Name());
    return out;
  }
  // The picture itself does not matter here, but a visible sprite is needed, since renderers
  // without one are left out of the list.
  SpriteRenderer* Add(const std::string& name, const std::string& layer, int order, GameObject* parent = nullptr,
                      Vec3 pos = {}) {
    auto* r = AddSprite(name, Solid(Color::White()), pos, parent);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
};

TEST_F(SortingTest, LayersThenOrderThenCreation) {
  SortingLayers::Set({"Background", "Default", "Front"});
  Add("front0", "Front", 0);
  Add("bgHigh", "Background", 50);
  Add("def1", "Default", 1);
  Add("def0a", "Default", 0);
  Add("bgLow", "Background", -5);
  Add("def0b", "Default", 0);
  // bgHigh has order 50 yet comes before def0a at 0, because the layer outranks the order. def0a
  // and def0b tie on both, so the one created first is drawn first.
  EXPECT_EQ(Order(), (std::vector<std::string>{"bgLow", "bgHigh", "def0a", "def0b", "def1", "front0"}));
}

TEST_F(SortingTest, LayerOrderIsConfigurable) {
  Add("a", "Top", 0);
  Add("b", "Bottom", 0);
  // The list is set after the sprites exist, which shows that layers are looked up again when
  // sorting, not fixed when a renderer is added.
  SortingLayers::Set({"Top", "Bottom"});  // Default is put first
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "Top", "Bottom"}));
  EXPECT_EQ(Order(), (std::vector<std::string>{"a", "b"}));
  SortingLayers::Set({"Bottom", "Top"});
  EXPECT_EQ(Order(), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SortingTest, UnknownLayerSortsAsDefaultAndLogsOnce) {
  SortingLayers::Set({"Back", "Default"});
  LogCapture log;
  Add("back", "Back", 0);
  Add("typo", "Bakc", 0);
  Add("def", "Default", -1);
  // "typo" counts as Default with order 0, so it follows "def" at -1.
  EXPECT_EQ(Order(), (std::vector<std::string>{"back", "def", "typo"}));
  // Sorts again to show that the unknown name is not logged each time.
  Order();
  int lines = 0;
  for (auto& l : log.Lines()) lines += l.find("Bakc") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// A layer inside another sorts among the host's renderers at its orders
// plus its offset: here between the host's -5 and 0, wherever the list's
// other layers are, and it keeps its place when the list is replaced.
TEST_F(SortingTest, ALayerInsideAnotherSortsAtItsOffsetOrders) {
  SortingLayers::Set({"Back", "Default", "Front"});
  // Offset -4 puts band0 at Default's order 0 - 4 = -4 and band3 at 3 - 4 = -1, both between decor
  // at -5 and hero at 0.
  SortingLayers::SetInside("Band", "Default", -4);
  EXPECT_TRUE(SortingLayers::Exists("Band"));
  struct Case {
    const char* name;
    const char* layer;
    int order;
  };
  // Listed out of drawing order, with extreme orders on front and back to show that these do not
  // cross layers.
  const Case made[] = {{"front", "Front", -100}, {"band3", "Band", 3},  {"walls", "Default", -10},
                       {"hero", "Default", 0},    {"band0", "Band", 0},  {"decor", "Default", -5},
                       {"back", "Back", 100},     {"room", "Default", 1}};
  LogCapture log;
  for (const Case& c : made) Add(c.name, c.layer, c.order);
  const std::vector<std::string> drawn = {"back", "walls", "decor", "band0", "band3", "hero", "room", "front"};
  EXPECT_EQ(Order(), drawn);
  // Back moves to the end, while the band stays with Default, its host.
  SortingLayers::Set({"Default", "Front", "Back"});
  EXPECT_EQ(Order(), (std::vector<std::string>{"walls", "decor", "band0", "band3", "hero", "room", "front", "back"}));
  for (auto& l : log.Lines()) EXPECT_EQ(l.find("unknown sorting layer"), std::string::npos) << l;
  // A key pairs the layer's place in the list with the order inside it. For the band that is the
  // host's place and 2 - 4 = -2; an ordinary layer keeps its order as it is.
  EXPECT_EQ(SortingLayers::Key("Band", 2), std::make_pair(SortingLayers::Order("Default"), -2));
  EXPECT_EQ(SortingLayers::Key("Front", 2), std::make_pair(SortingLayers::Order("Front"), 2));

  // Refused: a band in a band, or a name the list already has.
  SortingLayers::SetInside("Inner", "Band", 1);
  SortingLayers::SetInside("Front", "Default", 1);
  EXPECT_FALSE(SortingLayers::Exists("Inner"));
  // Had the second call been accepted, Front would now sort in Default with order 0 + 1 = 1.
  EXPECT_EQ(SortingLayers::Key("Front", 0), std::make_pair(SortingLayers::Order("Front"), 0));

  // Reset drops inside layers as well, so the fixture's SetUp keeps bands from reaching later
  // tests.
  SortingLayers::Reset();
  EXPECT_FALSE(SortingLayers::Exists("Band"));
}

// Each sprite but the first has one reason to be skipped: component disabled, object inactive,
// alpha zero or no sprite.
TEST_F(SortingTest, HiddenAndDisabledRenderersAreLeftOut) {
  Add("shown", "Default", 0);
  Add("disabled", "Default", 0)->SetEnabled(false);
  Add("hidden", "Default", 0)->gameObject()->SetActive(false);
  Add("clear", "Default", 0)->color.a = 0;
  Add("noSprite", "Default", 0)->sprite = nullptr;
  EXPECT_EQ(Order(), (std::vector<std::string>{"shown"}));
}

TEST_F(SortingTest, SortingGroupSortsAsOneItem) {
  // The group sits at order 5: its members draw between "four" and "six"
  // however high or low their own orders are.
  GameObject* group = World::Get().CreateObject("Group");
  auto* g = group->AddComponent<SortingGroup>();
  g->sortingOrder = 5;
  Add("six", "Default", 6);
  Add("inHigh", "Default", 100, group);
  Add("four", "Default", 4);
  Add("inLow", "Default", -100, group);
  // Against outsiders both members count as 5; their own -100 and 100 decide only which of the two
  // comes first.
  EXPECT_EQ(Order(), (std::vector<std::string>{"four", "inLow", "inHigh", "six"}));

  g->SetEnabled(false);  // without the group, members sort on their own
  // Now the members' own orders compare directly: -100, 4, 6, 100.
  EXPECT_EQ(Order(), (std::vector<std::string>{"inLow", "four", "six", "inHigh"}));
}

TEST_F(SortingTest, NestedGroups) {
  GameObject* outer = World::Get().CreateObject("Outer");
  outer->AddComponent<SortingGroup>()->sortingOrder = 1;
  GameObject* inner = World::Get().CreateObject("Inner", outer);
  inner->AddComponent<SortingGroup>()->sortingOrder = 0;
  Add("outerTop", "Default", 1, outer);
  // Orders 9 and -9 matter only inside Inner; against outerTop and outerBottom both sprites count
  // as Inner's 0.
  Add("innerB", "Default", 9, inner);
  Add("innerA", "Default", -9, inner);
  Add("outerBottom", "Default", -1, outer);
  Add("world0", "Default", 0);
  Add("world2", "Default", 2);
  // world0 < Outer(1) < world2; inside Outer: outerBottom(-1) < Inner(0) < outerTop(1).
  EXPECT_EQ(Order(), (std::vector<std::string>{"world0", "outerBottom", "innerA", "innerB", "outerTop", "world2"}));
}

TEST_F(SortingTest, GroupOnTheRenderersOwnObjectAppliesToIt) {
  auto* a = Add("grouped", "Default", -50);
  // The group's 10 replaces the renderer's own -50 against the outside, so it lands after "plain"
  // at 0.
  a->gameObject()->AddComponent<SortingGroup>()->sortingOrder = 10;
  Add("plain", "Default", 0);
  EXPECT_EQ(Order(), (std::vector<std::string>{"plain", "grouped"}));
}

// Layer and order are equal throughout, so position and creation alone decide.
TEST_F(SortingTest, TieBreaks) {
  Add("low", "Default", 0, nullptr, {0, -50, 0});
  Add("high", "Default", 0, nullptr, {0, 50, 0});
  Add("far", "Default", 0, nullptr, {0, -50, 5});
  // Default: higher z first, then creation order.
  EXPECT_EQ(Order(), (std::vector<std::string>{"far", "low", "high"}));
  // Sort by y: higher y is further back.
  Renderer::Get().SetSortByY(true);
  // y now outranks z: "high" at y 50 goes first although "far" has the greater z. "far" and "low"
  // share y -50, so z still separates them.
  EXPECT_EQ(Order(), (std::vector<std::string>{"high", "far", "low"}));
}

TEST_F(SortingTest, DrawOrderShowsInPixels) {
  SpritePtr red = Solid({1, 0, 0, 1}), blue = Solid({0, 0, 1, 1});
  auto* r = AddSprite("r", red, {0, 0, 0});
  auto* b = AddSprite("b", blue, {0, 0, 0});
  // Both sprites cover the same spot and blue was created later, so red shows only because of its
  // higher order.
  r->sortingOrder = 1;
  EXPECT_EQ(Draw().At(90, 160), kRed);
  b->sortingOrder = 2;
  EXPECT_EQ(Draw().At(90, 160), kBlue);
}

}  // namespace
}  // namespace rt::test
