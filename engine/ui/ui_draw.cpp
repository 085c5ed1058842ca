#include "engine/ui/ui_draw.h"

#include <algorithm>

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

void UiDrawList::PopClip(const GameObject* source) {
  UiDrawCommand cmd;
  cmd.kind = UiDrawCommand::Kind::PopClip;
  cmd.source = source;
  cmd.batch = currentBatch;
  commands.push_back(std::move(cmd));
}

uint32_t DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += len;
  return cp;
}

namespace {

bool IsWide(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x303F) || (cp >= 0x3130 && cp <= 0x318F) ||
         (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFF60);
}

class EstimateMetrics : public UiTextMetrics {
 public:
  float Width(std::string_view utf8, float fontSize) override {
    float w = 0;
    for (size_t i = 0; i < utf8.size();) w += IsWide(DecodeUtf8(utf8, i)) ? 1.0f : 0.5f;
    return w * fontSize;
  }
  float LineHeight(float fontSize) override { return fontSize * 1.2f; }
};

std::shared_ptr<UiTextMetrics>& Installed() {
  static std::shared_ptr<UiTextMetrics> m;
  return m;
}

}  // namespace

UiTextMetrics& GetUiTextMetrics() {
  static EstimateMetrics fallback;
  return Installed() ? *Installed() : fallback;
}

void SetUiTextMetrics(std::shared_ptr<UiTextMetrics> metrics) { Installed() = std::move(metrics); }

Rect IntersectRects(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace rt
