// Writes the credits text of licence tables (FileName, MadeBy, Link, LICENSE):
//   build/tools/credits_text assets/credits/sounds.csv assets/credits/music.csv > credits.txt
// Exit 2 when a table cannot be read.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "debug/Test2.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: credits_text TABLE.csv...\n");
    return 2;
  }
  std::string total;
  int counted = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "credits_text: cannot read %s\n", argv[i]);
      return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (i > 1) total += "\n";
    total += Test2::CreditString(ss.str(), counted);
  }
  std::fputs(total.c_str(), stdout);
  std::fprintf(stderr, "credits_text: %d entries\n", counted);
  return 0;
}
