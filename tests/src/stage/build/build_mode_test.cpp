// Build mode: what a press and a release do, row by row of the release table,
// with the sounds, and the faults around moving placed objects.
#include <gtest/gtest.h>

#include "BuildTestWorld.h"
#include "core/IdObject.h"
#include "core/SoundManager.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/loader.h"
#include "stage/build/TileItemEventPop.h"

// A numbered placed object that counts what the build system asked of it.
class BuildModeTestNumbered : public IdObject {
  RT_COMPONENT(BuildModeTestNumbered)
 public:
  // The counters belong to one instance, so a test reads them from the placed copy and not from
  // the template.
  int inits = 0, defaults = 0;
  void Init() override { ++inits; }
  void SetSavers() override {}
  void SaveDefault() override { ++defaults; }
};
RT_REGISTER(BuildModeTestNumbered) { b.Base<IdObject>(); }

namespace {

// Adds a null audio backend, a sound manager and three templates to the build world, so that a
// test can drive build mode with pointer events and read back both the registry and the sounds
// that were started.
class BuildModeTest : public BuildTestWorld {
 protected:
  void SetUp() override {
    BuildTestWorld::SetUp();
    // The backend goes in before the sound manager is created, and the pointer is kept because
    // Starts() asks it for the counts.
    backend = rt::Audio::UseNullBackend();
    std::string error;
    rt::GameObject* sound = rt::SceneLoader::InstantiatePrefab("SoundManager", nullptr, &error);
    // Stops here with the loader's message, since the next line would go through a null pointer.
    ASSERT_NE(sound, nullptr) << error;
    sm = sound->GetComponent<SoundManager>();
    sm->Init();
    // The third argument makes the crate mirrorable. Plain leaves it out, which is what separates
    // the two tap rows of the release table.
    crate = Template("Crate", {1, 1}, true);
    plain = Template("Plain");
    // Wide covers two tiles side by side, so placing it at (0,0) also needs (1,0).
    wide = Template("Wide", {2, 1});
  }
  // Fresh clips per check: the shared source drops the same clip twice in 0.1 s.
  void FreshClips() {
    // Static, so the number keeps growing from test to test. The names (test/tap1, test/tap2) must
    // differ because Starts() counts by name.
    static int n = 0;
    ++n;
    auto clip = [&](const char* what) {
      auto c = rt::AudioClip::FromSamples(std::string("test/") + what + std::to_string(n), std::vector<int16_t>(100, 1));
      keep.push_back(c);  // a freed clip's address may come back as the next one
      return c;
    };
    sm->tapClip = clip("tap");
    sm->errorClip = clip("error");
    sm->colorButtonClip = clip("colorButton");
  }
  int Starts(const rt::AudioClipRef& c) { return backend->CountStarts(c->Name()); }

  void Enter(BuildObject* tmpl) {
    // Reset on entry, so the count covers the current session of build mode.
    built = 0;
    // From the corner (-4,-4), 9 by 9 tiles reach from -4 to 4 on both axes.
    tc->BuildModeOn(tmpl, {-4, -4}, {9, 9}, [this] { ++built; }, nullptr, -1);
  }
  rt::PointerEventData At(rt::Vec2i tile) {
    rt::PointerEventData e;
    e.pointerId = 0;
    e.worldPosition = MyExtensions::GetTilePositionToWorldPosition(tile);
    return e;
  }
  // A tap: press and release on one tile, a frame apart.
  void Tap(rt::Vec2i tile) {
    auto e = At(tile);
    tc->BuildDown(e);
    // The frames after the press and after the release matter: a press in the same frame as the
    // last release is ignored, so two calls without them would not count as two taps.
    Frame();
    tc->BuildUp(e);
    Frame();
  }
  void DragTo(rt::Vec2i from, rt::Vec2i to) {
    auto e = At(from);
    tc->BuildDown(e);
    Frame();
    auto d = At(to);
    tc->BuildDrag(d);
    Frame();
    // The release reuses the drag's event, so the drop happens at the target tile and not where
    // the press began.
    tc->BuildUp(d);
    Frame();
  }
  // Null for an empty registry as well as for a slot whose object is gone, so one assertion covers
  // both.
  BuildObject* At0() { return um->buildObjects.empty() ? nullptr : um->buildObjects[0].Get(); }

