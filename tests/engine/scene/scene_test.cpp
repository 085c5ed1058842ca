/*
 * Checks the life of objects and components in the World: hooks, routines, systems, references,
 * transforms, and building them from scene text or by copying. Probe components write each hook to
 * one shared log, and the tests compare that log as a whole, so both a missing and an extra call
 * show. Tests build a Probe with its hooks held back, set it up, activate its tree and then step
 * frames by hand. The log and the World outlive a single test, so the fixture clears them before
 * each one, and tests clear the log again between steps.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace rt {

// The static is created on first use and shared by the components in this file, so the order of
// entries is the order of hooks across objects.
std::vector<std::string>& HookLog() {
  static std::vector<std::string> l;
  return l;
}

// Carries a field of each kind the loader tests read, and callbacks that let a test act from
// inside a hook.
class Probe : public Component {
  RT_COMPONENT(Probe)
 public:
  std::string tag = "p";
  int count = 0;
  float speed = 1;
  bool flag = false;
  Vec3 where;
  Color tint;
  std::vector<int> numbers;
  Ref<GameObject> other;
  Ref<Probe> otherProbe;
  SceneAction onPoke;
  // Not registered as fields, so scene text can't set them; tests assign them in code, and an
  // empty one is skipped.
  std::function<void(Probe*)> onAwake, onStart, onUpdate;
  int pokes = 0;
  int lastArg = 0;

  // The entry is written before the callback runs, so whatever the callback sets off appears after
  // it in the log.
  void Awake() override { HookLog().push_back(tag + ".Awake"); if (onAwake) onAwake(this); }
  void OnEnable() override { HookLog().push_back(tag + ".OnEnable"); }
  void Start() override { HookLog().push_back(tag + ".Start"); if (onStart) onStart(this); }
  void Update() override { HookLog().push_back(tag + ".Update"); if (onUpdate) onUpdate(this); }
  void LateUpdate() override { HookLog().push_back(tag + ".LateUpdate"); }
  void OnDisable() override { HookLog().push_back(tag + ".OnDisable"); }
  void OnDestroy() override { HookLog().push_back(tag + ".OnDestroy"); }
  // pokes tells how often an operation arrived, and lastArg in PokeWith tells with what value.
  void Poke() { ++pokes; }
  void PokeWith(int v) { ++pokes; lastArg = v; }
};

RT_REGISTER(Probe) {
  RT_FIELD(tag);
  RT_FIELD(count);
  RT_FIELD(speed);
  RT_FIELD(flag);
  RT_FIELD(where);
  RT_FIELD(tint);
  RT_FIELD(numbers);
  RT_FIELD(other);
  RT_FIELD(otherProbe);
  RT_FIELD(onPoke);
  RT_METHOD(Poke);
  RT_METHOD(PokeWith);
}

namespace {

struct SceneTest : testing::Test {
  void SetUp() override {
    World::Get().Clear();
    HookLog().clear();
  }
  void TearDown() override { World::Get().Clear(); }
  // A fixed step of a sixtieth of a second keeps the timing tests independent of the real clock.
  void Frame() { World::Get().Frame(1.0 / 60.0); }
  // The object is made without running hooks, so the tag is in place before Awake logs it. The
  // caller has to pass the object, or its topmost parent, to ActivateTree before any hook runs.
  Probe* Make(const std::string& tag, GameObject* parent = nullptr) {
    GameObject* go = World::Get().CreateObjectInactiveHooks(tag, parent, nullptr);
    auto* p = go->AddComponent<Probe>();
    p->tag = tag;
    return p;
  }
};

TEST_F(SceneTest, HookOrderAcrossFrames) {
  Probe* a = Make("a");
  World::Get().ActivateTree(a->gameObject());
  // Awake and OnEnable run within ActivateTree itself; Start waits for the first frame.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  HookLog().clear();
  Frame();
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  HookLog().clear();
  a->gameObject()->SetActive(false);
  // This frame must add nothing to the log, since the object is hidden.
  Frame();
  a->gameObject()->SetActive(true);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));  // no second Awake/Start
  HookLog().clear();
  Destroy(a->gameObject());
  // OnDisable comes at once, inside Destroy, while OnDestroy waits for the frame below. No Update
  // runs in between.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.OnDisable"}));
  Frame();
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(SceneTest, ObjectsMadeOrDestroyedInsideHooks) {
  Probe* a = Make("a");
  Probe* victim = Make("v");
  // The victim is activated before a, though it was made after it. Its Start therefore comes
  // first, and it has already started when a's Start destroys it.
  World::Get().ActivateTree(victim->gameObject());
  Probe* spawned = nullptr;
  // The lambda holds the locals by reference, which is fine as Start runs once, within this test.
  a->onStart = [&](Probe*) {
    spawned = Make("s");
    World::Get().ActivateTree(spawned->gameObject());
    Destroy(victim->gameObject());
  };
  World::Get().ActivateTree(a->gameObject());
  HookLog().clear();
  Frame();
  // Made in Start: awake and enabled at once, but its Start and Update wait for the next frame.
  // Destroyed in Start: no Update for it this frame.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"v.Start", "a.Start", "s.Awake", "s.OnEnable", "v.OnDisable",
                                                 "a.Update", "a.LateUpdate", "v.OnDestroy"}));
  HookLog().clear();
  Frame();
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"s.Start", "a.Update", "s.Update", "a.LateUpdate", "s.LateUpdate"}));
}

TEST_F(SceneTest, HidingParentPropagatesAndInactiveObjectsSleep) {
  Probe* parent = Make("p");
  Probe* child = Make("c", parent->gameObject());
  Probe* hidden = Make("h", parent->gameObject());
  // Sets the flag alone, before the tree is activated, so the child is skipped then and hasn't had
  // its Awake.
  hidden->gameObject()->SetActiveSelfRaw(false);
  World::Get().ActivateTree(parent->gameObject());
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  HookLog().clear();
  parent->gameObject()->SetActive(false);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable"}));
  EXPECT_FALSE(child->gameObject()->ActiveInHierarchy());
  // The child's own flag is untouched when the parent hides; only its state in the hierarchy
  // changes, which is how it can come back with the parent.
  EXPECT_TRUE(child->gameObject()->ActiveSelf());
  HookLog().clear();
  hidden->gameObject()->SetActive(true);  // parent still hidden: nothing wakes
  EXPECT_TRUE(HookLog().empty());
  parent->gameObject()->SetActive(true);
  // p and c have been awake before and get only OnEnable. h wakes for the first time, so it gets
  // Awake too.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"p.OnEnable", "c.OnEnable", "h.Awake", "h.OnEnable"}));
}

// Counts first and waits afterwards, so the count is one ahead of the frames waited. It never ends
// by itself; something has to stop it.
Routine Tick(int* n) {
  for (;;) {
    ++*n;
    co_await Frames(1);
  }
}

TEST_F(SceneTest, HideStopsRoutinesAndInactiveCannotStartThem) {
  Probe* a = Make("a");
  World::Get().ActivateTree(a->gameObject());
  int n = 0;
  RoutineHandle h = a->StartRoutine(Tick(&n));
  Frame();
  // One count before the first wait and one after it: 2 after a single frame.
  EXPECT_EQ(n, 2);
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  Frame();
  // Still 2, so the routine was stopped by the hide and did not just report that it was.
  EXPECT_EQ(n, 2);
  // On a hidden object the start is refused, and the caller gets a handle that is not running.
  EXPECT_FALSE(a->StartRoutine(Tick(&n)).IsRunning());
  // Disabling only the component keeps routines, like the object's hide does not.
  a->gameObject()->SetActive(true);
  h = a->StartRoutine(Tick(&n));
  a->SetEnabled(false);
  Frame();
  EXPECT_TRUE(h.IsRunning());
}

// Hiding the owner doesn't cut the body off in mid-step: it runs on to the next co_await, so the
// first count happens. The second never does, as the routine is not resumed.
Routine HideOwner(Probe* p, int* after) {
  co_await Frames(1);
  p->gameObject()->SetActive(false);
  ++*after;
  co_await Frames(1);
  ++*after;
}

// A component that destroys its own object when it is switched off.
class SelfDestroyer : public Component {
 public:
  // Destroy calls OnDisable, which calls Destroy on the same object again while the first call is
  // still at work.
  void OnDisable() override {
    HookLog().push_back("d.OnDisable");
    Destroy(gameObject());
  }
  void OnDestroy() override { HookLog().push_back("d.OnDestroy"); }
};

TEST_F(SceneTest, DestroyFromItsOwnOnDisableGoesOnce) {
  GameObject* go = World::Get().CreateObject("D");
  go->AddComponent<SelfDestroyer>();
  // The child shows that the rest of the tree is still taken down once when its parent asks for
  // destruction twice.
  Make("c", go);
  World::Get().ActivateTree(go);
  Ref<GameObject> ref(go);
  HookLog().clear();
  Destroy(go);
  Frame();
  EXPECT_FALSE(ref);
  // OnDisable goes from parent to child and OnDestroy from child to parent. Each entry appears
  // once, despite the nested Destroy.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"d.OnDisable", "c.OnDisable", "c.OnDestroy", "d.OnDestroy"}));
}

TEST_F(SceneTest, RoutineHidingItsOwnObjectIsSafe) {
  Probe* a = Make("a");
  World::Get().ActivateTree(a->gameObject());
  int after = 0;
  a->StartRoutine(HideOwner(a, &after));
  // The first frame takes the routine past its first wait, where it hides the object; the second
  // would resume it if it were still alive.
  Frame();
  Frame();
  EXPECT_EQ(after, 1);
}

// Writes the number of the frame in which the wait ended. The target must outlive the routine.
Routine MarkAfter(float seconds, int64_t* frame) {
  co_await Seconds(seconds);
  *frame = Time::frameCount();
}

TEST_F(SceneTest, InvokeEndsOnTheFrameASecondsWaitDoes) {
  Probe* a = Make("a");
  World::Get().ActivateTree(a->gameObject());
  Frame();
  for (float delay : {1.0f / 60.0f, 0.2f, 0.5f}) {
    int64_t invoked = 0, waited = 0;
    // Update runs each frame, so the flag makes sure that both timers start once, and in the same
    // Update.
    bool armed = true;
    // The callback refers to variables of this round, so it has to be replaced before a frame of
    // the next round runs.
    a->onUpdate = [&](Probe* p) {
      if (!armed) return;
      armed = false;
      p->Invoke(delay, [&] { invoked = Time::frameCount(); });
      p->StartRoutine(MarkAfter(delay, &waited));
    };
    // The number the coming frame will have, which is the one in which both timers start.
    int64_t from = Time::frameCount() + 1;
    // Zero means not yet fired. Sixty frames make one second, twice the longest delay, so a timer
    // that never fires ends the loop and not the test run.
    for (int i = 0; i < 60 && !(invoked && waited); ++i) Frame();
    EXPECT_EQ(invoked, waited) << delay;
    // Also catches the case where neither fired: 0 equals 0 above, but 0 is not greater than from.
    EXPECT_GT(invoked, from) << "a delay of " << delay << " s ends on a later frame";
  }
}

TEST_F(SceneTest, RefReadsNullAfterDestroyAndSlotReuse) {
  Probe* a = Make("a");
  World::Get().ActivateTree(a->gameObject());
  Ref<Probe> ref(a);
  Ref<GameObject> goRef(a->gameObject());
  Destroy(a->gameObject());
  EXPECT_TRUE(ref);  // still whole until the frame ends
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  // A new object may take the freed slot; old handles must not see it.
  Probe* b = Make("b");
  EXPECT_FALSE(ref);
  // A handle taken from the new object works, even if it sits in the slot the old one had.
  EXPECT_EQ(Ref<Probe>(b).Get(), b);
}

TEST_F(SceneTest, PathsParentsAndWorldPositions) {
  World& w = World::Get();
  GameObject* room = w.CreateObject("Room2");
  room->transform.SetLocalPosition({100, 50, 0});
  GameObject* drawer = w.CreateObject("Drawer", room);
  GameObject* lid = w.CreateObject("Lid", drawer);
  drawer->transform.SetLocalPosition({10, 0, 0});
  lid->transform.SetLocalPosition({0, 5, 0});
  EXPECT_EQ(w.FindByPath("Room2/Drawer/Lid"), lid);
  EXPECT_EQ(lid->Path(), "Room2/Drawer/Lid");
  // The offsets add up along the chain: x is 100 + 10 + 0 and y is 50 + 0 + 5.
  EXPECT_EQ(lid->transform.Position(), Vec3(110, 55, 0));
  room->transform.SetLocalScale({2, 2, 1});
  // The room's scale applies to what lies inside it and not to its own place: x is 100 + 2 * 10
  // and y is 50 + 2 * 5.
  EXPECT_EQ(lid->transform.Position(), Vec3(120, 60, 0));
  lid->SetParent(nullptr);  // keeps its world position
  EXPECT_EQ(lid->transform.Position(), Vec3(120, 60, 0));
  EXPECT_EQ(w.FindByPath("Lid"), lid);
  room->transform.SetLocalEulerAngles({0, 180, 0});  // mirrored in x
  // The half turn flips the drawer's offset, giving 100 - 2 * 10 = 80. The sine and cosine of the
  // turn are not exact, hence the tolerance.
  EXPECT_NEAR(drawer->transform.Position().x, 80, 1e-4);
  // World positions set through a turned, scaled, mirrored chain read back unchanged.
  GameObject* knob = w.CreateObject("Knob", drawer);
  drawer->transform.SetLocalEulerAngles({0, 0, 30});
  drawer->transform.SetLocalScale({0.5f, 3, 1});
  // Setting a world position has to run the whole chain backwards, through the uneven scale, the
  // turn by 30 degrees and the mirrored room.
  knob->transform.SetPosition({7, -4, 0});
  Vec3 back = knob->transform.Position();
  EXPECT_NEAR(back.x, 7, 1e-4);
  EXPECT_NEAR(back.y, -4, 1e-4);
  Vec3 local = knob->transform.InverseTransformPoint(knob->transform.TransformPoint({1, 2, 0}));
  EXPECT_NEAR(local.x, 1, 1e-4);
  EXPECT_NEAR(local.y, 2, 1e-4);
}

TEST_F(SceneTest, FindFirstActiveOfType) {
  // The hidden probe is made first, so a search that ignored the active state would return it
  // before the shown one.
  Probe* hidden = Make("h");
  hidden->gameObject()->SetActiveSelfRaw(false);
  Probe* shown = Make("s");
  World::Get().ActivateTree(shown->gameObject());
  EXPECT_EQ(World::Get().FindFirstOfType<Probe>(), shown);
  // With true, inactive objects count as well.
  EXPECT_EQ(World::Get().FindFirstOfType<Probe>(true), hidden);
}

// Desk comes before Lamp and refers to it three times, so references can be resolved only after
// the objects exist. other gives the path from the top of the scene, otherProbe one relative to
// Desk. Several tests load this text, so a change to it affects them all.
const char* kGoodScene = R"({
  "format": 1,
  "objects": [
    {"name": "Room1", "position": [18, 36], "children": [
      {"name": "Desk", "layer": "Touch", "components": [
        {"type": "Probe", "tag": "desk", "count": 3, "speed": 2.5, "flag": true, "where": [1, 2, 3],
         "tint": "#ff000080", "numbers": [1, 2], "other": "Room1/Lamp", "otherProbe": "../Lamp",
         "onPoke": [{"target": "Room1/Lamp", "component": "Probe", "method": "PokeWith", "arg": 7}]}]},
      {"name": "Lamp", "active": false, "components": [{"type": "Probe", "tag": "lamp"}]}
    ]}
  ]
})";

TEST_F(SceneTest, LoadsFieldsReferencesAndBindings) {
  std::string err;
  Scene* s = SceneLoader::LoadFromText("T", kGoodScene, "scenes/T.json", LoadMode::Single, &err);
  ASSERT_TRUE(s) << err;
  GameObject* desk = s->Find("Room1/Desk");
  ASSERT_TRUE(desk);
  auto* p = desk->GetComponent<Probe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->where, Vec3(1, 2, 3));
  // The last two hex digits of the tint are the alpha: 80 is 128 out of 255.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(desk->Layer(), Layers::Index("Touch"));
  GameObject* lamp = s->Find("Room1/Lamp");
  EXPECT_EQ(p->other.Get(), lamp);
  // The scene text names an object here, and the loader takes the component of the field's type
  // from it.
  EXPECT_EQ(p->otherProbe.Get(), lamp->GetComponent<Probe>());
  EXPECT_FALSE(lamp->ActiveSelf());
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"desk.Awake", "desk.OnEnable"}));  // the lamp sleeps
  p->onPoke.Invoke();
  // The lamp is inactive and has had no Awake, yet the binding still reaches it with the fixed
  // argument.
  EXPECT_EQ(lamp->GetComponent<Probe>()->lastArg, 7);
}

// Prefab files kept in memory for one test.
struct SceneTestPrefabFiles : AssetSource {
  std::map<std::string, std::string> files;
  // A path not in the map reads as a missing file, which differs from an empty one.
  std::optional<std::string> Read(const std::string& path) override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::vector<std::string> List(const std::string&, const std::string&) override { return {}; }
};

TEST_F(SceneTest, APrefabsEventOverriddenByTheSceneBindsOnlyTheScenesTargets) {
  auto src = std::make_unique<SceneTestPrefabFiles>();
  // The prefab binds to its own object, so a binding that survived the override would show up as a
  // poke on the poker itself.
  src->files["prefabs/Poker.json"] = R"({"name": "Poker", "components": [{"type": "Probe", "tag": "poker",
      "onPoke": [{"target": ".", "component": "Probe", "method": "Poke"}]}],
      "children": [{"name": "Inner", "components": [{"type": "Probe", "tag": "inner"}]}]})";
  // The source is handed over here and src is empty afterwards, so the files must be filled in
  // before this line.
  assets::SetSource(std::move(src));
  // The scene's list is longer than the prefab's and names other targets.
  const char* scene = R"({"objects": [{"prefab": "Poker", "name": "P", "set": {"": {"components": {"Probe": {
      "onPoke": [{"target": "Lamp", "component": "Probe", "method": "PokeWith", "arg": 3},
                 {"target": "P/Inner", "component": "Probe", "method": "Poke"}]}}}}},
      {"name": "Lamp", "components": [{"type": "Probe", "tag": "lamp"}]}]})";
  std::string err;
  Scene* s = SceneLoader::LoadFromText("T", scene, "scenes/T.json", LoadMode::Single, &err);
  // Reset before the assertion, which would leave the test early on failure and keep this source
  // in place for later tests.
  assets::SetSource(nullptr);
  ASSERT_TRUE(s) << err;
  auto* poker = s->Find("P")->GetComponent<Probe>();
  poker->onPoke.Invoke();
  EXPECT_EQ(poker->pokes, 0) << "the prefab's own binding was replaced";
  // The first binding points at an object that comes after the prefab in the scene, so it too is
  // resolved late.
  EXPECT_EQ(s->Find("Lamp")->GetComponent<Probe>()->lastArg, 3);
  EXPECT_EQ(s->Find("P/Inner")->GetComponent<Probe>()->pokes, 1);
}

TEST_F(SceneTest, BadSceneFilesAreRefusedWithFileObjectAndField) {
  struct Case { const char* text; const char* expect; };
  // The failures come from different stages: parsing, unknown types and keys, field values, and
  // references that lead nowhere. Where an object is known, the message gives its path, such as
  // A/B for a child.
  const Case cases[] = {
      {R"({"objects": [ {"name": "A",} ]})", "scenes/Bad.json: line 1"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "speedy": 1}]}]}]})",
       "scenes/Bad.json: A/B: Probe.speedy: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "three"}]}]})",
       "A: Probe.count: expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "Nowhere/X"}]}]})",
       "Probe.other: no object at 'Nowhere/X'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "onPoke": [{"target": "A", "method": "Fly"}]}]}]})",
       "no component on 'A' has the operation 'Fly'"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key 'colour'"},
      {R"({"objects": [{"prefab": "NoSuchPrefab"}]})", "prefab 'NoSuchPrefab' not found"},
  };
  for (const Case& c : cases) {
    LogCapture cap;
    std::string err;
    Scene* s = SceneLoader::LoadFromText("Bad", c.text, "scenes/Bad.json", LoadMode::Single, &err);
    EXPECT_FALSE(s) << c.text;
    EXPECT_NE(err.find(c.expect), std::string::npos) << "got: " << err;
    // The log is not cleared between cases, so a hook run by one case would fail those after it
    // too.
    EXPECT_TRUE(HookLog().empty()) << "no hooks run for a refused scene";
    EXPECT_EQ(World::Get().FindScene("Bad"), nullptr);
  }
}

TEST_F(SceneTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
  std::string err;
  ASSERT_TRUE(SceneLoader::LoadFromText("T", kGoodScene, "scenes/T.json", LoadMode::Single, &err)) << err;
  GameObject* room = World::Get().FindByPath("Room1");
  GameObject* copy = Instantiate(room);
  auto* p = copy->Find("Desk")->GetComponent<Probe>();
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->other.Get(), copy->Find("Lamp"));
  // Both trees are alive, so a reference copied as it was would still point at a valid lamp, only
  // the wrong one.
  EXPECT_NE(p->other.Get(), room->Find("Lamp"));
  ASSERT_EQ(p->onPoke.bindings.size(), 1u);
  // Targets inside event bindings need the same move to the copy as plain reference fields.
  EXPECT_EQ(p->onPoke.bindings[0].target.Get(), copy->Find("Lamp"));
}

TEST_F(SceneTest, SingleLoadKeepsKeptObjects) {
  World& w = World::Get();
  std::string err;
  ASSERT_TRUE(SceneLoader::LoadFromText("T", kGoodScene, "scenes/T.json", LoadMode::Single, &err));
  GameObject* keeper = w.CreateObject("Keeper");
  // Marks the object to outlive a Single load, which otherwise replaces what is there.
  DontDestroyOnLoad(keeper);
  Ref<GameObject> kref(keeper);
  Ref<GameObject> room(w.FindByPath("Room1"));
  ASSERT_TRUE(SceneLoader::LoadFromText("U", R"({"objects": [{"name": "Other"}]})", "scenes/U.json",
                                        LoadMode::Single, &err));
  // No frame has run since the load, so the old scene's objects must be gone by the time it
  // returns.
  EXPECT_FALSE(room);
  EXPECT_TRUE(kref);
  EXPECT_EQ(w.FindByPath("Keeper"), keeper);
  EXPECT_EQ(w.ActiveScene()->Name(), "U");
}

TEST_F(SceneTest, SystemsAddedOrRemovedWhileSystemsRun) {
  World& w = World::Get();
  std::vector<std::string> calls;
  World::SystemId second = 0, added = 0;
  // The callback takes second by reference, as its id is known only after this call. By the time a
  // frame runs it holds the real id.
  World::SystemId first = w.AddSystem(FramePhase::AfterUpdate, [&] {
    calls.push_back("first");
    w.RemoveSystem(second);
    // The guard keeps it to one added system, even if first ran again.
    if (!added) added = w.AddSystem(FramePhase::LateUpdate, [&] { calls.push_back("added"); });
  }, -1000);
  // The order values -1000 and 1000 put first ahead of second within the phase, so second is
  // removed while its turn is still to come.
  second = w.AddSystem(FramePhase::AfterUpdate, [&] { calls.push_back("second"); }, 1000);
  Frame();
  // Removed before its turn: not called. Added in an earlier phase: runs later in the same frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
  // The callbacks refer to locals of this test, so they have to be taken out before it returns.
  w.RemoveSystem(first);
  w.RemoveSystem(added);
  calls.clear();
  Frame();
  EXPECT_TRUE(calls.empty());
}

TEST(Event, HandlerMayRemoveItselfAndOthers) {
  Event<int> e;
  std::vector<std::string> calls;
  Event<int>::Id a = 0, b = 0;
  // Removes its own handler while that handler is running, and the next one before its turn. The
  // ids are declared beforehand so that the lambda can refer to them.
  a = e.Add([&](int) { calls.push_back("a"); e.Remove(a); e.Remove(b); });
  b = e.Add([&](int) { calls.push_back("b"); });
  e.Add([&](int v) { calls.push_back("c" + std::to_string(v)); e.Add([&](int) { calls.push_back("late"); }); });
  e.Invoke(1);
  // The removed b is not called, c still gets its turn, and the handler c adds during the call is
  // left out until the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c1"}));
  calls.clear();
  e.Invoke(2);
  // c adds another handler during this call too, but only the one added in the first round runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"c2", "late"}));
}

}  // namespace
}  // namespace rt
