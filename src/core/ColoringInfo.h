#pragma once
// Which pixels of a recolourable sheet take which palette index. The table is
// written by tools/palette_table from the art file (never typed by hand) and
// either sits inline or in the JSON file named by `tableFile`, read on first use.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/scene/reflect.h"

struct ColoringInfo {
  struct TextureColorPositions {
    std::vector<rt::Vec2i> positions;  // x from the left, y from the bottom row
    static void RtReflect(rt::TypeBuilder<TextureColorPositions>& b) {
      RT_FIELD(positions);
    }
  };

  std::vector<TextureColorPositions> defaultTextureColorPositionss;  // by palette index
  std::string tableFile;  // "goods/tables/hero.json": the table when none is inline

  // Writes `color` to every pixel listed under `index` and uploads once. Refuses
  // (with a log line) formats it cannot write and unreadable textures.
  void SwitchPalette2(rt::Texture* texture, int index, rt::Color color);
  // Reads `tableFile` when the inline table is empty; false (logged) when it cannot.
  bool EnsureTable();
  // Parses a table file's text; errors name `file` and the place.
  static bool ParseTable(const std::string& text, const std::string& file,
                         std::vector<TextureColorPositions>& out, std::string* error);

  static void RtReflect(rt::TypeBuilder<ColoringInfo>& b);

 private:
  bool triedTable_ = false;
};
