// The sports field as the school scene lays it out: every facing of the three
// turning boys makes a kick that ends, only the chart's facings score, and a
// missed ball comes to rest on a free cell of the field where the hero can
// take it again (a rest in a wall or on a boy would lose the ball for good).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "core/MyExtensions.h"
#include "engine/core/files.h"
#include "stages/school/SchoolSoccerBoyEventAction.h"
#include "stages/school/SchoolSoccerBoyPuzzle.h"

namespace {

using Boy = SchoolSoccerBoyEventAction;

// Searches depth first and tests an object before its children, so with duplicate names the first
// one met from the top wins. The match is returned as a copy with its whole subtree; when nothing
// matches, the nullptr becomes a null Json, which callers test with is_null().
rt::Json FindObject(const rt::Json& o, const std::string& name) {
  if (o.value("name", "") == name) return o;
  if (o.contains("children"))
    for (auto& ch : o["children"]) {
      rt::Json f = FindObject(ch, name);
      if (!f.is_null()) return f;
    }
  return nullptr;
}

// Returns the first component of that type, or nullptr. The pointer leads into o, so o must
// outlive it, and o must have a "components" array.
const rt::Json* Component(const rt::Json& o, const std::string& type) {
  for (auto& c : o["components"])
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

class SchoolFieldSceneTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    auto text = rt::assets::Read("scenes/StageSchool.json");
    ASSERT_TRUE(text.has_value());
    rt::Json scene = rt::Json::parse(*text);
    rt::Json group = FindObject(scene["objects"][0], "SoccerBoys");
    ASSERT_FALSE(group.is_null());
    const rt::Json* p = Component(group, "SchoolSoccerBoyPuzzle");
    ASSERT_NE(p, nullptr);
    puzzle = MakeObj("SoccerBoys")->AddComponent<SchoolSoccerBoyPuzzle>();
    for (auto& v : (*p)["ballPositions"]) puzzle->ballPositions.push_back({v[0], v[1], v[2]});
    // The scene names each boy by a path and only the part after the last slash is kept. A path
    // without a slash stays whole, since rfind gives npos and npos + 1 wraps to 0.
    for (auto& path : (*p)["schoolSoccerBoyEventActions"]) {
      std::string name = path.get<std::string>().substr(path.get<std::string>().rfind('/') + 1);
      boyJson.push_back(FindObject(group, name));
      ASSERT_FALSE(boyJson.back().is_null()) << name;
      rt::GameObject* go = MakeObj(name, puzzle->gameObject());
      go->transform.SetLocalPosition({boyJson.back()["position"][0], boyJson.back()["position"][1], 0});
      boys.push_back(go->AddComponent<Boy>());
      names.push_back(name);
    }
    // A second pass, because a pass may name a boy later in the list: all of them must exist
    // before passBoy can be resolved. boyJson no longer grows here, so the component pointers into
    // it stay valid.
    for (size_t i = 0; i < boys.size(); ++i) {
      const rt::Json* a = Component(boyJson[i], "SchoolSoccerBoyEventAction");
      ASSERT_NE(a, nullptr);
      Boy* b = boys[i];
      b->schoolSoccerBoyPuzzle = puzzle;
      b->isFirstBoy = a->value("isFirstBoy", false);
      b->dirSaver = IntStageSaver((*a)["dirSaver"]["SaveName"].get<std::string>(), 0);
      for (auto& d : (*a)["dirInformations"]) {
        Boy::DirInformation info;
        auto& ba = d["ballAnimation"];
        info.ballAnimation.ballAnimationType = static_cast<Boy::BallAnimationType>(ba.value("ballAnimationType", 0));
        // The positions and the receiver are optional in the scene; an absent one leaves the field
        // at its default.
        if (ba.contains("hitPosition")) info.ballAnimation.hitPosition = {ba["hitPosition"][0], ba["hitPosition"][1]};
        if (ba.contains("reflectPosition"))
          info.ballAnimation.reflectPosition = {ba["reflectPosition"][0], ba["reflectPosition"][1]};
        if (ba.contains("passBoy")) {
          std::string to = ba["passBoy"].get<std::string>();
          to = to.substr(to.rfind('/') + 1);
          for (size_t j = 0; j < names.size(); ++j)
            if (names[j] == to) info.ballAnimation.passBoy = boys[j];
          EXPECT_TRUE(info.ballAnimation.passBoy) << names[i] << " passes to " << to << ", who is not in the chain";
        }
        b->dirInformations.push_back(info);
      }
      puzzle->schoolSoccerBoyEventActions.emplace_back(b);
    }
    auto map = rt::assets::Read("maps/school_room6.tmj");
    ASSERT_TRUE(map.has_value());
    rt::Json m = rt::Json::parse(*map);
    width = m["width"];
    height = m["height"];
    for (auto& l : m["layers"])
      if (l.value("name", "") == "Blocked") blocked = l["data"].get<std::vector<int>>();
    // FreeCell indexes this array by width and height. A map without a "Blocked" layer leaves it
    // empty and stops here too.
    ASSERT_EQ(blocked.size(), static_cast<size_t>(width * height));
  }
  // Map cells run from (-5, -7) at the lower left.
  bool FreeCell(int cx, int cy) const {
    // The map data lists its top row first while cy grows upward, so the row is flipped: cell (-5,
    // -7) gives column 0 and row height - 1, the last one. Cells off the map count as not free.
    int col = cx + 5, row = height - 1 - (cy + 7);
    if (col < 0 || col >= width || row < 0 || row >= height) return false;
    return blocked[static_cast<size_t>(row * width + col)] == 0;
  }
  SchoolSoccerBoyPuzzle* puzzle = nullptr;
  std::vector<Boy*> boys;
  std::vector<rt::Json> boyJson;
  std::vector<std::string> names;
  int width = 0, height = 0;
  std::vector<int> blocked;
};

