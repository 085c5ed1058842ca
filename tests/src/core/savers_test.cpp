// Savers: caching of global savers, re-keying of per-stage savers when the
// stage changes, resets on a fresh start, list layout and per-object keys.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameCoreTestWorld.h"
#include "core/BoolSaver.h"
#include "core/BoolStageIdSaver.h"
#include "core/BoolStageSaver.h"
#include "core/FloatSaver.h"
#include "core/FloatStageIdSaver.h"
#include "core/IntListStageSaver.h"
#include "core/IntSaver.h"
#include "core/IntStageIdSaver.h"
#include "core/IntStageSaver.h"
#include "core/StringSaver.h"
#include "core/Vector2StageSaver.h"
#include "core/Vector3StageIdSaver.h"
#include "engine/core/log.h"

namespace {

// Fixture that makes a data manager and a game manager on top of the base world and puts the game
// in stage "School", which is why the per-stage keys below contain ".School.". Tests write through
// dm to change the store behind a saver and read it back to see what the saver wrote, while
// nowStageId, playMode and isReset on gm drive re-keying and resets.
class SaverTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    dm = MakeDataManager();
    gm = MakeGameManager();
    gm->nowStageId = "School";
  }
  DataManager* dm = nullptr;
  GameManager* gm = nullptr;
};

// Covers the cache from both sides: a store write made elsewhere stays unseen until SetNotInit,
// and a value set through the saver goes to the store and to the cached copy alike, so the later
// "y" does not show.
TEST_F(SaverTest, GlobalSaverReadsStoreOnceUntilSetNotInit) {
  dm->SetBool("flag", true);
  BoolSaver s("flag", false);
  EXPECT_TRUE(s.GetValue());
  dm->SetBool("flag", false);  // changed behind its back
  EXPECT_TRUE(s.GetValue());
  s.SetNotInit();
  EXPECT_FALSE(s.GetValue());

  StringSaver t("name", "Nothing");
  EXPECT_EQ(t.GetValue(), "Nothing");
  t.SetValue("x");
  EXPECT_EQ(dm->GetString("name"), "x");
  dm->SetString("name", "y");
  EXPECT_EQ(t.GetValue(), "x");
}

// A default handed out while there is no data manager must not count as loaded. Had the 5 been
// cached, it would hide the 9 saved once a manager exists again.
TEST_F(SaverTest, GlobalSaverWithoutStoreDoesNotCacheTheDefault) {
  rt::Destroy(dm->gameObject());
  // Destroy waits for the flush, so without this line the saver could still find the old manager
  // on its first read.
  rt::World::Get().FlushDestroyed();
  IntSaver s("coins", 5);
  EXPECT_EQ(s.GetValue(), 5);
  // The old pointer refers to a destroyed object, so dm has to be replaced before it is used
  // again.
  dm = MakeDataManager();
  dm->SetInt("coins", 9);
  EXPECT_EQ(s.GetValue(), 9);
}

// Nothing is stored under "count", so the addition starts from the default: 2 + 3 = 5 is written
// to the store and comes back as text.
TEST_F(SaverTest, IntSaverPlusAndText) {
  IntSaver s("count", 2);
  s.PlusValue(3);
  EXPECT_EQ(dm->GetInt("count"), 5);
  EXPECT_EQ(s.MakeString(), "5");
}

// The saver notices a new stage id at its next access, rebuilds SaveKey and reloads: 4 from
// School, then 7 from Club. PlusValue then writes 7 + 1 = 8 under Club and leaves School's 4
// alone.
TEST_F(SaverTest, StageSaverRekeysWhenStageChanges) {
  dm->SetInt("StageSave.School.Tries", 4);
  dm->SetInt("StageSave.Club.Tries", 7);
  IntStageSaver s("Tries", 0);
  EXPECT_EQ(s.GetValue(), 4);
  EXPECT_EQ(s.SaveKey, "StageSave.School.Tries");
  gm->nowStageId = "Club";
  EXPECT_EQ(s.GetValue(), 7);
  s.PlusValue(1);
  EXPECT_EQ(dm->GetInt("StageSave.Club.Tries"), 8);
  EXPECT_EQ(dm->GetInt("StageSave.School.Tries"), 4);
}

// The play mode goes into the key when the saver binds, and a mode change alone does not make it
// bind again.
TEST_F(SaverTest, StageSaverKeepsModeOfBindingTime) {
  BoolStageSaver s("Solved", false);
  // Set after construction but before the first access. The key is built by SetValue, so it still
  // picks up the TimeAttackMode part.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  s.SetValue(true);
  EXPECT_EQ(s.SaveKey, "StageSave.TimeAttackMode.School.Solved");
  EXPECT_TRUE(dm->GetBool("StageSave.TimeAttackMode.School.Solved"));
  EXPECT_FALSE(dm->GetBool("StageSave.School.Solved"));
  gm->playMode = GameManager::PlayMode::Normal;
  s.SetValue(false);  // same stage: still bound to the speed-run key
  EXPECT_FALSE(dm->GetBool("StageSave.TimeAttackMode.School.Solved"));
}

