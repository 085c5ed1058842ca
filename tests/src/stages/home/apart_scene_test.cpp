// The family house as authored: it loads, every knob keeps its level under a
// name of its own, nine cushions in at most five colours, a speed-run start
// redraws the cushions with digits that follow their counts, the room's stove
// flames flicker with their knobs, the toast hint and the toaster in hand.
#include <gtest/gtest.h>

#include <set>

#include "../../stage/StagePlayTestWorld.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/random.h"
#include "engine/scene/loader.h"
#include "stages/home/ApartCandles.h"
#include "stages/home/ApartComputer.h"
#include "stages/home/ApartRules.h"
#include "stages/home/ApartStove.h"
#include "stages/home/Toaster.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"
#include "stage/hero/HandsItem.h"
#include "stage/hints/HintInformation.h"
#include "stage/items/ItemInformation.h"

namespace {

class ApartSceneTest : public StagePlayTestWorld {
 protected:
  // A failed load is recorded with the loader's message but does not stop the test here, so
  // callers assert that the returned root is not null before they use it.
  rt::GameObject* Load() {
    std::string err;
    rt::Scene* s = rt::SceneLoader::LoadNow("StageApart", rt::LoadMode::Additive, &err);
    EXPECT_NE(s, nullptr) << err;
    return rt::World::Get().FindByPath("StageApart");
  }
  // Looks up a component by its object's scene path. A missing object or component records a
  // failure and returns null without ending the test, so a caller has to check the pointer before
  // reading through it.
  template <typename T>
  T* At(const std::string& path) {
    rt::GameObject* go = rt::World::Get().FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    T* c = go ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }
  // Collects the components of one type from the root and everything below it, parents before
  // their children. An object carrying several of them adds each one.
  template <typename T>
  std::vector<T*> All(rt::GameObject* root) {
    std::vector<T*> out;
    // The walk is a std::function because the lambda calls itself by name, and it is captured by
    // reference for the same reason.
    std::function<void(rt::GameObject*)> walk = [&](rt::GameObject* g) {
      for (T* c : g->template GetComponents<T>()) out.push_back(c);
      for (rt::GameObject* ch : g->Children()) walk(ch);
    };
    walk(root);
    return out;
  }
};

TEST_F(ApartSceneTest, KnobsAndMirrorsEachSaveUnderTheirOwnName) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  // Knobs and mirrors share this one set, so a mirror that reuses a knob's save name fails as
  // well. Two savers under one name would overwrite each other's value.
  std::set<std::string> names;
  auto knobs = All<ApartBurnerStone>(root);
  EXPECT_EQ(knobs.size(), 3u);
  std::set<int> slots;
  for (auto* k : knobs) {
    EXPECT_TRUE(names.insert(k->burnerPartLevelSaver.SaveName).second) << k->burnerPartLevelSaver.SaveName;
    // Insert reports false for a value already present. Two knobs on one code slot would leave
    // another slot with no knob to set it.
    EXPECT_TRUE(slots.insert(k->myPasswordIndex).second) << "code slot " << k->myPasswordIndex;
  }
  for (auto* m : All<ApartDeskMirror>(root))
    EXPECT_TRUE(names.insert(m->indexUpSaver.SaveName).second) << m->indexUpSaver.SaveName;
}

