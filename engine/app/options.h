#pragma once
// Command-line options of the executable.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

struct AppOptions {
  bool headless = false;
  std::optional<int64_t> frames;     // quit after this many frames
  std::optional<double> seconds;     // quit after this much game time
  std::string saveDir;               // empty: the platform's per-user folder
  std::optional<uint64_t> seed;
  std::string screenshot;            // write the last frame here at exit
  std::string script;                // walkthrough script to run
  bool follow = false;               // keep reading lines appended to the script
  std::string dumpStore;             // write the save store as JSON here at exit
  std::string stage;                 // start in this stage
  std::string scene;                 // open this scene instead of booting (runtime demo, tools)
  bool debug = false;
  bool help = false;
};

struct ParseResult {
  AppOptions options;
  std::string error;  // one line; empty on success
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();  // the one-line synopsis
const char* HelpText();   // --help: every option

}  // namespace rt
