// Walkthrough words of the debug overlay:
//   expect time-scale X              the game's time scale
//   expect goods-owned all|N         every goods item is owned, or N of them are
//   expect debug-panel open|closed   the overlay's own panel
//   expect cursor shown|hidden       the software cursor
//   expect console red|amber|plain TEXT...  an entry of the log console holding TEXT, in that colour
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/DataDictionary.h"
#include "core/GoodsInformation.h"
#include "debug/DebugPanel.h"
#include "debug/LogConsole.h"
#include "engine/app/script.h"
#include "engine/render/cursor.h"
#include "engine/scene/world.h"

namespace {

// Rebuilds a phrase from the words at `from` onwards, with one space between them: {"red", "disk",
// "full"} from 1 gives "disk full".
std::string Join(const std::vector<std::string>& a, size_t from) {
  std::string out;
  for (size_t i = from; i < a.size(); ++i) out += (i > from ? " " : "") + a[i];
  return out;
}

// The checks are added while this file's statics are initialised, so no other code has to call
// anything; the bool exists only to run the lambda. Each check returns nullopt for a pass and a
// message for a failure or wrong usage.
const bool registered = [] {
  rt::ScriptRunner::AddCheck("time-scale", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: time-scale X");
    double want = std::atof(a[0].c_str());
    float now = rt::Time::timeScale();
    // The scale is a float and the wanted value a double, so 0.1 differs by about 1.5e-9 between
    // them; the tolerance absorbs that.
    if (std::fabs(now - want) < 1e-6) return std::nullopt;
    return fmt::format("time scale {}", now);
  });
  rt::ScriptRunner::AddCheck("goods-owned", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: goods-owned all|N");
    DataDictionary* dd = DataDictionary::Instance();
    if (!dd) return std::string("no goods catalogue");
    int owned = 0, total = 0;
    for (auto& [id, ref] : dd->goodsIdToGoodsInformation) {
      GoodsInformation* g = ref.Get();
      // Entries whose reference is empty count neither as owned nor in the total, so "all" means
      // every item that resolves.
      if (!g) continue;
      ++total;
      if (g->CheckHaveThis()) ++owned;
    }
    // The number is compared as text: "7" matches seven owned items, "07" does not.
    bool ok = a[0] == "all" ? owned == total : std::to_string(owned) == a[0];
    if (ok) return std::nullopt;
    return fmt::format("{} of {} goods owned", owned, total);
  });
  rt::ScriptRunner::AddCheck("debug-panel", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "open" && a[0] != "closed")) return std::string("usage: debug-panel open|closed");
    DebugPanel* p = DebugPanel::Instance();
    // A missing or inactive overlay counts as closed, whatever its flag says.
    bool open = p && p->gameObject()->ActiveInHierarchy() && p->isDebugModeOn;
    if (open == (a[0] == "open")) return std::nullopt;
    return std::string(open ? "the debug panel is open" : "the debug panel is closed");
  });
  rt::ScriptRunner::AddCheck("cursor", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "shown" && a[0] != "hidden")) return std::string("usage: cursor shown|hidden");
    rt::Rect r;
    // Only the return value matters here; the rectangle is a required output that goes unused.
    bool shown = rt::SoftwareCursor::DrawRect(r);
    if (shown == (a[0] == "shown")) return std::nullopt;
    return std::string(shown ? "the cursor is shown" : "the cursor is hidden");
  });
  rt::ScriptRunner::AddCheck("console", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() < 2) return std::string("usage: console red|amber|plain TEXT...");
    // These tags must stay identical to the ones LogConsole::Entry writes. An empty tag stands for
    // plain, which is tested below as having no colour tag at the front.
    const char* tag = a[0] == "red" ? "<color=#FF534A>" : a[0] == "amber" ? "<color=#FFC107>" : "";
    std::string text = Join(a, 1);
    LogConsole* c = rt::World::Get().FindFirstOfType<LogConsole>(true);
    if (!c) return std::string("no log console");
    for (const std::string& e : c->logValues) {
      // Entries are searched newest first and the first one holding the text decides. An older
      // entry in the right colour does not help if a newer match has another.
      if (e.find(text) == std::string::npos) continue;
      bool colored = e.rfind("<color=", 0) == 0;
      if (*tag ? e.rfind(tag, 0) == 0 : !colored) return std::nullopt;
      return "the entry is '" + e.substr(0, 40) + "...'";
    }
    return fmt::format("no entry holds '{}' ({} entries)", text, c->logValues.size());
  });
  return true;
}();
}  // namespace
