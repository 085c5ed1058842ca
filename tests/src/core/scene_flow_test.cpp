// Scene changes through the game manager: the routine's order (fade, action,
// load, rescan, fade), stage loads and their fallback scene, the title return
// with the one-time speed-run explanation, scene clears, room changes and the
// back key in a stage.
#include <gtest/gtest.h>

#include <vector>

#include "GameCoreTestWorld.h"
#include "SceneTestAssets.h"
#include "core/CameraController.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/loader.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/nav/NavHost.h"
#include "stage/hud/UIManager.h"

// Records, from inside a loaded scene, what the flow had done by then.
class FlowProbe : public rt::Component {
  RT_COMPONENT(FlowProbe)
 public:
  // What one frame showed: the opacity of the cover, whether the wall's tile was blocked in the
  // navigation graph, and whether the change was still running.
  struct Sample {
    float coverAlpha;
    bool blockedTileSeen;
    bool loading;
  };
  // The results are static because the loader creates the probe and the tests hold no pointer to
  // it. They also outlive a test, so whatever a later test relies on must be reset or written
  // again first.
  static inline bool actionRanAtAwake = false;
  static inline bool loadInitAtAwake = false;
  // An opacity lies between 0 and 1, so -1 shows that no probe woke or that it found no game
  // manager.
  static inline float alphaAtAwake = -1;
  static inline std::vector<Sample> samples;
  // Points at a local variable of the running test. SetUp puts it back to null so that a probe
  // does not read a variable of a finished test.
  static inline bool* actionFlag = nullptr;
  // Goes up once per probe woken, so it counts how often a scene holding one probe was loaded.
  static inline int awakes = 0;

  void Awake() override {
    ++awakes;
    GameManager* gm = GameManager::Instance();
    actionRanAtAwake = actionFlag && *actionFlag;
    loadInitAtAwake = gm && gm->GetHero() && gm->GetHero()->characterMoveController->isLoadInit;
    alphaAtAwake = gm ? gm->cameraController->GetFadeAlpha() : -1;
  }
  // Adds a sample on each frame, which lets a test check a rule over the whole fade instead of at
  // one moment.
  void Update() override {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // (18, 18) is where the probe scene puts its wall. The tile turns unwalkable only when the
    // graph is scanned again after that scene has loaded.
    samples.push_back({gm->cameraController->GetFadeAlpha(), !NavHost::Nav().IsWalkableAt({18, 18}), gm->isLoading});
  }
};
RT_REGISTER(FlowProbe) {}

namespace {

// A probe plus a wall on the Obstacle layer, placed on the very spot that FlowProbe::Update asks
// about.
const char* kProbeScene = R"({"format": 1, "objects": [
  {"name": "Probe", "components": [{"type": "FlowProbe"}]},
  {"name": "Wall", "layer": "Obstacle", "position": [18, 18],
   "components": [{"type": "BoxCollider2D", "size": [16, 16]}]}]})";
const char* kEmptyScene = R"({"format": 1, "objects": [{"name": "Nothing"}]})";

// Fixture that installs small named scenes, loads the intro and takes the managers, UI and camera
// from it. Those objects are kept across scene changes, so the pointers stay good for the whole
// test, while the active scene's name tells which load took place.
class SceneFlowTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    assets = SceneTestAssets::Install();
    assets->AddScene("_Intro", TestIntroScene());
    assets->AddScene("Probe", kProbeScene);
    assets->AddScene("_Title", kEmptyScene);
    assets->AddScene("StageSample", R"({"format": 1, "objects": [{"name": "SampleRoom"}]})");
    assets->AddScene("StageSchool", R"({"format": 1, "objects": [{"name": "SchoolRoom"}]})");
    std::string err;
    // Loads at once, without the fade routine. The Instance calls below depend on the objects this
    // scene brings.
    ASSERT_NE(rt::SceneLoader::LoadNow("_Intro", rt::LoadMode::Single, &err), nullptr) << err;
    Frame();  // kept objects mark themselves on their first frame
    gm = GameManager::Instance();
    dm = DataManager::Instance();
    ui = UIManager::Instance();
    ASSERT_TRUE(gm && dm && ui);
    cam = gm->cameraController.Get();
    ASSERT_NE(cam, nullptr);
    cam->camTrf->SetActive(true);
    // Samples left by an earlier test would otherwise be checked as if they belonged to this one.
    FlowProbe::samples.clear();
    FlowProbe::actionFlag = nullptr;
    NavHost::ConfigureTiles({-2, -2}, {2, 2});
    // Scans before a wall exists, so (18, 18) starts walkable and a blocked reading later proves
    // that a new scan ran.
    NavHost::ScanNow();
  }
  void TearDown() override {
    // The world goes first, while the scenes it was loaded from are still installed.
    GameCoreTestWorld::TearDown();
    SceneTestAssets::Uninstall();
  }
  // Runs frames until the scene change is over (bounded).
  void RunUntilLoaded(int maxFrames = 600) {
    // A change may raise isLoading only a frame after it was asked for, as RewardClickOrder does.
    // Without this frame the loop could end before the change began.
    Frame();
    for (int i = 0; i < maxFrames && gm->isLoading; ++i) Frame();
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_FALSE(gm->isLoading);
  }
  std::string ActiveScene() const { return rt::World::Get().ActiveScene()->Name(); }

  SceneTestAssets* assets = nullptr;
  GameManager* gm = nullptr;
  DataManager* dm = nullptr;
  UIManager* ui = nullptr;
  CameraController* cam = nullptr;
};

