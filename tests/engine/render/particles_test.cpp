#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "tests/engine/render/render_fixture.h"

namespace rt::test {
namespace {

class ParticlesTest : public RenderTest {
 protected:
  ParticleEmitter* Make(bool playOnAwake = false) {
    Random::Global().Seed(7);
    GameObject* go = World::Get().CreateObject("Fx");
    go->SetActive(false);
    auto* e = go->AddComponent<ParticleEmitter>();
    e->playOnAwake = playOnAwake;
    e->rateOverTime = 0;
    e->lifetimeMin = e->lifetimeMax = 1;
    e->onStopped.Add([this] { ++stops; });
    go->SetActive(true);
    return e;
  }
  int stops = 0;
};

TEST_F(ParticlesTest, BurstsAndRateGiveLiveCounts) {
  auto* e = Make();
  e->duration = 2;
  e->bursts = {{0, 5}, {0.5f, 3}};
  e->rateOverTime = 10;
  e->Play();
  e->Simulate(0.1f);  // burst at 0 plus one from the rate
  EXPECT_EQ(e->LiveCount(), 6);
  e->Simulate(0.45f);  // past 0.5: second burst, rate 4.5 more
  EXPECT_EQ(e->LiveCount(), 6 + 3 + 4);
  // Particles are born at the end of the step they are emitted in: the
  // first six (born at 0.1 s) die once 1.1 s have passed.
  e->Simulate(0.6f);
  EXPECT_EQ(e->LiveCount(), 3 + 4 + 6);
}

TEST_F(ParticlesTest, LoopingRepeatsBurstsEachCycle) {
  auto* e = Make();
  e->duration = 1;
  e->lifetimeMin = e->lifetimeMax = 10;
  e->bursts = {{0, 2}};
  e->Play();
  for (int i = 0; i < 35; ++i) e->Simulate(0.1f);  // cycles at 0, 1, 2, 3
  EXPECT_EQ(e->LiveCount(), 8);
}

TEST_F(ParticlesTest, StopLetsParticlesRunOutThenCallsBackOnce) {
  auto* e = Make();
  e->bursts = {{0, 4}};
  e->Play();
  e->Simulate(0.5f);
  e->Stop();
  EXPECT_FALSE(e->IsEmitting());
  EXPECT_TRUE(e->IsPlaying());
  EXPECT_EQ(e->LiveCount(), 4);
  EXPECT_EQ(stops, 0);
  e->Simulate(0.4f);
  EXPECT_EQ(e->LiveCount(), 4);
  EXPECT_EQ(stops, 0);
  e->Simulate(0.7f);
  EXPECT_EQ(e->LiveCount(), 0);
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(e->IsPlaying());
  e->Simulate(1);
  EXPECT_EQ(stops, 1);
}

TEST_F(ParticlesTest, StopWithClearCallsBackAtOnce) {
  auto* e = Make();
  e->bursts = {{0, 4}};
  e->Play();
  e->Simulate(0.1f);
  e->Stop(true);
  EXPECT_EQ(e->LiveCount(), 0);
  EXPECT_EQ(stops, 1);
}

TEST_F(ParticlesTest, NonLoopingEmitterFinishesByItself) {
  auto* e = Make();
  e->looping = false;
  e->duration = 0.5f;
  e->rateOverTime = 20;
  e->Play();
  for (int i = 0; i < 60; ++i) e->Simulate(1.0f / 60);
  EXPECT_EQ(stops, 0);
  EXPECT_FALSE(e->IsEmitting());
  for (int i = 0; i < 60; ++i) e->Simulate(1.0f / 60);
  EXPECT_EQ(e->LiveCount(), 0);
  EXPECT_EQ(stops, 1);
  e->Play();  // replays from the start
  e->Simulate(0.25f);
  EXPECT_EQ(e->LiveCount(), 5);
}

TEST_F(ParticlesTest, PrewarmStartsFullAndSimulationSpeedScalesTime) {
  auto* warm = Make();
  warm->rateOverTime = 10;
  warm->prewarm = true;
  warm->Play();
  EXPECT_GE(warm->LiveCount(), 9);

  auto* fast = Make();
  fast->rateOverTime = 10;
  fast->simulationSpeed = 2;
  fast->Play();
  fast->Simulate(0.25f);
  EXPECT_EQ(fast->LiveCount(), 5);
  EXPECT_FLOAT_EQ(fast->Time(), 0.5f);
}

TEST_F(ParticlesTest, PlayOnAwakeRunsWithTheWorldAndHidingClears) {
  auto* e = Make(true);
  e->rateOverTime = 60;
  EXPECT_TRUE(e->IsPlaying());
  for (int i = 0; i < 30; ++i) World::Get().Frame(1.0 / 60);
  EXPECT_GE(e->LiveCount(), 28);
  e->gameObject()->SetActive(false);
  EXPECT_EQ(e->LiveCount(), 0);
  EXPECT_FALSE(e->IsPlaying());
}

TEST_F(ParticlesTest, GravityPullsAndParticlesAreDrawn) {
  auto* e = Make();
  e->speedMin = e->speedMax = 0;
  e->gravity = {0, -100};
  e->startSize = e->endSize = 6;
  e->startColor = e->endColor = {1, 0, 0, 1};
  e->Emit(1);
  Frame f = Draw();
  EXPECT_EQ(f.At(90, 160), kRed);
  e->Simulate(0.5f);  // falls 0.5 * 100 * 0.5 ... about 25 units
  f = Draw();
  EXPECT_EQ(f.At(90, 160), kBlack);
  EXPECT_EQ(f.At(90, 186), kRed);
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
  auto run = [&] {
    auto* e = Make();
    e->spread = 90;
    e->speedMin = 5;
    e->speedMax = 50;
    e->bursts = {{0, 20}};
    e->Play();
    e->Simulate(0.3f);
    Rect b;
    EXPECT_TRUE(e->WorldBounds(b));
    Destroy(e->gameObject());
    World::Get().FlushDestroyed();
    return b;
  };
  EXPECT_EQ(run(), run());
}

// Read and write: what is read back is what was written, within both caps
// (the reader's and the receiving emitter's), and a particle's tint colours it.
TEST_F(ParticlesTest, ParticlesReadAndWrittenKeepTheirStateWithinTheCaps) {
  auto* from = Make();
  from->maxParticles = 50;
  from->Emit(30);
  from->Simulate(0.25f);
  std::vector<ParticleEmitter::ParticleState> got;
  EXPECT_EQ(from->GetParticles(got, 1000), 30);
  EXPECT_EQ(got.size(), 30u);
  EXPECT_EQ(from->GetParticles(got, 12), 12);  // a reader's cap
  EXPECT_EQ(got.size(), 12u);
  EXPECT_EQ(from->GetParticles(got, -3), 0);

  from->GetParticles(got, 1000);
  for (auto& p : got) p.tint = {1, 1, 1, 0.25f};
  auto* to = Make();
  to->maxParticles = 20;  // the receiver's cap
  to->SetParticles(got, 30);
  EXPECT_EQ(to->LiveCount(), 20);
  std::vector<ParticleEmitter::ParticleState> back;
  to->GetParticles(back, 1000);
  ASSERT_EQ(back.size(), 20u);
  EXPECT_FLOAT_EQ(back[3].position.x, got[3].position.x);
  EXPECT_FLOAT_EQ(back[3].age, got[3].age);
  EXPECT_FLOAT_EQ(back[3].tint.a, 0.25f);
  to->SetParticles(got, 5);  // a count below the list's length
  EXPECT_EQ(to->LiveCount(), 5);
  // A zero lifetime written in does not divide by zero when drawn or aged.
  got[0].lifetime = 0;
  to->SetParticles(got, 1);
  to->Simulate(0.01f);
  EXPECT_EQ(to->LiveCount(), 0);
}

}  // namespace
}  // namespace rt::test
