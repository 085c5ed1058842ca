// The UI drawn for real: the overlay pass on the software renderer, and UI
// built from a scene file.
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/platform/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/scene/loader.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_pass.h"
#include "tests/engine/ui/ui_fixture.h"

namespace rt::uitest {
namespace {

// Draws UI into a software device of 360 x 640 pixels and reads colours back from captured frames.
// The window stays 180 x 320 units, so a unit covers 2 pixels on both axes, a factor that At() and
// AnyBright() have built in.
class RenderPassTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // Has to come after UiTest::SetUp(), which installs the fixed-width metrics.
    SetUiTextMetrics(nullptr);  // the real font
    device_ = CreateSoftwareGraphics(360, 640);
    ASSERT_TRUE(device_);
    Renderer::Get().Init(*device_);
    UiSystem::EnsureSystems();
  }
  void TearDown() override {
    World::Get().Clear();
    // The renderer was given the object that device_ owns, so it is shut down before that object
    // is destroyed.
    Renderer::Get().Shutdown();
    device_.reset();
    UiTest::TearDown();
  }
  // The colour at a play-area point of the captured frame (2 pixels a unit).
  Color At(Vec2 p) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(Renderer::Get().CaptureFrame(px, w, h));
    // p must lie inside the play area for the index to stay within px. (20, 20) becomes pixel (40,
    // 40), which starts at byte (40 * 360 + 40) * 4 = 57760.
    int x = static_cast<int>(p.x * 2), y = static_cast<int>(p.y * 2);
    const uint8_t* c = &px[(static_cast<size_t>(y) * w + x) * 4];
    return Color::FromRGBA8(c[0], c[1], c[2], c[3]);
  }
  // Looks at the red channel alone, so it finds white or red drawing but not pure green or blue.
  // The right and bottom edges of r are excluded.
  bool AnyBright(Rect r) {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(Renderer::Get().CaptureFrame(px, w, h));
    for (int y = static_cast<int>(r.y * 2); y < static_cast<int>((r.y + r.h) * 2); ++y)
      for (int x = static_cast<int>(r.x * 2); x < static_cast<int>((r.x + r.w) * 2); ++x)
        if (px[(static_cast<size_t>(y) * w + x) * 4] > 128) return true;
    return false;
  }
  // A 4 x 2 sprite whose left two columns are red and right two green, so a sampled colour tells
  // which half of the sprite was drawn there.
  static SpritePtr TwoColour() {
    auto t = Texture::Create("ui_test_two", 4, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) t->SetPixel(x, y, x < 2 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1});
    t->Apply();
    return Sprite::Create(t, {0, 0, 4, 2}, {0.5f, 0.5f}, 1, "ui_test_two");
  }
  std::unique_ptr<GraphicsDevice> device_;
};

// Alpha is left out of the comparison. A channel may be off by up to 5 of 255 steps, since 5 / 255
// is just under 0.02.
bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.02f && std::fabs(a.g - b.g) < 0.02f && std::fabs(a.b - b.b) < 0.02f;
}

TEST_F(RenderPassTest, ImagesFillsMasksAndTextReachThePixels) {
  GameObject* canvas = MakeCanvas("Canvas");
  MakeAt(canvas, "Plain", {10, 10, 20, 20})->AddComponent<Image>()->color = {0, 0, 1, 1};
  auto* half = MakeAt(canvas, "Half", {40, 10, 40, 20})->AddComponent<Image>();
  half->sprite = TwoColour();
  half->type = ImageType::Filled;
  half->fillMethod = FillMethod::Horizontal;
  // 0.75 of the 40-unit width ends the drawing at x = 70: 45 falls in the red half, 65 in the
  // green one and 75 past the end.
  half->fillAmount = 0.75f;
  GameObject* view = MakeAt(canvas, "View", {100, 100, 20, 20});
  view->AddComponent<RectMask2D>();
  // Placed from the view's top-left corner, this covers 100 to 140 on both axes while the mask
  // ends at 120, so (130, 130) is black only if the mask clips it.
  MakeAt(view, "Big", {0, 0, 40, 40})->AddComponent<Image>()->color = {1, 1, 0, 1};
  auto* label = MakeAt(canvas, "Label", {10, 200, 100, 30})->AddComponent<Text>();
  label->text = "가나 AB";
  label->fontSize = 12;

  Frame();
  EXPECT_TRUE(Near(At({20, 20}), {0, 0, 1, 1}));
  EXPECT_TRUE(Near(At({5, 5}), Color::Black()));
  EXPECT_TRUE(Near(At({45, 20}), {1, 0, 0, 1}));   // left half of the sprite: red
  EXPECT_TRUE(Near(At({65, 20}), {0, 1, 0, 1}));   // third quarter: green
  EXPECT_TRUE(Near(At({75, 20}), Color::Black()));  // past the fill
  EXPECT_TRUE(Near(At({110, 110}), {1, 1, 0, 1}));
  EXPECT_TRUE(Near(At({130, 130}), Color::Black()));  // masked away
  EXPECT_TRUE(AnyBright({10, 200, 100, 30}));
  // The strip just under the label must stay dark, so brightness in the label's own rectangle can
  // be put down to the text.
  EXPECT_FALSE(AnyBright({10, 240, 100, 30}));
}

