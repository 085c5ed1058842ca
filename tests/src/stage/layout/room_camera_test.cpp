// A camera move inside a room (a look towards someone, a follow) is kept
// between the camera points of the room's sections, wherever the room stands.
#include <gtest/gtest.h>

#include <vector>

#include "../StageTestWorld.h"
#include "engine/scene/world.h"
#include "stage/layout/RoomInformation.h"

namespace {

class RoomCameraTest : public StageTestWorld {};

TEST_F(RoomCameraTest, CameraXStaysBetweenTheRoomsSectionCameraPoints) {
  struct Case {
    const char* name;
    std::vector<int> pivotsX;
    float roomX;
    float x, expected;
  } cases[] = {
      {"one section: no pan at all", {0}, 360, 316, 360},
      {"one section, from the right", {0}, 360, 400, 360},
      {"two sections: between them", {0, 9}, 720, 800, 800},
      {"two sections: left of the first", {0, 9}, 720, 676, 720},
      {"two sections: right of the last", {0, 9}, 720, 1000, 882},
      {"sections listed right to left", {9, 0}, 0, -50, 0},
      {"no sections: as is", {}, 0, -50, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rt::World::Get().Clear();
    rt::GameObject* go = rt::World::Get().CreateObject("Room");
    go->transform.SetPosition({c.roomX, 0, 0});
    auto* room = go->AddComponent<RoomInformation>();
    room->sectionInformations.clear();
    for (int px : c.pivotsX) {
      SectionInformation s;
      s.camPivot = {px, 0};
      room->sectionInformations.push_back(s);
    }
    room->Init(0);
    EXPECT_FLOAT_EQ(room->ClampCameraX(c.x), c.expected);
  }
}

}  // namespace