// Watches the routine from two places: the lambda records the state at the dark point, and the
// probe in the new scene records what had already happened when it woke and in the frames after.
TEST_F(SceneFlowTest, ChangeRunsFadeActionLoadRescanFadeInOrder) {
  ASSERT_TRUE(NavHost::Nav().IsWalkableAt({18, 18}));
  bool actionRan = false;
  float alphaInAction = -1;
  bool probeExistedInAction = true;
  FlowProbe::actionFlag = &actionRan;
  gm->StartRoutine(gm->SceneChangeRoutine("Probe", [&] {
    actionRan = true;
    alphaInAction = cam->GetFadeAlpha();
    probeExistedInAction = rt::World::Get().FindFirstOfType<FlowProbe>() != nullptr;
  }));
  // Already set with no frame run, because the routine executes up to its first wait as it starts.
  EXPECT_TRUE(gm->isLoading);
  EXPECT_FALSE(actionRan);  // the fade-out comes first
  RunUntilLoaded();

  EXPECT_TRUE(actionRan);
  EXPECT_EQ(alphaInAction, 1);           // the action runs at the dark point
  EXPECT_FALSE(probeExistedInAction);    // ...before the scene is loaded
  EXPECT_TRUE(FlowProbe::actionRanAtAwake);
  EXPECT_TRUE(FlowProbe::loadInitAtAwake);  // hero marked before the load
  // The cover is still full while the new scene's objects wake, so the swap is not seen.
  EXPECT_EQ(FlowProbe::alphaAtAwake, 1);
  EXPECT_EQ(ActiveScene(), "Probe");
  // The fade-in starts only once the graph has been rescanned with the new scene's wall.
  ASSERT_FALSE(FlowProbe::samples.empty());
  // Frames at full cover may come before or after the scan. As soon as the cover lets something
  // through, the wall must be in the graph.
  for (const auto& s : FlowProbe::samples) {
    if (s.coverAlpha < 1) {
      EXPECT_TRUE(s.blockedTileSeen);
    }
  }
  // Longer than the 0.3 s fade, after which the cover is clear and its object switched off.
  Seconds(0.5);
  EXPECT_EQ(cam->GetFadeAlpha(), 0);
  EXPECT_FALSE(cam->myFadeRenObj->ActiveSelf());
}

// A stage id given to LoadStage and the name of the scene that must be active afterwards.
struct StageSceneCase {
  const char* stageId;
  const char* scene;
};

class StageSceneChoice : public SceneFlowTest, public ::testing::WithParamInterface<StageSceneCase> {};