TEST_F(RenderPassTest, ListPlaysClipsInPairs) {
  UiDrawList list;
  list.PushClip(nullptr, {0, 0, 10, 10});
  list.Fill(nullptr, {0, 0, 50, 50}, {1, 1, 1, 1});
  list.PopClip(nullptr);
  list.PopClip(nullptr);  // an extra pop is ignored
  // Lies wholly outside the popped clip, so red at (25, 25) shows that drawing after the pops is
  // no longer clipped.
  list.Fill(nullptr, {20, 20, 10, 10}, {1, 0, 0, 1});
  // The pass captures list by reference, so it must be removed before list goes out of scope.
  auto pass = Renderer::Get().AddOverlayPass([&](DrawContext& ctx) { PlayUiDrawList(list, ctx); }, 100);
  Frame();
  // (5, 5) is inside both the clip and the white fill, while (15, 15) is inside the fill alone.
  // The colours are read while the pass is still installed.
  Color a = At({5, 5}), b = At({15, 15}), c = At({25, 25});
  Renderer::Get().RemoveOverlayPass(pass);
  EXPECT_TRUE(Near(a, Color::White()));
  EXPECT_TRUE(Near(b, Color::Black()));
  EXPECT_TRUE(Near(c, {1, 0, 0, 1}));
}

// Counts calls made through a scene binding.
class ClickCounter : public Component {
  RT_COMPONENT(ClickCounter)
 public:
  int clicks = 0;
  // Written by CountWith() alone, so it shows that the argument from the binding arrived.
  int last = 0;
  void Count() { ++clicks; }
  void CountWith(int v) {
    ++clicks;
    last = v;
  }
};
// The scene text below names these methods as strings in onClick, so renaming one here means
// changing the JSON as well.
RT_REGISTER(ClickCounter) {
  RT_METHOD(Count);
  RT_METHOD(CountWith);
}

TEST_F(RenderPassTest, SceneFilesBuildTheUIAndBindClicks) {
  const char* text = R"({"format": 1, "objects": [
    {"name": "Counter", "components": [{"type": "ClickCounter"}]},
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3}],
     "children": [
      {"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "CanvasGroup", "alpha": 0.5},
        {"type": "VerticalLayoutGroup", "spacing": 4, "padding": {"top": 10, "left": 10},
         "childControlWidth": false}],
       "children": [
        {"name": "Ok", "components": [
          {"type": "RectTransform", "sizeDelta": [60, 20]},
          {"type": "Image", "color": "#FF0000FF", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 1},
          {"type": "Button", "transition": "None",
           "onClick": [{"target": "Counter", "method": "CountWith", "arg": 7}]}],
         "children": [
          {"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "<color=#FFFFFFFF>OK</color>", "fontSize": 10, "alignment": "MiddleCenter",
             "outline": true}]}]},
        {"name": "Cancel", "components": [
          {"type": "RectTransform", "sizeDelta": [60, 20]},
          {"type": "Image", "sprite": ""},
          {"type": "Button", "onClick": [{"target": "Counter", "method": "Count"}]}]}]}]}]})";
  std::string err;
  Scene* s = SceneLoader::LoadFromText("UiScene", text, "UiScene.json", LoadMode::Additive, &err);
  ASSERT_NE(s, nullptr) << err;
  auto* counter = World::Get().FindFirstOfType<ClickCounter>();
  ASSERT_NE(counter, nullptr);
  Frame();
  GameObject* ok = World::Get().FindByPath("Canvas/Panel/Ok");
  GameObject* cancel = World::Get().FindByPath("Canvas/Panel/Cancel");
  ASSERT_TRUE(ok && cancel);
  // The padding puts Ok at (10, 10). Cancel follows at 10 + 20 + 4 = 34, Ok's height and the
  // spacing added on. childControlWidth is false, so both keep their own width of 60.
  ExpectRect(ok->GetComponent<RectTransform>()->PlayAreaRect(), {10, 10, 60, 20});
  ExpectRect(cancel->GetComponent<RectTransform>()->PlayAreaRect(), {10, 34, 60, 20});
  // Half alpha over black: dark red.
  Color c = At({12, 12});
  // (12, 12) is in a corner of Ok, away from its centred label, so what shows is full red times
  // the group's 0.5.
  EXPECT_NEAR(c.r, 0.5f, 0.03f);

  Vec2 p;
  ASSERT_TRUE(UiTapPoint(ok, p));
  Tap(p);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_EQ(counter->last, 7);
  ASSERT_TRUE(UiTapPoint(cancel, p));
  Tap(p);
  // Both methods add to the same counter, so the second button brings it from 1 to 2.
  EXPECT_EQ(counter->clicks, 2);
}

