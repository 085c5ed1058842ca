// Furniture that moves: fish steps, bubble emitters, the dog's bark, the
// score board's colour and the clock's hands.
#include <gtest/gtest.h>

#include "../core/GameCoreTestWorld.h"
#include "core/ColorGradation.h"
#include "core/PoolingManagerBase.h"
#include "custom/AquariumFish.h"
#include "custom/BuildObjectAquarium.h"
#include "custom/BuildObjectDog.h"
#include "custom/BuildObjectScoreBoard.h"
#include "custom/ClockHandController.h"
#include "engine/anim/animator.h"
#include "core/SoundManager.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/scene/loader.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_text.h"
#include "engine/scene/world.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"

namespace {

class FurnitureBehaviourTest : public GameCoreTestWorld {};

TEST_F(FurnitureBehaviourTest, FishStepsStayInTheAreaAndFaceTheirWay) {
  auto* go = rt::World::Get().CreateObject("Fish");
  auto* fish = go->AddComponent<AquariumFish>();
  // Targets are cut to the area on each axis: 35 + 10 stops at 40, 19 + 5 at 21, and 0 - 5 at -3.
  // Facing depends on the horizontal part alone, so a vertical step leaves it as it was.
  struct Case {
    const char* name;
    rt::Vec2 from, offset;
    rt::Vec2 target;
    bool facesLeft;
  } cases[] = {
      {"to the left", {20, 10}, {-10, 0}, {10, 10}, true},
      {"to the right turns round", {20, 10}, {10, 0}, {30, 10}, false},
      {"stops at the right border", {35, 10}, {10, 0}, {40, 10}, false},
      {"stops at the top", {10, 19}, {0, 5}, {10, 21}, true},
      {"straight down keeps its facing", {10, 0}, {0, -5}, {10, -3}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fish is shared by all rows, so it is turned left first. The vertical rows then expect
    // the left facing they started with.
    fish->SetRot(true);
    go->transform.SetLocalPosition({c.from.x, c.from.y, 0});
    AquariumFish::SwimStep s = fish->BeginStep(c.offset, 1.0f);
    EXPECT_EQ(s.target, c.target);
    EXPECT_EQ(fish->IsFacingLeft(), c.facesLeft);
    // The limit of 500 steps of 0.02 s turns a step that doesn't end into a failure instead of an
    // endless loop.
    int steps = 0;
    while (!fish->Advance(s, 0.02f) && steps < 500) ++steps;
    EXPECT_LT(steps, 500) << "the step ends";
    rt::Vec2 p = fish->LocalPosition();
    EXPECT_FALSE(fish->CheckOutOfArea(p));
    // A step may end a little short of its target, so the position is compared with a tolerance.
    EXPECT_NEAR(p.x, c.target.x, 0.25f);
    EXPECT_NEAR(p.y, c.target.y, 0.25f);
  }
  // Put outside the area, the first physics step pulls it in.
  go->transform.SetLocalPosition({-30, 50, 0});
  EXPECT_TRUE(fish->CheckOutOfArea(fish->LocalPosition()));
  AquariumFish::SwimStep s = fish->BeginStep({1, 0}, 1.0f);
  // One advance is enough to bring the fish inside, however far out it was and wherever the step
  // leads.
  fish->Advance(s, 0.02f);
  EXPECT_FALSE(fish->CheckOutOfArea(fish->LocalPosition()));
}

TEST_F(FurnitureBehaviourTest, EachFishStepStartsFromAFreshRandomAngle) {
  // The seed makes the six angles the same on each run, so the check for different neighbours
  // can't fail by chance.
  rt::Random::Global().Seed(7);
  auto* fish = rt::World::Get().CreateObject("Fish")->AddComponent<AquariumFish>();
  std::vector<rt::Vec2> offsets;
  for (int i = 0; i < 6; ++i) offsets.push_back(fish->RandomOffset());
  for (size_t i = 0; i < offsets.size(); ++i) {
    rt::Vec2 o = offsets[i];
    // A unit direction squeezed to half height: on the ellipse of radii 10 and 5.
    EXPECT_NEAR(o.x * o.x / 100 + o.y * o.y / 25, 1.0f, 1e-3f);
    if (i) {
      EXPECT_FALSE(o == offsets[i - 1]) << "a new angle each step";
    }
  }
  // Swimming by itself: it keeps taking steps and stays in the area.
  rt::Vec2 start = fish->LocalPosition();
  Seconds(5);
  EXPECT_FALSE(fish->CheckOutOfArea(fish->LocalPosition()));
  EXPECT_FALSE(fish->LocalPosition() == start);
  // Enabled again, it starts over with a new step.
  fish->gameObject()->SetActive(false);
  fish->gameObject()->SetActive(true);
  // Checked before any frame runs: switching the object on drops the old step, and a new one
  // begins later.
  EXPECT_FALSE(fish->IsStepping());
}

// A tank with two emitters that share one bubble pool. The pooled bubble is an inactive template
// with a child for the sideways sway, so sway and rise are set on separate transforms.
class AquariumTest : public GameCoreTestWorld {
 protected:
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    auto* tank = rt::World::Get().CreateObject("Tank");
    aquarium = tank->AddComponent<BuildObjectAquarium>();
    auto* poolObj = rt::World::Get().CreateObject("Bubbles", tank);
    pool = poolObj->AddComponent<PoolingManagerBase>();
    auto* bubbleObj = rt::World::Get().CreateObject("Bubble", poolObj);
    bubbleObj->SetActive(false);
    auto* sway = rt::World::Get().CreateObject("X", bubbleObj);
    auto* bubble = bubbleObj->AddComponent<BubblePoolObject>();
    bubble->xTrf = sway;
    bubble->bubbleRen = sway->AddComponent<rt::SpriteRenderer>();
    bubble->bubbleSprites = {std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()};
    pool->poolObject = bubble;
    aquarium->bubblePoolObject = pool;
    aquarium->randomGap = {0.2f, 0.3f};
    aquarium->bubblingTimerInformations.resize(2);
  }
  BuildObjectAquarium* aquarium = nullptr;
  PoolingManagerBase* pool = nullptr;
};

TEST_F(AquariumTest, EmittersReleaseAtRandomGapsOnlyWhileBubbling) {
  // Off until switched on.
  Seconds(1);
  EXPECT_TRUE(pool->popList.empty());
  aquarium->DoBubblingOn();
  // A new emitter releases at once, then waits a gap in [0.2, 0.3].
  EXPECT_EQ(aquarium->Tick(0), 2);
  for (auto& e : aquarium->bubblingTimerInformations) {
    EXPECT_GE(e.targetGap, 0.2f);
    EXPECT_LE(e.targetGap, 0.3f);
    EXPECT_EQ(e.timer, 0);
  }
  struct Step {
    float dt;
    int released;
  } steps[] = {{0.1f, 0}, {0.09f, 0}, {0.11f, 2}, {0.05f, 0}};
  // The random gaps are replaced by 0.3 so that the steps have fixed results: 0.1 + 0.09 is still
  // too short, and the next 0.11 completes the gap for both emitters.
  for (auto& e : aquarium->bubblingTimerInformations) e.targetGap = 0.3f;
  for (const auto& s : steps) EXPECT_EQ(aquarium->Tick(s.dt), s.released) << s.dt;
  // The excess over a gap is dropped: the timer starts from 0.
  EXPECT_NEAR(aquarium->bubblingTimerInformations[0].timer, 0.05f, 1e-5f);

  // Bubbles rise from the bottom band and go home at the top.
  auto* b = dynamic_cast<BubblePoolObject*>(pool->popList.front().Get());
  ASSERT_NE(b, nullptr);
  rt::Vec3 p = b->transform().LocalPosition();
  EXPECT_EQ(p.y, b->startPositionY);
  EXPECT_GE(p.x, b->bubbleLeftSidePosition);
  EXPECT_LE(p.x, b->bubbleRightSidePosition);
  // The sway may start on either side, so only its distance from the middle is fixed.
  EXPECT_FLOAT_EQ(std::abs(b->xTrf->transform.LocalPosition().x), b->shakeValue);
  b->Rise(1.0f);
  EXPECT_TRUE(b->isBubbling);
  EXPECT_FLOAT_EQ(b->transform().LocalPosition().y, b->startPositionY + b->upSpeed);
  // The second rise carries the bubble past the top. It then returns itself to the pool, which
  // also switches its object off.
  b->Rise(1.0f);
  EXPECT_FALSE(b->isBubbling) << "past endPositionY";
  EXPECT_FALSE(b->gameObject()->ActiveSelf());

  // Cleared: every bubble back at once, no more released.
  ASSERT_FALSE(pool->popList.empty());
  aquarium->ClearBubbles();
  EXPECT_TRUE(pool->popList.empty());
  // Clearing also stops the emitters: a second is longer than the largest gap of 0.3, so a running
  // emitter would have released again.
  Seconds(1);
  EXPECT_TRUE(pool->popList.empty());
}

TEST_F(FurnitureBehaviourTest, TheDogBarksOnceUntilItsBarkEnds) {
  // The null backend counts clip starts without playing them. It is set before the sound manager
  // starts up.
  rt::NullAudioBackend* backend = rt::Audio::UseNullBackend();
  MakeDataManager();
  MakeGameManager();
  std::string error;
  rt::GameObject* smObj = rt::SceneLoader::InstantiatePrefab("SoundManager", nullptr, &error);
  ASSERT_NE(smObj, nullptr) << error;
  smObj->GetComponent<SoundManager>()->Init();
  auto* go = rt::World::Get().CreateObject("Dog");
  auto* dog = go->AddComponent<BuildObjectDog>();
  dog->dogShoutClip = rt::AudioClip::FromSamples("test/dogBark", std::vector<int16_t>(2205, 100));
  struct Step {
    const char* what;
    bool endBark;
    bool shouting;
    int barks;
  } steps[] = {{"first tap barks", false, true, 1},
               {"a tap while barking does nothing", false, true, 1},
               {"the bark's end lets it bark again", true, false, 1},
               {"next tap barks", false, true, 2}};
  // The rows continue one story on the same dog, and the start count adds up over them. The bark's
  // end is called by hand, so the clip's length plays no part.
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.endBark)
      dog->SetNotShout();
    else
      dog->StartEventAction();
    Frame(0.2);  // past the shared player's repeat filter
    EXPECT_EQ(dog->isShouting, s.shouting);
    EXPECT_EQ(backend->CountStarts("test/dogBark"), s.barks);
  }
}

