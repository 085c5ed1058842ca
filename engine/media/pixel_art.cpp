/*
 * Turns text drawings into RGBA images that also keep their palette indices. A line without blanks
 * is stored as a pixel row of the open frame, unless it is a keyword; other lines are statements,
 * which first close that frame. Closing checks the row count, looks the symbols up in the palette
 * and stores either the image or a placeholder. A sprite's size must therefore come before its
 * frames, and a palette entry before the frame that uses it. Problems are collected as errors
 * while parsing goes on.
 */
#include "engine/media/pixel_art.h"

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/media/text_lines.h"

namespace rt {

using media_text::Line;

namespace {

// At this limit a frame takes 4 MiB of RGBA and 1 MiB of indices, and pixel offsets fit easily in
// an int.
constexpr int kMaxSide = 1024;
constexpr int kPlaceholderSide = 16;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A blank would make a row look like a statement, and '#' is kept for comments. Bytes of non-ASCII
// characters fail one of the two bounds, whether char is signed or not.
bool IsSymbol(char c) { return c > ' ' && c < 127 && c != '#'; }

std::string Printable(char c) {
  if (IsSymbol(c) || c == '#') return fmt::format("'{}'", c);
  return fmt::format("byte 0x{:02x}", static_cast<unsigned char>(c));
}

// Tells a statement with missing arguments from a pixel row, as both are single words. A row that
// happens to spell one of these words is read as a statement.
bool IsKeyword(std::string_view w) {
  return w == "palette" || w == "palette-from" || w == "sprite" || w == "size" || w == "pivot" || w == "frame" || w == "border";
}

// The text is a view, so the characters behind it must stay alive until the frame is closed.
struct PendingRow {
  int line;
  std::string_view text;
};

class Parser {
 public:
  Parser(std::string_view file, const AssetReader& reader) : reader_(reader) { art_.file = std::string(file); }

  PixelArt Run(std::string_view text) {
    for (const Line& line : media_text::SplitLines(text)) Feed(line);
    // The last frame has no statement after it to close it.
    CloseFrame();
    return std::move(art_);
  }

 private:
  // A frame whose rows are still being gathered. A fault sets failed and reading goes on, so later
  // rows still find their frame and further faults are reported.
  struct OpenFrame {
    std::string name;
    int line = 0;
    Vec2 pivot;
    bool hasPivot = false;
    bool failed = false;
    bool sized = false;  // the sprite had a size when the frame began
    bool reportedExtra = false;
    std::vector<PendingRow> rows;
  };

  void Error(int line, std::string message) { art_.errors.push_back({art_.file, line, std::move(message)}); }

  void Feed(const Line& line) {
    std::string_view t = media_text::StripComment(line.text);
    if (media_text::IsBlankOrComment(t)) return;
    bool hasBlank = t.find_first_of(" \t") != std::string_view::npos;
    if (!hasBlank && !IsKeyword(t)) {
      Row(line.number, t);
      return;
    }
    // The frame must close before the statement runs; otherwise a new sprite, pivot or border
    // would be applied to the frame just finished.
    CloseFrame();
    Statement(line.number, media_text::SplitWords(t));
  }

  void Row(int line, std::string_view text) {
    if (!frame_) {
      // One report per run of stray rows, not one per row.
      if (!strayReported_) Error(line, "pixel row outside a frame (or a statement without arguments)");
      strayReported_ = true;
      return;
    }
    // An unsized frame has no height to compare with, and its missing size was reported when it
    // began.
    if (frame_->sized && static_cast<int>(frame_->rows.size()) >= Sprite().height) {
      if (!frame_->reportedExtra)
        Error(line, fmt::format("frame '{}' has more than {} rows", frame_->name, Sprite().height));
      frame_->reportedExtra = true;
      frame_->failed = true;
      return;
    }
    frame_->rows.push_back({line, text});
  }

  // Gives the current sprite and, when none was declared, creates one named after the file. The
  // reference holds until another sprite is added.
  PixelSprite& Sprite() {
    if (sprite_ < 0) {
      art_.sprites.push_back({media_text::FileStem(art_.file), 0, 0, {}});
      sprite_ = static_cast<int>(art_.sprites.size()) - 1;
      hasDefaultPivot_ = false;
    }
    return art_.sprites[static_cast<size_t>(sprite_)];
  }

