/*
 * Checks how art text becomes a palette and sprites of indexed frames, and what is left when the
 * text is faulty. ParsePixelArt is fed inline text, sometimes with a reader that supplies a shared
 * palette, and the results are looked up by sprite and frame name. Pixels are held both as palette
 * indices and as RGBA, which lets ApplyPalette recolour a frame later. Lookups that fail and
 * frames that are spoilt both read as placeholders, so the tests can ask for a frame after an
 * error.
 */
#include "engine/media/pixel_art.h"

#include <gtest/gtest.h>

#include <map>

namespace rt {
namespace {

constexpr const char* kTwoFrames = R"(# a comment
palette . transparent
palette k #1b1b2a outline
palette w #f4f0e8 skin

size 4 3  # a comment may end a line
pivot 2 0
frame a
.kk.
kwwk # even a row
.kk.

frame b pivot 1.5 2
  kkkk
  # comments and blank lines may sit between rows

  k..k
  wwww
)";

TEST(PixelArt, ParsesFramesPaletteIndicesAndPivots) {
  PixelArt art = ParsePixelArt(kTwoFrames, "art/blob.art");
  ASSERT_TRUE(art.Ok()) << FormatErrors(art.errors);
  ASSERT_EQ(art.palette.entries.size(), 3u);
  EXPECT_EQ(art.palette.IndexOf('w'), 2);
  EXPECT_EQ(art.palette.IndexOfName("outline"), 1);
  // An unknown name gives -1, which cannot be mistaken for index 0, the transparent entry here.
  EXPECT_EQ(art.palette.IndexOfName("nothing"), -1);

  ASSERT_EQ(art.sprites.size(), 1u);
  const PixelSprite& s = art.sprites[0];
  EXPECT_EQ(s.name, "blob");  // named after the file when there is no sprite line
  ASSERT_EQ(s.frames.size(), 2u);

  const PixelImage& a = s.frames[0];
  EXPECT_EQ(a.name, "a");
  EXPECT_EQ(a.width, 4);
  EXPECT_EQ(a.height, 3);
  EXPECT_FALSE(a.placeholder);
  EXPECT_EQ(a.line, 8);
  EXPECT_EQ(a.rgba.size(), 4u * 3u * 4u);
  // Indices run row by row from the top: .kk. gives 0 1 1 0 and kwwk gives 1 2 2 1. The RGBA data
  // has the same order with four bytes a pixel, 48 in all.
  EXPECT_EQ(a.indices, (std::vector<uint8_t>{0, 1, 1, 0, 1, 2, 2, 1, 0, 1, 1, 0}));
  EXPECT_EQ(a.Pixel(0, 0), (Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(a.Pixel(1, 1), (Rgba8{0xf4, 0xf0, 0xe8, 255}));
  EXPECT_EQ(a.pivot, (Vec2{2, 0}));  // the sprite's default pivot
  // The pivot is divided by the frame size: 2 / 4 = 0.5 across and 0 / 3 = 0.
  EXPECT_EQ(a.PivotNormalized(), (Vec2{0.5f, 0}));

  const PixelImage& b = s.frames[1];
  EXPECT_EQ(b.pivot, (Vec2{1.5f, 2}));  // its own pivot wins
  EXPECT_EQ(b.Index(0, 2), 2);          // indented rows, with a comment and a blank line among them
  EXPECT_EQ(b.Index(1, 1), 0);
  // The addresses are compared to show that Frame returns the stored frame itself and not a copy.
  EXPECT_EQ(&art.Frame("blob", "b"), &b);
}

TEST(PixelArt, PivotDefaultsToTheCentre) {
  PixelArt art = ParsePixelArt("palette . transparent\nsize 5 4\nframe f\n.....\n.....\n.....\n.....\n", "x.art");
  ASSERT_TRUE(art.Ok()) << FormatErrors(art.errors);
  // Half of 5 by 4 is 2.5 by 2, so an odd size puts the pivot in the middle of a pixel without
  // rounding.
  EXPECT_EQ(art.sprites[0].frames[0].pivot, (Vec2{2.5f, 2}));
}

TEST(PixelArt, SpriteSheetHoldsSpritesOfDifferentSizes) {
  // Both sprites have a frame f0, so frame names need to be unique only within one sprite. The
  // palette is shared by the sheet, while size and pivot start afresh at each sprite line.
  PixelArt art = ParsePixelArt(R"(palette . transparent
palette x #ff0000
sprite big
size 3 2
pivot 1 0
frame f0
xxx
x.x
sprite small
size 1 1
frame f0
x
frame f1
.
)",
                               "sheet.art");
  ASSERT_TRUE(art.Ok()) << FormatErrors(art.errors);
  ASSERT_EQ(art.sprites.size(), 2u);
  const PixelSprite* big = art.FindSprite("big");
  const PixelSprite* small = art.FindSprite("small");
  ASSERT_TRUE(big && small);
  EXPECT_EQ(big->width, 3);
  EXPECT_EQ(small->height, 1);
  ASSERT_EQ(small->frames.size(), 2u);
  // The pivot of the first sprite does not carry over.
  EXPECT_EQ(small->frames[0].pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(art.Frame("small", "f1").Index(0, 0), 0);
}

TEST(PixelArt, ApplyPaletteRecoloursByIndex) {
  PixelArt art = ParsePixelArt(kTwoFrames, "blob.art");
  // Works on a copy, so recolouring leaves the parsed art alone.
  PixelImage img = art.sprites[0].frames[0];
  std::vector<Rgba8> colours = art.palette.Colors();
  colours[2] = {10, 20, 30, 255};  // the "skin" entry
  img.ApplyPalette(colours);
  EXPECT_EQ(img.Pixel(1, 1), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(img.Pixel(0, 1), (Rgba8{0x1b, 0x1b, 0x2a, 255}));  // other indices unchanged
  EXPECT_EQ(img.Index(1, 1), 2);                                // indices survive the swap

  // A shorter list leaves the higher indices alone.
  img.ApplyPalette(std::vector<Rgba8>{{1, 1, 1, 1}});
  EXPECT_EQ(img.Pixel(1, 1), (Rgba8{10, 20, 30, 255}));
  EXPECT_EQ(img.Pixel(0, 0), (Rgba8{1, 1, 1, 1}));
}

TEST(PixelArt, ParsesColours) {
  struct Case {
    const char* text;
    std::optional<Rgba8> want;
  };
  // In the short forms each digit is doubled, so #f0a is ff 00 aa, or 255 0 170, and the 8 in
  // #f0a8 becomes alpha 0x88. Without alpha the colour is opaque. The # is required, five digits
  // fit no form, and colour names other than transparent are refused.
  const Case cases[] = {
      {"transparent", Rgba8{0, 0, 0, 0}}, {"#1b1b2a", Rgba8{0x1b, 0x1b, 0x2a, 255}},
      {"#1B1B2A80", Rgba8{0x1b, 0x1b, 0x2a, 0x80}}, {"#f0a", Rgba8{255, 0, 170, 255}},
      {"#f0a8", Rgba8{255, 0, 170, 0x88}}, {"#12345", std::nullopt}, {"1b1b2a", std::nullopt},
      {"#gg0000", std::nullopt}, {"#", std::nullopt}, {"red", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRgba8(c.text), c.want) << c.text;
}

// Each fault is reported once, at the right line, and the frame it spoils
// becomes a placeholder while the rest of the file still loads.
TEST(PixelArt, ReportsEachErrorWithItsLine) {
  struct Case {
    const char* name;
    const char* text;
    int line;
    const char* message;
    // Tells whether looking up frame f should give a placeholder. It is false for faults that
    // leave the frame usable, such as a bad colour or a duplicate.
    bool framePlaceholder;
  };
  const char* head = "palette . transparent\npalette k #000000\n";  // lines 1-2
  const Case cases[] = {
      {"unknown symbol", "size 2 2\nframe f\n.k\nkq\n", 6, "unknown palette symbol 'q' at column 2", true},
      {"ragged row", "size 3 2\nframe f\n...\n.k\n", 6, "row is 2 pixels wide, expected 3", true},
      {"bad colour", "palette r #ff00zz\nsize 1 1\nframe f\nr\n", 3, "bad colour '#ff00zz'", false},
      {"missing size", "frame f\n..\n..\n", 3, "comes before the sprite's 'size' line", true},
      {"too few rows", "size 2 3\nframe f\n..\n..\nframe g\n..\n..\n..\n", 4, "frame 'f' has 2 rows, expected 3", true},
      {"too many rows", "size 2 1\nframe f\n..\n..\n", 6, "frame 'f' has more than 1 rows", true},
      {"unknown statement", "size 1 1\ncolour x\nframe f\n.\n", 4, "unknown statement 'colour'", false},
      {"duplicate frame", "size 1 1\nframe f\n.\nframe f\nk\n", 6, "duplicate frame 'f'", false},
      {"duplicate symbol", "palette k #ffffff\nsize 1 1\nframe f\n.\n", 3, "duplicate palette symbol 'k'", false},
      {"bad symbol", "palette ## #ffffff\nsize 1 1\nframe f\n.\n", 3, "bad palette symbol '##'", false},
      {"bad size", "size 0 4\n", 3, "bad size '0 4'", true},
      {"bad pivot", "size 1 1\nframe f pivot 1 up\n.\n", 4, "bad pivot '1 up'", true},
      {"row outside frame", "size 1 1\n.\n.\n", 4, "pixel row outside a frame", true},
      {"statement without arguments", "size 1 1\nframe\n.\n", 4, "frame needs a name", true},
      {"size after frames", "size 1 1\nframe f\n.\nsize 2 2\n", 6, "set after its frames", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelArt art = ParsePixelArt(std::string(head) + c.text, "art/t.art");
    ASSERT_EQ(art.errors.size(), 1u) << FormatErrors(art.errors);
    EXPECT_EQ(art.errors[0].file, "art/t.art");
    EXPECT_EQ(art.errors[0].line, c.line);
    EXPECT_NE(art.errors[0].message.find(c.message), std::string::npos) << art.errors[0].message;
    // A frame that never came to be reads as the placeholder too.
    EXPECT_EQ(art.Frame("t", "f").placeholder, c.framePlaceholder);
  }
}

TEST(PixelArt, BadColourStaysInThePaletteSoIndicesHoldAndShowsLoud) {
  // The faulty entry r keeps index 1 and shows as magenta. If it were dropped, k would move from 2
  // to 1 and a palette swap made by index would hit the wrong colour.
  PixelArt art = ParsePixelArt("palette . transparent\npalette r nope\npalette k #000\nsize 2 1\nframe f\nrk\n", "a.art");
  ASSERT_EQ(art.errors.size(), 1u);
  const PixelImage& f = art.Frame("a", "f");
  EXPECT_EQ(f.Index(1, 0), 2);
  EXPECT_EQ(f.Pixel(0, 0), (Rgba8{255, 0, 255, 255}));
}

TEST(PixelArt, FailedFrameIsACheckerOfTheSpriteSizeAndTheOthersLoad) {
  PixelArt art = ParsePixelArt("palette . transparent\nsize 12 6\nframe bad\nzzz\nframe good\n"
                               "............\n............\n............\n............\n............\n............\n",
                               "a.art");
  ASSERT_FALSE(art.Ok());
  const PixelImage& bad = art.Frame("a", "bad");
  EXPECT_TRUE(bad.placeholder);
  EXPECT_EQ(bad.width, 12);
  EXPECT_EQ(bad.height, 6);
  EXPECT_EQ(bad.line, 3);
  // Cells of one sixth of the short side: 1 px here, alternating.
  EXPECT_EQ(bad.Pixel(0, 0), (Rgba8{255, 0, 255, 255}));
  EXPECT_EQ(bad.Pixel(1, 0), (Rgba8{0, 0, 0, 255}));
  EXPECT_EQ(bad.Pixel(1, 1), (Rgba8{255, 0, 255, 255}));
  // Placeholder pixels carry a reserved index in place of a palette entry, which is what the swap
  // below has to respect.
  for (uint8_t i : bad.indices) EXPECT_EQ(i, kNoPaletteIndex);
  // A palette swap leaves the placeholder as it is.
  PixelImage copy = bad;
  // 256 colours cover every value a uint8_t index can have, so the placeholder is not spared
  // merely because the list is too short.
  copy.ApplyPalette(std::vector<Rgba8>(256, Rgba8{1, 2, 3, 4}));
  EXPECT_EQ(copy.rgba, bad.rgba);

  EXPECT_FALSE(art.Frame("a", "good").placeholder);
}

TEST(PixelArt, UnknownNamesGiveTheSharedPlaceholder) {
  PixelArt art = ParsePixelArt(kTwoFrames, "blob.art");
  // Equal addresses show that an unknown frame and an unknown sprite both return the one shared
  // image, so no placeholder is built per lookup.
  EXPECT_EQ(&art.Frame("blob", "nope"), &PlaceholderImage());
  EXPECT_EQ(&art.Frame("nope", "a"), &PlaceholderImage());
  EXPECT_TRUE(PlaceholderImage().placeholder);
  EXPECT_EQ(PlaceholderImage().width, 16);
}

TEST(PixelArt, PaletteFromSharesIndicesAndNamesItsOwnErrors) {
  std::map<std::string, std::string> files = {
      {"art/common.pal", "# shared\npalette . transparent\npalette k #000000 outline\npalette k #111111\n"},
  };
  // Stands in for the file system: a path that is not in the map gives nullopt, which means not
  // found. It captures the map by reference, so the map must outlive the reader.
  AssetReader reader = [&](const std::string& p) -> std::optional<std::string> {
    auto it = files.find(p);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
  PixelArt art = ParsePixelArt("palette-from art/common.pal\npalette r #ff0000\nsize 3 1\nframe f\n.kr\n", "art/a.art",
                               reader);
  ASSERT_EQ(art.errors.size(), 1u);
  EXPECT_EQ(art.errors[0].file, "art/common.pal");  // the duplicate is that file's fault
  EXPECT_EQ(art.errors[0].line, 4);
  // Shared entries come first, so . is 0, k is 1 and the file's own r is 2. The refused second k
  // takes no index, otherwise r would be 3.
  EXPECT_EQ(art.Frame("a", "f").indices, (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(art.palette.IndexOfName("outline"), 1);

  PixelArt missing = ParsePixelArt("palette-from art/none.pal\n", "art/b.art", reader);
  ASSERT_EQ(missing.errors.size(), 1u);
  // A palette file that is not found is blamed on the palette-from line that asked for it.
  EXPECT_EQ(missing.errors[0].line, 1);
  EXPECT_NE(missing.errors[0].message.find("not found"), std::string::npos);
}

TEST(PixelArt, ReadsWindowsLineEndingsAndBom) {
  // The file opens with the UTF-8 byte order mark and ends its lines with CR LF. A CR left in
  // place would make the row three characters wide against a size of 2. The p after \xBF is not a
  // hex digit, so the escape ends where it should.
  PixelArt art = ParsePixelArt("\xEF\xBB\xBFpalette . transparent\r\nsize 2 1\r\nframe f\r\n..\r\n", "w.art");
  EXPECT_TRUE(art.Ok()) << FormatErrors(art.errors);
  EXPECT_FALSE(art.Frame("w", "f").placeholder);
}

TEST(PixelArt, MissingFileIsAnErrorNotACrash) {
  PixelArt art = LoadPixelArt("art/does-not-exist.art");
  ASSERT_EQ(art.errors.size(), 1u);
  EXPECT_EQ(art.errors[0].ToString(), "art/does-not-exist.art: file not found");
  // The lookup must work even though nothing was parsed.
  EXPECT_TRUE(art.Frame("does-not-exist", "idle").placeholder);
}

}  // namespace
}  // namespace rt