// CheckResetDefault follows gm->isReset: while it is false the stored (3, 4) survives, and once it
// is true the default (1, 1) replaces both the saver's value and the stored one.
TEST_F(SaverTest, ResetRequestPutsDefaultBackOnlyWhenAsked) {
  dm->SetVector2("StageSave.School.Spot", {3, 4});
  Vector2StageSaver s("Spot", {1, 1});
  gm->isReset = false;
  s.CheckResetDefault();
  EXPECT_EQ(s.GetValue(), rt::Vec2(3, 4));
  gm->isReset = true;
  s.CheckResetDefault();
  EXPECT_EQ(s.GetValue(), rt::Vec2(1, 1));
  EXPECT_EQ(dm->GetVector2("StageSave.School.Spot"), rt::Vec2(1, 1));
}

// Removal moves the later elements down one place and stores them with the new count: 5, 7, 9
// without index 0 becomes 7, 9 with Count 2. The old last slot is not erased, so Count decides
// which slots are valid.
TEST_F(SaverTest, IntListRemoveAtRewritesTailAndReloads) {
  {
    IntListStageSaver s("Order");
    s.AddValue(5);
    s.AddValue(7);
    s.AddValue(9);
    s.RemoveAt(0);
    EXPECT_EQ(dm->GetInt("StageSave.School.Order.Count"), 2);
    EXPECT_EQ(dm->GetInt("StageSave.School.Order[0]"), 7);
    EXPECT_EQ(dm->GetInt("StageSave.School.Order[1]"), 9);
    EXPECT_EQ(dm->GetInt("StageSave.School.Order[2]"), 9);  // past the count, never read
  }
  // A second saver starts with no list in memory and must rebuild it from the stored count and
  // elements, so the stale slot [2] must not come back as a third element.
  IntListStageSaver again("Order");
  ASSERT_EQ(again.GetCount(), 2);
  EXPECT_EQ(again.GetValue(0), 7);
  EXPECT_EQ(again.GetValue(1), 9);
  EXPECT_TRUE(again.Contains(9));
  EXPECT_FALSE(again.Contains(5));
}

TEST_F(SaverTest, IntListResetAndClearStoreZeroCount) {
  IntListStageSaver s("Order");
  s.AddValue(1);
  s.AddValue(2);
  gm->isReset = true;
  s.CheckResetDefault();
  EXPECT_EQ(s.GetCount(), 0);
  // The fallback of -1 tells a stored zero from a missing key, which would read as -1.
  EXPECT_EQ(dm->GetInt("StageSave.School.Order.Count", -1), 0);
  s.AddValue(3);
  s.RemoveValue(3);
  s.AddValue(4);
  s.Clear();
  EXPECT_EQ(dm->GetInt("StageSave.School.Order.Count", -1), 0);
}

// A list re-bound to another stage holds (and writes) that stage's elements only.
TEST_F(SaverTest, IntListRebindsToNewStage) {
  // Club gets its own element beforehand, so the re-bound list has to load 42 instead of carrying
  // over the 1 added under School.
  dm->SetInt("StageSave.Club.Order.Count", 1);
  dm->SetInt("StageSave.Club.Order[0]", 42);
  IntListStageSaver s("Order");
  s.AddValue(1);
  gm->nowStageId = "Club";
  ASSERT_EQ(s.GetCount(), 1);
  EXPECT_EQ(s.GetValue(0), 42);
  // Club's list already holds one element, so 43 lands at index 1. School keeps its count of 1 and
  // gets no slot [1].
  s.AddValue(43);
  EXPECT_EQ(dm->GetInt("StageSave.Club.Order[1]"), 43);
  EXPECT_EQ(dm->GetInt("StageSave.School.Order.Count"), 1);
  EXPECT_EQ(dm->GetInt("StageSave.School.Order[1]", -1), -1);
}

// An index past the end of an empty list reads as 0, and a negative index removes nothing and does
// not crash.
TEST_F(SaverTest, IntListBadIndexIsLoggedNotFatal) {
  IntListStageSaver s("Order");
  // The capture has to exist before the bad calls, or their message would be missed.
  rt::LogCapture log;
  EXPECT_EQ(s.GetValue(3), 0);
  s.RemoveAt(-1);
  EXPECT_TRUE(log.Contains("outside the list"));
}

