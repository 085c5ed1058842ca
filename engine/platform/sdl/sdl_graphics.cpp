// The SDL drawing device: an SDL renderer on a window, or SDL's software
// renderer drawing into a target texture in memory (headless).
#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/graphics.h"
#include "engine/platform/sdl/sdl_internal.h"

namespace rt::sdl {

namespace {

// All device textures are ARGB8888 so the software renderer blends without
// format conversion (the fast path).
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect ToIntRect(const Rect& r) {
  int x0 = static_cast<int>(std::floor(r.x + 0.5f)), y0 = static_cast<int>(std::floor(r.y + 0.5f));
  int x1 = static_cast<int>(std::floor(r.x + r.w + 0.5f)), y1 = static_cast<int>(std::floor(r.y + r.h + 0.5f));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

struct TexInfo {
  SDL_Texture* tex = nullptr;
  // Software renderer: a mirrored copy, made on first flipped draw, so flips
  // stay plain blits instead of SDL's rotate-and-copy path.
  SDL_Texture* mirrored[3] = {nullptr, nullptr, nullptr};  // x, y, both
  int w = 0, h = 0;
  std::vector<Uint32> argb;  // kept for mirrored copies (software only)
};

struct FontInfo {
  std::shared_ptr<const std::string> bytes;
  std::string name;
  std::map<std::pair<int, int>, TTF_Font*> sized;  // (pixel size, outline)
  bool broken = false;
};

class SdlGraphics : public GraphicsDevice {
 public:
  // Window renderer.
  explicit SdlGraphics(SDL_Window* window) {
    AcquireLibraries();
    renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
      LogWarning("graphics: no accelerated renderer ({}); using the software renderer", SDL_GetError());
      renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) LogError("graphics: no renderer for the window: {}", SDL_GetError());
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // Software renderer into memory.
  SdlGraphics(int w, int h) {
    AcquireLibraries();
    software_ = true;
    base_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFormat);
    if (base_) renderer_ = SDL_CreateSoftwareRenderer(base_);
    if (!renderer_) {
      LogError("graphics: software renderer failed: {}", SDL_GetError());
      return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    MakeTarget(w, h);
  }
  ~SdlGraphics() override {
    for (auto& [id, t] : textures_) FreeTex(t);
    for (auto& [id, f] : fonts_)
      for (auto& [k, font] : f.sized) TTF_CloseFont(font);
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (base_) SDL_FreeSurface(base_);
    ReleaseLibraries();
  }

  bool Ok() const { return renderer_ != nullptr && (!software_ || target_ != nullptr); }

  Vec2i OutputSize() const override {
    if (software_) return {targetW_, targetH_};
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
  }
  void Resize(int w, int h) override {
    if (!software_ || !renderer_) return;
    if (w == targetW_ && h == targetH_) return;
    MakeTarget(w, h);
  }
  bool KeepsFrameAfterPresent() const override { return software_; }

  GpuTexture CreateTexture(int w, int h) override { return MakeTexture(w, h, SDL_TEXTUREACCESS_STATIC, "texture"); }

  void UpdateTexture(GpuTexture id, const uint8_t* rgba) override {
    auto it = textures_.find(id);
    if (it == textures_.end() || !rgba) return;
    TexInfo& t = it->second;
    // Only the software renderer keeps a copy (for mirroring); the window
    // renderer converts through one reused buffer, so a texture updated every
    // frame (the lighting mask) allocates nothing.
    std::vector<Uint32>& px = software_ ? t.argb : scratch_;
    px.resize(static_cast<size_t>(t.w) * t.h);
    for (size_t i = 0; i < px.size(); ++i) {
      const uint8_t* p = rgba + i * 4;
      px[i] = (Uint32(p[3]) << 24) | (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | Uint32(p[2]);
    }
    SDL_UpdateTexture(t.tex, nullptr, px.data(), t.w * 4);
    for (auto*& m : t.mirrored)
      if (m) {
        SDL_DestroyTexture(m);
        m = nullptr;
      }
  }

  GpuTexture CreateTarget(int w, int h) override {
    return MakeTexture(w, h, SDL_TEXTUREACCESS_TARGET, "drawing target");
  }

  GpuTexture MakeTexture(int w, int h, int access, const char* what) {
    if (!renderer_ || w <= 0 || h <= 0) return 0;
    SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, access, w, h);
    if (!t) {
      LogError("graphics: cannot make a {}x{} {}: {}", w, h, what, SDL_GetError());
      return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    GpuTexture id = nextTex_++;
    TexInfo info;
    info.tex = t;
    info.w = w;
    info.h = h;
    textures_[id] = std::move(info);
    return id;
  }

  void SetTarget(GpuTexture id) override {
    if (!renderer_) return;
    if (id == 0) {
      SDL_SetRenderTarget(renderer_, software_ ? target_ : nullptr);
      current_ = 0;
      return;
    }
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    SDL_SetRenderTarget(renderer_, it->second.tex);
    current_ = id;
  }

  void DestroyTexture(GpuTexture id) override {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (id == current_) SetTarget(0);
    FreeTex(it->second);
    textures_.erase(it);
  }

  void BeginFrame(Color clear) override {
    if (!renderer_) return;
    SetTarget(0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(renderer_);
    drawCalls_ = 0;
  }

  void SetClip(const Rect* r) override {
    if (!renderer_) return;
    if (!r) {
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
    SDL_Rect c = ToIntRect(*r);
    if (c.w <= 0 || c.h <= 0) c = {-1, -1, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(renderer_, &c);
  }

  void Draw(const GpuQuad& q) override {
    if (!renderer_) return;
    auto it = textures_.find(q.texture);
    if (it == textures_.end()) return;
    TexInfo& t = it->second;
    Uint8 r = ToByte(q.color.r), g = ToByte(q.color.g), b = ToByte(q.color.b), a = ToByte(q.color.a);
    if (a == 0) return;
    SDL_Texture* tex = t.tex;
    SDL_Rect src = ToIntRect(q.src);
    bool flipX = q.flipX, flipY = q.flipY;
    if (software_ && (flipX || flipY) && !t.argb.empty()) {
      // Flip by drawing from a mirrored copy.
      int which = flipX && flipY ? 2 : (flipX ? 0 : 1);
      if (SDL_Texture* m = Mirrored(t, which)) {
        tex = m;
        if (flipX) src.x = t.w - src.x - src.w;
        if (flipY) src.y = t.h - src.y - src.h;
        flipX = flipY = false;
      }
    }
    SDL_SetTextureColorMod(tex, r, g, b);
    SDL_SetTextureAlphaMod(tex, a);
    SDL_SetTextureBlendMode(tex, q.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_FRect dst{q.dst.x, q.dst.y, q.dst.w, q.dst.h};
    if (software_) {
      // Whole pixels: the software blitter truncates, which makes sprites shimmer.
      SDL_Rect d = ToIntRect(q.dst);
      dst = {float(d.x), float(d.y), float(d.w), float(d.h)};
    }
    ++drawCalls_;
    if (q.angle == 0 && !flipX && !flipY) {
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
    } else {
      int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
      SDL_FPoint c{q.center.x, q.center.y};
      SDL_RenderCopyExF(renderer_, tex, &src, &dst, q.angle, &c, static_cast<SDL_RendererFlip>(flip));
    }
  }

  void FillRect(const Rect& px, Color c) override {
    if (!renderer_) return;
    Uint8 a = ToByte(c.a);
    if (a == 0) return;
    SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), a);
    SDL_Rect r = ToIntRect(px);
    ++drawCalls_;
    // An opaque fill replaces what is under it: without blending, SDL's
    // software renderer writes it as a plain fill instead of blending every
    // pixel at full alpha (a full-screen backdrop costs a fraction).
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    if (a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  void Present() override {
    if (!renderer_) return;
    if (software_) {
      SDL_RenderFlush(renderer_);
      return;
    }
    SDL_RenderPresent(renderer_);
  }

  bool ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) override {
    if (!renderer_) return false;
    Vec2i size = OutputSize();
    w = size.x;
    h = size.y;
    if (w <= 0 || h <= 0) return false;
    SetTarget(0);
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
      LogError("graphics: cannot read the frame back: {}", SDL_GetError());
      return false;
    }
    return true;
  }

  FontHandle LoadFont(std::shared_ptr<const std::string> bytes, const std::string& name) override {
    if (!bytes || bytes->empty()) return 0;
    FontHandle id = nextFont_++;
    FontInfo f;
    f.bytes = std::move(bytes);
    f.name = name;
    fonts_[id] = std::move(f);
    // Open one size now so a damaged file is reported at load, not on first draw.
    if (!Sized(id, 16, 0)) {
      fonts_.erase(id);
      return 0;
    }
    return id;
  }

  bool MeasureText(FontHandle f, int px, std::string_view text, int& w, int& h) override {
    w = h = 0;
    TTF_Font* font = Sized(f, px, 0);
    if (!font) return false;
    h = TTF_FontHeight(font);
    if (text.empty()) return true;
    std::string s(text);
    return TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0;
  }

  int LineSkip(FontHandle f, int px) override {
    TTF_Font* font = Sized(f, px, 0);
    return font ? TTF_FontLineSkip(font) : px;
  }

  GpuTexture RenderText(FontHandle f, int px, std::string_view text, int outline, int& w, int& h) override {
    w = h = 0;
    if (text.empty() || !renderer_) return 0;
    TTF_Font* font = Sized(f, px, std::max(0, outline));
    if (!font) return 0;
    std::string s(text);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) {
      LogError("text: cannot render \"{}\": {}", s, TTF_GetError());
      return 0;
    }
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, kFormat, 0);
    SDL_FreeSurface(surf);
    if (!conv) return 0;
    GpuTexture id = CreateTexture(conv->w, conv->h);
    if (id) {
      TexInfo& t = textures_[id];
      SDL_UpdateTexture(t.tex, nullptr, conv->pixels, conv->pitch);
      w = conv->w;
      h = conv->h;
    }
    SDL_FreeSurface(conv);
    return id;
  }

  GraphicsStats Stats() const override {
    GraphicsStats s;
    s.drawCalls = drawCalls_;
    s.textures = static_cast<int>(textures_.size());
    for (auto& [id, t] : textures_) s.textureBytes += int64_t(t.w) * t.h * 4;
    return s;
  }

 private:
  void MakeTarget(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    SDL_Texture* t = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
      LogError("graphics: cannot make a {}x{} drawing surface: {}", w, h, SDL_GetError());
      return;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    if (target_) SDL_DestroyTexture(target_);
    target_ = t;
    targetW_ = w;
    targetH_ = h;
    SDL_SetRenderTarget(renderer_, target_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }

  SDL_Texture* Mirrored(TexInfo& t, int which) {
    if (t.mirrored[which]) return t.mirrored[which];
    std::vector<Uint32> m(t.argb.size());
    bool fx = which != 1, fy = which != 0;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) {
        int sx = fx ? t.w - 1 - x : x, sy = fy ? t.h - 1 - y : y;
        m[size_t(y) * t.w + x] = t.argb[size_t(sy) * t.w + sx];
      }
    SDL_Texture* tex = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, t.w, t.h);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(tex, nullptr, m.data(), t.w * 4);
    t.mirrored[which] = tex;
    return tex;
  }

  static void FreeTex(TexInfo& t) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    for (auto* m : t.mirrored)
      if (m) SDL_DestroyTexture(m);
    t = TexInfo{};
  }

  TTF_Font* Sized(FontHandle id, int px, int outline) {
    auto it = fonts_.find(id);
    if (it == fonts_.end() || it->second.broken) return nullptr;
    px = std::clamp(px, 1, 512);
    FontInfo& f = it->second;
    auto key = std::make_pair(px, outline);
    if (auto s = f.sized.find(key); s != f.sized.end()) return s->second;
    SDL_RWops* rw = SDL_RWFromConstMem(f.bytes->data(), static_cast<int>(f.bytes->size()));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
    if (!font) {
      LogError("text: font {} cannot be read: {}", f.name, TTF_GetError());
      f.broken = true;
      return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    f.sized[key] = font;
    return font;
  }

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* base_ = nullptr;
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  bool software_ = false;
  std::unordered_map<GpuTexture, TexInfo> textures_;
  std::unordered_map<FontHandle, FontInfo> fonts_;
  std::vector<Uint32> scratch_;  // window renderer: pixels being converted for upload
  GpuTexture nextTex_ = 1;
  FontHandle nextFont_ = 1;
  int drawCalls_ = 0;
  GpuTexture current_ = 0;
};

}  // namespace

std::unique_ptr<GraphicsDevice> CreateWindowGraphics(SDL_Window* window) {
  auto g = std::make_unique<SdlGraphics>(window);
  if (!g->Ok()) return nullptr;
  return g;
}

}  // namespace rt::sdl

namespace rt {

std::unique_ptr<GraphicsDevice> CreateSoftwareGraphics(int width, int height) {
  auto g = std::make_unique<sdl::SdlGraphics>(width, height);
  if (!g->Ok()) return nullptr;
  return g;
}

}  // namespace rt