  std::optional<Vec2> ReadPivot(int line, std::span<const std::string_view> args) {
    if (args.size() != 2) {
      Error(line, "pivot needs two numbers: pivot <x> <y>");
      return std::nullopt;
    }
    auto x = media_text::ParseNumber(args[0]);
    auto y = media_text::ParseNumber(args[1]);
    if (!x || !y) {
      Error(line, fmt::format("bad pivot '{} {}'", args[0], args[1]));
      return std::nullopt;
    }
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
  }

  void Statement(int line, const std::vector<std::string_view>& w) {
    std::string_view key = w[0];
    std::span<const std::string_view> args(w.data() + 1, w.size() - 1);
    // Ends the current run of stray rows, so a later run gets a report of its own.
    strayReported_ = false;
    if (key == "palette") {
      PaletteStatement(line, args, art_.file);
    } else if (key == "palette-from") {
      PaletteFrom(line, args);
    } else if (key == "sprite") {
      if (args.size() != 1) return Error(line, "sprite needs one name: sprite <name>");
      for (const PixelSprite& s : art_.sprites)
        if (s.name == args[0]) return Error(line, fmt::format("duplicate sprite '{}'", args[0]));
      art_.sprites.push_back({std::string(args[0]), 0, 0, {}});
      sprite_ = static_cast<int>(art_.sprites.size()) - 1;
      // Pivot and border defaults belong to one sprite and do not carry over to the next.
      hasDefaultPivot_ = false;
      for (int& b : defaultBorder_) b = 0;
    } else if (key == "border") {
      if (args.size() != 4) return Error(line, "border needs four numbers: border <left> <bottom> <right> <top>");
      int v[4];
      // The four values are gathered first, so one bad number leaves the border as it was.
      for (int i = 0; i < 4; ++i) {
        auto n = media_text::ParseInt(args[i]);
        if (!n || *n < 0) return Error(line, fmt::format("bad border value '{}'", args[i]));
        v[i] = *n;
      }
      Sprite();
      for (int i = 0; i < 4; ++i) defaultBorder_[i] = v[i];
    } else if (key == "size") {
      SizeStatement(line, args);
    } else if (key == "pivot") {
      if (auto p = ReadPivot(line, args)) {
        // Called for its side effect. Creating the file's default sprite clears hasDefaultPivot_,
        // so that has to happen before the flag is set below.
        Sprite();
        defaultPivot_ = *p;
        hasDefaultPivot_ = true;
      }
    } else if (key == "frame") {
      FrameStatement(line, args);
    } else {
      Error(line, fmt::format("unknown statement '{}'", key));
    }
  }

  // The file is passed in because the line may come from a shared palette file, and the error has
  // to name that one.
  void PaletteStatement(int line, std::span<const std::string_view> args, const std::string& file) {
    auto error = [&](std::string m) { art_.errors.push_back({file, line, std::move(m)}); };
    if (args.size() < 2 || args.size() > 3) return error("palette needs: palette <symbol> <colour> [<name>]");
    if (args[0].size() != 1 || !IsSymbol(args[0][0]))
      return error(fmt::format("bad palette symbol '{}' (one printable character, not '#')", args[0]));
    char sym = args[0][0];
    if (art_.palette.IndexOf(sym) >= 0) return error(fmt::format("duplicate palette symbol '{}'", sym));
    // Indices must stay below kNoPaletteIndex, which marks pixels that have no palette entry.
    if (art_.palette.entries.size() >= kNoPaletteIndex) return error("too many palette entries");
    PaletteEntry e;
    e.symbol = sym;
    if (args.size() == 3) e.name = std::string(args[2]);
    if (auto c = ParseRgba8(args[1])) {
      e.color = *c;
    } else {
      // Keep the entry so indices stay in step, but make its pixels loud.
      e.color = {255, 0, 255, 255};
      error(fmt::format("bad colour '{}' for symbol '{}' (use #rrggbb, #rrggbbaa, #rgb or transparent)", args[1], sym));
    }
    art_.palette.entries.push_back(std::move(e));
  }

