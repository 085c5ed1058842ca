// Walkthrough word for the family house's candles:
//   match-heights PATH   on the open candle close-up, burns each candle down
//                        (with the matchstick already in hand) until it stands
//                        as high as its book on the bookshelf, as a player
//                        reading the room would
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stages/home/ApartCandles.h"

namespace apart_script_checks {

using VerbStatus = rt::ScriptVerb::Status;

// Leaves error alone on success; otherwise the text tells a wrong path from an object without
// candles.
ApartCandlePopEvent* CandlesAt(const std::string& path, std::string& error) {
  rt::GameObject* go = rt::World::Get().FindByPath(path);
  ApartCandlePopEvent* c = go ? go->GetComponent<ApartCandlePopEvent>() : nullptr;
  if (!c) error = go ? "'" + path + "' holds no candles" : "no object at '" + path + "'";
  return c;
}

// The height a room book shows (its picture), or -1.
int BookHeight(ApartCandlePopEvent* c, size_t i) {
  if (i >= c->fieldBookHeightRens.size() || !c->fieldBookHeightRens[i]) return -1;
  rt::SpriteRenderer* ren = c->fieldBookHeightRens[i].Get();
  // The picture is compared with the list entries in order and the first match is the height; a
  // book without a sprite matches nothing.
  for (size_t h = 0; h < c->candleInformations.size(); ++h)
    if (ren->sprite && ren->sprite == c->candleInformations[h].fieldHeightSprite) return static_cast<int>(h);
  return -1;
}

// The height a close-up candle is drawn at, or -1.
int CandleHeight(ApartCandlePopEvent* c, size_t i) {
  if (i >= c->apartCandles.size() || !c->apartCandles[i] || !c->apartCandles[i]->candleRen) return -1;
  float y = c->apartCandles[i]->candleRen->size.y;
  // Compared within 0.01 because size.y is a float; the first entry that fits wins.
  for (size_t h = 0; h < c->candleInformations.size(); ++h)
    if (std::fabs(c->candleInformations[h].candleSize.y - y) < 0.01f) return static_cast<int>(h);
  return -1;
}

// Works as a state machine: a Step sends at most one tap and returns Running, and the next call
// measures the candle again from its picture. index is the candle being matched and taps counts
// the tries on it.
class MatchHeights : public rt::ScriptVerb {
 public:
  std::string path;
  size_t index = 0;
  int taps = 0;
  VerbStatus Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    ApartCandlePopEvent* c = CandlesAt(path, error);
    if (!c) return VerbStatus::Failed;
    // Nothing is measured while a candle melts. The limit of 60 counts from ctx.started, not from
    // the last tap.
    for (auto& candle : c->apartCandles)
      if (candle && candle->isAnimationPlaying) {
        if (ctx.now - ctx.started <= 60) return VerbStatus::Running;
        error = "a candle keeps melting";
        return VerbStatus::Failed;
      }
    while (index < c->apartCandles.size()) {
      int want = BookHeight(c, index), now = CandleHeight(c, index);
      // This also catches a null candle, which the tap below would otherwise dereference.
      if (want < 0 || now < 0) {
        error = "candle " + std::to_string(index) + ": its book or its picture shows no height of the list";
        return VerbStatus::Failed;
      }
      if (now == want) {
        ++index;
        taps = 0;
        continue;
      }
      // Tapping burns a candle down, so one already below its book cannot be matched. The tap
      // count stops a candle that does not change: with passwordKindsLength 4, the fifth try
      // fails.
      if (now < want || ++taps > c->passwordKindsLength) {
        error = "candle " + std::to_string(index) + " stands at " + std::to_string(now) + ", its book at " +
                std::to_string(want);
        return VerbStatus::Failed;
      }
      return ctx.tap(c->apartCandles[index]->gameObject()->Path(), error) ? VerbStatus::Running : VerbStatus::Failed;
    }
    return VerbStatus::Done;
  }
};

// The constant exists so that its initialiser registers the verb during static initialisation.
const bool registeredApartScriptChecks = [] {
  rt::ScriptRunner::AddVerb("match-heights", {1, 1, {0}, "match-heights PATH"},
                            [](const std::vector<std::string>& a, std::string&) -> std::unique_ptr<rt::ScriptVerb> {
                              auto m = std::make_unique<MatchHeights>();
                              m->path = a[0];
                              return m;
                            });
  return true;
}();

}  // namespace apart_script_checks
