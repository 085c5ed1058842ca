#include "engine/ui/ui_render_pass.h"

#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace rt {

void PlayUiDrawList(const UiDrawList& list, DrawContext& ctx) {
  int depth = 0;
  for (const UiDrawCommand& c : list.commands) {
    switch (c.kind) {
      case UiDrawCommand::Kind::Quad: {
        QuadStyle st;
        st.color = c.color;
        if (c.sprite && c.sprite->texture) ctx.DrawTexture(*c.sprite->texture, c.src, c.dst, DrawSpace::PlayArea, st);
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
  Renderer::Get().AddOverlayPass(
      [](DrawContext& ctx) {
        static UiDrawList list;  // kept so its storage is reused frame to frame
        UiSystem::BuildDrawList(list);
        PlayUiDrawList(list, ctx);
        list.Clear();
      },
      kUiOverlayOrder);
}

}  // namespace rt
