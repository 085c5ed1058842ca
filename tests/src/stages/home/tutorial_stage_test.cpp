// The guide against a small stage: where slots and rooms are found, and the
// two faults it mends (an unlisted room, an entry beyond the bar) leaving the
// finger where it was, with a log line.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/core/log.h"
#include "stage/items/HaveItemInformation.h"
#include "stage/layout/RoomInformation.h"
#include "stage/hud/TutorialFinger.h"
#include "stages/home/TutorialStage.h"

namespace {
// Three listed rooms stand in a row with a back door and a fore door each, and the tests set the
// stage's current room and ask the guide where the finger belongs. The doors' x values run 0, 50,
// 100, 150, 200, 250, so x alone tells which door was chosen. The finger is hung on the UI before
// the guide is used, and what Apply does is read from its last position. The stray room exists but
// is never put in the guide's list.
class TutorialStageTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->gameState = GameManager::GameState::Stage;
    finger = MakeObj("Finger", ui->gameObject())->AddComponent<TutorialFinger>();
    ui->tutorialFinger = finger;
    guide = MakeObj("Guide")->AddComponent<TutorialStage>();
    for (int i = 0; i < 3; ++i) {
      rooms[i] = MakeObj("Room" + std::to_string(i))->AddComponent<RoomInformation>();
      back[i] = MakeObj("Back" + std::to_string(i), rooms[i]->gameObject());
      fore[i] = MakeObj("Fore" + std::to_string(i), rooms[i]->gameObject());
      back[i]->transform.SetPosition({100.0f * i, 10, 0});
      fore[i]->transform.SetPosition({100.0f * i + 50, 10, 0});
      guide->tutorialRoomInformations.push_back({rooms[i], back[i], fore[i]});
    }
    stray = MakeObj("Stray")->AddComponent<RoomInformation>();
  }
  // Replaces the whole item list; a kind's index in it is the slot the guide should point at.
  void Have(std::vector<int> kinds) {
    items->haveItemInformations.clear();
    for (int k : kinds) items->haveItemInformations.emplace_back(k);
  }
  TutorialFinger* finger = nullptr;
  TutorialStage* guide = nullptr;
  RoomInformation* rooms[3] = {};
  RoomInformation* stray = nullptr;
  rt::GameObject* back[3] = {};
  rt::GameObject* fore[3] = {};
};
}  // namespace

TEST_F(TutorialStageTest, FindRoomGoesThroughTheDoorOnTheWantedSide) {
  // here, wanted room, 1 = the door toward the end (0 = toward the first room)
  const int table[][3] = {{0, 2, 1}, {1, 2, 1}, {1, 0, 0}, {2, 0, 0}, {1, 1, 1}};
  for (auto& row : table) {
    stage->targetRoomInformation = rooms[row[0]];
    auto at = guide->FindRoom(rooms[row[1]]);
    ASSERT_TRUE(at) << row[0] << "->" << row[1];
    rt::GameObject* door = row[2] ? fore[row[0]] : back[row[0]];
    // From room 1 to room 0 the expected door is back[1] at x 100; the last row, a room wanted
    // from itself, expects the fore door.
    EXPECT_EQ(at->x, door->transform.Position().x) << row[0] << "->" << row[1];
  }
}

TEST_F(TutorialStageTest, AnUnlistedRoomLeavesTheFingerWithALogLine) {
  stage->targetRoomInformation = rooms[0];
  guide->room2 = rooms[2];
  ASSERT_TRUE(guide->Apply(TutorialAct::Toward, TutorialTarget::TowardRoom2));
  rt::Vec3 before = finger->lastPosition;
  EXPECT_EQ(before.x, fore[0]->transform.Position().x);

  // Capture starts after the successful Apply, so the single line counted below covers both
  // failing calls together.
  rt::LogCapture log;
  stage->targetRoomInformation = stray;
  EXPECT_FALSE(guide->FindRoom(rooms[2]));
  EXPECT_FALSE(guide->Apply(TutorialAct::Toward, TutorialTarget::TowardRoom2));
  EXPECT_EQ(finger->lastPosition.x, before.x);
  EXPECT_EQ(guide->fingerTarget, "TowardRoom2");
  EXPECT_TRUE(log.Contains("current room is not listed"));
  EXPECT_EQ(log.Lines().size(), 1u) << "said once, not every frame";
}

TEST_F(TutorialStageTest, SlotPositions) {
  // Kind 0 at entry 1, kind 2 missing; with seven entries on a six-slot bar kind 0 sits beyond it.
  Have({1, 0});
  auto slot1 = guide->GetSlotPosition(Kind(0));
  ASSERT_TRUE(slot1);
  rt::Vec3 want = itemUI->itemSlots[1]->gameObject()->GetComponent<rt::RectTransform>()->WorldPosition();
  EXPECT_EQ(slot1->x, want.x);
  EXPECT_EQ(slot1->y, want.y);
  // A kind the player lacks still gives a position, at zero, while an entry past the last slot
  // gives none.
  auto none = guide->GetSlotPosition(Kind(2));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->x, 0);
  EXPECT_EQ(none->y, 0);

  rt::LogCapture log;
  Have({1, 1, 1, 1, 1, 1, 0});
  // Kind 0 is at index 6 and the slots end at 5; a longer bar would make the next check
  // meaningless.
  ASSERT_EQ(itemUI->itemSlots.size(), 6u);
  EXPECT_FALSE(guide->GetSlotPosition(Kind(0)));
  EXPECT_TRUE(log.Contains("beyond the bar"));
}
