#pragma once
// Problems found while reading an asset file. Loaders never throw and never
// stop at the first problem: they collect every one they can find, keep what
// loaded, and leave a visible stand-in for the rest so the game goes on.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct MediaError {
  std::string file;  // asset path as given to the loader ("art/hero.art")
  int line = 0;      // 1-based; 0 when the problem is the file as a whole
  std::string message;

  // "art/hero.art:12: unknown palette symbol 'q' at column 4"
  std::string ToString() const;
};

using MediaErrors = std::vector<MediaError>;

// One line per error, joined with '\n'.
std::string FormatErrors(const MediaErrors& errors);
// Sends each error to the platform log as an Error line.
void LogErrors(const MediaErrors& errors);

}  // namespace rt
