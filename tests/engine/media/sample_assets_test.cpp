// The sample assets that show the formats must themselves load cleanly.
#include <gtest/gtest.h>

#include "engine/media/music.h"
#include "engine/media/pixel_art.h"
#include "engine/media/sfx.h"

namespace rt {
namespace {

TEST(SampleAssets, DemoArtHasTheTwoFrameHero) {
  PixelArt art = LoadPixelArt("art/demo.art");
  ASSERT_TRUE(art.Ok()) << FormatErrors(art.errors);
  const PixelSprite* hero = art.FindSprite("hero");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->width, 18);
  EXPECT_EQ(hero->height, 18);
  ASSERT_EQ(hero->frames.size(), 2u);
  // Two frames with equal pixels would pass the count above but show no movement.
  EXPECT_NE(hero->frames[0].rgba, hero->frames[1].rgba);
  // Half of the width of 18 is 9, so the pivot is centred across.
  EXPECT_EQ(hero->frames[0].pivot, (Vec2{9, 0}));
  EXPECT_TRUE(art.FindSprite("coin"));
}

TEST(SampleAssets, TapSoundIsShortAndAudible) {
  SoundLoad tap = LoadSfx("sounds/tap.sfx");
  ASSERT_TRUE(tap.Ok()) << FormatErrors(tap.errors);
  // The bounds are 20 and 200 milliseconds, and the peak check below rules out a clip that has the
  // right length but is nearly silent.
  EXPECT_GT(tap.clip.Duration(), 0.02f);
  EXPECT_LT(tap.clip.Duration(), 0.2f);
  int peak = 0;
  for (int16_t v : tap.clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  EXPECT_GT(peak, 3000);
}

TEST(SampleAssets, DemoMusicLoops) {
  SoundLoad song = LoadMusic("music/demo.song");
  ASSERT_TRUE(song.Ok()) << FormatErrors(song.errors);
  EXPECT_TRUE(song.clip.loop);
  // Eight bars of four beats at 112 beats per minute.
  EXPECT_NEAR(song.clip.Duration(), 32 * 60.0 / 112, 1e-3);
}

}  // namespace
}  // namespace rt