  // Entries are appended after those already present and go through the same checks as local ones.
  // A palette-from inside the file is rejected like other foreign statements, so palette files
  // cannot include each other in a circle.
  void PaletteFrom(int line, std::span<const std::string_view> args) {
    if (args.size() != 1) return Error(line, "palette-from needs one asset path");
    std::string path(args[0]);
    std::optional<std::string> text = reader_ ? reader_(path) : assets::Read(path);
    if (!text) return Error(line, fmt::format("palette file '{}' not found", path));
    for (const Line& l : media_text::SplitLines(*text)) {
      std::string_view t = media_text::StripComment(l.text);
      if (media_text::IsBlankOrComment(t)) continue;
      auto w = media_text::SplitWords(t);
      if (w[0] != "palette") {
        art_.errors.push_back({path, l.number, "a palette file holds only palette lines"});
        continue;
      }
      PaletteStatement(l.number, std::span<const std::string_view>(w.data() + 1, w.size() - 1), path);
    }
  }

  void SizeStatement(int line, std::span<const std::string_view> args) {
    PixelSprite& s = Sprite();
    if (args.size() != 2) return Error(line, "size needs two numbers: size <width> <height>");
    auto w = media_text::ParseInt(args[0]);
    auto h = media_text::ParseInt(args[1]);
    if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide)
      return Error(line, fmt::format("bad size '{} {}' (whole numbers 1..{})", args[0], args[1], kMaxSide));
    // Stored frames were built at the old size, and the frames of a sprite share one size. Before
    // the first frame the size may still be changed.
    if (!s.frames.empty()) return Error(line, fmt::format("size of sprite '{}' set after its frames", s.name));
    s.width = *w;
    s.height = *h;
  }

  void FrameStatement(int line, std::span<const std::string_view> args) {
    PixelSprite& s = Sprite();
    OpenFrame f;
    f.line = line;
    if (args.empty()) {
      strayReported_ = true;  // its rows have nowhere to go; this error covers them
      return Error(line, "frame needs a name");
    }
    f.name = std::string(args[0]);
    if (args.size() > 1) {
      if (args[1] != "pivot") {
        Error(line, fmt::format("unexpected '{}' after frame name (only 'pivot <x> <y>' may follow)", args[1]));
        // A faulty frame line still opens the frame, so its rows are taken in and not reported as
        // stray; closing it then makes a placeholder.
        f.failed = true;
      } else if (auto p = ReadPivot(line, args.subspan(2))) {
        f.pivot = *p;
        f.hasPivot = true;
      } else {
        f.failed = true;
      }
    }
    // The preceding frame is already stored at this point, because Feed closes it before running
    // the statement.
    if (s.FindFrame(f.name)) {
      Error(line, fmt::format("duplicate frame '{}' in sprite '{}'", f.name, s.name));
      f.failed = true;
    }
    f.sized = s.width > 0;
    if (!f.sized) {
      Error(line, fmt::format("frame '{}' comes before the sprite's 'size' line", f.name));
      f.failed = true;
    }
    frame_ = std::move(f);
  }

  void CloseFrame() {
    if (!frame_) return;
    OpenFrame f = std::move(*frame_);
    // A moved-from optional still holds a value, so the reset is what marks the frame as closed.
    frame_.reset();
    PixelSprite& s = Sprite();
    // Without a size there is nothing to measure the rows against, so the frame becomes a 16 x 16
    // placeholder.
    int w = f.sized ? s.width : kPlaceholderSide;
    int h = f.sized ? s.height : kPlaceholderSide;
    if (f.sized && static_cast<int>(f.rows.size()) < h) {
      Error(f.line, fmt::format("frame '{}' has {} rows, expected {}", f.name, f.rows.size(), h));
      f.failed = true;
    }
    PixelImage img;
    img.name = f.name;
    img.width = w;
    img.height = h;
    img.line = f.line;
    img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    img.indices.assign(static_cast<size_t>(w) * h, 0);
    if (f.sized) {
      // Rows are read even when the frame has already failed, so bad symbols are reported in the
      // same run although the image is replaced below.
      for (size_t y = 0; y < f.rows.size() && y < static_cast<size_t>(h); ++y)
        if (!FillRow(img, static_cast<int>(y), f.rows[y])) f.failed = true;
    }
    // The frame's own pivot wins, then the sprite's, then the centre, which is (8, 12) for a 16 x
    // 24 frame.
    Vec2 pivot = f.hasPivot ? f.pivot : hasDefaultPivot_ ? defaultPivot_ : Vec2{w / 2.0f, h / 2.0f};
    if (f.failed) {
      std::string name = img.name;
      img = MakePlaceholderImage(w, h, std::move(name));
      img.line = f.line;
    }
    // Set after a possible swap, so a placeholder keeps the pivot and border that the frame would
    // have had.
    img.pivot = pivot;
    for (int i = 0; i < 4; ++i) img.border[i] = defaultBorder_[i];
    // A duplicate name keeps the first frame; the error above says so.
    if (!s.FindFrame(img.name)) s.frames.push_back(std::move(img));
  }