TEST_F(RenderPassTest, SceneFileErrorsNameTheField) {
  const char* text = R"({"format": 1, "objects": [
    {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
     "children": [{"name": "Img", "components": [{"type": "RectTransform"},
       {"type": "Image", "imageType": "Stretchy"}]}]}]})";
  std::string err;
  Scene* s = SceneLoader::LoadFromText("Bad", text, "Bad.json", LoadMode::Additive, &err);
  // An unknown imageType must fail the whole load: no scene comes back, and err names both the
  // file and the field.
  EXPECT_EQ(s, nullptr);
  EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
  EXPECT_NE(err.find("imageType"), std::string::npos) << err;
}

// Long lines wrapped by the real font at phone-like window sizes: no glyph is
// drawn past the right edge of the text's rectangle (word widths summed apart
// come out narrower than the line the renderer draws).
TEST_F(RenderPassTest, WrappedLinesStayInsideTheirRectangle) {
  const char* lines[] = {
      "The dance floor is back this way, to the left.",
      "A murky mix. Nobody would want this.",
      "It's pitch black in there. The power must be off.",
      "Not on its own! Mix me something green and fizzy at the bar first.",
      "춤추는 곳은 이쪽으로 돌아가면 돼. 왼쪽이야. 손잡이를 돌려도 움직이지 않는다.",
      "<color=#FF0000FF>Red words</color> inside a line that has to wrap at least once here.",
  };
  // Each is a multiple of 180 whose 16:9 height comes out whole, such as 360 x 640 and 1080 x
  // 1920, giving 2, 3, 4 and 6 pixels a unit.
  const int widths[] = {360, 540, 720, 1080};
  const Rect box{13, 40, 154, 120};
  for (int w : widths) {
    // Assigning device_ destroys the old device, so the renderer is shut down first.
    Renderer::Get().Shutdown();
    device_ = CreateSoftwareGraphics(w, w * 16 / 9);
    ASSERT_TRUE(device_);
    Renderer::Get().Init(*device_);
    const float px = w / 180.0f;
    for (const char* line : lines) {
      // Without this the previous line's text would still be drawn and measured.
      World::Get().Clear();
      GameObject* canvas = MakeCanvas("Canvas");
      auto* label = MakeAt(canvas, "Line", box)->AddComponent<Text>();
      label->text = line;
      label->fontSize = 9;
      Frame();
      // A text that fitted on one line would say nothing about wrapping.
      EXPECT_GE(label->Layout().lineCount, 2) << line << " at " << w;
      std::vector<uint8_t> rgba;
      int fw = 0, fh = 0;
      ASSERT_TRUE(Renderer::Get().CaptureFrame(rgba, fw, fh));
      int right = 0;
      // Rows are limited to the box, but columns run over the whole frame so that a glyph past the
      // right edge is seen.
      for (int y = static_cast<int>(box.y * px); y < static_cast<int>((box.y + box.h) * px); ++y)
        for (int x = 0; x < fw; ++x) {
          const uint8_t* c = &rgba[(static_cast<size_t>(y) * fw + x) * 4];
          // right ends up one past the last lit column. A single channel above 64 is enough, so
          // the red words are measured too.
          if (c[0] > 64 || c[1] > 64 || c[2] > 64) right = std::max(right, x + 1);
        }
      // A blank frame would leave right at 0 and slip under the limit below.
      EXPECT_GT(right, 0) << line;
      // The box ends at 13 + 154 = 167 units, which is 334 pixels at 2 a unit; one more pixel is
      // allowed, so right may reach 335.
      EXPECT_LE(right, static_cast<int>(std::ceil((box.x + box.w) * px)) + 1) << line << " at " << w;
    }
  }
}

}  // namespace
}  // namespace rt::uitest