TEST_F(ApartSceneTest, NineCushionsInAtMostFiveColoursWhoseCountsAreTheCode) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  auto pcs = All<PopEventApartPC>(root);
  ASSERT_EQ(pcs.size(), 1u);
  PopEventApartPC* pc = pcs[0];
  EXPECT_EQ(pc->cushionColorSavers.size(), 9u);
  EXPECT_EQ(pc->apartFieldCushions.size(), 9u);
  EXPECT_LE(pc->answerSavers.size(), 5u);
  int colours = static_cast<int>(pc->answerSavers.size());
  // The authored colours have to pass the same rule as the drawn ones, since normal play uses them
  // without a draw.
  EXPECT_TRUE(apart::CushionCountsAccepted(apart::CountColours(pc->defaultCushionColors, colours)));
  // Normal play: the digits are the counts of the scene's colours.
  gm->isReset = true;
  gm->playMode = GameManager::PlayMode::Normal;
  pc->DoInit();
  // The expected digits are counted from the scene's own colours, so recolouring a cushion in the
  // scene does not break this test as long as the code follows.
  std::vector<int> counts = apart::CountColours(pc->defaultCushionColors, colours);
  for (int c = 0; c < colours; ++c) EXPECT_EQ(pc->answerSavers[c].GetValue(), counts[c]);
  // Speed-run over many seeds: always a fair code that the cushions show.
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random random;
  // The draw keeps a pointer to this local generator, so it has to be cleared before the test
  // ends.
  InputArrayPassword::SetDrawRandom(&random);
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // Seeding before each start makes a failing draw repeatable on its own, whatever the earlier
    // rounds consumed.
    random.Seed(seed);
    pc->DoInit();
    std::vector<int> drawn;
    // The colours are read back from the savers the cushions use, not from the draw's result, so
    // this also proves that the draw was stored.
    for (auto& s : pc->cushionColorSavers) drawn.push_back(s.GetValue());
    std::vector<int> n = apart::CountColours(drawn, colours);
    ASSERT_TRUE(apart::CushionCountsAccepted(n)) << "seed " << seed;
    // Digit c has to equal the number of cushions of colour c. If the two came from different
    // draws, the room would show a code that does not open the computer.
    for (int c = 0; c < colours; ++c) ASSERT_EQ(pc->answerSavers[c].GetValue(), n[c]) << "seed " << seed;
  }
  InputArrayPassword::SetDrawRandom(nullptr);
}

