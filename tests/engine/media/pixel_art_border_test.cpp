/*
 * Checks that a sprite's border line is copied into its frames, that the next sprite starts again
 * from zero, and that a border value which is not a number is reported at its own line.
 */
#include <gtest/gtest.h>

#include "engine/media/pixel_art.h"

namespace rt {
namespace {

TEST(PixelArtBorder, SlicedBordersCarryToFramesAndBadValuesAreErrors) {
  const char* text =
      "palette . transparent\npalette k #101010\nsprite frame9\nsize 3 3\nborder 1 1 1 1\nframe a\nkkk\nk.k\nkkk\n"
      "sprite plain\nsize 1 1\nframe b\nk\n";
  PixelArt art = ParsePixelArt(text, "art/t.art");
  ASSERT_TRUE(art.errors.empty()) << FormatErrors(art.errors);
  // A missing sprite gives null here, so the assertion below fails cleanly instead of
  // dereferencing a null pointer.
  const PixelImage* a = art.FindSprite("frame9") ? art.FindSprite("frame9")->FindFrame("a") : nullptr;
  ASSERT_TRUE(a);
  EXPECT_EQ(a->border[0], 1);
  EXPECT_EQ(a->border[3], 1);
  const PixelImage* b = art.FindSprite("plain") ? art.FindSprite("plain")->FindFrame("b") : nullptr;
  ASSERT_TRUE(b);
  EXPECT_EQ(b->border[0], 0);  // a new sprite starts without borders
  PixelArt bad = ParsePixelArt("palette k #101010\nsize 1 1\nborder 1 x 1 1\nframe a\nk\n", "art/bad.art");
  ASSERT_FALSE(bad.errors.empty());
  EXPECT_EQ(bad.errors[0].line, 3);
}

}  // namespace
}  // namespace rt
