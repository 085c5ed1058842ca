// The game's "WallObject" layer draws in front of every layer of a room's
// map and behind the hero and what stands in the room, over its orders 0 to 3.
#include <gtest/gtest.h>

#include "core/SortingLayerTable.h"
#include "engine/render/sorting.h"

namespace {

TEST(SortingLayerTable, WallObjectLiesBetweenTheWallsAndTheRoom) {
  sorting_layer_table::Declare();
  ASSERT_TRUE(rt::SortingLayers::Exists("WallObject"));
  struct Case {
    const char* what;
    int defaultOrder;
    bool behindWallObject;
  };
  // The map's tile layers (docs/authoring.md), a door frame, the hero and a room object.
  const Case cases[] = {{"floor", -20, true},      {"rugs", -15, true}, {"walls", -10, true},
                        {"door frame", -6, true},  {"wall decor", -5, true},
                        {"hero", 0, false},         {"room object", 1, false}};
  for (int own = 0; own <= 3; ++own)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " against WallObject " + std::to_string(own));
      auto key = rt::SortingLayers::Key("WallObject", own);
      auto other = rt::SortingLayers::Key("Default", c.defaultOrder);
      EXPECT_EQ(other < key, c.behindWallObject);
    }
}

}  // namespace
