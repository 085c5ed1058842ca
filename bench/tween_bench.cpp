// Tween manager cost per frame with a busy screen's worth of tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kTweens = 500;
constexpr float kFrame = 1.0f / 60;

// Each index i belongs to one tween or one sequence, as i % 5 picks the case, so no two of them
// write the same value. The vectors get their full size here and must not grow later, because the
// tweens keep addresses such as &t.p[i].
struct Targets {
  std::vector<float> f = std::vector<float>(kTweens);
  std::vector<rt::Vec3> p = std::vector<rt::Vec3>(kTweens);
  std::vector<rt::Color> c = std::vector<rt::Color>(kTweens);
};

// 500 endless tweens: floats, positions, colours, some linked, some in sequences.
void BM_Tick500Running(benchmark::State& state) {
  rt::TweenManager m;
  Targets t;
  // Stays true for the whole run, so the link is tested but never ends a tween.
  bool alive = true;
  for (int i = 0; i < kTweens; ++i) {
    // Seven lengths from 0.5 s (i % 7 == 0) to 1.1 s (i % 7 == 6) keep the loops from all turning
    // on the same frame.
    float dur = 0.5f + (i % 7) * 0.1f;
    switch (i % 5) {
      case 0:
        m.DoFloat([&t, i] { return t.f[i]; }, [&t, i](float v) { t.f[i] = v; }, 1, dur)
            .SetLoops(-1, rt::LoopType::Yoyo);
        break;
      case 1:
        m.DoVec3([&t, i] { return t.p[i]; }, [&t, i](rt::Vec3 v) { t.p[i] = v; }, {18, 9, 0}, dur)
            .SetLoops(-1, rt::LoopType::Yoyo)
            .SetEase(rt::Ease::InOutQuad)
            .SetTarget(&t.p[i])
            .SetLink([&alive] { return alive; });
        break;
      case 2:
        m.DoColor([&t, i] { return t.c[i]; }, [&t, i](rt::Color v) { t.c[i] = v; }, rt::Color::Clear(), dur)
            .SetLoops(-1, rt::LoopType::Yoyo)
            .SetEase(rt::Ease::Linear);
        break;
      case 3: {
        auto get = [&t, i] { return t.f[i]; };
        auto set = [&t, i](float v) { t.f[i] = v; };
        // The relative steps of +3 and -3 cancel out, so the value does not drift however often
        // the sequence loops.
        m.MakeSequence()
            .Append(m.DoFloat(get, set, 3, dur / 2).SetRelative())
            .Append(m.DoFloat(get, set, -3, dur / 2).SetRelative().SetEase(rt::Ease::InQuad))
            .SetLoops(-1);
        break;
      }
      case 4:
        m.DoShakePosition([&t, i] { return t.p[i]; }, [&t, i](rt::Vec3 v) { t.p[i] = v; }, dur, 2.0f, 30)
            .SetLoops(-1);
        break;
    }
  }
  for (auto _ : state) {
    m.Tick(kFrame, kFrame);
    benchmark::DoNotOptimize(t.f.data());
  }
  // Counts one item per tween per frame, so the reported rate is tweens ticked per second.
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Tick500Running);

// Short tweens started and finished all the time: 500 live, each lasting 0.25 s.
void BM_Churn500(benchmark::State& state) {
  rt::TweenManager m;
  std::vector<float> f(kTweens);
  // The fixed seed gives the same end values in every run.
  rt::Random rnd(1);
  auto start = [&](int i) {
    m.DoFloat([&f, i] { return f[i]; }, [&f, i](float v) { f[i] = v; }, rnd.Value(), 0.25f).SetTarget(&f[i]);
  };
  for (int i = 0; i < kTweens; ++i) start(i);
  int frame = 0;
  for (auto _ : state) {
    m.Tick(kFrame, kFrame);
    // Replace what ended this frame, and interrupt a few by target.
    int i0 = (frame * 33) % kTweens;
    for (int k = 0; k < 33; ++k) {
      int i = (i0 + k) % kTweens;
      // Killing comes before starting, so a slot never has two tweens writing it. With 33 slots a
      // frame, a slot comes round every 15 or 16 frames, about when its 0.25 s tween (15 frames)
      // ends.
      m.KillByTarget(&f[i]);
      start(i);
    }
    ++frame;
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Churn500);

}  // namespace