// The id from SetSaveName goes in brackets before the name, so id 3 with "Pos" gives
// "Object.[3]Pos". A vector is stored as three floats under that key with .x, .y and .z added.
TEST_F(SaverTest, PerObjectKeysCarryIdAndMode) {
  Vector3StageIdSaver v("Pos", {1, 2, 3});
  v.SetSaveName(3);
  EXPECT_EQ(v.GetValue(), rt::Vec3(1, 2, 3));
  v.SetValue({4, 5, 6});
  EXPECT_FLOAT_EQ(dm->GetFloat("StageSave.School.Object.[3]Pos.x"), 4);
  EXPECT_FLOAT_EQ(dm->GetFloat("StageSave.School.Object.[3]Pos.y"), 5);
  EXPECT_FLOAT_EQ(dm->GetFloat("StageSave.School.Object.[3]Pos.z"), 6);

  // The mode changes before this saver gets its id, so its key is built with the TimeAttackMode
  // part.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  IntStageIdSaver n("Count", 0);
  n.SetSaveName(3);
  EXPECT_EQ(n.SaveKey, "StageSave.TimeAttackMode.School.Object.[3]Count");
  n.SetValue(2);
  dm->SetInt(n.SaveKey, 5);  // no cache: reads the store every time
  EXPECT_EQ(n.GetValue(), 5);
}

// Returns the registered field names of T in record order. The vectors are compared whole, so a
// field added, dropped or moved fails the test just as a renamed one does.
template <typename T>
std::vector<std::string> FieldNames() {
  std::vector<std::string> names;
  for (const auto& f : rt::RecordInfo<T>().fields) names.push_back(f.name);
  return names;
}

// Scenes fill savers by these names (odd spellings included): renaming one
// makes every scene that sets it fail to load.
TEST(SaverFields, SceneFieldNamesStayFixed) {
  using Names = std::vector<std::string>;
  const Names global{"SaveName", "DeafaultValue"};
  const Names stage{"SaveName", "SaveKey", "DeafaultValue"};
  // A list saver has no default field, since its reset state is the empty list.
  const Names list{"SaveName", "SaveKey"};
  const Names object{"SaveId", "SaveKey", "DeafaultValue", "idNumber"};
  struct Case {
    const char* type;
    Names got, want;
  } cases[] = {
      {"BoolSaver", FieldNames<BoolSaver>(), global},
      {"IntSaver", FieldNames<IntSaver>(), global},
      {"FloatSaver", FieldNames<FloatSaver>(), global},
      {"StringSaver", FieldNames<StringSaver>(), global},
      {"BoolStageSaver", FieldNames<BoolStageSaver>(), stage},
      {"IntStageSaver", FieldNames<IntStageSaver>(), stage},
      {"Vector2StageSaver", FieldNames<Vector2StageSaver>(), stage},
      {"IntListStageSaver", FieldNames<IntListStageSaver>(), list},
      {"BoolStageIdSaver", FieldNames<BoolStageIdSaver>(), object},
      {"IntStageIdSaver", FieldNames<IntStageIdSaver>(), object},
      {"FloatStageIdSaver", FieldNames<FloatStageIdSaver>(), object},
      {"Vector3StageIdSaver", FieldNames<Vector3StageIdSaver>(), object},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.type;
}

// Fills savers from scene data instead of constructor arguments and checks that the default given
// there is what an unsaved key reads as.
TEST_F(SaverTest, SceneDataFillsTheSaverAndItsDefault) {
  rt::FieldCtx ctx;
  ctx.where = "test";
  StringSaver s;
  ASSERT_TRUE(rt::FieldIO<StringSaver>::Read(s, {{"SaveName", "who"}, {"DeafaultValue", "Nobody"}}, ctx));
  EXPECT_EQ(s.GetValue(), "Nobody");
  Vector3StageIdSaver v;
  ASSERT_TRUE(rt::FieldIO<Vector3StageIdSaver>::Read(v, {{"SaveId", "Pos"}, {"DeafaultValue", {1, 2, 3}}}, ctx));
  // The scene supplies only the name part; the object id has to be set before the first read
  // because the key contains it.
  v.SetSaveName(2);
  EXPECT_EQ(v.GetValue(), rt::Vec3(1, 2, 3));
  // A per-stage saver takes its default from the scene too (a board's digit),
  // read until something is saved under its key, and again after a reset.
  IntStageSaver d;
  ASSERT_TRUE(rt::FieldIO<IntStageSaver>::Read(d, {{"SaveName", "Digit"}, {"DeafaultValue", 7}}, ctx));
  EXPECT_EQ(d.GetValue(), 7);
  d.SetValue(2);
  EXPECT_EQ(d.GetValue(), 2);
  // Puts the scene's 7 back in place of the saved 2.
  d.SetDefault();
  EXPECT_EQ(d.GetValue(), 7);
  // An unknown field makes Read return false instead of being skipped, so a misspelt name in a
  // scene does not pass unnoticed.
  FloatSaver f;
  EXPECT_FALSE(rt::FieldIO<FloatSaver>::Read(f, {{"SaveName", "x"}, {"DefaultValue", 1}}, ctx));  // the right spelling is not a field
}

}  // namespace