  bool FillRow(PixelImage& img, int y, const PendingRow& row) {
    // Bytes can be counted as pixels because a palette symbol is a single byte.
    if (static_cast<int>(row.text.size()) != img.width) {
      Error(row.line, fmt::format("row is {} pixels wide, expected {}", row.text.size(), img.width));
      return false;
    }
    for (int x = 0; x < img.width; ++x) {
      char c = row.text[static_cast<size_t>(x)];
      int index = art_.palette.IndexOf(c);
      if (index < 0) {
        Error(row.line, fmt::format("unknown palette symbol {} at column {}", Printable(c), x + 1));
        // Stopping at the first unknown symbol gives one error for the row, not one for each wrong
        // column.
        return false;
      }
      // Pixels are stored row by row from the first text line. In a frame 8 wide, column 3 of row
      // 2 is pixel 19, and its colour starts at byte 76.
      size_t p = static_cast<size_t>(y * img.width + x);
      Rgba8 col = art_.palette.entries[static_cast<size_t>(index)].color;
      img.indices[p] = static_cast<uint8_t>(index);
      img.rgba[p * 4 + 0] = col.r;
      img.rgba[p * 4 + 1] = col.g;
      img.rgba[p * 4 + 2] = col.b;
      img.rgba[p * 4 + 3] = col.a;
    }
    return true;
  }

  // Held by reference, so the reader must outlive the parser.
  const AssetReader& reader_;
  PixelArt art_;
  // An index, not a pointer, so it stays correct when the sprite vector grows; -1 until a sprite
  // exists.
  int sprite_ = -1;
  Vec2 defaultPivot_;
  bool hasDefaultPivot_ = false;
  int defaultBorder_[4] = {0, 0, 0, 0};
  bool strayReported_ = false;
  std::optional<OpenFrame> frame_;
};

}  // namespace

std::optional<Rgba8> ParseRgba8(std::string_view text) {
  if (text == "transparent") return Rgba8{0, 0, 0, 0};
  if (text.size() < 2 || text[0] != '#') return std::nullopt;
  std::string_view hex = text.substr(1);
  for (char c : hex)
    if (HexDigit(c) < 0) return std::nullopt;
  // Times 17 repeats the digit: '8' gives 136, the same as "88". So "#f80" becomes 255, 136, 0 and
  // full alpha. The loop above has already ruled out non-hex characters, so HexDigit cannot give
  // -1 here.
  auto one = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 17); };
  auto two = [&](size_t i) { return static_cast<uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
  switch (hex.size()) {
    case 3: return Rgba8{one(0), one(1), one(2), 255};
    case 4: return Rgba8{one(0), one(1), one(2), one(3)};
    case 6: return Rgba8{two(0), two(2), two(4), 255};
    case 8: return Rgba8{two(0), two(2), two(4), two(6)};
    default: return std::nullopt;
  }
}

int Palette::IndexOf(char symbol) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].symbol == symbol) return static_cast<int>(i);
  return -1;
}

