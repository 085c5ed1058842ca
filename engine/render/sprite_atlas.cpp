/*
 * Turns .art and .png files into textures and named sprites the first time a name asks for them,
 * and keeps the result, failures included, until Clear. TryFind is the common path: it looks at
 * sprites added in code, then splits the name at '#', has LoadFile supply the file and searches
 * that file's names for the rest. Find puts the placeholder and a log line on top of it. The
 * scene-field readers at the end go through the same shared atlas.
 */
#include "engine/render/sprite_atlas.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/media/pixel_art.h"
#include "engine/platform/image_io.h"

namespace rt {

namespace {

constexpr int kMinRowWidth = 256;
constexpr int kGap = 1;  // keeps neighbouring frames from bleeding when scaled

// The folder is cut off first, so a dot in a folder name cannot be mistaken for the extension:
// "art/hero.png" gives "hero".
std::string Stem(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view s = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = s.find_last_of('.');
  return std::string(dot == std::string_view::npos ? s : s.substr(0, dot));
}

}  // namespace

SpriteAtlas& SpriteAtlas::Get() {
  static auto* a = new SpriteAtlas();  // outlives every static that holds sprites
  return *a;
}

// Built on first use and then shared. Clear leaves it in place, so sprites resolved before and
// after a Clear share one placeholder.
SpritePtr SpriteAtlas::Placeholder() {
  if (!placeholder_) {
    const PixelImage& img = PlaceholderImage();
    auto tex = Texture::FromRgba("placeholder", img.width, img.height, img.rgba.data());
    placeholder_ = Sprite::Create(tex, {0, 0, float(img.width), float(img.height)}, {0.5f, 0.5f}, 1, "placeholder");
    placeholder_->placeholder = true;
  }
  return placeholder_;
}

// Works in three passes: place every frame, copy the pixels once the texture size is known, then
// make the sprites. Art without frames leaves the entry without a texture, which LoadFile reports
// as null.
void SpriteAtlas::AddArt(const std::string& file, const PixelArt& art) {
  File f;
  struct Item {
    const PixelSprite* sprite;
    const PixelImage* frame;
    int x = 0, y = 0;  // top-left in the texture
  };
  std::vector<Item> items;
  int maxW = 0;
  for (const PixelSprite& s : art.sprites)
    for (const PixelImage& fr : s.frames) {
      items.push_back({&s, &fr});
      maxW = std::max(maxW, fr.width);
    }
  // Shelf packing in file order: rows of frames, left to right.
  int rowWidth = std::max(maxW, kMinRowWidth);
  int x = 0, y = 0, rowH = 0, texW = 0;
  for (Item& it : items) {
    // With a row width of 256, frames 100, 100 and 60 wide start at 0 and 101; the third would run
    // from 202 to 262, so it opens a new row.
    if (x > 0 && x + it.frame->width > rowWidth) {
      y += rowH + kGap;
      x = 0;
      rowH = 0;
    }
    it.x = x;
    it.y = y;
    x += it.frame->width + kGap;
    rowH = std::max(rowH, it.frame->height);
    // Measured without the trailing gap, so the texture can be narrower than rowWidth.
    texW = std::max(texW, it.x + it.frame->width);
  }
  int texH = items.empty() ? 0 : y + rowH;
  if (!items.empty()) {
    f.texture = Texture::Create(file, std::max(1, texW), std::max(1, texH));
    // The gaps between frames belong to no frame and keep kNoPaletteIndex.
    std::vector<uint8_t> indices(static_cast<size_t>(f.texture->Width()) * f.texture->Height(), kNoPaletteIndex);
    auto& px = f.texture->MutablePixels();
    for (const Item& it : items) {
      const PixelImage& fr = *it.frame;
      for (int r = 0; r < fr.height; ++r) {
        size_t dst = static_cast<size_t>(it.y + r) * f.texture->Width() + it.x;
        size_t src = static_cast<size_t>(r) * fr.width;
        // A row the frame has no data for is skipped, which avoids reading past its end; the
        // texture stays transparent there.
        if (fr.rgba.size() >= (src + fr.width) * 4)
          std::memcpy(&px[dst * 4], &fr.rgba[src * 4], static_cast<size_t>(fr.width) * 4);
        if (fr.indices.size() >= src + fr.width) std::memcpy(&indices[dst], &fr.indices[src], fr.width);
      }
    }
    f.texture->SetPaletteIndices(std::move(indices));
    f.texture->Apply();
  }
  bool sheet = art.sprites.size() > 1;
  for (const Item& it : items) {
    const PixelImage& fr = *it.frame;
    std::string key = it.sprite->name + "/" + fr.name;
    auto s = std::make_shared<Sprite>();
    s->name = file + "#" + (sheet ? key : fr.name);
    s->texture = f.texture;
    // Packing counts rows from the top but rects count from the bottom: in a texture 64 high, a
    // frame 16 high placed at y 17 gets rect y 64 - 17 - 16 = 31.
    s->rect = {float(it.x), float(f.texture->Height() - it.y - fr.height), float(fr.width), float(fr.height)};
    // Already in pixels, unlike the fraction that Sprite::Create takes.
    s->pivot = fr.pivot;
    s->border = {float(fr.border[0]), float(fr.border[1]), float(fr.border[2]), float(fr.border[3])};
    s->placeholder = fr.placeholder;
    f.sprites.push_back(s);
    f.byName.emplace(key, s);
    f.byName.emplace(fr.name, s);  // first sprite with this frame name wins
  }
  for (const MediaError& e : art.errors) errors_.push_back(e);
  // Replaces an earlier entry of that name; sprites already handed out keep their old texture
  // alive.
  files_[file] = std::move(f);
}

// An .art file wins over a .png of the same name. Failures are stored as empty entries, so a
// missing file is not looked for again until Clear. std::map never moves its elements, so the
// returned pointer survives later loads.
SpriteAtlas::File* SpriteAtlas::LoadFile(const std::string& file) {
  if (auto it = files_.find(file); it != files_.end()) return it->second.texture ? &it->second : nullptr;
  if (assets::Exists(file + ".art")) {
    PixelArt art = LoadPixelArt(file + ".art");
    LogErrors(art.errors);
    AddArt(file, art);
  } else if (auto bytes = assets::Read(file + ".png")) {
    DecodedImage img;
    std::string err;
    if (!DecodeImage(*bytes, img, err)) {
      MediaError e{file + ".png", 0, err};
      LogError("{}", e.ToString());
      errors_.push_back(e);
      files_[file] = File{};
      return nullptr;
    }
    File f;
    f.texture = Texture::FromRgba(file, img.width, img.height, img.rgba.data());
    f.texture->Apply();
    auto s = Sprite::Create(f.texture, {0, 0, float(img.width), float(img.height)}, {0.5f, 0.5f}, 1,
                            file + "#" + Stem(file));
    f.sprites.push_back(s);
    f.byName.emplace(Stem(file), s);
    files_[file] = std::move(f);
  } else {
    files_[file] = File{};
    return nullptr;
  }
  File& f = files_[file];
  return f.texture ? &f : nullptr;
}

SpritePtr SpriteAtlas::TryFind(std::string_view name) {
  if (name.empty()) return nullptr;
  // Checked first, so a sprite added in code hides a file's sprite of the same name.
  if (auto it = extra_.find(name); it != extra_.end()) return it->second;
  size_t hash = name.find('#');
  std::string file(name.substr(0, hash));
  File* f = LoadFile(file);
  if (!f || f->sprites.empty()) return nullptr;
  if (hash == std::string_view::npos) return f->sprites.front();
  auto it = f->byName.find(std::string(name.substr(hash + 1)));
  return it == f->byName.end() ? nullptr : it->second;
}

SpritePtr SpriteAtlas::Find(std::string_view name) {
  if (SpritePtr s = TryFind(name)) return s;
  // emplace succeeds only the first time a name is seen, which limits the log to one line per
  // name.
  if (warned_.emplace(std::string(name), true).second) LogError("render: missing sprite '{}'", name);
  return Placeholder();
}

TexturePtr SpriteAtlas::FindTexture(std::string_view file) {
  std::string f(file.substr(0, file.find('#')));
  // The size test leaves a bare ".art" or ".png" whole instead of cutting it to nothing.
  for (const char* ext : {".art", ".png"})
    if (f.size() > 4 && f.ends_with(ext)) f.resize(f.size() - 4);
  File* found = LoadFile(f);
  return found ? found->texture : nullptr;
}

void SpriteAtlas::LoadAll() {
  // Both extensions are four characters long. A file present in both forms is loaded once, as the
  // second call finds the stored entry.
  for (const char* ext : {".art", ".png"})
    for (const std::string& path : assets::List("art", ext)) LoadFile(path.substr(0, path.size() - 4));
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
  std::vector<std::string> out;
  for (auto& [file, f] : files_)
    for (auto& s : f.sprites) out.push_back(s->name);
  for (auto& [n, s] : extra_) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

void SpriteAtlas::Add(SpritePtr sprite) {
  if (!sprite || sprite->name.empty()) return;
  // std::move is only a cast here; the pointer is emptied inside the assignment, after its name
  // has served as the key.
  extra_[sprite->name] = std::move(sprite);
}

void SpriteAtlas::SetBorder(std::string_view name, SpriteBorder border) {
  // Changes the shared sprite, so everyone holding it sees the new borders.
  if (SpritePtr s = TryFind(name)) s->border = border;
  else LogError("render: cannot set borders of missing sprite '{}'", name);
}

void SpriteAtlas::Clear() {
  files_.clear();
  extra_.clear();
  warned_.clear();
  errors_.clear();
}

bool FieldIO<SpritePtr>::Read(SpritePtr& v, const Json& j, FieldCtx& ctx) {
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
  if (!j.is_string()) {
    ctx.Error("expected a sprite name like \"art/hero#idle0\", found " + JsonTypeName(j));
    return false;
  }
  std::string name = j.get<std::string>();
  v = SpriteAtlas::Get().TryFind(name);
  if (!v) {
    // Shown as a placeholder so the scene still loads; the line names the place.
    LogError("{}: missing sprite '{}'", ctx.where, name);
    v = SpriteAtlas::Get().Placeholder();
  }
  return true;
}

bool FieldIO<TexturePtr>::Read(TexturePtr& v, const Json& j, FieldCtx& ctx) {
  v = nullptr;
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return true;
  if (!j.is_string()) {
    ctx.Error("expected an art file name like \"art/room\", found " + JsonTypeName(j));
    return false;
  }
  v = SpriteAtlas::Get().FindTexture(j.get<std::string>());
  if (!v) {
    ctx.Error("no art file '" + j.get<std::string>() + "'");
    return false;
  }
  return true;
}

}  // namespace rt
