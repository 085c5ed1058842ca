// Compares two PNG files pixel by pixel: image_diff A.png B.png [MAX_MEAN] [MIN_CLOSE]
// Passes (exit 0) when both have one size, the mean difference per channel is at
// most MAX_MEAN levels (default 3 of 255) and at least MIN_CLOSE of the pixels
// (default 0.97) differ by no more than 40 levels in every channel. Exit 1 when
// they differ more, 2 when a file cannot be read. Prints the figures either way.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/image_io.h"

namespace {
bool Read(const char* path, rt::DecodedImage& img) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "image_diff: cannot open %s\n", path);
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  std::string err;
  if (!rt::DecodeImage(ss.str(), img, err)) {
    std::fprintf(stderr, "image_diff: %s: %s\n", path, err.c_str());
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: image_diff A.png B.png [MAX_MEAN] [MIN_CLOSE]\n");
    return 2;
  }
  double maxMean = argc > 3 ? std::atof(argv[3]) : 3.0;
  double minClose = argc > 4 ? std::atof(argv[4]) : 0.97;
  rt::DecodedImage a, b;
  if (!Read(argv[1], a) || !Read(argv[2], b)) return 2;
  if (a.width != b.width || a.height != b.height) {
    std::printf("sizes differ: %dx%d and %dx%d\n", a.width, a.height, b.width, b.height);
    return 1;
  }
  double sum = 0;
  size_t close = 0, pixels = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  for (size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      int d = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
      sum += d;
      if (d > worst) worst = d;
    }
    if (worst <= 40) ++close;
  }
  double mean = pixels ? sum / (3.0 * static_cast<double>(pixels)) : 0;
  double share = pixels ? static_cast<double>(close) / static_cast<double>(pixels) : 1;
  std::printf("%dx%d: mean difference %.2f levels, %.2f%% of pixels close\n", a.width, a.height, mean, share * 100);
  return mean <= maxMean && share >= minClose ? 0 : 1;
}