// The stage id, reset flag, saved focus stage and lock are checked right after the call, before a
// frame has run; the scene, game state and panel are checked once the change is over.
TEST_P(StageSceneChoice, LoadsOwnSceneOrSample) {
  bool ranAtDark = false;
  bool lockedAtDark = false;
  // Set beforehand so that the false expected later shows the change cleared it.
  gm->isClear = true;
  gm->LoadStage(GetParam().stageId, true, [&] {
    ranAtDark = true;
    lockedAtDark = ui->allLockReason.strings.count("LoadStage") == 1;
  });
  EXPECT_EQ(gm->nowStageId, GetParam().stageId);
  EXPECT_TRUE(gm->isReset);
  EXPECT_EQ(dm->GetString("focusStageId"), GetParam().stageId);
  EXPECT_TRUE(ui->allLockReason.IsLock());
  RunUntilLoaded();
  EXPECT_EQ(ActiveScene(), GetParam().scene);
  EXPECT_TRUE(ranAtDark);
  EXPECT_TRUE(lockedAtDark);  // held again after the clear emptied it
  EXPECT_EQ(gm->gameState, GameManager::GameState::Stage);
  EXPECT_FALSE(gm->isClear);
  // The lock reason can outlast isLoading by a frame, so one more frame runs before it is expected
  // gone.
  Frame();
  EXPECT_EQ(ui->allLockReason.strings.count("LoadStage"), 0u);
  EXPECT_TRUE(ui->inGamePanel->ActiveSelf());
}

// "School" and "Sample" have scenes of their own under "Stage" plus the id. There is no
// "StageNoSuchStage", so the last case must fall back to "StageSample".
INSTANTIATE_TEST_SUITE_P(Stages, StageSceneChoice,
                         ::testing::Values(StageSceneCase{"School", "StageSchool"},
                                           StageSceneCase{"Sample", "StageSample"},
                                           StageSceneCase{"NoSuchStage", "StageSample"}));

// A stage scene file that cannot be read: the loader's message (file, line and
// column) reaches the log, and the game returns to the title and plays on.
TEST_F(SceneFlowTest, BrokenStageSceneIsReportedAndTheTitleComesBack) {
  assets->AddScene("StageBroken", "{\"format\": 1, \"objects\": [\n  {\"name\": \"Room\",, }\n]}");
  rt::LogCapture log;
  gm->LoadStage("Broken", false, nullptr);
  RunUntilLoaded();  // the failed stage change
  // The failed change ends first and the return to the title is a second one. Watching the lock as
  // well as isLoading keeps the loop going between the two, and the frame limit stops a stuck
  // change from hanging the test.
  for (int i = 0; i < 600 && (gm->isLoading || ui->allLockReason.IsLock()); ++i) Frame();
  EXPECT_TRUE(log.Contains("scenes/StageBroken.json")) << "no line names the file";
  EXPECT_TRUE(log.Contains("line 2")) << "no line gives the place";
  EXPECT_EQ(ActiveScene(), "_Title");
  EXPECT_EQ(gm->gameState, GameManager::GameState::Title);
  EXPECT_FALSE(gm->isLoading);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_FALSE(ui->inGamePanel->ActiveSelf());
  Seconds(0.5);
  EXPECT_EQ(cam->GetFadeAlpha(), 0);  // the title is shown

  // Good stages still load afterwards.
  gm->LoadStage("School", false, nullptr);
  RunUntilLoaded();
  EXPECT_EQ(ActiveScene(), "StageSchool");
  // The flag describes the latest load, so a good one must leave it false after the earlier
  // failure.
  EXPECT_FALSE(gm->lastSceneLoadFailed);
  EXPECT_EQ(gm->gameState, GameManager::GameState::Stage);
}

// The explanation needs a cleared School and a save flag that is not yet set. The first return to
// the title meets both and sets the flag; the second finds it set and fades in as usual.
TEST_F(SceneFlowTest, SpeedRunExplanationReplacesFadeInOnceAfterSchool) {
  dm->SetStageClear("School", true);
  gm->LoadStage("School", false, nullptr);
  RunUntilLoaded();
  // Switched on by hand so that the return to the title has a panel to hide.
  ui->inGamePanel->SetActive(true);
  Seconds(0.5);

  gm->BackToTitle(nullptr);
  RunUntilLoaded();
  EXPECT_EQ(ActiveScene(), "_Title");
  EXPECT_EQ(gm->gameState, GameManager::GameState::Title);
  EXPECT_FALSE(ui->inGamePanel->ActiveSelf());
  EXPECT_TRUE(gm->speedRunExplaining);
  EXPECT_TRUE(dm->GetBool("isShowSpeedRunModeOnSaver"));
  // The cover went at once instead of fading over 0.3 s.
  EXPECT_EQ(cam->GetFadeAlpha(), 0);
  EXPECT_FALSE(cam->myFadeRenObj->ActiveSelf());
  Frame();
  EXPECT_EQ(ui->allLockReason.strings.count("BackToTitle"), 0u);

  // Ends the explanation by hand. A true value after the second return could then come only from
  // its being shown again.
  gm->speedRunExplaining = false;
  gm->LoadStage("School", false, nullptr);
  RunUntilLoaded();
  gm->BackToTitle(nullptr);
  RunUntilLoaded();
  EXPECT_FALSE(gm->speedRunExplaining);  // shown once per save
  // Read with no time passed since loading ended, so a normal fade is still under way, whereas the
  // first return had 0 at this point.
  EXPECT_GT(cam->GetFadeAlpha(), 0);      // the usual fade-in is running
}

