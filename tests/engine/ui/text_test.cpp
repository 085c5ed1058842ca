/*
 * Covers rich text parsing, the refusal of some tags at load, and the layout and drawing of the
 * Text component. ParseRichText() turns a string into coloured and sized runs, Layout() gives runs
 * with a place in the label, and Populate() adds them to a draw list as commands. The parser tests
 * need no world, while the Text tests use a 50 x 40 label with fixed metrics, in which ten
 * characters fill a line exactly. Text's public fields are often assigned directly, and the next
 * Layout() call is expected to notice the change.
 */
#include "engine/ui/text.h"

#include "engine/scene/loader.h"
#include "engine/ui/rich_text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
const Color kW = Color::White();

// runs is compared whole, so the number of runs, their order and their flags all count. A run
// lists its text and colour, then whether a tag coloured it, then a size if a tag set one.
struct RichCase {
  const char* name;
  const char* input;
  std::vector<RichRun> runs;
};

TEST(RichTextTest, ColourTagsNestAndMalformedTagsShowAsText) {
  // A closing tag returns to the colour around it, so z in the nested case is red again. A tag
  // that is malformed, unclosed or closed by the wrong kind stays in the text as typed and colours
  // nothing, which is why the "never closed" case expects one white run.
  const RichCase cases[] = {
      {"plain", "plain", {{"plain", kW}}},
      {"one tag", "a<color=#FF0000FF>b</color>c", {{"a", kW}, {"b", kRed, true}, {"c", kW}}},
      {"six digits", "<color=#00FF00>g</color>", {{"g", kGreen, true}}},
      {"named", "<color=red>r</color>", {{"r", kRed, true}}},
      {"quoted", "<color=\"#FF0000\">r</color>", {{"r", kRed, true}}},
      {"nested",
       "<color=#FF0000>x<color=#00FF00>y</color>z</color>",
       {{"x", kRed, true}, {"y", kGreen, true}, {"z", kRed, true}}},
      {"bold and italic are not tags", "<b>B</b><i>I</i>", {{"<b>B</b><i>I</i>", kW}}},
      {"bad hex", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kW}}},
      {"never closed", "<color=red>x", {{"<color=red>x", kW}}},
      {"stray close", "x</color>", {{"x</color>", kW}}},
      {"unknown tag", "<u>x</u>", {{"<u>x</u>", kW}}},
      {"size", "a<size=16>b</size>", {{"a", kW}, {"b", kW, false, 16}}},
      {"size inside colour",
       "<color=red>x<size=4.5>y</size></color>",
       {{"x", kRed, true}, {"y", kRed, true, 4.5f}}},
      {"size zero is not a tag", "<size=0>x</size>", {{"<size=0>x</size>", kW}}},
      {"size not a number", "<size=big>x</size>", {{"<size=big>x</size>", kW}}},
      {"size closed by colour", "<size=8>x</color>", {{"<size=8>x</color>", kW}}},
      {"lone angle brackets", "a < b > c", {{"a < b > c", kW}}},
      {"one close too many", "<color=red>x</color></color>", {{"x", kRed, true}, {"</color>", kW}}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseRichText(c.input, kW), c.runs);
  }
}

TEST(RichTextTest, TagAlphaIsScaledByTheBaseAlpha) {
  auto runs = ParseRichText("a<color=#FF000080>b</color>", {1, 1, 1, 0.5f});
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].color.a, 0.5f);
  // 80 in hex is 128 of 255, so the run ends at an alpha of about 0.25.
  EXPECT_NEAR(runs[1].color.a, 0.5f * 128 / 255.0f, 1e-6);
  // Bold is not a tag to the parser, so stripping leaves it in.
  EXPECT_EQ(StripRichText("<color=red>7</color> coins <b>x"), "7 coins <b>x");
}

// There is no bold or italic face: a scene text that asks for one is a load
// error naming the file and the field, not a tag read and then dropped.
TEST(RichTextTest, BoldAndItalicAreRefusedAtLoad) {
  for (const char* text : {"<b>Open</b>", "a <i>b</i>", "x</b>"}) {
    std::string err;
    // The sample goes into the JSON unescaped, so it may not contain quotes or backslashes.
    std::string scene = std::string(R"({"format": 1, "objects": [{"name": "L", "components": [{"type": "Text", "text": ")") +
                        text + R"("}]}]})";
    Scene* s = SceneLoader::LoadFromText("T", scene, "scenes/T.json", LoadMode::Single, &err);
    EXPECT_EQ(s, nullptr) << text;
    EXPECT_NE(err.find("scenes/T.json"), std::string::npos) << err;
    EXPECT_NE(err.find("text"), std::string::npos) << err;
  }
  std::string err;
  // A valid colour tag loads, so the failures above come from the bold and italic tags and not
  // from tags as such.
  EXPECT_NE(SceneLoader::LoadFromText("T", R"({"format": 1, "objects": [{"name": "L", "components": [{"type": "Text", "text": "<color=red>7</color>"}]}]})",
                                      "scenes/T.json", LoadMode::Single, &err),
            nullptr)
      << err;
  // This test has no fixture to clear away the scene it loaded.
  World::Get().Clear();
}

class TextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas");
    go = MakeAt(canvas, "Label", {10, 20, 50, 40});
    text = go->AddComponent<Text>();
    text->fontSize = 10;  // fixed metrics: 5 units a character, 10 a line
  }
  // Joins the runs of the layout into one string a line. Neighbouring runs count as one line when
  // their box.y is equal, so this suits text of a single size: a smaller run sits lower on its
  // line and would start a new entry.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    // No line in these tests starts at -1, so the first run opens an entry before back() is used.
    float lastY = -1;
    for (auto& r : text->Layout().runs) {
      if (r.box.y != lastY) out.emplace_back();
      out.back() += r.text;
      lastY = r.box.y;
    }
    return out;
  }
  GameObject* canvas = nullptr;
  GameObject* go = nullptr;
  Text* text = nullptr;
};

TEST_F(TextTest, WrapsAtSpacesAndBreaksLongWords) {
  text->text = "hello world";  // 55 units in a 50-unit box
  EXPECT_EQ(Lines(), (std::vector<std::string>{"hello", "world"}));
  text->text = "abcdefghijkl";  // no space: broken by characters, 10 a line
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdefghij", "kl"}));
  // The 12-letter word is 60 units long, too wide even for a line of its own, so it moves down
  // first and is then broken after ten letters.
  text->text = "ab cdefghijklmn";
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", "cdefghijkl", "mn"}));
  text->text = "one\ntwo";
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two"}));
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  text->text = "hello world";
  EXPECT_EQ(Lines(), (std::vector<std::string>{"hello world"}));
  EXPECT_EQ(text->Layout().size.x, 55);
  // Korean wraps at spaces too; each syllable is one character here.
  text->horizontalOverflow = HorizontalWrapMode::Wrap;
  // The first two words with their space make 7 characters, 35 units; the third would bring the
  // line to 11 characters, 55 units.
  text->text = "열쇠를 찾았다 정말로";
  EXPECT_EQ(Lines(), (std::vector<std::string>{"열쇠를 찾았다", "정말로"}));
}

TEST_F(TextTest, SizeTagsDrawSmallerRunsOnTheLineBottom) {
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  text->text = "ab<size=5>cd</size>\n<size=5>ef</size>";
  const TextLayout& l = text->Layout();
  ASSERT_EQ(l.runs.size(), 3u);
  EXPECT_EQ(l.runs[0].size, 10);
  EXPECT_EQ(l.runs[1].size, 5);
  EXPECT_EQ(l.runs[1].box.w, 5);                    // half the width a character
  EXPECT_EQ(l.runs[1].box.y + l.runs[1].box.h, 10);  // on the bottom of the first line
  EXPECT_EQ(l.runs[2].box.y, 10);                    // the second line starts under the first
  EXPECT_EQ(l.size.y, 15);                           // and is only as tall as its own size
}

TEST_F(TextTest, VerticalTruncationAndAlignment) {
  // Five letters with four spaces take 45 units and a sixth would need 55, so the lines hold 5, 5
  // and 4 letters.
  text->text = "a b c d e f g h i j k l m n";  // 14 letters, 5 to a line of 50 units
  text->horizontalOverflow = HorizontalWrapMode::Wrap;
  EXPECT_EQ(text->Layout().lineCount, 3);  // five letters to a line
  // 25 units hold two lines of 10 and half of a third, which is dropped.
  go->GetComponent<RectTransform>()->sizeDelta = {50, 25};
  EXPECT_EQ(text->Layout().lineCount, 2);  // only whole lines
  text->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(text->Layout().lineCount, 3);

  text->text = "ab";
  struct AlignCase {
    TextAnchor a;
    Vec2 topLeft;
  };
  // The box is still 50 x 25 and "ab" measures 10 x 10, which leaves 40 across and 15 down to
  // share out: the middle is (20, 7.5).
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, {0, 0}},      {TextAnchor::UpperRight, {40, 0}},
      {TextAnchor::MiddleCenter, {20, 7.5f}}, {TextAnchor::LowerCenter, {20, 15}},
  };
  for (const auto& c : cases) {
    text->alignment = c.a;
    const auto& l = text->Layout();
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_EQ(Vec2(l.runs[0].box.x, l.runs[0].box.y), c.topLeft) << static_cast<int>(c.a);
  }
}

