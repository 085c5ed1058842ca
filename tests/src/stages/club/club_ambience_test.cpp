// The club's ambience: the mirror ball walks its colours one a second with the
// light following every step, the DJ lamp twinkles, the speaker turns round at
// x <= -9, and the palette light follows its pool template's third colour only
// when it differs, leaving the light alone (logged once) without a palette.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "core/ColorGradation.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/log.h"
#include "engine/render/lighting.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"
#include "stages/club/ClubAmbience.h"

namespace {

class ClubAmbienceTest : public StagePlayTestWorld {
 protected:
  rt::Light2D* Light(const std::string& name) { return MakeObj(name)->AddComponent<rt::Light2D>(); }
  // Allows 0.05 per channel, because colours are sampled in the middle of a fade and at frame
  // steps. Alpha is not compared.
  static bool Near(rt::Color a, rt::Color b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
  }
};

TEST_F(ClubAmbienceTest, TheMirrorBallWalksItsColoursAndTheLightFollowsEveryStep) {
  // The ball is created switched off, so its light, renderer and colours are in place before it
  // starts.
  rt::GameObject* go = MakeObj("MirrorBall", nullptr, false);
  auto* ball = go->AddComponent<StageClubMirrorBall>();
  ball->lightSprite2D = Light("BallLight");
  ball->tmpRen = go->AddComponent<rt::SpriteRenderer>();
  const rt::Color pink{1, 0.4f, 0.7f, 1}, cyan{0.3f, 0.9f, 1, 1}, yellow{1, 0.9f, 0.3f, 1};
  ball->colors = {pink, cyan, yellow};
  go->SetActive(true);
  Frames(2);
  EXPECT_TRUE(Near(ball->tmpRen->color, yellow));  // starts from the last colour
  Seconds(0.5);
  rt::Color mid = ball->lightSprite2D->color;
  // Halfway from yellow (1, 0.9, 0.3) to pink (1, 0.4, 0.7) is (1, 0.65, 0.5).
  EXPECT_TRUE(Near(mid, rt::Color::Lerp(yellow, pink, 0.5f))) << mid.r << " " << mid.g << " " << mid.b;
  // About 0.95 s into the one-second fade, green is still some 0.025 short of pink, which is
  // inside the tolerance. Later waits are whole seconds, so each sample falls at this same point
  // of a fade.
  Seconds(0.45);  // just before each tween's end
  EXPECT_TRUE(Near(ball->lightSprite2D->color, pink));
  Seconds(1.0);
  EXPECT_TRUE(Near(ball->lightSprite2D->color, cyan));
  Seconds(2.0);  // yellow, then round to pink again
  EXPECT_TRUE(Near(ball->lightSprite2D->color, pink));
}

TEST_F(ClubAmbienceTest, AOneColourBallKeepsThatColour) {
  rt::GameObject* go = MakeObj("MirrorBall", nullptr, false);
  auto* ball = go->AddComponent<StageClubMirrorBall>();
  ball->lightSprite2D = Light("BallLight");
  ball->tmpRen = go->AddComponent<rt::SpriteRenderer>();
  ball->colors = {rt::Color{0.5f, 0.2f, 0.9f, 1}};
  go->SetActive(true);
  // The samples at 0.6, 1.2, 1.8 and 2.4 s fall on both sides of the one-second step ends, so a
  // flash of another colour at the wrap from last to first could show.
  for (int i = 0; i < 4; ++i) {
    Seconds(0.6);
    EXPECT_TRUE(Near(ball->lightSprite2D->color, ball->colors[0]));
  }
}

TEST_F(ClubAmbienceTest, TheDjLampTwinklesBetweenItsColours) {
  rt::GameObject* go = MakeObj("DJLamp", nullptr, false);
  auto* lamp = go->AddComponent<StageClubDJLedAnimation>();
  lamp->myRen = go->AddComponent<rt::SpriteRenderer>();
  go->SetActive(true);
  EXPECT_TRUE(Near(lamp->myRen->color, lamp->color1));
  // Red fades out as blue comes in, and back, every 0.3 s.
  Seconds(0.27);
  EXPECT_GT(lamp->myRen->color.b, 0.85f);
  Seconds(0.3);
  EXPECT_GT(lamp->myRen->color.r, 0.85f);
  Seconds(0.3);
  EXPECT_GT(lamp->myRen->color.b, 0.85f);
  lamp->ColorSwap();
  // Red was the first colour until now, so finding blue here shows that the two have changed
  // places.
  EXPECT_TRUE(Near(lamp->color1, rt::Color{0, 0, 1, 1}));
}

TEST_F(ClubAmbienceTest, SpeakersAtOrLeftOfMinusNineTurnRound) {
  rt::GameObject* root = MakeObj("Speaker");
  auto* speaker = root->AddComponent<BuildObjectSpeaker>();
  speaker->rotTrf = MakeObj("Visual", root);
  // -9 itself counts as mirrored and -8.9 does not. One speaker goes through all four places in
  // turn, so the test also sees it turn back to 0 after having been at 180.
  for (auto [x, mirrored] : {std::pair{-9.0f, true}, std::pair{-8.9f, false}, std::pair{-72.0f, true}, std::pair{54.0f, false}}) {
    SCOPED_TRACE(x);
    root->transform.SetPosition({x, 0, 0});
    Frame();
    EXPECT_FLOAT_EQ(speaker->rotTrf->transform.LocalEulerAngles().y, mirrored ? 180 : 0);
  }
}

// Sets up two controllers that are easily confused: the pool template's, which the light follows
// frame by frame, and the placed copy's, which AfterChangeColor uses.
class LightFollowTest : public ClubAmbienceTest {
 protected:
  void SetUp() override {
    ClubAmbienceTest::SetUp();
    pool = MakeObj("Pool")->AddComponent<PoolingManagerBase>();
    rt::GameObject* t = MakeObj("Template", pool->gameObject(), false);
    tmpl = t->AddComponent<BuildObject>();
    tmpl->buildObjectSkinController = t->AddComponent<BuildObjectSkinController>();
    pool->poolObject = tmpl;
    pool->PoolManagerSet();
    placed = pool->PopObject<BuildObject>();
    ASSERT_NE(placed, nullptr);
    rt::GameObject* lamp = MakeObj("Lamp", placed->gameObject());
    follow = lamp->AddComponent<StageLightColorChangeEvent>();
    follow->lightSprite2D = lamp->AddComponent<rt::Light2D>();
    // Points the copy at the controller on its own object, so the template and the copy can hold
    // different gradations in one test.
    placed->buildObjectSkinController = placed->gameObject()->GetComponent<BuildObjectSkinController>();
    follow->buildObjectSkinController = placed->buildObjectSkinController;
    follow->buildObjectSkinController->buildObject = placed;
    placed->gameObject()->SetActive(true);
    warnings = 0;
    // Counts warnings in place of the usual log output. The sink captures this fixture, so
    // TearDown must put the previous one back before the fixture is destroyed.
    previous = rt::SetLogSink([this](rt::LogLevel l, const std::string&) {
      if (l == rt::LogLevel::Warning) ++warnings;
    });
  }
  void TearDown() override {
    rt::SetLogSink(previous);
    ClubAmbienceTest::TearDown();
  }
  PoolingManagerBase* pool = nullptr;
  BuildObject* tmpl = nullptr;
  BuildObject* placed = nullptr;
  StageLightColorChangeEvent* follow = nullptr;
  int warnings = 0;
  rt::LogSink previous;
};

TEST_F(LightFollowTest, TheLightTakesTheTemplatesThirdColour) {
  ColorGradation g;
  g.colors = {rt::Color{1, 0, 0, 1}, rt::Color{0, 1, 0, 1}, rt::Color{0.2f, 0.4f, 1, 1}};
  tmpl->buildObjectSkinController->lastCG = &g;
  Frame();
  // Compared exactly and not with Near, since the colour is copied in one step without a fade.
  EXPECT_EQ(follow->lightSprite2D->color, g.colors[2]);
  // Set by hand to the same colour, the light is not written again (a script's alpha stays).
  follow->lightSprite2D->color.a = g.colors[2].a;
  Frame();
  EXPECT_EQ(follow->lightSprite2D->color, g.colors[2]);
  // The placed copy's own gradation drives AfterChangeColor.
  ColorGradation own;
  // Only the third entry is set to yellow, so a light that took the first or second colour would
  // fail.
  own.colors = {rt::Color{}, rt::Color{}, rt::Color{1, 1, 0, 1}};
  placed->buildObjectSkinController->lastCG = &own;
  // Called without a frame in between, because the template still holds g and a frame could set
  // the light by that again.
  follow->AfterChangeColor();
  EXPECT_EQ(follow->lightSprite2D->color, own.colors[2]);
  EXPECT_EQ(warnings, 0);
}

TEST_F(LightFollowTest, WithoutAPaletteOfThreeColoursTheLightIsLeftAloneAndLoggedOnce) {
  const rt::Color before{0.3f, 0.3f, 0.3f, 1};
  follow->lightSprite2D->color = before;
  Frames(5);  // no gradation applied at all
  ColorGradation two;
  // Two colours leave no third one to take, the second way of lacking a usable palette after
  // having none at all.
  two.colors = {rt::Color{1, 0, 0, 1}, rt::Color{0, 1, 0, 1}};
  tmpl->buildObjectSkinController->lastCG = &two;
  Frames(5);
  follow->AfterChangeColor();
  EXPECT_EQ(follow->lightSprite2D->color, before);
  // Ten frames and one direct call all met a missing colour, yet a single warning is expected, so
  // the log is not flooded frame after frame.
  EXPECT_EQ(warnings, 1);
}

}  // namespace
