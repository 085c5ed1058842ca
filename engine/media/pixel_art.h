#pragma once
// Pixel art as text (".art" files), loaded into CPU images that the drawing
// module uploads. Palette indices are kept next to the colours, because the
// game recolours sprites by palette index after loading.
//
// File format (UTF-8 text, one statement per line):
//
//   # A comment: any line whose first non-blank character is '#', and the
//   # end of any line from a " # " on ("size 18 18  # one tile").
//   palette . transparent        # palette <symbol> <colour> [<name>],
//   palette k #1b1b2a outline    #   one entry per line; colour is
//   palette w #f4f0e8 skin       #   transparent, #rgb, #rgba, #rrggbb
//   palette r #c8404080          #   or #rrggbbaa
//   palette-from art/common.pal  # entries from another file (that file
//                                #   holds only palette lines and comments)
//   size 18 18                   # width and height of the frames below
//   pivot 9 0                    # default pivot for the frames below
//   border 4 4 4 4               # sliced borders (left bottom right top) for the frames below
//   frame idle0                  # a frame: exactly <height> rows follow,
//   ......kkkk......             #   one symbol per pixel, top row first
//   ...
//   frame idle1 pivot 9 1        # a frame with its own pivot
//   ...
//
//   sprite coin                  # sprite-sheet mode: starts another sprite
//   size 8 8                     #   in the same file, with its own size,
//   frame spin0                  #   pivot and frames
//   ...
//
// Rules:
// - Symbols are single printable ASCII characters other than '#' and blanks.
//   Palette index = the entry's position in declaration order (entries from
//   palette-from come where that line stands), so files that share a palette
//   file share indices. A symbol must be declared before a row uses it.
// - A line with no blanks inside a frame is a pixel row; every statement has
//   at least one argument, so the two never mix up. Rows may be indented.
//   Blank lines and comments may appear between rows.
// - Without a `sprite` line the file holds one sprite named after the file
//   ("art/hero.art" -> "hero"). `size` is required per sprite, before its
//   frames; `size` and `pivot` do not carry over to the next sprite.
// - Pivot is in pixels from the frame's bottom-left corner, x right, y up
//   (the world's axes); fractions are allowed. Default: the frame centre.
// - Keywords are lower case. Names are any text without blanks.
//
// Errors (unknown symbol, ragged row, wrong row count, bad colour, missing
// size, unknown statement, duplicate names) are collected with file and line.
// A frame with an error still appears, as a magenta/black checker of the
// sprite's size marked `placeholder`, so the game shows it and goes on.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/media_error.h"

namespace rt {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  Color ToColor() const { return Color::FromRGBA8(r, g, b, a); }
};

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or "transparent".
std::optional<Rgba8> ParseRgba8(std::string_view text);

struct PaletteEntry {
  char symbol = '.';
  Rgba8 color;
  std::string name;  // optional, for recolouring by role ("skin", "hair")
};

struct Palette {
  std::vector<PaletteEntry> entries;  // index = position
  // -1 when absent.
  int IndexOf(char symbol) const;
  int IndexOfName(std::string_view name) const;
  std::vector<Rgba8> Colors() const;
};

// Index stored for pixels that come from no palette (placeholder pixels).
constexpr uint8_t kNoPaletteIndex = 255;

struct PixelImage {
  std::string name;  // frame name
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;     // width * height * 4, row-major, top row first
  std::vector<uint8_t> indices;  // width * height palette indices, same order
  Vec2 pivot;                    // pixels from the bottom-left corner, y up
  int border[4] = {0, 0, 0, 0};  // sliced-mode borders in pixels: left, bottom, right, top
  bool placeholder = false;      // true when this frame failed to load
  int line = 0;                  // line of the frame statement (0 if none)

  // x from the left, y from the top row; both must be in range.
  Rgba8 Pixel(int x, int y) const;
  uint8_t Index(int x, int y) const { return indices[static_cast<size_t>(y * width + x)]; }
  // Pivot as a fraction of the size (0.5, 0 = bottom centre).
  Vec2 PivotNormalized() const;
  // Repaints from the indices: a pixel with index i < colors.size() takes
  // colors[i]; other pixels keep their colour. This is the palette swap.
  void ApplyPalette(std::span<const Rgba8> colors);
};

struct PixelSprite {
  std::string name;
  int width = 0, height = 0;
  std::vector<PixelImage> frames;  // in file order
  const PixelImage* FindFrame(std::string_view frame) const;
};

struct PixelArt {
  std::string file;
  Palette palette;
  std::vector<PixelSprite> sprites;  // in file order
  MediaErrors errors;

  bool Ok() const { return errors.empty(); }
  const PixelSprite* FindSprite(std::string_view sprite) const;
  // The named frame, or the shared placeholder when either name is unknown.
  const PixelImage& Frame(std::string_view sprite, std::string_view frame) const;
};

// Magenta/black checker; pivot at the centre; every index kNoPaletteIndex.
PixelImage MakePlaceholderImage(int width, int height, std::string name = {});
// A shared 16 x 16 placeholder.
const PixelImage& PlaceholderImage();

// Reads another asset by path (palette-from). Empty: rt::assets::Read.
using AssetReader = std::function<std::optional<std::string>(const std::string& path)>;

// `file` names the text in errors and gives the default sprite name.
PixelArt ParsePixelArt(std::string_view text, std::string_view file, const AssetReader& reader = {});
// Reads `path` through rt::assets; a missing file is an error (line 0).
PixelArt LoadPixelArt(const std::string& path);

}  // namespace rt