// Each piece of scene text has one list that does not fit its code. The load has to return no
// scene and an error that holds the file, the object and the faulty list, so that whoever edits
// the scene can find the place.
TEST_F(ApartSceneTest, ATableTooShortForItsCodeIsALoadErrorNamingTheObject) {
  struct Case {
    // The components are spliced into a scene with a single object named Piece, which is the name
    // the error must then carry.
    const char* components;
    const char* says;
  } cases[] = {
      {R"({"type": "PopEventApartBunrnerPuzzle", "passwordKindsLength": 3, "soundLevels": [0.2, 0.5]})", "soundLevels"},
      {R"({"type": "PopEventApartPC", "cushionColorSavers": [{}, {}, {}], "answerSavers": [{}]})", "exactly 9 cushions"},
      {R"({"type": "PopEventDish", "passwordKindsLength": 3, "foodStackInformations": [{}]})", "foodStackInformations"},
      {R"({"type": "SleepLightCollection", "passwordKindsLength": 3, "sleepLightInformations": [{}, {}]})", "sleepLightInformations"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    std::string err;
    std::string text = std::string(R"({"objects": [{"name": "Piece", "components": [)") + c.components + "]}]}";
    // The errors are expected, so the log is silenced for the load only and switched back on
    // before the checks.
    rt::SetLogQuiet(true);
    rt::Scene* s = rt::SceneLoader::LoadFromText("T", text, "scenes/T.json", rt::LoadMode::Additive, &err);
    rt::SetLogQuiet(false);
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(err.find("scenes/T.json: Piece"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
  // The TV's flame pictures are counted against the knobs they show.
  struct TvCase {
    const char* sets;
    const char* says;
  } tvCases[] = {
      {R"(["Set0", "Set1"])", "one flame set per knob (3), has 2"},
      {R"(["Set0", "Set1", "Short"])", "tvFireSets[2]: one flame picture per knob level (3), has 2"},
  };
  for (const TvCase& c : tvCases) {
    SCOPED_TRACE(c.says);
    std::string tvErr;
    // The knobs object is sound: 3 sound levels for 3 code values. That leaves the TV's sets as
    // the only thing to refuse.
    std::string text = std::string(R"({"objects": [
      {"name": "Knobs", "components": [{"type": "PopEventApartBunrnerPuzzle", "passwordKindsLength": 3, "passwordLength": 3, "soundLevels": [0, 0.5, 1]}]},
      {"name": "Tv", "components": [{"type": "PopEventApartTv", "popEventApartBurner": "Knobs", "tvFireSets": )") +
                       c.sets + R"(}]},
      {"name": "Set0", "components": [{"type": "TvFireSet", "fireSets": ["A", "B", "C"]}]},
      {"name": "Set1", "components": [{"type": "TvFireSet", "fireSets": ["A", "B", "C"]}]},
      {"name": "Short", "components": [{"type": "TvFireSet", "fireSets": ["A", "B"]}]},
      {"name": "A"}, {"name": "B"}, {"name": "C"}]})";
    rt::SetLogQuiet(true);
    rt::Scene* s = rt::SceneLoader::LoadFromText("T", text, "scenes/T.json", rt::LoadMode::Additive, &tvErr);
    rt::SetLogQuiet(false);
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(tvErr.find("scenes/T.json: Tv"), std::string::npos) << tvErr;
    EXPECT_NE(tvErr.find(c.says), std::string::npos) << tvErr;
  }
  // A knob with fewer level lights than the code's values could never dial some codes.
  {
    std::string knobErr;
    // Here the knobs object fits its own code again and the fault sits on the single knob, with 2
    // lights for 3 values. The error has to name Knob and not Knobs.
    std::string text = R"({"objects": [
      {"name": "Knobs", "components": [{"type": "PopEventApartBunrnerPuzzle", "passwordKindsLength": 3, "passwordLength": 1, "soundLevels": [0, 0.5, 1]}]},
      {"name": "Knob", "components": [{"type": "ApartBurnerStone", "popEventApartBunrnerPuzzle": "Knobs", "leds": ["A", "B"]}]},
      {"name": "A"}, {"name": "B"}]})";
    rt::SetLogQuiet(true);
    rt::Scene* s = rt::SceneLoader::LoadFromText("T", text, "scenes/T.json", rt::LoadMode::Additive, &knobErr);
    rt::SetLogQuiet(false);
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(knobErr.find("scenes/T.json: Knob"), std::string::npos) << knobErr;
    EXPECT_NE(knobErr.find("one level light per code value of the knobs (3), has 2"), std::string::npos) << knobErr;
  }
  // Six colours can never pass the cushion rule.
  std::string err;
  // Nine cushions satisfy the cushion count, so only the six answer savers can cause the refusal.
  std::string six = R"({"objects": [{"name": "Pc", "components": [{"type": "PopEventApartPC", "cushionColorSavers": [{}, {}, {}, {}, {}, {}, {}, {}, {}], "answerSavers": [{}, {}, {}, {}, {}, {}]}]}]})";
  rt::SetLogQuiet(true);
  EXPECT_EQ(rt::SceneLoader::LoadFromText("T", six, "scenes/T.json", rt::LoadMode::Additive, &err), nullptr);
  rt::SetLogQuiet(false);
  EXPECT_NE(err.find("1 to 5 colours"), std::string::npos) << err;
}

TEST_F(ApartSceneTest, TheRoomsStoveFlamesFlickerAtTheirKnobsLevel) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  Frames(3);  // let the stage start set the saved levels first
  auto knobs = All<ApartBurnerStone>(root);
  ASSERT_EQ(knobs.size(), 3u);
  // The stove's close-up shows the centre burner's flames under the pan.
  auto* stove = At<PopEventApartBurner>("StageApart/Room2/StovePop");
  ASSERT_TRUE(stove && stove->centerBurner);
  // Walks from each centre flame up to the top of its tree and counts one whenever the stove's
  // close-up is passed, so the sum is the number of centre flames that lie inside it.
  int underPan = 0;
  for (auto& f : stove->centerBurner->apartBurnerFires)
    for (rt::GameObject* g = f->gameObject(); g; g = g->Parent()) underPan += g == stove->gameObject();
  EXPECT_GE(underPan, 1);
  for (ApartBurnerStone* k : knobs) {
    SCOPED_TRACE(k->gameObject()->Name());
    ASSERT_TRUE(k->fieldFireObj);
    // The room flame is one of the knob's flames, so it follows every level change.
    auto* roomFire = k->fieldFireObj->GetComponent<ApartBurnerFire>();
    ASSERT_NE(roomFire, nullptr);
    bool listed = false;
    for (auto& f : k->apartBurnerFires) listed = listed || f.Get() == roomFire;
    EXPECT_TRUE(listed);
    auto* animator = k->fieldFireObj->GetComponent<rt::Animator>();
    ASSERT_NE(animator, nullptr);
    // The flame has to drive the animator on its own object, because that is the one whose states
    // and pictures are watched below.
    ASSERT_EQ(roomFire->myAnim.Get(), animator);
    // The order goes up, down, off and on again. The last row shows that a flame which was
    // switched off comes back in the state of its new level.
    struct Case {
      int level;
      bool shown;
      const char* state;
    } cases[] = {{1, true, "Level1"}, {3, true, "Level3"}, {2, true, "Level2"}, {0, false, nullptr}, {1, true, "Level1"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.level);
      k->SetLevel(c.level);
      // Gives the animator time to enter the new state before its name is read.
      Frames(2);
      EXPECT_EQ(k->fieldFireObj->ActiveSelf(), c.shown);
      for (auto& f : k->apartBurnerFires) {
        EXPECT_EQ(f->gameObject()->ActiveSelf(), c.shown) << f->gameObject()->Name();
        // Close-ups are shut here: their flames catch up when opened (OnEnable).
        if (c.state && f->myAnim && f->gameObject()->ActiveInHierarchy()) {
          EXPECT_EQ(f->myAnim->CurrentStateName(), c.state) << f->gameObject()->Name();
        }
      }
      // At level 0 the flame is hidden, so there is no state to compare and no flicker to wait
      // for.
      if (!c.state) continue;
      EXPECT_EQ(animator->CurrentStateName(), c.state);
      // It flickers: its picture changes while the level stands.
      std::set<std::string> seen;
      // Records each picture the animator switches to while the level stands still. A set is used
      // because a loop that repeats one picture must not count as flicker.
      auto sub = animator->onSpriteChanged.Add([&](const std::string& name) { seen.insert(name); });
      Frames(40);
      // The listener refers to the local set, which ends with this round, so it has to be removed
      // before the next level is set.
      animator->onSpriteChanged.Remove(sub);
      // Two different names are the least that shows movement.
      EXPECT_GE(seen.size(), 2u);
    }
  }
}