// With School not cleared the flag also stays unset, which leaves the single showing for a later
// return.
TEST_F(SceneFlowTest, TitleWithoutSchoolClearFadesIn) {
  gm->BackToTitle(nullptr);
  RunUntilLoaded();
  EXPECT_FALSE(gm->speedRunExplaining);
  EXPECT_FALSE(dm->GetBool("isShowSpeedRunModeOnSaver"));
  Seconds(0.5);
  EXPECT_EQ(cam->GetFadeAlpha(), 0);
}

// Fills in everything a scene may leave behind, clears once and checks each piece. The second
// clear shows that the action was dropped after its first run.
TEST_F(SceneFlowTest, ClearSceneRunsOneShotActionAndResetsCameraAndLocks) {
  int runs = 0;
  gm->clearSceneAction.Add([&] { ++runs; });
  ui->AddAllLockReason("Script");
  ui->popEventCloseLockReason.AddLockReason("Hold");
  // The hero outlives the scene. A reason whose owner is gone would have nobody to remove it and
  // would hold the hero for good.
  LockReason& heroLock = gm->GetHero()->characterMoveController->moveLockReason;
  heroLock.AddLockReason("HeightFailJump");  // put there by a scene object that goes with the scene
  cam->SetZoom(3);
  auto* dark = rt::World::Get().CreateObject("Dark")->AddComponent<rt::LightingSystem>();
  gm->darknessLighting = dark;
  gm->SetLightingManagerActive(true);
  gm->ClearSceneBase();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  EXPECT_TRUE(heroLock.strings.empty()) << "the hero is free in the next scene";
  EXPECT_FLOAT_EQ(cam->targetZoomValue, 1);
  EXPECT_FALSE(gm->isDarkOn);
  // isDarkOn falls at once, but the lighting component itself is checked after a couple of frames.
  Frames(2);
  EXPECT_FALSE(dark->IsOn());
  gm->ClearSceneBase();
  EXPECT_EQ(runs, 1);
}

// While one change runs, the second call must leave no trace: the saved position and the hero both
// end at (36, 18), not at (-36, -18).
TEST_F(SceneFlowTest, SecondRoomChangeDuringOneIsDropped) {
  gm->gameState = GameManager::GameState::Stage;
  // The hero's position is saved under the stage's key, so a stage id is needed.
  gm->nowStageId = "School";
  int darkRuns = 0;
  // Counts arrivals at the dark point. One run and an empty list afterwards show that the action
  // fired for one change and was then removed.
  gm->fadeOutAction.Add([&] { ++darkRuns; });
  gm->RoomChange(nullptr, 0, {36, 18, 0}, false, Dir4::Down);
  // The flag and both locks are in force before a frame has run, which closes the gap in which a
  // second change could slip in.
  EXPECT_TRUE(gm->isRoomChanging);
  EXPECT_TRUE(gm->timeLockReason.IsLock());
  EXPECT_TRUE(ui->allLockReason.IsLock());
  gm->RoomChange(nullptr, 0, {-36, -18, 0}, false, Dir4::Up);
  Seconds(0.5);
  EXPECT_FALSE(gm->isRoomChanging);
  EXPECT_FALSE(gm->timeLockReason.IsLock());
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_EQ(darkRuns, 1);
  EXPECT_TRUE(gm->fadeOutAction.Empty());
  EXPECT_EQ(dm->GetVector2("StageSave.School.HeroPosition"), rt::Vec2(36, 18));
  rt::Vec3 p = gm->GetHero()->gameObject()->transform.Position();
  EXPECT_EQ(rt::Vec2(p.x, p.y), rt::Vec2(36, 18));
  Seconds(0.5);
  EXPECT_EQ(cam->GetFadeAlpha(), 0);
}

