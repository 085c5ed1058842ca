#include "engine/ui/ui_render_pass.h"

#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace rt {

namespace {
// The last opaque, unclipped fill over the whole play area (a boot backdrop,
// a black cover): nothing listed before it can show, so nothing before it is
// drawn. Blended full-screen fills are the dearest thing a software renderer does.
// An opaque fill over the whole play area.
bool IsCover(const UiDrawCommand& c) {
  if (c.kind != UiDrawCommand::Kind::Quad || c.color.a < 1) return false;
  Color solid = Color::White();
  if (c.sprite && (!c.sprite->texture || !c.sprite->SolidColor(solid) || solid.a < 1)) return false;
  const Rect& d = c.dst;
  return d.x <= 0 && d.y <= 0 && d.x + d.w >= kPlayAreaWidth && d.y + d.h >= kPlayAreaHeight;
}

size_t FirstVisible(const UiDrawList& list) {
  size_t first = 0;
  int depth = 0;
  for (size_t i = 0; i < list.commands.size(); ++i) {
    const UiDrawCommand& c = list.commands[i];
    if (c.kind == UiDrawCommand::Kind::PushClip) ++depth;
    else if (c.kind == UiDrawCommand::Kind::PopClip && depth > 0) --depth;
    if (depth == 0 && IsCover(c)) first = i;
  }
  return first;
}
}  // namespace

void PlayUiDrawList(const UiDrawList& list, DrawContext& ctx) {
  int depth = 0;
  const size_t first = FirstVisible(list);
  for (size_t i = first; i < list.commands.size(); ++i) {
    const UiDrawCommand& c = list.commands[i];
    switch (c.kind) {
      case UiDrawCommand::Kind::Quad: {
        QuadStyle st;
        st.color = c.color;
        Color solid;
        if (c.sprite && c.sprite->texture && !c.sprite->SolidColor(solid))
          ctx.DrawTexture(*c.sprite->texture, c.src, c.dst, DrawSpace::PlayArea, st);
        else if (c.sprite && c.sprite->texture)  // one colour: a fill, not a stretched blit
          ctx.FillRect(c.dst, DrawSpace::PlayArea,
                       {solid.r * c.color.r, solid.g * c.color.g, solid.b * c.color.b, solid.a * c.color.a});
        else ctx.FillRect(c.dst, DrawSpace::PlayArea, c.color);
        break;
      }
      case UiDrawCommand::Kind::Text: {
        TextStyle st;
        st.outline = c.outline;
        st.outlineColor = c.outlineColor;
        ctx.DrawText(c.text, {c.dst.x, c.dst.y}, c.fontSize, c.color, DrawSpace::PlayArea, st);
        break;
      }
      case UiDrawCommand::Kind::PushClip:
        ctx.PushClip(c.dst, DrawSpace::PlayArea);
        ++depth;
        break;
      case UiDrawCommand::Kind::PopClip:
        if (depth > 0) {
          ctx.PopClip();
          --depth;
        }
        break;
    }
  }
  while (depth-- > 0) ctx.PopClip();
}

void EnsureUiOverlayPass() {
  static Renderer* added = nullptr;
  if (added == &Renderer::Get()) return;
  added = &Renderer::Get();
  // Built before the world is drawn, so the renderer can skip a world the UI covers.
  static UiDrawList list;  // kept so its storage is reused frame to frame
  static bool built = false;
  Renderer::Get().SetWorldCoveredQuery([] {
    UiSystem::BuildDrawList(list);
    built = true;
    size_t first = FirstVisible(list);
    return first > 0 || (!list.commands.empty() && IsCover(list.commands.front()));
  });
  Renderer::Get().AddOverlayPass(
      [](DrawContext& ctx) {
        if (!built) UiSystem::BuildDrawList(list);
        PlayUiDrawList(list, ctx);
        list.Clear();
        built = false;
      },
      kUiOverlayOrder);
}

}  // namespace rt