TEST_F(SchoolFieldSceneTest, EveryFacingEndsAndOnlyTheChartsScoresAndAMissRestsOnAFreeCell) {
  ASSERT_EQ(boys.size(), 4u);
  ASSERT_TRUE(boys[0]->isFirstBoy);
  const Dir4 all[] = {Dir4::Down, Dir4::Up, Dir4::Left, Dir4::Right};
  int goals = 0;
  // Tries all 64 combinations of the three turning boys; boys[0] starts the kick and is never
  // turned here.
  for (Dir4 a : all)
    for (Dir4 b : all)
      for (Dir4 c : all) {
        boys[1]->SetDir4(a);
        boys[2]->SetDir4(b);
        boys[3]->SetDir4(c);
        SCOPED_TRACE(std::to_string(static_cast<int>(a)) + " " + std::to_string(static_cast<int>(b)) + " " +
                     std::to_string(static_cast<int>(c)));
        SchoolSoccerBoyPuzzle::KickPlan plan = puzzle->MakeKickPlan();
        ASSERT_FALSE(plan.boys.empty());
        EXPECT_LE(plan.boys.size(), boys.size()) << "a chain reaches each boy once at most";
        if (plan.end == SchoolSoccerBoyPuzzle::KickEnd::Goal) {
          ++goals;
          EXPECT_TRUE(a == Dir4::Up && b == Dir4::Left && c == Dir4::Left);
          // A goal leaves no ball to pick up, so the resting checks are skipped.
          continue;
        }
        // The ball's tap area sits on the tile under it, and the hero walks beside it.
        rt::Vec2i tile = MyExtensions::GetTilePosition(plan.restPosition);
        int cx = tile.x, cy = tile.y;
        EXPECT_TRUE(FreeCell(cx, cy)) << "the ball rests in a wall or on someone at (" << cx << ", " << cy << ")";
        bool reachable = false;
        // One free neighbour out of four is enough for the hero to stand on.
        for (auto [dx, dy] : {std::pair{0, -1}, {1, 0}, {-1, 0}, {0, 1}}) reachable |= FreeCell(cx + dx, cy + dy);
        EXPECT_TRUE(reachable) << "no free cell beside the ball at (" << cx << ", " << cy << ")";
        // Tighter than FreeCell's map bounds: a ball at (-5, -7) would be on the map yet fails
        // here.
        EXPECT_TRUE(cx >= -4 && cx <= 12 && cy >= -6 && cy <= 2) << "inside the field: (" << cx << ", " << cy << ")";
      }
  // The check inside the loop would also pass if nothing scored; with exactly one goal required,
  // Up, Left, Left must be the one that does.
  EXPECT_EQ(goals, 1);
}

}  // namespace