// Follows the detour step by step: change to the title, wait until the explanation is over, pause
// 0.2 s, then release rewardClickLock.
TEST_F(SceneFlowTest, RewardDetourWaitsForExplanationUnderItsLock) {
  gm->gameState = GameManager::GameState::Stage;
  gm->speedRunExplaining = true;
  RewardGoodsInformation reward;
  reward.isRandom = true;
  reward.rewardGoodsCategory = RewardGoodsInformation::RewardGoodsCategory::MyRoom;
  gm->RewardClickOrder(&reward);
  RunUntilLoaded();
  EXPECT_EQ(ActiveScene(), "_Title");
  EXPECT_EQ(gm->gameState, GameManager::GameState::Title);
  // Far longer than the 0.2 s pause, so a lock still held here is held by the explanation.
  Seconds(1);
  EXPECT_EQ(ui->allLockReasonWD.strings.count("rewardClickLock"), 1u);  // still waiting
  gm->speedRunExplaining = false;
  // 0.1 s lies inside the 0.2 s pause, so the lock remains; the 0.5 s after that goes well past
  // it.
  Seconds(0.1);
  EXPECT_EQ(ui->allLockReasonWD.strings.count("rewardClickLock"), 1u);  // the 0.2 s pause
  Seconds(0.5);
  EXPECT_FALSE(ui->allLockReasonWD.IsLock());
}

// A second reward tap while the detour's scene change runs starts nothing more.
TEST_F(SceneFlowTest, RewardTapDuringTheSceneChangeIsIgnored) {
  gm->gameState = GameManager::GameState::Stage;
  RewardGoodsInformation reward;
  reward.isRandom = true;
  reward.rewardGoodsCategory = RewardGoodsInformation::RewardGoodsCategory::MyRoom;
  // Replaces the title from SetUp with the probe scene, so each title load adds one to awakes.
  assets->AddScene("_Title", kProbeScene);  // counts the title loads
  FlowProbe::awakes = 0;
  gm->RewardClickOrder(&reward);
  // isLoading is up after this frame, which places the second tap in the middle of the change.
  Frame();
  ASSERT_TRUE(gm->isLoading);
  gm->RewardClickOrder(&reward);
  RunUntilLoaded();
  // Gives the detour time to finish, and a wrongly started second load time to show up in the
  // count.
  Seconds(1);
  EXPECT_EQ(FlowProbe::awakes, 1);
  EXPECT_FALSE(gm->isLoading);
  EXPECT_FALSE(ui->allLockReasonWD.IsLock());
  EXPECT_FALSE(ui->allLockReason.IsLock());
}

// Puts the game in the stage state, where the back key opens the pause panel, and clears input
// left over from earlier tests.
class BackKeyTest : public SceneFlowTest {
 protected:
  void SetUp() override {
    SceneFlowTest::SetUp();
    gm->gameState = GameManager::GameState::Stage;
    rt::Input::Reset();
  }
  // Two frames let the injected press reach the game and take effect before the caller looks at
  // the panel.
  void PressBack() {
    rt::Input::InjectBack();
    Frames(2);
  }
};

TEST_F(BackKeyTest, LockHeldDoesNothing) {
  ui->AddAllLockReasonWD("Script");
  PressBack();
  EXPECT_FALSE(ui->isPausePanelOn);
}

// The same key opens and then closes the panel. With a reason in pauseButtonLockReason, a third
// press no longer opens it.
TEST_F(BackKeyTest, FreeStageTogglesPauseUnlessPauseLocked) {
  PressBack();
  EXPECT_TRUE(ui->isPausePanelOn);
  PressBack();
  EXPECT_FALSE(ui->isPausePanelOn);
  ui->pauseButtonLockReason.AddLockReason("Busy");
  PressBack();
  EXPECT_FALSE(ui->isPausePanelOn);
}

// No lock is held here, so it is the Title state alone that keeps the panel closed.
TEST_F(BackKeyTest, OnTitleTheManagerIgnoresIt) {
  gm->gameState = GameManager::GameState::Title;
  PressBack();
  EXPECT_FALSE(ui->isPausePanelOn);
}

}  // namespace
