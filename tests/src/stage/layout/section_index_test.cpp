// Section numbers in scene data must be sections of the room they name, and a
// section index read back from the store that no longer fits reads as the
// default with a log line, never as an index past the room's list.
#include <gtest/gtest.h>

#include <string>

#include "../StageTestWorld.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"
#include "stage/actions/EventActionPort.h"
#include "stage/layout/RoomInformation.h"

namespace {

// Room1 has two sections, Room2 one; `extra` adds objects after them.
std::string Layout(const std::string& extra) {
  // The object array is left open after Room2 so that more objects can be spliced in. Each extra
  // text must therefore begin with a comma, and an empty one still gives valid JSON.
  return R"({"objects": [
    {"name": "Room1", "components": [{"type": "RoomInformation", "sectionInformations": [{}, {"camPivot": [10, 0]}]}]},
    {"name": "Room2", "components": [{"type": "RoomInformation", "sectionInformations": [{}]}]})" +
         extra + "]}";
}

// Loads the text as a whole scene and returns the loader's message, or an empty string when the
// scene loads. The world is cleared before and after, so rooms with the same names from an earlier
// case cannot be found by the next one.
std::string LoadError(const std::string& text) {
  rt::World::Get().Clear();
  std::string err;
  // The refusals are expected here, so the log is silenced for the load alone and switched back on
  // right after it.
  rt::SetLogQuiet(true);
  rt::Scene* s = rt::SceneLoader::LoadFromText("T", text, "scenes/T.json", rt::LoadMode::Single, &err);
  rt::SetLogQuiet(false);
  rt::World::Get().Clear();
  return s ? std::string() : err;
}

// Each row adds one object to the two rooms. Room1 accepts indexes 0 and 1, Room2 only 0, so the
// same number can be right for one room and refused for the other.
TEST(SectionIndexChecks, SectionNumbersOutsideTheirRoomAreRefusedWithFileAndPlace) {
  struct Case {
    // Goes after Room2 in the array, hence the leading comma in each row.
    const char* objects;
    const char* where;  // empty: the scene loads
    // A part of the message, searched for on its own, so the wording around it may change.
    const char* says;
  } cases[] = {
      {R"(, {"name": "Pass", "components": [{"type": "SectionChanger", "myRoom": "Room1", "sectionNumber1": 0, "sectionNumber2": 1}]})",
       "", ""},
      {R"(, {"name": "Pass", "components": [{"type": "SectionChanger", "myRoom": "Room1", "sectionNumber1": 0, "sectionNumber2": 2}]})",
       "scenes/T.json: Pass: SectionChanger", "sectionNumber2 2 is not a section of room 'Room1' (it has 2"},
      {R"(, {"name": "Pass", "components": [{"type": "SectionChanger", "myRoom": "Room2", "sectionNumber1": 1, "sectionNumber2": 0}]})",
       "scenes/T.json: Pass: SectionChanger", "sectionNumber1 1 is not a section of room 'Room2'"},
      {R"(, {"name": "Door", "components": [{"type": "EventActionPort", "myRoom": "Room2", "mySectionIndex": 0}]})", "", ""},
      {R"(, {"name": "Door", "components": [{"type": "EventActionPort", "myRoom": "Room2", "mySectionIndex": 1}]})",
       "scenes/T.json: Door: EventActionPort", "mySectionIndex 1 is not a section of room 'Room2'"},
      // The saved section is checked when it is read back.
      {R"(, {"name": "Door", "components": [{"type": "EventActionPort", "myRoom": "Room2", "useSectionSaver": true,
            "mySectionIndex": 3}]})", "", ""},
      {R"(, {"name": "Stage", "components": [{"type": "StageInformation", "roomInformations": ["Room1", "Room2"],
            "startInformation": {"startRoom": "Room1", "startSectionIndex": 1}}]})", "", ""},
      {R"(, {"name": "Stage", "components": [{"type": "StageInformation", "roomInformations": ["Room1", "Room2"],
            "startInformation": {"startRoom": "Room2", "startSectionIndex": 1}}]})",
       "scenes/T.json: Stage: StageInformation", "startInformation: startSectionIndex 1 is not a section of room 'Room2'"},
      // Without a start room the stage starts in its first room.
      {R"(, {"name": "Stage", "components": [{"type": "StageInformation", "roomInformations": ["Room2", "Room1"],
            "startInformation": {"startSectionIndex": 1}}]})",
       "scenes/T.json: Stage: StageInformation", "startSectionIndex 1 is not a section of room 'Room2'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objects);
    std::string err = LoadError(Layout(c.objects));
    // A row without a place expects a clean load, and there is no message to search.
    if (!*c.where) {
      EXPECT_EQ(err, "");
      continue;
    }
    EXPECT_NE(err.find(c.where), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

class SavedPortSectionTest : public StageTestWorld {};

// Two sections make 0 and 1 the valid indexes. Anything else read from the saver must give the
// default and log the number that was refused.
TEST_F(SavedPortSectionTest, ASavedSectionThatDoesNotFitReadsAsTheDefault) {
  MakeDataManager();
  MakeGameManager();
  auto* room = rt::World::Get().CreateObject("Room1")->AddComponent<RoomInformation>();
  room->sectionInformations = {SectionInformation{}, SectionInformation{}};
  auto* port = rt::World::Get().CreateObject("Door")->AddComponent<EventActionPort>();
  port->myRoom = room;
  port->useSectionSaver = true;
  // A default of 1 tells the fallback apart from a clamp: -1 clamped into the range would read as
  // 0, but the default reads as 1.
  port->secionIndexSaver.DeafaultValue = 1;
  struct Case {
    int saved;
    int read;
    bool logged;
  } cases[] = {{0, 0, false}, {1, 1, false}, {2, 1, true}, {-1, 1, true}, {1000000, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    port->secionIndexSaver.SetValue(c.saved);
    // Created anew for each case, so a line logged for an earlier value cannot satisfy this one.
    rt::LogCapture log;
    EXPECT_EQ(port->GetMySectionIndex(), c.read);
    EXPECT_EQ(log.Contains("the saved section " + std::to_string(c.saved) + " is not a section of room 'Room1'"),
              c.logged);
    // Whatever was stored, the index handed out must lead to a real section of the room.
    EXPECT_NE(room->GetSection(port->GetMySectionIndex()), nullptr);
  }
}

}  // namespace
