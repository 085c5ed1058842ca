/*
 * Turns the command line into an AppOptions and holds the two texts that describe it. ParseOptions
 * goes through the words once, left to right, and ends at the first one it refuses. A non-empty
 * error marks the result as refused, and the options read until then stay in it. Only what the
 * words themselves can show is checked here, such as a number's form and range; whether a folder,
 * script or stage exists is not looked at.
 */
#include "engine/app/options.h"

#include <charconv>
#include <cstring>

namespace rt {

// Both texts are plain literals, so a new option has to be written by hand in three places: here,
// in HelpText and in the chain in ParseOptions.
const char* UsageText() {
  return "usage: tilescape [--headless] [--frames N] [--seconds S] [--save-dir DIR] [--seed N]\n"
         "                 [--screenshot FILE.png] [--script FILE [--follow]] [--dump-store FILE]\n"
         "                 [--stage ID] [--scene NAME] [--debug] [--help]\n";
}

const char* HelpText() {
  return "tilescape: an escape-puzzle game. With no options it opens the game in a window.\n"
         "\n"
         "usage: tilescape [OPTION]...\n"
         "\n"
         "  --headless          no window and no sound device: frames of exactly 1/60 s as fast as\n"
         "                      they go, a device clock that starts at 2026-01-01 00:00 UTC and moves\n"
         "                      with game time, the same run every time for the same seed and input;\n"
         "                      a frame is drawn only for a screenshot\n"
         "  --script FILE       play a walkthrough script (docs/scripting.md); exit 1 when one of\n"
         "                      its lines fails, 2 when the script cannot be read\n"
         "  --follow            with --script: at its end, wait (without running frames) for lines\n"
         "                      appended to it, to play by hand; a failed line is reported and skipped\n"
         "  --frames N          quit after N frames\n"
         "  --seconds S         quit after S seconds of game time\n"
         "  --save-dir DIR      keep the save store in DIR (made when missing; refused when it cannot\n"
         "                      be made or written); default: the per-user save folder, or\n"
         "                      $TMPDIR/tilescape-save when headless\n"
         "  --seed N            seed the game's random numbers\n"
         "  --screenshot FILE   write the last frame as a PNG at exit (works headless)\n"
         "  --dump-store FILE   write the save store as JSON at exit\n"
         "  --stage ID          go straight into stage ID after the boot (an id of the stage list;\n"
         "                      an unknown id is refused with the list of ids)\n"
         "  --scene NAME        open the scene assets/scenes/NAME.json instead of booting the game\n"
         "                      (the runtime demo is --scene Demo)\n"
         "  --debug             debug mode: every stage of the list can be entered, the speed-run\n"
         "                      button shows from the start, advertisements are skipped (a rewarded\n"
         "                      one pays at once), and on the title R and Q add a random box\n"
         "  --help, -h          show this help\n"
         "\n"
         "The language: on the first start with a save folder, the system's (from LANG and the\n"
         "other locale variables; TILESCAPE_LANG=ko when headless), kept in the save from then on and\n"
         "changed in the settings. Exit codes: 0 done, 1 a failed script line or no display, 2 bad\n"
         "input (an unknown option, stage or unusable save folder, a script that cannot be read).\n";
}

namespace {
// The whole word must be the number: from_chars reads 12 out of "12x" but stops at the x, so the
// end test refuses it. Blanks or a plus sign in front and values too large for T are refused as
// well.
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
    // Moving i here makes the loop's own ++i pass over the value. The next word is taken as it
    // stands, even with a dash in front, so `--seconds -1` reaches the range check and gets that
    // message.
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
      // from_chars accepts "nan" for a double, and nan >= 0 is false, so the negated test refuses
      // it where s < 0 would let it through.
      if (!ParseNumber(v, s) || !(s >= 0)) { r.error = "--seconds needs a number >= 0, not '" + v + "'"; return r; }
      o.seconds = s;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      uint64_t s = 0;
      // The type is unsigned, and from_chars takes no minus sign for it, so -1 is refused instead
      // of wrapping round to a huge seed.
      if (!ParseNumber(v, s)) { r.error = "--seed needs a whole number, not '" + v + "'"; return r; }
      o.seed = s;
    } else if (a == "--save-dir") {
      if (!value(o.saveDir)) return r;
      // An empty saveDir stands for the per-user folder in AppOptions, so an empty word must not
      // pass for a chosen folder.
      if (o.saveDir.empty()) { r.error = "--save-dir needs a folder"; return r; }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--follow") {
      o.follow = true;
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
  // Tested after the loop so that the two options can come in either order.
  if (o.follow && o.script.empty()) r.error = "--follow needs --script FILE";
  return r;
}

}  // namespace rt
