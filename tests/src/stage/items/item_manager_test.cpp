// The inventory: held-index bookkeeping on removal, the per-stage save keys,
// save and load, damaged stored data, the change hooks and the got flags.
#include <gtest/gtest.h>

#include <algorithm>

#include "../StagePlayTestWorld.h"
#include "engine/core/log.h"
#include "stage/items/HaveItemInformation.h"

namespace {

// Drives the item manager through adding, holding, removing, converting and loading, and checks
// the live list against the integers written to the data manager. Adding and holding store their
// result at once, so a test can empty the live list and load it back without a separate save call.
// The held entry is an index into the list, with -1 for none, and so has to move when entries
// before it go. The last tests run the hands-up sequence frame by frame and check when the hero is
// let go.
class ItemManagerTest : public StagePlayTestWorld {
 protected:
  void Give(std::initializer_list<int> kinds) {
    for (int k : kinds) items->AddItemToHero(Kind(k), true);
  }
  // Kinds in inventory order, so one comparison checks both what is left and its place.
  std::vector<int> KindsHeld() {
    std::vector<int> out;
    for (auto& h : items->haveItemInformations) out.push_back(h.myItemNumber);
    return out;
  }
  // The default of -999 keeps a key that was not written apart from a stored -1 or 0.
  int Stored(const std::string& key, int missing = -999) { return dm->GetInt(key, missing); }
};

TEST_F(ItemManagerTest, RemovingAnEntryKeepsTheSameItemHeld) {
  struct Case {
    const char* name;
    int removed;
    std::vector<int> left;
    int held;
  };
  // Inventory Key, Coin, Note with Coin (1) held.
  const std::vector<Case> cases = {
      {"an entry before the held one", 0, {1, 2}, 0},
      {"an entry after the held one", 2, {0, 1}, 1},
      {"the held entry", 1, {0, 2}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    items->ClearItems();
    Give({0, 1, 2});
    items->SetEquipIndex(1, true, true);
    int hooks = 0;
    items->itemChangeStaticAction.Add([&] { ++hooks; });
    items->RemoveItem(c.removed);
    EXPECT_EQ(KindsHeld(), c.left);
    // Removing entry 0 moves Coin from place 1 to place 0, and the index must go with it; left at
    // 1 it would point at Note.
    EXPECT_EQ(items->equipIndex, c.held);
    EXPECT_EQ(Stored("StageSave.Sample.stageEquipIndexNumber"), c.held);
    EXPECT_EQ(hooks, c.held == -1 ? 1 : 0) << "the hooks run only when the held entry changes";
    if (c.held >= 0) {
      EXPECT_EQ(items->GetEquipItemInformation(), Kind(1));
    }
  }
}

TEST_F(ItemManagerTest, TheInventoryIsStoredUnderPerStageKeys) {
  items->AddItemToHero(Kind(2), true);
  // This form takes the kind's number and an id. An entry added by its kind alone is stored with
  // id -1, as entry 0 shows below.
  items->AddItemToHero(1, 7, true);
  items->SetEquipIndex(1, true, true);
  EXPECT_EQ(Stored("StageSave.Sample.ItemHaveCount"), 2);
  EXPECT_EQ(Stored("StageSave.Sample.ItemNumber.0"), 2);
  EXPECT_EQ(Stored("StageSave.Sample.IdNumber.0"), -1);
  EXPECT_EQ(Stored("StageSave.Sample.ItemNumber.1"), 1);
  EXPECT_EQ(Stored("StageSave.Sample.IdNumber.1"), 7);
  EXPECT_EQ(Stored("StageSave.Sample.stageEquipIndexNumber"), 1);
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.GotItem.2", false)) << "got flags named at stage start";
}

TEST_F(ItemManagerTest, SpeedRunKeepsItsOwnInventory) {
  items->AddItemToHero(Kind(0), true);
  // The mode picks the key prefix when a value is stored, so from here on the writes go to the
  // TimeAttackMode keys.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  items->ClearItems();
  items->AddItemToHero(Kind(1), true);
  items->AddItemToHero(Kind(2), true);
  // Still 1: clearing and adding in the other mode left the normal inventory's count as it was.
  EXPECT_EQ(Stored("StageSave.Sample.ItemHaveCount"), 1);
  EXPECT_EQ(Stored("StageSave.TimeAttackMode.Sample.ItemHaveCount"), 2);
  EXPECT_EQ(Stored("StageSave.TimeAttackMode.Sample.ItemNumber.1"), 2);
}

TEST_F(ItemManagerTest, SaveThenLoadRestoresOrderIdsAndTheHeldEntry) {
  items->AddItemToHero(Kind(2), true);
  items->AddItemToHero(0, 4, true);
  items->AddItemToHero(Kind(1), true);
  items->SetEquipIndex(1, true, true);
  items->ClearItems();
  ASSERT_EQ(items->ItemCount(), 0);
  items->LoadItems();
  ASSERT_EQ(items->ItemCount(), 3);
  EXPECT_EQ(items->haveItemInformations[0], HaveItemInformation(2, -1));
  EXPECT_EQ(items->haveItemInformations[1], HaveItemInformation(0, 4));
  EXPECT_EQ(items->haveItemInformations[2], HaveItemInformation(1, -1));
  EXPECT_EQ(items->equipIndex, 1);
  EXPECT_EQ(items->GetEquipItemInformation(), Kind(0));
  EXPECT_TRUE(itemObj->ActiveSelf()) << "the hero shows the held item";
}

TEST_F(ItemManagerTest, LoadingSkipsStoredValuesOutOfRange) {
  struct Case {
    const char* name;
    int count;
    std::vector<int> kinds;
    int held;
    std::vector<int> expectKinds;
    int expectHeld;
  };
  // A skipped entry shifts those after it: of kinds 0, 9, 2 with entry 2 held, 9 is dropped and
  // the held index becomes 1. If the dropped entry is the held one, as with kind -1 at place 0,
  // nothing is held. Both bad counts give an empty inventory.
  const std::vector<Case> cases = {
      {"an unknown kind is skipped; the held entry follows", 3, {0, 9, 2}, 2, {0, 2}, 1},
      {"a negative kind", 2, {-1, 1}, 0, {1}, -1},
      {"a held index past the list", 2, {0, 1}, 5, {0, 1}, -1},
      {"a negative count", -3, {}, 0, {}, -1},
      {"an absurd count", 1 << 30, {}, 0, {}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    items->ClearItems();
    dm->SetInt("StageSave.Sample.ItemHaveCount", c.count);
    for (size_t i = 0; i < c.kinds.size(); ++i) dm->SetInt("StageSave.Sample.ItemNumber." + std::to_string(i), c.kinds[i]);
    // The index is written through its saver because SetEquipIndex refuses one past the list.
    items->equipIntSaver.SetValue(c.held);
    // Capture starts after the setup, so the lines checked below come from LoadItems.
    rt::LogCapture logs;
    items->LoadItems();
    EXPECT_EQ(KindsHeld(), c.expectKinds);
    EXPECT_EQ(items->equipIndex, c.expectHeld);
    EXPECT_FALSE(logs.Lines().empty()) << "the damage is named in the log";
  }
}

TEST_F(ItemManagerTest, UsingOrRemovingWithNothingHeldIsIgnored) {
  Give({0});
  rt::LogCapture logs;
  items->RemoveEquipItem();
  items->EquipItemFadeUpAnimation({0, 0, 0});
  items->RemoveItem(5);
  items->RemoveItem(-1);
  items->SetEquipIndex(3, true, true);
  EXPECT_EQ(items->ItemCount(), 1);
  EXPECT_EQ(items->equipIndex, -1);
  // One log line for each of the five refused calls above, so none of them passes unnoticed and
  // none reports twice.
  EXPECT_EQ(std::count_if(logs.Lines().begin(), logs.Lines().end(),
                          [](const std::string& l) { return l.find("ItemManager") != std::string::npos; }),
            5);
  items->RemoveItem(Kind(2));  // absent kind: nothing, silently
  EXPECT_EQ(items->ItemCount(), 1);
}

TEST_F(ItemManagerTest, SettingTheSameIndexRunsNoHooksButRedraws) {
  Give({0, 1});
  int once = 0, always = 0;
  items->itemChangeOnceAction.Add([&] { ++once; });
  items->itemChangeStaticAction.Add([&] { ++always; });
  // Nothing is held yet, so -1 is no change and neither hook runs.
  items->SetEquipIndex(-1, true, true);
  EXPECT_EQ(once + always, 0);
  items->SetEquipIndex(0, true, true);
  items->SetEquipIndex(1, true, true);
  EXPECT_EQ(once, 1) << "the once hook empties after its run";
  EXPECT_EQ(always, 2);
  EXPECT_TRUE(actPanel->isOn);
  // Entry 1 is already held, so the count stays at the 2 reached by holding 0 and then 1.
  items->SetEquipIndex(1, true, true);
  EXPECT_EQ(always, 2);
}

TEST_F(ItemManagerTest, ConvertKeepsPlaceAndIdAndGotFlagsOutliveUse) {
  items->AddItemToHero(Kind(1), true);
  items->AddItemToHero(0, 3, true);
  // Only the kind of entry 1 changes, from 0 to 2; its id 3 and its place stay, and the new kind
  // is stored at once.
  items->ConvertItem(Kind(0), Kind(2), true);
  EXPECT_EQ(items->haveItemInformations[1], HaveItemInformation(2, 3));
  EXPECT_EQ(Stored("StageSave.Sample.ItemNumber.1"), 2);
  items->RemoveItem(Kind(1));
  EXPECT_TRUE(Kind(1)->isGotSaver.GetValue()) << "a used-up item stays got";
  // The reset flag has to be up before InitGotSaver runs, as that call is where the got flag is
  // dropped.
  gm->isReset = true;
  Kind(1)->InitGotSaver();
  EXPECT_FALSE(Kind(1)->isGotSaver.GetValue()) << "a reset start forgets it";
}

TEST_F(ItemManagerTest, TheHandsUpSequenceHoldsTheHeroUntilAFrameAfterTheLine) {
  // The item joins the inventory at the start of the sequence, not at its end; the lock and the
  // line then run on.
  items->AddItemToHeroWithAnimation(Kind(0));
  EXPECT_EQ(items->ItemCount(), 1);
  EXPECT_TRUE(HeroLocked("GetItem"));
  EXPECT_TRUE(dialogue->isDialogueOn);
  ASSERT_TRUE(items->targetFieldItemIcon);
  // Kept now so that the same icon can be checked at the end, whatever targetFieldItemIcon refers
  // to by then.
  FieldItemIcon* icon = items->targetFieldItemIcon.Get();
  Seconds(1);
  dialogue->TouchThis();  // the line has typed out: close it
  EXPECT_FALSE(dialogue->isDialogueOn);
  // Closing the line does not free the hero by itself; the lock goes in the frames that follow.
  EXPECT_TRUE(HeroLocked("GetItem"));
  Frame();
  Frame();
  EXPECT_FALSE(HeroLocked("GetItem"));
  Seconds(0.5);
  EXPECT_FALSE(icon->gameObject()->ActiveSelf()) << "the icon flew to the bar and went back to its pool";
}

TEST_F(ItemManagerTest, WithoutADialogueBoxTheHandsUpStillLetsGo) {
  // With no panel there is no line to close, so the sequence must end without waiting for a touch,
  // or the hero would stay locked.
  ui->dialogueTextPanel = nullptr;
  items->AddItemToHeroWithAnimation(Kind(1));
  EXPECT_EQ(items->ItemCount(), 1);
  Frame();
  Frame();
  EXPECT_FALSE(HeroLocked("GetItem"));
  // The lock is looked up by its name, so this spelling has to match the one used where the lock
  // is set.
  EXPECT_FALSE(HeroLocked("dialougeMoveLock"));
}

}  // namespace
