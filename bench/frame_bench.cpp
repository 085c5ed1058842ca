// Whole-world frame cost: a busy room's worth of objects, routines and tweens,
// and the load of a generated 500-object scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/scene/loader.h"
#include "engine/scene/reflect.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"

namespace {

// Times two costs of the one shared rt::World: stepping a populated world, and turning scene text
// into objects. For frames, Populate fills the world and runs one untimed frame, BM_Frame checks
// the running counts, and the timed loop then steps the same world by a fixed 1/60 s. For loads,
// MakeScene builds the text once and each pass times the load, with the unload kept outside the
// clock. World and tween manager outlive a benchmark run, so both paths end in TearDown.
constexpr double kFrame = 1.0 / 60;

// Most components do nothing per frame; they still cost a visit.
class BenchIdle : public rt::Component {
  RT_COMPONENT(BenchIdle)
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  rt::Vec3 home{};
  rt::Ref<rt::GameObject> other;
};

// Some sway a little every frame.
class BenchSway : public rt::Component {
  // Update replaces y with the sine value, so the y that Populate gives a swaying object lasts
  // only until its first update.
  RT_COMPONENT(BenchSway)
 public:
  float phase = 0;
  float amplitude = 0.5f;
  void Update() override {
    phase += rt::Time::deltaTime();
    rt::Vec3 p = transform().LocalPosition();
    p.y = amplitude * std::sin(phase);
    transform().SetLocalPosition(p);
  }
};

// MakeScene writes these field names as JSON keys, so renaming a field here means changing the
// generated scene too.
RT_REGISTER(BenchIdle) {
  RT_FIELD(count);
  RT_FIELD(speed);
  RT_FIELD(label);
  RT_FIELD(home);
  RT_FIELD(other);
}
RT_REGISTER(BenchSway) {
  RT_FIELD(phase);
  RT_FIELD(amplitude);
}

// Appends rather than "x" + to_string: g++ 12 warns falsely (-Wrestrict) on that at -O3.
std::string Name(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

// Gives the routines a visible effect; it runs on across benchmark runs and nothing reads it as a
// result.
int g_ticks = 0;

// Never finishes, so the running count BM_Frame checks stays equal to the number started.
rt::Routine EveryFrame() {
  for (;;) {
    co_await rt::Frames(1);
    ++g_ticks;
  }
}

// The waits Populate passes are short, 0.05 to 0.35 s, so at 60 frames a second a routine resumes
// about every 3 to 21 frames and is only waiting in between.
rt::Routine EveryFewSeconds(float s) {
  for (;;) {
    co_await rt::Seconds(s);
    ++g_ticks;
  }
}

void StartTween(rt::GameObject* go, int i) {
  // Nine lengths from 0.4 to 1.2 s keep the tweens from all turning round on the same frame: i =
  // 13 gives 13 % 9 = 4, so 0.8 s.
  float d = 0.4f + static_cast<float>(i % 9) * 0.1f;
  rt::TweenHandle h;
  switch (i % 4) {
    case 0: h = rt::DOMove(go, {3, 2, 0}, d); break;
    case 1: h = rt::DOLocalMoveY(go, 1.5f, d); break;
    case 2: h = rt::DOScale(go, 1.2f, d); break;
    case 3: h = rt::DOLocalRotateZ(go, 90, d); break;
  }
  // Endless loops keep the tween count constant however many frames are timed.
  h.SetLoops(-1, rt::LoopType::Yoyo);
}

// Rooms of 20 objects (a root and 19 children); every tenth object sways.
// Routines and tweens go on the first objects, one each.
void Populate(int objects, int routines, int tweens) {
  rt::World& w = rt::World::Get();
  w.Clear();
  rt::Scene* s = w.CreateScene("Bench");
  w.SetActiveScene(s);
  rt::GameObject* room = nullptr;
  for (int i = 0; i < objects; ++i) {
    rt::GameObject* go = w.CreateObject(Name("O", i), i % 20 == 0 ? nullptr : room, s);
    // The root is remembered after its creation and becomes the parent of the next 19 objects: O40
    // is a root, O41 to O59 hang under it.
    if (i % 20 == 0) room = go;
    go->transform.SetLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    // Room roots are multiples of 20 and so sway as well, which moves their children's world
    // positions each frame. With 2000 objects, 200 sway and 100 of those are roots.
    rt::Component* c = i % 10 == 0 ? static_cast<rt::Component*>(go->AddComponent<BenchSway>())
                                   : static_cast<rt::Component*>(go->AddComponent<BenchIdle>());
    // Odd objects resume every frame and even ones wait, so 500 routines split into 250 of each
    // kind.
    if (i < routines) c->StartRoutine(i % 2 ? EveryFrame() : EveryFewSeconds(0.05f + (i % 7) * 0.05f));
    if (i < tweens) StartTween(go, i);
  }
  w.Frame(kFrame);  // Start hooks and first tween reads out of the measurement
}

void TearDown() {
  rt::World::Get().Clear();
  rt::TweenManager::Current().KillAll();
}

void BM_Frame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int routines = static_cast<int>(state.range(1));
  const int tweens = static_cast<int>(state.range(2));
  Populate(objects, routines, tweens);
  // Both counts must match exactly, so a tween left over from an earlier run fails here just as a
  // missing one does.
  if (rt::World::Get().routines.RunningCount() != routines || rt::TweenManager::Current().ActiveCount() != tweens) {
    state.SkipWithError("setup did not start every routine and tween");
    TearDown();
    return;
  }
  for (auto _ : state) rt::World::Get().Frame(kFrame);
  benchmark::DoNotOptimize(g_ticks);
  state.counters["components"] = static_cast<double>(rt::World::Get().ComponentCount());
  TearDown();
}
BENCHMARK(BM_Frame)
    ->ArgNames({"objects", "routines", "tweens"})
    ->Args({2000, 0, 0})
    ->Args({2000, 500, 0})
    ->Args({2000, 0, 500})
    ->Args({2000, 500, 500})
    ->Unit(benchmark::kMicrosecond);

// 25 rooms of 20 objects, each object with a component and its fields, every
// fifth one referring to its room's first child.
std::string MakeScene(int objects) {
  nlohmann::json rooms = nlohmann::json::array();
  // The last room may be short: 45 objects give two rooms of 20 and a third with a root and four
  // children.
  for (int r = 0; r * 20 < objects; ++r) {
    nlohmann::json children = nlohmann::json::array();
    std::string roomName = Name("Room", r);
    for (int i = 1; i < 20 && r * 20 + i < objects; ++i) {
      nlohmann::json comp = {{"type", "BenchIdle"},
                             {"count", i},
                             {"speed", 0.5 * i},
                             {"label", Name("item", i)},
                             {"home", {i, r, 0}}};
      // C1 is there whenever this runs, because a room that reaches child 5 has already made child
      // 1.
      if (i % 5 == 0) comp["other"] = roomName + "/C1";
      // The explicit array call keeps a single component wrapped in a list, ready for the
      // push_back below.
      nlohmann::json comps = nlohmann::json::array({comp});
      if (i % 10 == 0) comps.push_back({{"type", "BenchSway"}, {"amplitude", 0.25}});
      children.push_back({{"name", Name("C", i)},
                          {"position", {i, -r}},
                          {"scale", 1.0},
                          {"layer", "Default"},
                          {"components", comps}});
    }
    rooms.push_back({{"name", roomName},
                     {"position", {0, r * 20}},
                     {"components", {{{"type", "BenchIdle"}, {"label", roomName}}}},
                     {"children", children}});
  }
  return nlohmann::json{{"format", 1}, {"objects", rooms}}.dump(1);
}

void BM_SceneLoadFromText(benchmark::State& state) {
  rt::SetLogQuiet(true);
  rt::World::Get().Clear();
  const std::string text = MakeScene(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string err;
    rt::Scene* s = rt::SceneLoader::LoadFromText("BenchLoad", text, "scenes/BenchLoad.json", rt::LoadMode::Additive, &err);
    if (!s) {
      state.SkipWithError(err.c_str());
      break;
    }
    // Destruction is flushed before the clock resumes, so one pass's clean-up is not charged to
    // the next load and scenes don't pile up.
    state.PauseTiming();
    rt::World::Get().UnloadScene(s);
    rt::World::Get().FlushDestroyed();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  TearDown();
  rt::SetLogQuiet(false);
}
BENCHMARK(BM_SceneLoadFromText)->ArgName("objects")->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