TEST_F(ApartSceneTest, TheToastHintPassesOncePluggedOrOnceTheToastWasHad) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  rt::GameObject* hintObj = rt::World::Get().FindByPath("StageApart/Hints/Hint_Toast");
  ASSERT_NE(hintObj, nullptr);
  EXPECT_NE(hintObj->GetComponent<ToasterPlugHintChecker>(), nullptr);
  auto* hint = hintObj->GetComponent<HintInformation>();
  ASSERT_NE(hint, nullptr);
  auto* socket = At<PopEventPowerSocket>("StageApart/Room2/SocketPop");
  ASSERT_NE(socket, nullptr);
  ASSERT_TRUE(socket->bakedBread);
  // The hint asks whether the toaster stands on this table, so the table and its ground space must
  // both be wired in the scene for the rows below to mean anything.
  ASSERT_TRUE(socket->burnTable && socket->burnTable->myGroundSpace);
  auto* toaster = At<Toaster>("StageApart/BuildPools/ToasterPool/Toaster");
  ASSERT_NE(toaster, nullptr);
  auto* toasterBo = toaster->gameObject()->GetComponent<BuildObject>();
  ASSERT_NE(toasterBo, nullptr);
  toaster->myIdNumber = 3;
  toaster->SetSavers();
  // The rows spell out one condition: the hint passes if the toast was had, or if the toaster is
  // on the table and plugged in. Each half of the second part is also tried alone and must fail.
  struct Case {
    bool onTable, plugged, toastHad, passed;
  } cases[] = {
      {false, false, false, false},
      {true, false, false, false},  // standing there, the plug still out
      {true, true, false, true},
      {false, true, false, false},  // plugged, but not on the burn table
      {false, false, true, true},   // the toast was had: the hint stays passed
  };
  // The test edits the table's list directly instead of building there, so the toaster's place can
  // change without anything else changing.
  auto& onTable = socket->burnTable->myGroundSpace->buildObjects;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.onTable << c.plugged << c.toastHad);
    // Emptied for each row, otherwise a toaster from the row before would still count as standing
    // on the table.
    onTable.clear();
    if (c.onTable) onTable.push_back({rt::Ref<BuildObject>(toasterBo), {0, 0}});
    toaster->isPlugOn.SetValue(c.plugged);
    socket->bakedBread->isGotSaver.SetValue(c.toastHad);
    EXPECT_EQ(hint->passTriggerInfo.CheckTriggerOn(), c.passed);
  }
  // Leaves the table as it was found, with no entry for a toaster that was never really built
  // there.
  onTable.clear();
}