TEST_F(TextTest, ColouredRunsKeepTheirColourAcrossLines) {
  // "red words" takes 45 units and " here" would overrun, so the coloured text becomes two runs.
  // The plain " x" follows "here" at 4 * 5 = 20.
  text->text = "<color=#FF0000FF>red words here</color> x";
  const auto& runs = text->Layout().runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "red words");
  EXPECT_TRUE(runs[0].colored);
  EXPECT_EQ(runs[1].text, "here");
  EXPECT_TRUE(runs[1].colored);
  EXPECT_EQ(runs[1].box.y, 10);
  EXPECT_EQ(runs[2].text, " x");
  EXPECT_FALSE(runs[2].colored);
  EXPECT_EQ(runs[2].box.x, 20);
  // A word split by a colour change wraps as one word.
  text->text = "abcdef <color=red>ef</color>gh";
  // "abcdef ef" would fit in 45 units, so wrapping run by run would leave "ef" on the first line.
  // With "gh" the line would need 55, and the whole word moves down.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcdef", "efgh"}));
  text->richText = false;
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  text->text = "<color=red>x</color>";
  EXPECT_EQ(Lines(), (std::vector<std::string>{"<color=red>x</color>"}));
}

TEST_F(TextTest, LayoutIsCachedUntilSomethingChanges) {
  text->text = "cached";
  text->Layout();
  text->Layout();
  // One build for two calls: the second must have used the cached result.
  EXPECT_EQ(text->LayoutsBuilt(), 1);
  // Moving the element or fading it does not lay it out again.
  go->GetComponent<RectTransform>()->anchoredPosition = {30, -30};
  text->SetAlpha(0.5f);
  UiDrawList list;
  // Drawing uses the layout too, so the count would rise here if the move or the fade had dropped
  // the cached one.
  text->Populate(list, 1);
  EXPECT_EQ(text->LayoutsBuilt(), 1);
  text->SetText("changed");
  text->Layout();
  EXPECT_EQ(text->LayoutsBuilt(), 2);
  // The rectangle's size decides the wrapping, so unlike a move it must cause a new layout.
  go->GetComponent<RectTransform>()->sizeDelta = {80, 40};
  text->Layout();
  EXPECT_EQ(text->LayoutsBuilt(), 3);
}

TEST_F(TextTest, DrawCommandsSitInTheRectangleWithColoursAndOutline) {
  text->text = "ab<color=#00FF00FF>cd</color>";
  text->color = {1, 1, 1, 0.5f};
  text->outline = true;
  text->outlineWidth = 1;
  UiDrawList list;
  text->Populate(list, 1);
  // One command a run: the outline is carried in the command's own fields and adds no further
  // commands.
  ASSERT_EQ(list.commands.size(), 2u);
  const auto& a = list.commands[0];
  EXPECT_EQ(a.kind, UiDrawCommand::Kind::Text);
  EXPECT_EQ(a.text, "ab");
  ExpectRect(a.dst, {10, 20, 10, 10});
  EXPECT_EQ(a.color, Color(1, 1, 1, 0.5f));
  EXPECT_EQ(a.fontSize, 10);
  EXPECT_EQ(a.outline, 1);
  // The outline fades along with the text.
  EXPECT_EQ(a.outlineColor.a, 0.5f);
  const auto& b = list.commands[1];
  EXPECT_EQ(b.text, "cd");
  // Two characters of 5 units put the second run at 10 + 10 = 20.
  ExpectRect(b.dst, {20, 20, 10, 10});
  // The tag's full alpha is multiplied by the text's 0.5.
  EXPECT_EQ(b.color, Color(0, 1, 0, 0.5f));
}

TEST_F(TextTest, PreferredSizeIsTheWidestLineAndTheWrappedHeight) {
  text->text = "hello world";
  // 55 is the width without wrapping, while 20 is the height of the two lines needed in the
  // 50-unit box.
  EXPECT_EQ(text->PreferredSize(), Vec2(55, 20));
  text->text = "";
  EXPECT_EQ(text->PreferredSize(), Vec2(0, 0));
}

}  // namespace
}  // namespace rt::uitest
