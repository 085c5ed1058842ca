// palette_table: writes the palette-pixel table of a recolourable art file, so
// the tables that colouring reads are never typed by hand.
//
//   palette_table art/hero goods/tables/hero_dress.json 0-15
//   palette_table art/hero goods/tables/hero_hair.json 0-7 hair-hi hair hair-shade hair-dark
//
// Paths are asset paths (run from the repo root). Each further argument adds
// palette entries, by index, index range or entry name; the table's index k
// lists the pixels of the k-th entry named, as the packed sheet holds them
// (x from the left, y from the bottom row).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/pixel_art.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: palette_table ART OUT.json ENTRY...   (ENTRY: index, a-b range or palette name)\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::string art = argv[1], out = argv[2];
  rt::PixelArt parsed = rt::LoadPixelArt(art + ".art");
  if (!parsed.Ok()) {
    std::fprintf(stderr, "%s", rt::FormatErrors(parsed.errors).c_str());
    return 1;
  }
  std::vector<int> entries;
  for (int i = 3; i < argc; ++i) {
    std::string a = argv[i];
    size_t dash = a.find('-');
    bool numeric = !a.empty() && a.find_first_not_of("0123456789-") == std::string::npos;
    if (numeric && dash != std::string::npos) {
      int lo = std::stoi(a.substr(0, dash)), hi = std::stoi(a.substr(dash + 1));
      for (int k = lo; k <= hi; ++k) entries.push_back(k);
    } else if (numeric) {
      entries.push_back(std::stoi(a));
    } else {
      int k = parsed.palette.IndexOfName(a);
      if (k < 0) {
        std::fprintf(stderr, "%s: no palette entry named '%s'\n", art.c_str(), a.c_str());
        return 1;
      }
      entries.push_back(k);
    }
  }
  rt::TexturePtr sheet = rt::SpriteAtlas::Get().FindTexture(art);
  if (!sheet) {
    std::fprintf(stderr, "%s: not found\n", art.c_str());
    return 1;
  }
  std::string text = "{\n  \"_\": \"Written by tools/palette_table from " + art + "; do not edit by hand.\",\n";
  text += "  \"art\": \"" + art + "\",\n  \"positions\": [\n";
  size_t total = 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    std::vector<rt::Vec2i> px = sheet->PixelsWithIndex(static_cast<uint8_t>(entries[k]));
    total += px.size();
    text += "    [";
    for (size_t p = 0; p < px.size(); ++p)
      text += (p ? "," : "") + std::string("[") + std::to_string(px[p].x) + "," + std::to_string(px[p].y) + "]";
    text += k + 1 < entries.size() ? "],\n" : "]\n";
  }
  text += "  ]\n}\n";
  std::ofstream f("assets/" + out, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "cannot write assets/%s\n", out.c_str());
    return 1;
  }
  f << text;
  std::printf("%s: %zu entries, %zu pixels\n", out.c_str(), entries.size(), total);
  return 0;
}
