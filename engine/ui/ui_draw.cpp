/*
 * Records UI drawing as a flat list of commands and supplies the text measurements that layout
 * uses. Each command is stamped with currentBatch when it is added, so the caller sets that first.
 * Measurements come from an installed metrics object, or from the renderer's font when none is
 * installed.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/text.h"

namespace rt {

void UiDrawList::Quad(const GameObject* source, const SpritePtr& sprite, Rect src, Rect dst, Color c) {
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Quad;
  cmd.source = source;
  cmd.batch = currentBatch;
  cmd.sprite = sprite;
  cmd.src = src;
  cmd.dst = dst;
  cmd.color = c;
  commands.push_back(std::move(cmd));
}

void UiDrawList::Text(const GameObject* source, std::string text, Rect box, float fontSize, Color c, float outline,
                      Color outlineColor) {
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::Text;
  cmd.source = source;
  cmd.batch = currentBatch;
  cmd.text = std::move(text);
  cmd.dst = box;
  cmd.fontSize = fontSize;
  cmd.color = c;
  cmd.outline = outline;
  cmd.outlineColor = outlineColor;
  commands.push_back(std::move(cmd));
}

void UiDrawList::PushClip(const GameObject* source, Rect r) {
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::PushClip;
  cmd.source = source;
  cmd.batch = currentBatch;
  cmd.dst = r;
  commands.push_back(std::move(cmd));
}

// Balance with PushClip is not checked here; playback ignores an extra pop and closes clips left
// open.
void UiDrawList::PopClip(const GameObject* source) {
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::PopClip;
  cmd.source = source;
  cmd.batch = currentBatch;
  commands.push_back(std::move(cmd));
}

namespace {

// The renderer's font at the current window scale (its own estimate before
// a device exists).
class RenderMetrics : public UiTextMetrics {
 public:
  float Width(std::string_view utf8, float fontSize) override { return MeasureText(utf8, fontSize).x; }
  // The distance between baselines, which is what the renderer steps by for a new line.
  float LineHeight(float fontSize) override {
    float one = MeasureText("A", fontSize).y;
    float two = MeasureText("A\nA", fontSize).y;
    // If one line measures 14 and two measure 30, the step is 16. When the second line adds
    // nothing, the single height is used.
    return two > one ? two - one : one;
  }
  uint64_t Generation() override {
    Renderer& r = Renderer::Get();
    // Scale in thousandths, with the low bit telling whether the renderer is ready: 1.5 and ready
    // gives 1500 * 2 + 1 = 3001. Layouts made from estimates are thus redone once it is ready.
    uint64_t scale = static_cast<uint64_t>(std::lround(r.View().scale * 1000));
    return (scale << 1) | (r.IsReady() ? 1 : 0);
  }
};

std::shared_ptr<UiTextMetrics>& Installed() {
  // Created on first use, so it does not depend on the order of static initialisation.
  static std::shared_ptr<UiTextMetrics> m;
  return m;
}

}  // namespace

// Fetch this anew for each use: installing other metrics may destroy the object referred to.
UiTextMetrics& GetUiTextMetrics() {
  static RenderMetrics fallback;
  return Installed() ? *Installed() : fallback;
}

void SetUiTextMetrics(std::shared_ptr<UiTextMetrics> metrics) { Installed() = std::move(metrics); }

Rect IntersectRects(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not overlap give a zero side, not a negative one; the other side may stay
  // positive.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace rt
