#include "engine/app/options.h"

#include <charconv>
#include <cstring>

namespace rt {

const char* UsageText() {
  return "usage: tilescape [--headless] [--frames N] [--seconds S] [--save-dir DIR] [--seed N]\n"
         "                 [--screenshot FILE.png] [--script FILE] [--dump-store FILE] [--stage ID] [--debug]\n                 [--scene NAME]\n";
}

namespace {
template <typename T>
bool ParseNumber(const std::string& s, T& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}
}  // namespace

ParseResult ParseOptions(int argc, const char* const* argv) {
  ParseResult r;
  AppOptions& o = r.options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= argc) {
        r.error = a + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      if (!value(v)) return r;
      int64_t n = 0;
      if (!ParseNumber(v, n) || n < 0) { r.error = "--frames needs a whole number >= 0, not '" + v + "'"; return r; }
      o.frames = n;
    } else if (a == "--seconds") {
      if (!value(v)) return r;
      double s = 0;
      if (!ParseNumber(v, s) || !(s >= 0)) { r.error = "--seconds needs a number >= 0, not '" + v + "'"; return r; }
      o.seconds = s;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      uint64_t s = 0;
      if (!ParseNumber(v, s)) { r.error = "--seed needs a whole number, not '" + v + "'"; return r; }
      o.seed = s;
    } else if (a == "--save-dir") {
      if (!value(o.saveDir)) return r;
      if (o.saveDir.empty()) { r.error = "--save-dir needs a folder"; return r; }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--dump-store") {
      if (!value(o.dumpStore)) return r;
    } else if (a == "--scene") {
      if (!value(o.scene)) return r;
      if (o.scene.empty()) { r.error = "--scene needs a scene name"; return r; }
    } else if (a == "--stage") {
      if (!value(o.stage)) return r;
      if (o.stage.empty()) { r.error = "--stage needs a stage id"; return r; }
    } else {
      r.error = "unknown option '" + a + "'";
      return r;
    }
  }
  return r;
}

}  // namespace rt
