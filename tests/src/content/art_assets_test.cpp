// The game's own art, sounds and music: they load cleanly, share one palette
// (the costume colouring depends on the indices), carry the frames scene
// authors are told about in assets/art/STYLE.md, and sound without clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/media/music.h"
#include "engine/media/pixel_art.h"
#include "engine/media/sfx.h"

namespace {

// The load test and the palette test both walk this hand-written list, so a new .art file escapes
// them until it is added here. The shared palette file stays out of it because it is the reference
// the others are compared with.
const char* const kArtFiles[] = {"art/hero.art", "art/tiles.art", "art/furniture.art", "art/ui.art"};

TEST(ArtAssets, EveryFileLoadsWithoutErrorsOrPlaceholders) {
  for (const char* path : kArtFiles) {
    rt::PixelArt art = rt::LoadPixelArt(path);
    // EXPECT rather than ASSERT, so one broken file does not hide errors in the files after it.
    EXPECT_TRUE(art.Ok()) << rt::FormatErrors(art.errors);
    // Without this check a file with no sprites would pass, since the frame loop below would have
    // nothing to look at.
    EXPECT_FALSE(art.sprites.empty()) << path;
    for (const rt::PixelSprite& s : art.sprites)
      for (const rt::PixelImage& f : s.frames) EXPECT_FALSE(f.placeholder) << path << " " << s.name << "/" << f.name;
  }
}

// Recolouring writes palette index k of a texture, so every file must see the
// shared palette unchanged, and the costume entries must sit where the
// colouring scheme expects them (skin 0-3, cheek 4-7, cloth slot n at 8 + 4n).
TEST(ArtAssets, FilesShareThePaletteAndItsCostumeIndices) {
  rt::PixelArt shared = rt::LoadPixelArt("art/palette.art");
  // Everything below measures against this palette, so the test stops here if it did not load.
  ASSERT_TRUE(shared.Ok()) << rt::FormatErrors(shared.errors);
  for (const char* path : kArtFiles) {
    rt::PixelArt art = rt::LoadPixelArt(path);
    // The sizes must match before the entry loop runs: it indexes both palettes up to the shared
    // size, and a shorter one would be read past its end.
    ASSERT_EQ(art.palette.entries.size(), shared.palette.entries.size()) << path;
    for (size_t i = 0; i < shared.palette.entries.size(); ++i) {
      // Position is what counts: the same entries in another order fail here. Only symbol and name
      // are compared, not the colour itself.
      EXPECT_EQ(art.palette.entries[i].symbol, shared.palette.entries[i].symbol) << path << " index " << i;
      EXPECT_EQ(art.palette.entries[i].name, shared.palette.entries[i].name) << path << " index " << i;
    }
  }
  struct Role {
    const char* name;
    int index;
  };
  // Each group of four runs from highlight to dark. With the cloth slots at 8 + 4n, the top (n =
  // 0) starts at 8, the trousers (n = 1) at 12 and the hair (n = 2) at 16.
  const Role roles[] = {{"skin-hi", 0},   {"skin", 1},     {"skin-shade", 2},     {"skin-dark", 3},
                        {"cheek-hi", 4},  {"cheek", 5},    {"cheek-shade", 6},    {"cheek-dark", 7},
                        {"cloth-hi", 8},  {"cloth", 9},    {"cloth-shade", 10},   {"cloth-dark", 11},
                        {"trousers-hi", 12}, {"trousers", 13}, {"trousers-shade", 14}, {"trousers-dark", 15},
                        {"hair-hi", 16},  {"hair", 17},    {"hair-shade", 18},    {"hair-dark", 19}};
  // Checking the shared palette alone is enough, because the loop above has already matched the
  // names in each art file to it, index by index.
  for (const Role& r : roles) EXPECT_EQ(shared.palette.IndexOfName(r.name), r.index) << r.name;
  // Names are unique, so a lookup by name is never ambiguous.
  for (size_t i = 0; i < shared.palette.entries.size(); ++i)
    for (size_t j = i + 1; j < shared.palette.entries.size(); ++j) {
      // Unnamed entries may repeat, and two empty names would compare equal. Testing only entry i
      // is enough: if just entry j is empty, the two names differ anyway.
      if (!shared.palette.entries[i].name.empty()) {
        EXPECT_NE(shared.palette.entries[i].name, shared.palette.entries[j].name);
      }
    }
}

// One row of the table below: a sprite, the file that holds it and the frames it must have.
struct FrameSet {
  const char* file;
  const char* sprite;
  std::vector<const char*> frames;
};

// The table is a minimum: a sprite or frame that is not listed passes unnoticed, while renaming or
// removing a listed one fails.
TEST(ArtAssets, NamedFramesExist) {
  const FrameSet sets[] = {
      {"art/hero.art", "hero",
       {"idle_down0", "idle_down1", "walk_down0", "walk_down1", "walk_down2", "walk_down3", "idle_up0", "idle_up1",
        "walk_up0", "walk_up1", "walk_up2", "walk_up3", "idle_left0", "idle_left1", "walk_left0", "walk_left1",
        "walk_left2", "walk_left3", "idle_right0", "idle_right1", "walk_right0", "walk_right1", "walk_right2",
        "walk_right3", "get"}},
      {"art/tiles.art", "floor", {"wood0", "wood1", "tile0", "tile1", "carpet0", "carpet1"}},
      {"art/tiles.art", "wall",
       {"face", "face_e", "face_w", "face_ew", "face_solo", "top", "top_n", "top_e", "top_w", "top_ne", "top_nw",
        "top_ew", "top_new", "top_in_se", "top_in_sw"}},
      {"art/tiles.art", "doorframe", {"frame"}},
      {"art/tiles.art", "rug", {"rug"}},
      {"art/furniture.art", "cabinet", {"closed", "open"}},
      {"art/furniture.art", "desk", {"desk"}},
      {"art/furniture.art", "chair", {"chair"}},
      {"art/furniture.art", "bed", {"bed"}},
      {"art/furniture.art", "bookshelf", {"bookshelf"}},
      {"art/furniture.art", "plant", {"plant"}},
      {"art/furniture.art", "lamp", {"off", "on"}},
      {"art/furniture.art", "box", {"closed", "open"}},
      {"art/furniture.art", "safe", {"closed", "open"}},
      {"art/furniture.art", "padlock", {"locked", "open"}},
      {"art/furniture.art", "item", {"key", "note"}},
      {"art/furniture.art", "door", {"closed", "locked", "open"}},
      {"art/furniture.art", "trashcan", {"closed", "open"}},
      {"art/furniture.art", "window", {"day", "night"}},
      {"art/furniture.art", "sign", {"sign"}},
      {"art/ui.art", "popup", {"frame"}},
      {"art/ui.art", "question", {"frame"}},
      {"art/ui.art", "bubble", {"frame"}},
      {"art/ui.art", "bubble_tail", {"tail"}},
      {"art/ui.art", "button_big_mint", {"normal", "pressed"}},
      {"art/ui.art", "button_big_coral", {"normal", "pressed"}},
      {"art/ui.art", "button_big_cream", {"normal", "pressed"}},
      {"art/ui.art", "button_small_mint", {"normal", "pressed"}},
      {"art/ui.art", "button_small_coral", {"normal", "pressed"}},
      {"art/ui.art", "button_small_cream", {"normal", "pressed"}},
      {"art/ui.art", "keypad", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0p", "5p", "9p"}},
      {"art/ui.art", "icon",
       {"ok", "back", "close", "pause", "lock", "broom", "arrow_left", "arrow_right", "hint"}},
      {"art/ui.art", "slot", {"normal", "selected"}},
      {"art/ui.art", "coin", {"spin0", "spin1", "spin2", "spin3"}},
      {"art/ui.art", "star", {"full", "empty"}},
      {"art/ui.art", "ribbon", {"ribbon"}},
      {"art/ui.art", "bar_frame", {"frame"}},
      {"art/ui.art", "bar_fill", {"fill"}},
      {"art/ui.art", "marker", {"pulse0", "pulse1", "pulse2"}},
      {"art/ui.art", "target", {"move", "event"}},
      {"art/ui.art", "stage_entry", {"locked", "unlocked", "cleared"}},
      {"art/ui.art", "boot_door", {"closed", "shake", "open0", "open1", "open2", "open"}},
      {"art/ui.art", "logo", {"logo"}},
  };
  for (const FrameSet& set : sets) {
    rt::PixelArt art = rt::LoadPixelArt(set.file);
    const rt::PixelSprite* sprite = art.FindSprite(set.sprite);
    // A missing sprite ends the test, since the next line goes through the pointer; missing frames
    // are reported one by one.
    ASSERT_NE(sprite, nullptr) << set.file << " has no sprite " << set.sprite;
    for (const char* f : set.frames) EXPECT_NE(sprite->FindFrame(f), nullptr) << set.file << " " << set.sprite << "/" << f;
  }
}

// Counts pixels by palette index, not by colour, so two entries that look alike are still told
// apart. The index is narrowed to a byte for the comparison, so it has to lie within 0 to 255.
int CountIndex(const rt::PixelImage& img, int index) {
  return static_cast<int>(std::count(img.indices.begin(), img.indices.end(), static_cast<uint8_t>(index)));
}

// Every hero frame stands on its pivot and shows skin, top, trousers and hair,
// so a colour change reaches every pose.
TEST(ArtAssets, HeroFramesStandOnTheirFeetAndCarryTheCostumeColours) {
  rt::PixelArt art = rt::LoadPixelArt("art/hero.art");
  const rt::PixelSprite* hero = art.FindSprite("hero");
  ASSERT_NE(hero, nullptr);
  // Only the middle tone of each group is looked up, so a frame that showed, say, "cloth-shade"
  // but no "cloth" would fail.
  const int skin = art.palette.IndexOfName("skin"), cloth = art.palette.IndexOfName("cloth");
  const int trousers = art.palette.IndexOfName("trousers"), hair = art.palette.IndexOfName("hair");
  for (const rt::PixelImage& f : hero->frames) {
    EXPECT_EQ(f.width, 18) << f.name;
    EXPECT_EQ(f.height, 24) << f.name;
    // Half the 18-pixel width, so the pivot is centred between the left and right edges.
    EXPECT_FLOAT_EQ(f.pivot.x, 9) << f.name;
    EXPECT_FLOAT_EQ(f.pivot.y, 0) << f.name;
    for (int role : {skin, cloth, trousers, hair}) EXPECT_GT(CountIndex(f, role), 0) << f.name << " index " << role;
    // Contact frames touch the bottom row; the passing frames hop one pixel.
    bool bottom = false, nextToBottom = false;
    // Rows count down from the top, so in a 24-pixel frame these are rows 23 and 22. One pixel
    // that is not fully transparent, anywhere in the row, is enough.
    for (int x = 0; x < f.width; ++x) {
      bottom |= f.Pixel(x, f.height - 1).a > 0;
      nextToBottom |= f.Pixel(x, f.height - 2).a > 0;
    }
    // A frame whose lowest pixel is in row 22 passes as a hop; one that ends at row 21 fails.
    EXPECT_TRUE(bottom || nextToBottom) << f.name << " floats above its pivot";
  }
}

// Floor and wall cells tile the room: a see-through pixel would be a hole.
TEST(ArtAssets, FloorAndWallCellsAreSolidTiles) {
  rt::PixelArt art = rt::LoadPixelArt("art/tiles.art");
  for (const char* name : {"floor", "wall"}) {
    const rt::PixelSprite* s = art.FindSprite(name);
    ASSERT_NE(s, nullptr) << name;
    for (const rt::PixelImage& f : s->frames) {
      EXPECT_EQ(f.width, 18) << f.name;
      EXPECT_EQ(f.height, 18) << f.name;
      // Alpha must be exactly 255, so a half-transparent pixel counts as a hole too. ASSERT stops
      // at the first one instead of printing up to 324 messages for an empty cell.
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
          ASSERT_EQ(f.Pixel(x, y).a, 255) << name << "/" << f.name << " has a hole at " << x << "," << y;
    }
  }
}

// Sliced sprites: the borders must leave a middle to stretch.
TEST(ArtAssets, SlicedUiSpritesHaveBordersThatFit) {
  rt::PixelArt art = rt::LoadPixelArt("art/ui.art");
  for (const char* name : {"popup", "question", "bubble", "button_big_mint", "button_big_coral", "button_big_cream",
                           "button_small_mint", "button_small_coral", "button_small_cream", "ribbon", "bar_frame",
                           "bar_fill", "stage_entry", "target"}) {
    const rt::PixelSprite* s = art.FindSprite(name);
    ASSERT_NE(s, nullptr) << name;
    for (const rt::PixelImage& f : s->frames) {
      // Entries 0 and 2 are the borders taken off the width, 1 and 3 those taken off the height.
      const int* b = f.border;
      EXPECT_TRUE(b[0] > 0 && b[1] > 0 && b[2] > 0 && b[3] > 0) << name << "/" << f.name << " has no border";
      // Strictly less, so at least one pixel column is left between the borders: borders of 6 and
      // 6 need a width of 13 or more.
      EXPECT_LT(b[0] + b[2], f.width) << name << "/" << f.name;
      EXPECT_LT(b[1] + b[3], f.height) << name << "/" << f.name;
    }
  }
}

// Returns the largest distance from zero, or 0 for a clip without samples. Samples are widened to
// int because -32768 becomes 32768, which does not fit in an int16_t.
int Peak(const rt::PcmClip& clip) {
  int peak = 0;
  for (int16_t v : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(SoundAssets, EffectsSynthesiseCleanlyWithoutClipping) {
  for (const char* name : {"tap", "pushButton", "closeBackButton", "error", "colorButton", "coin", "woodDoorOpen",
                           "woodDoorClose", "woodDoorHit", "jumpingUp", "trashCan", "footstep", "getItem", "solve",
                           "clear", "popOpen", "popClose", "typing"}) {
    rt::SoundLoad s = rt::LoadSfx(std::string("sounds/") + name + ".sfx");
    EXPECT_TRUE(s.Ok()) << rt::FormatErrors(s.errors);
    EXPECT_GT(s.clip.Duration(), 0.01f) << name;
    EXPECT_LT(s.clip.Duration(), 2.5f) << name;
    // 1000 is about 3% of the 16-bit full scale; an empty clip has a peak of 0 and fails here as
    // well.
    EXPECT_GT(Peak(s.clip), 1000) << name << " is nearly silent";
    // One sample at either end of the 16-bit range counts as clipping: 32767 gives a peak of 32767
    // and -32768 gives 32768, and neither is below the limit.
    EXPECT_LT(Peak(s.clip), 32767) << name << " clips";
  }
}

TEST(SoundAssets, SongsAreShortSeamlessLoopsWithoutClipping) {
  for (const char* name : {"title", "stage_sample"}) {
    rt::SoundLoad s = rt::LoadMusic(std::string("music/") + name + ".song");
    EXPECT_TRUE(s.Ok()) << rt::FormatErrors(s.errors);
    EXPECT_TRUE(s.clip.loop) << name;
    // Both ends are allowed here, so a song of exactly 20 or 40 seconds passes, unlike the strict
    // limits for effects.
    EXPECT_GE(s.clip.Duration(), 20.0f) << name;
    EXPECT_LE(s.clip.Duration(), 40.0f) << name;
    EXPECT_LT(Peak(s.clip), 32767) << name << " clips";
  }
}

}  // namespace
