// media_preview: checks one asset file in the media formats and renders it
// for a look or a listen.
//
//   media_preview art/hero.art [out.png] [scale]   every frame side by side
//   media_preview art/tiles.art DIR/                 each frame as DIR/<art>_<sprite>_<frame>.png,
//                                                    at 1:1 (the pictures Tiled's tilesets show)
//   media_preview sounds/tap.sfx [out.wav]
//   media_preview music/demo.song [out.wav]
//   media_preview fonts/NanumSquareR.ttf            coverage summary
//
// Paths are asset paths (under the assets folder). Errors are printed with
// file and line; the exit code is 1 when there were any.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/media/font_cmap.h"
#include "engine/media/music.h"
#include "engine/media/pixel_art.h"
#include "engine/media/sfx.h"
#include "engine/platform/image_io.h"

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

int Report(const rt::MediaErrors& errors) {
  for (const rt::MediaError& e : errors) std::cerr << e.ToString() << "\n";
  return errors.empty() ? 0 : 1;
}

// One PNG per frame, transparent where the art is, named after art file, sprite and frame.
int ArtFrames(const std::string& path, const std::string& dir) {
  rt::PixelArt art = rt::LoadPixelArt(path);
  std::string base = path.substr(path.rfind('/') + 1);
  base = base.substr(0, base.rfind('.'));
  for (const rt::PixelSprite& s : art.sprites)
    for (const rt::PixelImage& f : s.frames) {
      std::vector<uint8_t> img(static_cast<size_t>(f.width) * f.height * 4);
      for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
          rt::Rgba8 c = f.Pixel(x, y);
          size_t p = (static_cast<size_t>(y) * f.width + x) * 4;
          img[p] = c.r, img[p + 1] = c.g, img[p + 2] = c.b, img[p + 3] = c.a;
        }
      std::string out = dir + base + "_" + s.name + "_" + f.name + ".png", error;
      if (!rt::SavePng(out, img.data(), f.width, f.height, error)) std::cerr << error << "\n";
    }
  return Report(art.errors);
}

int PreviewArt(const std::string& path, const std::string& out, int scale) {
  if (!out.empty() && out.back() == '/') return ArtFrames(path, out);
  rt::PixelArt art = rt::LoadPixelArt(path);
  int width = 0, height = 0;
  for (const rt::PixelSprite& s : art.sprites) {
    std::cout << "sprite " << s.name << " " << s.width << "x" << s.height << ":";
    for (const rt::PixelImage& f : s.frames) {
      std::cout << " " << f.name << (f.placeholder ? "(placeholder)" : "");
      width += (f.width + 1) * scale;
      height = std::max(height, f.height * scale);
    }
    std::cout << "\n";
  }
  if (!out.empty() && width > 0) {
    // Frames on a grey ground, one pixel-cell apart, so transparency shows.
    std::vector<uint8_t> img(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < img.size(); i += 4) img[i] = img[i + 1] = img[i + 2] = 160, img[i + 3] = 255;
    int x0 = 0;
    for (const rt::PixelSprite& s : art.sprites)
      for (const rt::PixelImage& f : s.frames) {
        for (int y = 0; y < f.height * scale; ++y)
          for (int x = 0; x < f.width * scale; ++x) {
            rt::Rgba8 c = f.Pixel(x / scale, y / scale);
            size_t p = (static_cast<size_t>(y) * width + x0 + x) * 4;
            float a = c.a / 255.0f;
            img[p] = static_cast<uint8_t>(c.r * a + img[p] * (1 - a));
            img[p + 1] = static_cast<uint8_t>(c.g * a + img[p + 1] * (1 - a));
            img[p + 2] = static_cast<uint8_t>(c.b * a + img[p + 2] * (1 - a));
          }
        x0 += (f.width + 1) * scale;
      }
    std::string error;
    if (!rt::SavePng(out, img.data(), width, height, error)) std::cerr << error << "\n";
  }
  return Report(art.errors);
}

int PreviewSound(const rt::SoundLoad& s, const std::string& out) {
  int peak = 0;
  for (int16_t v : s.clip.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  std::printf("%s: %.3f s, %zu samples at %d Hz, peak %.1f%%%s\n", s.clip.name.c_str(), s.clip.Duration(),
              s.clip.samples.size(), s.clip.sampleRate, peak * 100.0 / 32767, s.clip.loop ? ", loops" : "");
  if (!out.empty() && !Write(out, rt::EncodeWav(s.clip))) std::cerr << "cannot write " << out << "\n";
  return Report(s.errors);
}

int PreviewFont(const std::string& path) {
  rt::FontCoverage cov = rt::LoadFontCoverage(path);
  size_t hangul = 0;
  for (char32_t c = 0xAC00; c <= 0xD7A3; ++c) hangul += cov.codepoints.Contains(c);
  std::printf("%s: cmap format %d, %zu characters, %zu of 11172 Hangul syllables\n", path.c_str(), cov.cmapFormat,
              cov.codepoints.Size(), hangul);
  return Report(cov.errors);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: media_preview <asset path> [output file] [scale]\n";
    return 2;
  }
  std::string path = argv[1];
  std::string out = argc > 2 ? argv[2] : "";
  if (EndsWith(path, ".art")) return PreviewArt(path, out, argc > 3 ? std::max(1, std::atoi(argv[3])) : 8);
  if (EndsWith(path, ".sfx")) return PreviewSound(rt::LoadSfx(path), out);
  if (EndsWith(path, ".song")) return PreviewSound(rt::LoadMusic(path), out);
  if (EndsWith(path, ".ttf") || EndsWith(path, ".otf")) return PreviewFont(path);
  std::cerr << path << ": not a media file (.art, .sfx, .song, .ttf)\n";
  return 2;
}
