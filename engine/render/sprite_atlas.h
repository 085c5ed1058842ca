#pragma once
// Every sprite of assets/art, by name. Each art file becomes one texture
// (all its frames packed together), so recolouring that texture changes every
// sprite cut from it.
//
// Names:  "art/<file>#<frame>"           first sprite of the file with that frame
//         "art/<file>#<sprite>/<frame>"  sheet files with several sprites
//         "art/<file>"                   the file's first frame
// <file> is the path under assets/ without ".art" (or ".png": a PNG file is
// one sprite whose only frame is named after the file).
// A missing sprite gives a visible placeholder and one log line naming it.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/media/media_error.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

namespace rt {

struct PixelArt;

class SpriteAtlas {
 public:
  static SpriteAtlas& Get();

  // The sprite, or the placeholder (logged once per name).
  SpritePtr Find(std::string_view name);
  // The sprite or null; nothing logged.
  SpritePtr TryFind(std::string_view name);
  bool Exists(std::string_view name) { return TryFind(name) != nullptr; }
  // The texture of one art file ("art/hero"); null when the file is missing.
  TexturePtr FindTexture(std::string_view file);
  // Loads every file under assets/art now (start-up; the content sweep).
  void LoadAll();
  // Names of every sprite loaded so far, sorted.
  std::vector<std::string> SpriteNames() const;
  // Problems found in the art loaded so far.
  const MediaErrors& Errors() const { return errors_; }

  // Adds parsed art under `file` ("art/test") — tests and tools.
  void AddArt(const std::string& file, const PixelArt& art);
  // Adds a sprite made in code under its own name.
  void Add(SpritePtr sprite);
  // Sliced-mode borders (sprite pixels) for a named sprite.
  void SetBorder(std::string_view name, SpriteBorder border);
  // Forgets everything (textures stay alive while sprites hold them).
  void Clear();

  // A magenta/black checker, 16 x 16.
  SpritePtr Placeholder();

 private:
  struct File {
    TexturePtr texture;
    std::vector<SpritePtr> sprites;            // in file order
    std::map<std::string, SpritePtr> byName;   // "sprite/frame" and "frame" (first wins)
  };
  File* LoadFile(const std::string& file);
  std::map<std::string, File, std::less<>> files_;
  std::map<std::string, SpritePtr, std::less<>> extra_;
  std::map<std::string, bool, std::less<>> warned_;
  MediaErrors errors_;
  SpritePtr placeholder_;
};

// Scene files name sprites by string ("art/hero#idle0"); "" or null is no sprite.
template <>
struct FieldIO<SpritePtr> {
  static bool Read(SpritePtr& v, const Json& j, FieldCtx& ctx);
  static void Remap(SpritePtr&, const RemapTable&) {}
};
// Textures by art file ("art/room").
template <>
struct FieldIO<TexturePtr> {
  static bool Read(TexturePtr& v, const Json& j, FieldCtx& ctx);
  static void Remap(TexturePtr&, const RemapTable&) {}
};

}  // namespace rt