TEST_F(ApartSceneTest, TheHeldToasterShowsItsPlugAndTheBreadInItsSlot) {
  rt::GameObject* root = Load();
  ASSERT_NE(root, nullptr);
  auto* item = At<ItemInformation>("StageApart/Items/Toaster");
  auto* closeUp = At<PopEventToaster>("StageApart/Room2/ToasterPop");
  auto* slice = At<PopEventBread>("StageApart/Room2/ToasterPop/BreadPos/Slice");
  ASSERT_TRUE(item && closeUp && slice);
  // The slot's picture follows three saved flags. The lever matters only with bread inside, and
  // the toasted flag on its own must show nothing.
  struct Case {
    bool breadIn, toasted, leverDown;
    const char* slot;  // the slot's picture, or none shown
  } cases[] = {
      {false, false, false, nullptr},
      {true, false, false, "art/apart#toasterslot/breadup"},
      {true, true, false, "art/apart#toasterslot/toastup"},
      {true, false, true, "art/apart#toasterslot/breaddown"},
      {false, true, false, nullptr},  // toasted flag left over, no bread: empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.breadIn << c.toasted << c.leverDown);
    // The flags belong to the slice and the close-up, not to the held toaster. They are set before
    // the item is equipped so that the held picture is made from them.
    slice->isBreadOnToasterSaver.SetValue(c.breadIn);
    slice->isBreadBakedSaver.SetValue(c.toasted);
    closeUp->isDragButtonDown.SetValue(c.leverDown);
    anim->SetEquipItemInformation(item);
    ASSERT_TRUE(anim->equipItem);
    // Not the item's flat icon: the toaster itself, unplugged as any picked-up toaster.
    EXPECT_FALSE(anim->itemVisualRen->Enabled());
    auto* held = anim->equipItem->gameObject()->GetComponent<Toaster>();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->gameObject()->ActiveInHierarchy());
    ASSERT_TRUE(held->myVisualRen);
    // The held toaster shows the unplugged picture in each row, whatever the bread does.
    EXPECT_EQ(held->myVisualRen->sprite, held->plugOffSprite);
    ASSERT_TRUE(held->breadRen);
    EXPECT_EQ(held->breadRen->gameObject()->ActiveSelf(), c.slot != nullptr);
    if (c.slot) {
      EXPECT_EQ(held->breadRen->sprite->name, c.slot);
    }
    // Emptying the hand makes the next row equip the toaster anew, so its picture cannot be left
    // over from this row.
    anim->SetEquipItemInformation(nullptr);
    EXPECT_FALSE(anim->equipItem);
  }
}

}  // namespace
