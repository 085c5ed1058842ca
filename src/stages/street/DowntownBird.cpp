/*
 * Walks a bird between scattered grains, turning it towards each one and pausing to eat.
 * PlayEatAnimation starts EatWalk, which asks DowntownBirdStep for the current grain positions
 * each round and lets ChooseGrain pick one. The walk ends when the step or the grains are missing.
 */
#include "stages/street/DowntownBird.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stages/street/DowntownBirdStep.h"

RT_REGISTER(DowntownBird) {
  RT_FIELD(downtownBirdStep);
  RT_FIELD(myVisualRen);
  RT_FIELD(myAnim);
  RT_FIELD(shadowRen);
  RT_FIELD(myTrf);
  RT_FIELD(visualTrf);
  RT_FIELD(letterOnStr);
  RT_FIELD(seeLeftPlusPosition);
  RT_FIELD(seeRightPlusPosition);
  RT_METHOD(PlayEatAnimation);
  RT_METHOD(SetSeeLeft);
}

std::pair<int, int> DowntownBird::ChooseGrain(const std::vector<std::vector<rt::Vec2>>& shakes, rt::Vec2 bird,
                                              rt::Random& random) {
  auto dist2 = [&](rt::Vec2 g) { return (g.x - bird.x) * (g.x - bird.x) + (g.y - bird.y) * (g.y - bird.y); };
  std::vector<size_t> filled;
  for (size_t s = 0; s < shakes.size(); ++s)
    if (!shakes[s].empty()) filled.push_back(s);
  if (filled.empty()) return {-1, -1};
  // Compared as squares, 9 x 9 = 81: a grain 6 across and 7 up gives 36 + 49 = 85 and counts as
  // far. Draws that hit an empty shake use up tries too.
  const float min2 = kMinGrainDistance * kMinGrainDistance;
  for (int d = 0; d < kMaxGrainDraws; ++d) {
    // A shake uniformly, then a grain of it.
    size_t s = static_cast<size_t>(random.Range(0, static_cast<int>(shakes.size())));
    if (shakes[s].empty()) continue;
    int g = random.Range(0, static_cast<int>(shakes[s].size()));
    if (dist2(shakes[s][static_cast<size_t>(g)]) > min2) return {static_cast<int>(s), g};
  }
  std::pair<int, int> best{-1, -1};
  // Below any squared distance, so even a grain right under the bird can win and a filled layout
  // gives a valid pair.
  float bestD = -1;
  for (size_t s : filled)
    for (size_t g = 0; g < shakes[s].size(); ++g)
      if (float d = dist2(shakes[s][g]); d > bestD) {
        bestD = d;
        best = {static_cast<int>(s), static_cast<int>(g)};
      }
  return best;
}

void DowntownBird::SetSeeLeft(bool b) {
  isSeeLeft = b;
  rt::GameObject* v = visualTrf ? visualTrf.Get() : gameObject();
  rt::Vec3 e = v->transform.LocalEulerAngles();
  v->transform.SetLocalEulerAngles({e.x, b ? 0.f : 180.f, e.z});
}

void DowntownBird::PlayEatAnimation() {
  // Two walks at once would both move the same node.
  if (eatCor_) eatCor_.Stop();
  eatCor_ = StartRoutine(EatWalk());
}

rt::Routine DowntownBird::EatWalk() {
  rt::Ref<DowntownBird> self(this);
  while (self) {
    DowntownBirdStep* step = downtownBirdStep.Get();
    if (!step) co_return;
    std::vector<std::vector<rt::Vec2>> shakes = step->GrainWorldPositions();
    rt::Vec3 at = Node()->transform.Position();
    std::pair<int, int> pick = ChooseGrain(shakes, {at.x, at.y}, rt::Random::Global());
    if (pick.first < 0) co_return;
    rt::Vec2 g = shakes[static_cast<size_t>(pick.first)][static_cast<size_t>(pick.second)];
    bool left = !(g.x - at.x > 0);
    SetSeeLeft(left);
    // The bird stops beside the grain: for one at x 40 approached from 60, it halts at 46. The
    // default offset (6, 3) is about 6.7 long, under the minimum of 9, so the grain just eaten is
    // not drawn as a far one next.
    rt::Vec3 plus = left ? seeLeftPlusPosition : seeRightPlusPosition;
    if (myAnim) myAnim->Play("Walk");
    co_await rt::DOMove(Node(), {g.x + plus.x, g.y + plus.y, at.z}, 18).SetSpeedBased().SetEase(rt::Ease::Linear);
    if (!self) co_return;
    if (myAnim) myAnim->Play("Eat");
    co_await rt::Seconds(1.5f);
  }
}
