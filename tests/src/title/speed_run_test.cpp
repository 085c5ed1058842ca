// Speed-run look of the stage list: the drifting label chain repeats without
// gaps and hands labels back to its pool; turning the look off mid-fade
// reverses the dark area's colour from where it stands.
#include <gtest/gtest.h>

#include "core/GoodsInformation.h"
#include "core/PoolingManagerBase.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "title/SpeedRunBackLabel.h"
#include "title/SpeedRunPanel.h"

namespace {

class SpeedRunLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::World::Get().Clear();
    rt::TweenManager::Current().KillAll();
    panel = rt::World::Get().CreateObject("SpeedRunPanel")->AddComponent<SpeedRunPanel>();
    panel->speedRunModeColor = rt::Color{0.2f, 0.4f, 0.8f, 1};
  }
  void TearDown() override {
    rt::World::Get().Clear();
    rt::TweenManager::Current().KillAll();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt::World::Get().Frame(1.0 / 60);
  }
  SpeedRunPanel* panel = nullptr;
};

TEST_F(SpeedRunLookTest, TheLabelChainRepeatsEvery320UnitsAndReturnsLabelsToThePool) {
  rt::GameObject* line = rt::World::Get().CreateObject("Line");
  auto* pool = line->AddComponent<PoolingManagerBase>();
  rt::GameObject* tmpl = rt::World::Get().CreateObject("Label", line);
  tmpl->SetActive(false);
  auto* label = tmpl->AddComponent<SpeedRunBackLabel>();
  label->speedRunPanel = panel;
  label->spriteRenderers.emplace_back(tmpl->AddComponent<rt::SpriteRenderer>());
  pool->poolObject = label;
  pool->PoolManagerSet();
  auto* first = pool->PopObject<SpeedRunBackLabel>();
  ASSERT_NE(first, nullptr);
  first->Trf()->transform.SetLocalPosition({0, 140, 0});
  first->Obj()->SetActive(true);
  panel->targetFade = 0.8f;

  Frames(7);  // 140 + 50 * 7/60 = 145.8: not yet over the top line
  EXPECT_EQ(pool->popList.size(), 1u);
  Frames(1);  // 146.7: the successor appears 320 lower
  ASSERT_EQ(pool->popList.size(), 2u);
  SpeedRunBackLabel* next = dynamic_cast<SpeedRunBackLabel*>(pool->popList[1].Get());
  ASSERT_NE(next, nullptr);
  EXPECT_NEAR(first->Trf()->transform.LocalPosition().y - next->Trf()->transform.LocalPosition().y, 320, 1e-3);
  EXPECT_FALSE(next->isMade);
  EXPECT_FLOAT_EQ(first->spriteRenderers[0]->color.a, 0.8f);
  Frames(60);  // past 174: the first goes back to the pool
  EXPECT_FALSE(first->Obj()->ActiveSelf());
  EXPECT_EQ(pool->popList.size(), 1u);
  EXPECT_EQ(pool->popList[0].Get(), next);
}

TEST_F(SpeedRunLookTest, TwoLabelsStandingReadyKeepTheScreenCoveredWithoutPilingUp) {
  // The title's start: one label in the middle (its successor made already)
  // and one a label's height below it.
  rt::GameObject* line = rt::World::Get().CreateObject("Line");
  auto* pool = line->AddComponent<PoolingManagerBase>();
  auto make = [&](const char* name, float y, bool made, bool active) {
    rt::GameObject* go = rt::World::Get().CreateObject(name, line);
    auto* l = go->AddComponent<SpeedRunBackLabel>();
    l->speedRunPanel = panel;
    l->isMade = made;
    go->transform.SetLocalPosition({0, y, 0});
    go->SetActive(active);
    return l;
  };
  pool->poolObject = make("Label", 0, false, false);
  pool->PoolManagerSet();
  for (SpeedRunBackLabel* l : {make("Label0", 0, true, true), make("Label1", -320, false, true)}) l->myPoolManager = pool;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    Frames(1);
    std::vector<float> ys;
    for (SpeedRunBackLabel* l : rt::World::Get().FindAllOfType<SpeedRunBackLabel>())
      if (l->gameObject()->ActiveInHierarchy()) ys.push_back(l->Trf()->transform.LocalPosition().y);
    ASSERT_LE(ys.size(), 2u) << "frame " << frame;
    // A label's rows reach 306 units either way (the title's labels): the
    // screen (-160..160) is covered by the live ones.
    for (float y = -160; y <= 160; y += 4) {
      bool covered = false;
      for (float c : ys) covered = covered || (y >= c - 306.5f && y <= c + 306.5f);
      ASSERT_TRUE(covered) << "gap at " << y << " on frame " << frame;
    }
  }
}

TEST_F(SpeedRunLookTest, TurningTheLookOffMidFadeReversesFromWhereItStands) {
  const rt::Color start = GoodsInformation().blackUpColor;
  panel->Init();
  EXPECT_EQ(panel->GetNothingColor(), start);
  panel->PlayOnAnimation();
  Frames(9);  // halfway through the 0.3 s fade
  rt::Color mid = panel->GetNothingColor();
  float fadeMid = panel->targetFade;
  EXPECT_GT(fadeMid, 0.2f);
  EXPECT_LT(fadeMid, 0.8f);
  panel->PlayOffAnimation();
  Frames(1);
  rt::Color after = panel->GetNothingColor();
  EXPECT_NEAR(after.b, mid.b, 0.1f) << "no jump to either end";
  EXPECT_LE(panel->targetFade, fadeMid);
  Frames(30);
  EXPECT_NEAR(panel->GetNothingColor().b, start.b, 1e-4);
  EXPECT_FLOAT_EQ(panel->targetFade, 0);
  EXPECT_FALSE(panel->isOn);
}

}  // namespace