int Palette::IndexOfName(std::string_view name) const {
  // Entries without a name hold an empty one, so an empty query would otherwise match the first of
  // them.
  if (name.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return static_cast<int>(i);
  return -1;
}

std::vector<Rgba8> Palette::Colors() const {
  std::vector<Rgba8> out;
  out.reserve(entries.size());
  for (const PaletteEntry& e : entries) out.push_back(e.color);
  return out;
}

// Does no range check: x and y must lie inside the image.
Rgba8 PixelImage::Pixel(int x, int y) const {
  size_t p = static_cast<size_t>(y * width + x) * 4;
  return {rgba[p], rgba[p + 1], rgba[p + 2], rgba[p + 3]};
}

Vec2 PixelImage::PivotNormalized() const {
  // An empty image reports its centre and avoids a division by zero. Otherwise a pivot of (4, 12)
  // in a 16 x 16 frame gives (0.25, 0.75).
  if (width <= 0 || height <= 0) return {0.5f, 0.5f};
  return {pivot.x / width, pivot.y / height};
}

// Recolours from the stored indices and not from the present colours, so palettes can be swapped
// repeatedly. A pixel whose index has no colour in the list stays as it is: with three colours,
// index 3 and up are left alone, and so are placeholder pixels.
void PixelImage::ApplyPalette(std::span<const Rgba8> colors) {
  for (size_t p = 0; p < indices.size(); ++p) {
    uint8_t i = indices[p];
    if (i == kNoPaletteIndex || i >= colors.size()) continue;
    const Rgba8& c = colors[i];
    rgba[p * 4 + 0] = c.r;
    rgba[p * 4 + 1] = c.g;
    rgba[p * 4 + 2] = c.b;
    rgba[p * 4 + 3] = c.a;
  }
}

const PixelImage* PixelSprite::FindFrame(std::string_view frame) const {
  for (const PixelImage& f : frames)
    if (f.name == frame) return &f;
  return nullptr;
}

const PixelSprite* PixelArt::FindSprite(std::string_view sprite) const {
  for (const PixelSprite& s : sprites)
    if (s.name == sprite) return &s;
  return nullptr;
}

// A found frame is a reference into this object and lives no longer than it does; the fallback is
// the shared placeholder, so callers need no null check.
const PixelImage& PixelArt::Frame(std::string_view sprite, std::string_view frame) const {
  if (const PixelSprite* s = FindSprite(sprite))
    if (const PixelImage* f = s->FindFrame(frame)) return *f;
  return PlaceholderImage();
}

PixelImage MakePlaceholderImage(int width, int height, std::string name) {
  PixelImage img;
  img.name = std::move(name);
  // Raised to at least 1, so a zero or negative size still gives an image with a pixel in it.
  img.width = std::max(width, 1);
  img.height = std::max(height, 1);
  img.placeholder = true;
  img.pivot = {img.width / 2.0f, img.height / 2.0f};
  img.indices.assign(static_cast<size_t>(img.width) * img.height, kNoPaletteIndex);
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  // Cells of a few pixels read as "missing" even on a small tile.
  int cell = std::max(1, std::min(img.width, img.height) / 6);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // On a 16 x 16 image a cell is 16 / 6 = 2 pixels. Pixel (2, 0) has cell sum 1 and is black;
      // pixel (2, 2) has sum 2 and is magenta.
      bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
      size_t p = static_cast<size_t>(y * img.width + x) * 4;
      img.rgba[p + 0] = magenta ? 255 : 0;
      img.rgba[p + 1] = 0;
      img.rgba[p + 2] = magenta ? 255 : 0;
      img.rgba[p + 3] = 255;
    }
  return img;
}

const PixelImage& PlaceholderImage() {
  // Built on the first call and kept until the program ends, so references to it can be held.
  static const PixelImage img = MakePlaceholderImage(kPlaceholderSide, kPlaceholderSide, "placeholder");
  return img;
}

PixelArt ParsePixelArt(std::string_view text, std::string_view file, const AssetReader& reader) {
  return Parser(file, reader).Run(text);
}

PixelArt LoadPixelArt(const std::string& path) {
  std::optional<std::string> text = assets::Read(path);
  if (!text) {
    // The result has no sprites, so Frame answers with the placeholder whatever name is asked for.
    PixelArt art;
    art.file = path;
    art.errors.push_back({path, 0, "file not found"});
    return art;
  }
  return ParsePixelArt(*text, path);
}

}  // namespace rt
