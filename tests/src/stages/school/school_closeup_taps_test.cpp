// Every tappable thing in the school's close-ups must win the tap over the
// close-up's own back: the pointer goes to the collider drawn on top, and a
// collider with no picture of its own ranks at order 0, under the back
// (a tap there is silently taken by the back). Checked on the scene file as
// the pointer ranks it: enclosing sorting groups first, then the object's own
// group or first sprite.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "engine/scene/json_value.h"

namespace school_closeup_taps {

using DrawKey = std::vector<int>;

const rt::Json* TapsComponent(const rt::Json& o, const std::string& type) {
  if (!o.contains("components")) return nullptr;
  for (auto& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

int OwnOrder(const rt::Json& o) {
  if (const rt::Json* g = TapsComponent(o, "SortingGroup")) return g->value("sortingOrder", 0);
  if (const rt::Json* r = TapsComponent(o, "SpriteRenderer")) return r->value("sortingOrder", 0);
  return 0;
}

struct Tappable {
  std::string path;
  DrawKey key;
};

void CollectTappables(const rt::Json& o, const std::string& path, DrawKey groups, std::vector<Tappable>& out) {
  DrawKey key = groups;
  key.push_back(OwnOrder(o));
  if (TapsComponent(o, "BoxCollider2D") && o.value("name", "") != "Back") out.push_back({path, key});
  if (const rt::Json* g = TapsComponent(o, "SortingGroup")) groups.push_back(g->value("sortingOrder", 0));
  if (o.contains("children"))
    for (auto& ch : o["children"]) CollectTappables(ch, path + "/" + ch.value("name", ""), groups, out);
}

void FindCloseUps(const rt::Json& o, const std::string& path, std::vector<std::pair<std::string, const rt::Json*>>& out) {
  if (TapsComponent(o, "PopEvent")) out.push_back({path, &o});
  if (o.contains("children"))
    for (auto& ch : o["children"]) FindCloseUps(ch, path + "/" + ch.value("name", ""), out);
}

TEST(SchoolCloseUpTapsTest, EveryTappableInACloseUpDrawsAboveItsBack) {
  auto text = rt::assets::Read("scenes/StageSchool.json");
  ASSERT_TRUE(text.has_value());
  rt::Json root = rt::Json::parse(*text)["objects"][0];
  std::vector<std::pair<std::string, const rt::Json*>> pops;
  FindCloseUps(root, root.value("name", ""), pops);
  ASSERT_GT(pops.size(), 10u);
  int checked = 0;
  for (auto& [path, pop] : pops) {
    const rt::Json* back = nullptr;
    for (auto& ch : (*pop)["children"])
      if (ch.value("name", "") == "Back") back = &ch;
    if (!back) continue;
    const DrawKey backKey{OwnOrder(*back)};
    std::vector<Tappable> taps;
    for (auto& ch : (*pop)["children"])
      if (&ch != back) CollectTappables(ch, path + "/" + ch.value("name", ""), {}, taps);
    for (const Tappable& t : taps) {
      EXPECT_GT(t.key, backKey) << t.path << " ranks under its close-up's back: its taps go nowhere";
      ++checked;
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace school_closeup_taps