TEST_F(FurnitureBehaviourTest, ScoreBoardDigitsAndColourFollowTheBoardsPalette) {
  rt::Random::Global().Seed(3);
  auto* poolObj = rt::World::Get().CreateObject("Pool");
  auto* pool = poolObj->AddComponent<PoolingManagerBase>();
  auto* tmplObj = rt::World::Get().CreateObject("Board", poolObj);
  tmplObj->SetActive(false);
  auto* tmpl = tmplObj->AddComponent<BuildObject>();
  auto* tmplSkin = tmplObj->AddComponent<BuildObjectSkinController>();
  tmplSkin->buildObject = tmpl;
  tmpl->buildObjectSkinController = tmplSkin;
  auto* board = tmplObj->AddComponent<BuildObjectScoreBoard>();
  board->buildObjectSkinController = tmplSkin;
  board->myText = rt::World::Get().CreateObject("Digits", tmplObj)->AddComponent<rt::SpriteText>();
  pool->poolObject = tmpl;
  // The pop makes a copy of the whole board. The copy's text and colour controller are its own,
  // while its colour is taken from the template's palette.
  BuildObject* copy = tmpl->PopObject<BuildObject>();
  copy->gameObject()->SetActive(true);
  auto* shown = copy->gameObject()->GetComponent<BuildObjectScoreBoard>();
  rt::SpriteText* text = shown->myText.Get();

  for (int i = 0; i < 20; ++i) {
    shown->SetRandomText();
    ASSERT_EQ(text->text.size(), 3u);
    for (char c : text->text) EXPECT_TRUE(c >= '0' && c <= '9') << text->text;
  }
  rt::Color start = text->color;
  Frame();
  EXPECT_EQ(text->color, start) << "a template never recoloured leaves the text alone";

  ColorGradation warm;
  warm.colors = {rt::Color::FromRGBA8(1, 2, 3, 255), rt::Color::FromRGBA8(200, 40, 40, 255)};
  ColorGradation single;
  single.colors = {rt::Color::FromRGBA8(9, 9, 9, 255)};
  struct Case {
    const char* name;
    const ColorGradation* templatePalette;
    rt::Color expected;
  } cases[] = {
      {"colour 1 of the template's palette", &warm, rt::Color::FromRGBA8(200, 40, 40, 255)},
      {"a one-colour palette keeps the text colour", &single, rt::Color::FromRGBA8(200, 40, 40, 255)},
      {"no palette keeps it too", nullptr, rt::Color::FromRGBA8(200, 40, 40, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The board picks up the template's palette during a frame, so nothing has to notify the
    // copies.
    tmplSkin->lastCG = c.templatePalette;
    Frame();
    EXPECT_EQ(text->color, c.expected);
  }
  // A recolour of the board itself sets the colour at once.
  auto* ownSkin = copy->gameObject()->GetComponent<BuildObjectSkinController>();
  // With one colour there is no entry 1 to read, so this direct call must leave the text as it is.
  ownSkin->lastCG = &single;
  shown->AfterChangeColor();
  EXPECT_EQ(text->color, rt::Color::FromRGBA8(200, 40, 40, 255));
  ColorGradation cool;
  cool.colors = {rt::Color::FromRGBA8(1, 2, 3, 255), rt::Color::FromRGBA8(20, 40, 200, 255)};
  ownSkin->lastCG = &cool;
  shown->AfterChangeColor();
  EXPECT_EQ(text->color, rt::Color::FromRGBA8(20, 40, 200, 255));
}

TEST_F(FurnitureBehaviourTest, ClockHandsFromTheLocalTime) {
  auto* clock = rt::World::Get().CreateObject("Clock")->AddComponent<ClockHandController>();
  // Thirteen pictures give indices 0 to 12, so midnight shows 0 and noon its own picture 12. Later
  // hours drop 12: 13 shows 1 and 23 shows 11.
  for (int i = 0; i < 13; ++i) clock->hourClockHandInfo.handSprites.push_back(std::make_shared<rt::Sprite>());
  for (int i = 0; i < 60; ++i) clock->minuteClockHandInfo.handSprites.push_back(std::make_shared<rt::Sprite>());
  clock->hourClockHandInfo.handRen = rt::World::Get().CreateObject("H")->AddComponent<rt::SpriteRenderer>();
  struct Case {
    int hour, minute, hourIndex, minuteIndex;
  } cases[] = {{13, 45, 1, 45}, {0, 0, 0, 0}, {12, 0, 12, 0}, {12, 59, 12, 59}, {23, 30, 11, 30}, {7, 5, 7, 5}};
  for (const auto& c : cases) {
    clock->ShowTime(c.hour, c.minute);
    EXPECT_EQ(clock->hourClockHandInfo.shownIndex, c.hourIndex) << c.hour << ":" << c.minute;
    EXPECT_EQ(clock->minuteClockHandInfo.shownIndex, c.minuteIndex) << c.hour << ":" << c.minute;
  }
  EXPECT_EQ(clock->hourClockHandInfo.handRen->sprite, clock->hourClockHandInfo.handSprites[7]) << "the last time shown";
  // The fraction is cut off; a hand with fewer pictures scales.
  ClockHandController::ClockHandInformation eight;
  for (int i = 0; i < 8; ++i) eight.handSprites.push_back(std::make_shared<rt::Sprite>());
  // The fraction is multiplied by the picture count and cut: 0.75 * 8 = 6, and 0.99 * 8 = 7.92
  // gives 7. A full 1.0 would give 8, one past the end, and is held at 7.
  EXPECT_EQ(eight.SetHand(0.75f), 6);
  EXPECT_EQ(eight.SetHand(0.99f), 7);
  EXPECT_EQ(eight.SetHand(1.0f), 7) << "never past the last picture";
  ClockHandController::ClockHandInformation none;
  // A hand without pictures has no valid index, so -1 is returned.
  EXPECT_EQ(none.SetHand(0.5f), -1);

  // Every frame from the device clock and its UTC offset.
  rt::Clock::Set([] { return *rt::Clock::FromIso("2026-03-01T04:45:30Z"); });
  // Nine hours ahead of UTC turns 04:45 into 13:45, so a clock that ignored the offset would show
  // hour 4.
  rt::Clock::SetUtcOffset(9 * 3600);
  Frame();
  EXPECT_EQ(clock->hourClockHandInfo.shownIndex, 1);  // 13:45 local
  EXPECT_EQ(clock->minuteClockHandInfo.shownIndex, 45);
  // The clock source and offset are global, so they are put back here; otherwise later tests would
  // run on the fixed time.
  rt::Clock::Set(nullptr);
  rt::Clock::SetUtcOffset(std::nullopt);
}

}  // namespace