  rt::NullAudioBackend* backend = nullptr;
  SoundManager* sm = nullptr;
  BuildObject* crate = nullptr;
  BuildObject* plain = nullptr;
  BuildObject* wide = nullptr;
  int built = 0;
  std::vector<rt::AudioClipRef> keep;
};

TEST_F(BuildModeTest, EnteringLocksTheHeroAndShowsMarkers) {
  Block({1, 1});
  Enter(crate);
  EXPECT_TRUE(tc->isBuildModeOn);
  EXPECT_EQ(tc->v2IntToFieldItemIcon.size(), 81u);
  EXPECT_TRUE(tc->v2IntToFieldItemIcon.at({0, 0})->lastCheckCanBuild);
  EXPECT_FALSE(tc->v2IntToFieldItemIcon.at({1, 1})->lastCheckCanBuild) << "a blocked cell is red and hidden";
  tc->BuildModeOff();
  EXPECT_FALSE(tc->isBuildModeOn);
  EXPECT_TRUE(tc->v2IntToFieldItemIcon.empty());
}

TEST_F(BuildModeTest, ReleaseTable) {
  struct Row {
    const char* name;
    std::function<void()> arrange;  // after entering with the crate
    std::function<void()> act;
    std::function<void()> check;
    const char* sound;  // "tap", "error" or "" (none)
  };
  // The lambdas capture by reference and run in the loop below, so At0() is looked up after the
  // row has acted and not while the table is built.
  const std::vector<Row> rows = {
      {"new copy on a free tile", [] {}, [&] { Tap({0, 0}); },
       [&] {
         ASSERT_TRUE(At0());
         EXPECT_EQ(At0()->BodyPosition(), rt::Vec2(0, 0));
         EXPECT_EQ(built, 1) << "a new placement runs the build action (it uses up the item)";
       },
       "tap"},
      {"press on a blocked cell", [&] { Block({0, 0}); }, [&] { Tap({0, 0}); },
       [&] {
         EXPECT_TRUE(um->buildObjects.empty());
         EXPECT_EQ(built, 0);
       },
       "error"},
      {"tap on a mirrorable placed object", [&] { Place(crate, {0, 0}); }, [&] { Tap({0, 0}); },
       [&] {
         EXPECT_TRUE(At0()->isFliped);
         EXPECT_TRUE(dm->GetBool(Key(0, "fliped"))) << "saved";
         EXPECT_EQ(built, 0);
       },
       "tap"},
      {"tap on a plain placed object", [&] { Place(plain, {0, 0}); }, [&] { Tap({0, 0}); },
       [&] { EXPECT_FALSE(At0()->isFliped); }, "error"},
      {"drag a placed object to a free tile", [&] { Place(crate, {0, 0}); }, [&] { DragTo({0, 0}, {2, 1}); },
       [&] {
         ASSERT_TRUE(At0());
         // A tile is 18 units wide and high, so tile (2,1) lies at (2 * 18, 1 * 18) = (36, 18).
         EXPECT_EQ(At0()->BodyPosition(), rt::Vec2(36, 18));
         EXPECT_EQ(dm->GetVector2(Key(0, "position")), rt::Vec2(36, 18));
         EXPECT_EQ(built, 0) << "a move never uses up the held item";
         EXPECT_EQ(um->buildObjects.size(), 1u);
       },
       "tap"},
      {"drag a placed object onto a blocked tile", [&] { Place(crate, {0, 0}), Block({2, 1}); },
       [&] { DragTo({0, 0}, {2, 1}); },
       [&] {
         ASSERT_TRUE(At0());
         EXPECT_EQ(At0()->BodyPosition(), rt::Vec2(0, 0)) << "put back where it was";
         EXPECT_EQ(built, 0) << "putting back is no success";
       },
       "error"},
      {"new wide copy whose second tile is blocked", [&] { Block({1, 0}); }, [&] { Tap({0, 0}); },
       [&] { EXPECT_TRUE(um->buildObjects.empty()); }, "error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from an empty field.
    tc->BuildModeOff();
    um->ClearAllBuild();
    ClearBlocks();
    Frame();
    // The arrangement runs before Enter, so blocked cells and placed objects are already there
    // when build mode opens.
    row.arrange();
    // The row's name picks the held template: just the last row contains "wide", so renaming a row
    // can change what it tests.
    Enter(std::string(row.name).find("wide") != std::string::npos ? wide : crate);
    // New clips come after arranging and entering, so a sound from those steps cannot be counted
    // as the row's own.
    FreshClips();
    row.act();
    row.check();
    // Both sounds are counted in each row, so a "tap" row also proves that no error sounded, and
    // the other way round.
    int taps = Starts(sm->tapClip), errors = Starts(sm->errorClip);
    EXPECT_EQ(taps, std::string(row.sound) == "tap" ? 1 : 0);
    EXPECT_EQ(errors, std::string(row.sound) == "error" ? 1 : 0);
  }
}

TEST_F(BuildModeTest, AMoveThatCannotLandOrGoBackReturnsToItsTile) {
  // Kept to compare identity at the end: the registry must hold this very object, not a copy built
  // in its place.
  BuildObject* bo = Place(crate, {0, 0});
  Enter(crate);
  auto e = At({0, 0});
  tc->BuildDown(e);
  Frame();
  auto d = At({3, 3});
  tc->BuildDrag(d);
  Frame();
  // While it is in the air, both the target and its old tile fill up.
  Block({3, 3});
  // With the old tile filled as well, the ordinary put-back has no free tile to use, unlike in the
  // release table's blocked drag.
  Block({0, 0});
  tc->BuildUp(d);
  Frame();
  ASSERT_EQ(um->buildObjects.size(), 1u);
  EXPECT_EQ(um->buildObjects[0].Get(), bo) << "never lost";
  EXPECT_EQ(bo->BodyPosition(), rt::Vec2(0, 0));
  EXPECT_TRUE(bo->gameObject()->ActiveSelf());
}

TEST_F(BuildModeTest, AMovedObjectKeepsItsOwnIdNumber) {
  struct Numbered : IdObject {
    void Init() override {}
    void SetSavers() override {}
  };
  BuildObject* bo = Place(crate, {0, 0});
  bo->myIdObject = bo->gameObject()->AddComponent<Numbered>();
  bo->myIdObject->myIdNumber = 7;
  Enter(crate);
  // The held number 3 differs from the object's own 7, so a move that wrote the held number into
  // the object would show up.
  tc->nowTargetIdNumber = 3;
  DragTo({0, 0}, {1, 0});
  EXPECT_EQ(bo->myIdObject->myIdNumber, 7);
}

TEST_F(BuildModeTest, ANewObjectFromAnItemThatNeverStoodOnTheFieldDrawsItsOwnNumber) {
  BuildObject* tmpl = Template("Numbered");
  auto* id = tmpl->gameObject()->AddComponent<BuildModeTestNumbered>();
  tmpl->myIdObject = id;
  auto placeNew = [&](rt::Vec2i tile) -> BuildModeTestNumbered* {
    Enter(tmpl);
    tc->nowTargetIdNumber = -1;  // the held item carries no number
    Tap(tile);
    tc->BuildModeOff();
    Frame();
    // Searches by tile, so the helper does not depend on which slot the object took. Entries may
    // be empty, hence the check before use.
    for (auto& bo : um->buildObjects)
      if (bo && bo->TilePosition() == tile) return dynamic_cast<BuildModeTestNumbered*>(bo->myIdObject.Get());
    return nullptr;
  };
  BuildModeTestNumbered* first = placeNew({0, 0});
  BuildModeTestNumbered* second = placeNew({2, 0});
  ASSERT_TRUE(first && second);
  EXPECT_GE(first->myIdNumber, 0);
  EXPECT_GE(second->myIdNumber, 0);
  EXPECT_NE(first->myIdNumber, second->myIdNumber) << "two placed objects never share their savers";
  // Read after the second placement, so a count of one also shows that the second object did not
  // write this one's defaults again.
  EXPECT_EQ(first->defaults, 1) << "a fresh number writes its defaults";
  EXPECT_GE(first->inits, 1);
}

TEST_F(BuildModeTest, APressInTheFrameOfTheLastReleaseIsIgnored) {
  Enter(crate);
  auto e = At({0, 0});
  tc->BuildDown(e);
  // No frame runs between this release and the next press, which is the condition under test.
  tc->BuildUp(e);
  // Another tile than the one just built on, so the press cannot be refused for landing on the new
  // crate.
  auto again = At({2, 0});
  tc->BuildDown(again);
  EXPECT_FALSE(tc->buildTouchOn);
}

// ---- the bubble's layout ----

TEST(TileItemEventPopLayout, FrameAndButtonsPerActionCount) {
  // There is no fixture here, so the test empties the shared world itself, now and at the end.
  rt::World::Get().Clear();
  auto* pop = rt::World::Get().CreateObject("Bubble")->AddComponent<TileItemEventPop>();
  struct Row {
    int n, side;
    rt::Vec2 size, frame;
    std::vector<float> xs;
  };
  // The width is 5 + 28 per button (3 give 89) and buttons stand 28 apart from 7. On the left
  // their x values are negated but still listed in ascending order, while the frame sits at -34.5,
  // not at the exact mirror -35.5.
  const std::vector<Row> rows = {
      {1, 1, {33, 34}, {7.5f, 18}, {7}},
      {2, 1, {61, 34}, {21.5f, 18}, {7, 35}},
      {3, 1, {89, 34}, {35.5f, 18}, {7, 35, 63}},
      {3, -1, {89, 34}, {-34.5f, 18}, {-63, -35, -7}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.n) + (r.side > 0 ? " right" : " left"));
    auto l = pop->ComputeLayout(r.n, r.side);
    EXPECT_EQ(l.frameSize, r.size);
    EXPECT_EQ(l.framePosition, r.frame);
    // Must stop the test on a mismatch, because the loop indexes both lists by the same k.
    ASSERT_EQ(l.buttonPositions.size(), r.xs.size());
    for (size_t k = 0; k < r.xs.size(); ++k) {
      EXPECT_FLOAT_EQ(l.buttonPositions[k].x, r.xs[k]);
      EXPECT_FLOAT_EQ(l.buttonPositions[k].y, 18);
    }
  }
  EXPECT_EQ(TileItemEventPop::SideFor(80, 0), -1) << "right of the middle: leans left";
  EXPECT_EQ(TileItemEventPop::SideFor(-80, 0), 1);
  rt::World::Get().Clear();
}

}  // namespace
