/*
 * Drives an Animator through whole render frames of 1/60 s and checks which sprites, states and
 * events come out, and that faulty controller files are reported with their place. The fixture
 * serves a controller from memory and swaps the sprite sink for one that records names, so nothing
 * is drawn or read from disk for it. Tests change parameters or call Play, step with Frames, then
 * compare the records; most timings follow from 10 fps, which is 6 render frames per sprite. The
 * file tests at the end need no fixture and call Parse directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/files.h"
#include "tests/engine/loc/memory_assets.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace rt {

// Receives animation events.
class Mouse : public Component {
  RT_COMPONENT(Mouse)
 public:
  std::vector<std::string> calls;
  // Lets a test act from inside an event call, such as changing the state while events are still
  // being handed out.
  std::function<void()> onBite;
  void EatHit() {
    // The render frame is stored with the name, so a test can check when the event fired and not
    // just that it did.
    calls.push_back("EatHit@" + std::to_string(Time::frameCount()));
    if (onBite) onBite();
  }
  void SetGlassSprite(int i) { calls.push_back("SetGlassSprite(" + std::to_string(i) + ")"); }
};
// Events name their operation as text in the controller file, so these methods must be registered
// under the same names to be found.
RT_REGISTER(Mouse) {
  RT_METHOD(EatHit);
  RT_METHOD(SetGlassSprite);
}

namespace {

using Strings = std::vector<std::string>;

// The order of transitions matters to the tests: from Walk, the way to Run stands before the way
// to Idle, and Jump comes last. Nothing leads to Eating, so only Play reaches it, and no
// transition leaves it except the any-state one to Click.
const char* kHero = R"({
  "format": 1,
  "parameters": {"MoveState": "int", "isWalk": "bool", "speedRatio": {"type": "float", "default": 0.5},
                 "DoClick": "trigger", "Jump": "trigger"},
  "default": "Idle",
  "states": [
    {"name": "Idle", "frames": ["art/hero#idle0", "art/hero#idle1", "art/hero#idle2", "art/hero#idle3"], "fps": 10},
    {"name": "Walk", "frames": ["art/hero#walk0", "art/hero#walk1"], "fps": 10},
    {"name": "Run", "frames": ["art/hero#run0"], "fps": 10},
    {"name": "Click", "frames": ["art/hero#c0", "art/hero#c1", "art/hero#c2"], "fps": 10, "loop": false},
    {"name": "Jump", "frames": ["art/hero#j0", "art/hero#j1"], "fps": 10, "loop": false},
    {"name": "Eating", "frames": ["e0", "e1", "e2", "e3"], "fps": 10,
     "events": [{"frame": 0, "call": "EatHit"}, {"frame": 2, "call": "SetGlassSprite", "arg": 7}]}
  ],
  "transitions": [
    {"from": "*", "to": "Click", "when": ["DoClick"]},
    {"from": "Idle", "to": "Walk", "when": [["MoveState", "==", 1], "isWalk"]},
    {"from": "Walk", "to": "Run", "when": [["speedRatio", ">", 0.8]]},
    {"from": "Walk", "to": "Idle", "when": ["!isWalk"]},
    {"from": "Run", "to": "Idle", "when": [["MoveState", "!=", 1]]},
    {"from": "Click", "to": "Idle", "exitTime": 1},
    {"from": "Walk", "to": "Jump", "when": ["Jump"]}
  ]
})";

class AnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    // Controllers are cached, so one loaded by an earlier test could otherwise be used in place of
    // the text put in memory next.
    AnimatorController::ClearCache();
    memAssets.Put("anim/hero.json", kHero);
    // Must be in place before SetController below, because entering the default state reports its
    // first sprite at once.
    previousSink = Animator::SetSpriteSink([this](Animator& a, const std::string& s) {
      sprites.push_back(a.gameObject()->Name() + ":" + s);
    });
    go = World::Get().CreateObject("Hero");
    mouse = go->AddComponent<Mouse>();
    anim = go->AddComponent<Animator>();
    ASSERT_TRUE(anim->SetController("hero"));
  }
  void TearDown() override {
    World::Get().Clear();
    // The recording sink captures this fixture, so it has to be taken out before the fixture is
    // destroyed.
    Animator::SetSpriteSink(previousSink);
    AnimatorController::ClearCache();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Frame(1.0 / 60.0);
  }
  // Empties the record as it returns it, so each comparison covers only the sprites shown since
  // the last one.
  Strings TakeSprites() {
    auto s = sprites;
    sprites.clear();
    return s;
  }

  rt::test::MemoryAssets memAssets;
  Animator::SpriteSink previousSink;
  Strings sprites;
  GameObject* go = nullptr;
  Mouse* mouse = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimTest, FramesAdvanceAtTheFrameRateAndLoop) {
  EXPECT_EQ(anim->CurrentStateName(), "Idle");
  EXPECT_EQ(TakeSprites(), (Strings{"Hero:art/hero#idle0"}));  // shown on entry
  // 5/60 s is about 0.083 s, still short of the 0.1 s one sprite lasts.
  Frames(5);
  EXPECT_TRUE(TakeSprites().empty());
  Frames(1);  // 0.1 s
  EXPECT_EQ(TakeSprites(), (Strings{"Hero:art/hero#idle1"}));
  // 6 + 18 = 24 render frames make 0.4 s, the length of four sprites at 10 fps, so idle0 shows
  // again and the normalized time reads 1 rather than going back to 0.
  Frames(18);  // 0.4 s: once round
  EXPECT_EQ(TakeSprites(), (Strings{"Hero:art/hero#idle2", "Hero:art/hero#idle3", "Hero:art/hero#idle0"}));
  EXPECT_NEAR(anim->NormalizedTime(), 1.0f, 1e-4);
  EXPECT_EQ(anim->GetCurrentStateInfo().frame, 0);

  // Double speed: a frame every 3 render frames; speed 0 holds the frame.
  anim->speed = 2;
  // Each render frame now counts 2/60 s, so three of them make up the 0.1 s.
  Frames(3);
  EXPECT_EQ(TakeSprites(), (Strings{"Hero:art/hero#idle1"}));
  anim->speed = 0;
  Frames(30);
  EXPECT_TRUE(TakeSprites().empty());
}

TEST_F(AnimTest, PausedGameHoldsUnlessUnscaled) {
  // Drops the entry sprite, so the empty check below speaks for the paused frames alone.
  TakeSprites();
  Time::SetTimeScale(0);
  Frames(12);
  EXPECT_TRUE(TakeSprites().empty());
  anim->unscaledTime = true;
  Frames(6);
  EXPECT_EQ(TakeSprites(), (Strings{"Hero:art/hero#idle1"}));
  // The time scale is static and outlives this test, so it is put back for those that follow.
  Time::SetTimeScale(1);
}

TEST_F(AnimTest, OneShotStateHoldsItsLastFrameAndLeavesAtExitTime) {
  const char* once = R"({"states": [
      {"name": "Pop", "frames": ["p0", "p1", "p2"], "fps": 10, "loop": false},
      {"name": "Rest", "frames": ["r0"], "fps": 10}]})";
  std::vector<std::string> errs;
  anim->SetController(AnimatorController::Parse(once, "anim/pop.json", &errs));
  ASSERT_TRUE(errs.empty()) << errs[0];
  // One second against a play of 0.3 s: the time runs to more than three plays while the sprite
  // stays on the last. No default is named in this file, and the first state is the one entered.
  Frames(60);
  EXPECT_EQ(anim->CurrentSprite(), "p2");
  EXPECT_TRUE(anim->IsInState("Pop"));
  EXPECT_GT(anim->NormalizedTime(), 1.0f);  // keeps counting past the end, like a finished play

  // With an exit time of 1 the state goes on after exactly one play (3 frames at 10 fps).
  TakeSprites();
  // Starts over in Idle, which accounts for the first idle0 in the list expected at the end.
  anim->SetController("hero");
  anim->SetTrigger("DoClick");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Click"));
  // The update that took the transition adds no time to Click. 17 more give 0.283 s, just short of
  // one play; the 18th reaches 0.3 s.
  Frames(17);
  EXPECT_TRUE(anim->IsInState("Click"));
  Frames(1);  // 0.3 s in
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_EQ(TakeSprites(), (Strings{"Hero:art/hero#idle0", "Hero:art/hero#c0", "Hero:art/hero#c1",
                                    "Hero:art/hero#c2", "Hero:art/hero#idle0"}));
}

TEST_F(AnimTest, TransitionsFollowParameters) {
  struct Step {
    std::function<void(Animator*)> set;
    const char* state;
  };
  // The steps share one animator and build on each other. 0.8f is slightly above 0.8 as a double,
  // so the third step also needs the comparison made in float. In the sixth, speedRatio is still
  // 0.9, yet the state is Walk: one update takes one transition. The last step lowers speedRatio
  // together with isWalk, as the way to Run would otherwise come first.
  const Step steps[] = {
      {[](Animator* a) { a->SetInteger("MoveState", 1); }, "Idle"},  // both conditions needed
      {[](Animator* a) { a->SetBool("isWalk", true); }, "Walk"},
      {[](Animator* a) { a->SetFloat("speedRatio", 0.8f); }, "Walk"},  // strictly greater
      {[](Animator* a) { a->SetFloat("speedRatio", 0.9f); }, "Run"},
      {[](Animator* a) { a->SetInteger("MoveState", 2); }, "Idle"},
      {[](Animator* a) { a->SetInteger("MoveState", 1); }, "Walk"},
      {[](Animator* a) { a->SetFloat("speedRatio", 0.1f); a->SetBool("isWalk", false); }, "Idle"},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].set(anim);
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), steps[i].state) << "step " << i;
  }
  EXPECT_EQ(anim->GetInteger("MoveState"), 1);
  EXPECT_FLOAT_EQ(anim->GetFloat("speedRatio"), 0.1f);
}

TEST_F(AnimTest, TriggersAreUsedUpByTheTransitionThatTakesThem) {
  anim->SetTrigger("DoClick");
  EXPECT_TRUE(anim->GetBool("DoClick"));
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Click"));
  EXPECT_FALSE(anim->GetBool("DoClick"));
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Click"));  // not re-entered: the trigger is gone
  // Any-state does not restart the state it is in.
  anim->SetTrigger("DoClick");
  // Three frames stay well inside Click's 0.3 s, so the exit to Idle cannot hide a restart. The
  // trigger stays set because no transition used it.
  Frames(3);
  EXPECT_TRUE(anim->IsInState("Click"));
  EXPECT_TRUE(anim->GetBool("DoClick"));

  // A trigger no transition can take waits until it can, or until reset.
  anim->Play("Idle");
  // The trigger left over from above would otherwise send Idle to Click on the next update through
  // the any-state transition.
  anim->ResetTrigger("DoClick");
  anim->SetTrigger("Jump");  // only from Walk
  Frames(2);
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_TRUE(anim->GetBool("Jump"));
  // Set before Play, since in Walk a false isWalk meets the condition for Idle, which is listed
  // ahead of Jump. MoveState is still 0, so Idle would not go to Walk by itself.
  anim->SetBool("isWalk", true);
  anim->Play("Walk");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Jump"));
  EXPECT_FALSE(anim->GetBool("Jump"));
}

TEST_F(AnimTest, EventsCallOperationsAtTheirFrames) {
  anim->Play("Eating");
  EXPECT_TRUE(mouse->calls.empty());  // called at the next update, not inside Play
  // Read before stepping, so the first update after Play is start + 1.
  int64_t start = Time::frameCount();
  Frames(1);
  EXPECT_EQ(mouse->calls, (Strings{"EatHit@" + std::to_string(start + 1)}));
  mouse->calls.clear();
  Frames(12);  // frame 2 at 0.2 s
  EXPECT_EQ(mouse->calls, (Strings{"SetGlassSprite(7)"}));
  mouse->calls.clear();
  // 1 + 12 + 11 = 24 updates since Play, exactly 0.4 s. Unlike a transition, Play happens outside
  // the update, so the first one already counts towards the state's time.
  Frames(11);  // round to frame 0 at 0.4 s
  EXPECT_EQ(mouse->calls, (Strings{"EatHit@" + std::to_string(start + 24)}));

  // An event that plays another state ends the events of that update.
  mouse->calls.clear();
  mouse->onBite = [this] { anim->Play("Idle"); };
  // Eating is already the current state; the call has to start it again from frame 0 for EatHit to
  // fire on the next update.
  anim->Play("Eating", 0);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));
  Frames(30);
  // Had the switch to Idle not ended Eating's events, the 30 further frames would have passed
  // frame 2 and added a SetGlassSprite call.
  EXPECT_EQ(mouse->calls.size(), 1u);
}

TEST_F(AnimTest, EventWithoutAReceiverWarnsOnce) {
  Destroy(mouse);
  // Destroy only marks the component; flushing removes it now, so the first event already finds no
  // receiver.
  World::Get().FlushDestroyed();
  LogCapture log;
  anim->Play("Eating");
  // Long enough to pass frame 0 twice, on the first update and again at 0.4 s, so a warning given
  // every time would be counted twice.
  Frames(30);
  int warnings = 0;
  // SetGlassSprite has no receiver either, so only lines that name EatHit are counted.
  for (auto& l : log.Lines()) warnings += l.find("'EatHit'") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(log.Contains("anim/hero.json state Eating frame 0"));
}

TEST_F(AnimTest, SwapControllerAndRestartOnShow) {
  memAssets.Put("anim/flag.json", R"({"parameters": {"MoveState": "int"},
      "states": [{"name": "Blink", "frames": ["f0", "f1"], "fps": 4}]})");
  anim->SetInteger("MoveState", 1);
  anim->SetBool("isWalk", true);
  Frames(1);
  ASSERT_TRUE(anim->IsInState("Walk"));
  TakeSprites();
  ASSERT_TRUE(anim->SetController("flag"));
  EXPECT_TRUE(anim->IsInState("Blink"));
  // Both controllers have a parameter of this name, so a 0 here shows that the value 1 set before
  // the swap was not carried over.
  EXPECT_EQ(anim->GetInteger("MoveState"), 0);  // parameters start over
  EXPECT_EQ(TakeSprites(), (Strings{"Hero:f0"}));
  {
    // Captures within its own block, so the line count below sees just these calls. The same
    // complaint made twice in a row is logged once.
    LogCapture log;
    anim->SetBool("isWalk", true);  // the new controller has no such parameter
    anim->SetBool("isWalk", true);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("no parameter 'isWalk' in anim/flag.json"));
    anim->SetInteger("MoveState", 3);
    anim->SetFloat("MoveState", 3);
    EXPECT_TRUE(log.Contains("SetFloat: 'MoveState' is an int parameter"));
    anim->Play("Walk");
    EXPECT_TRUE(log.Contains("no state 'Walk'"));
    EXPECT_TRUE(anim->IsInState("Blink"));
  }
  // Assigning the field works too, from the next update.
  anim->controller = AnimatorController::Load("hero");
  // Assigning the field bypasses SetController, so the new controller takes effect only when the
  // animator next updates.
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));

  anim->SetInteger("MoveState", 1);
  anim->SetBool("isWalk", true);
  Frames(1);
  ASSERT_TRUE(anim->IsInState("Walk"));
  go->SetActive(false);
  go->SetActive(true);
  // Hiding and showing puts both the state and the parameters back to their defaults, with no
  // frame in between.
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_FALSE(anim->GetBool("isWalk"));
  anim->keepStateOnDisable = true;
  // MoveState was reset to 0, which meets the condition to leave Run. The check therefore comes
  // without stepping a frame, which would lead to Idle.
  anim->Play("Run");
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(anim->IsInState("Run"));
}

TEST_F(AnimTest, AnimatorLoadsFromSceneData) {
  std::string err;
  Scene* s = SceneLoader::LoadFromText("T", R"({"format": 1, "objects": [
      {"name": "Bird", "components": [{"type": "Mouse"}, {"type": "Animator", "controller": "hero", "speed": 2}]}]})",
                                       "scenes/T.json", LoadMode::Single, &err);
  ASSERT_NE(s, nullptr) << err;
  auto* a = s->Find("Bird")->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_FLOAT_EQ(a->speed, 2);
  // Scene-bound operations.
  EXPECT_TRUE(CallMethod(a, "Play", "Eating"));
  // No frame has run since the call, so the operation found by name takes effect at once, just as
  // a direct Play does.
  EXPECT_TRUE(a->IsInState("Eating"));

  LogCapture quiet;
  Scene* bad = SceneLoader::LoadFromText("U", R"({"format": 1, "objects": [
      {"name": "Bird", "components": [{"type": "Animator", "controller": "nosuch"}]}]})",
                                         "scenes/U.json", LoadMode::Single, &err);
  // One component with a missing controller fails the whole scene. The error has to name both
  // files: the scene that asks and the controller that is not there.
  EXPECT_EQ(bad, nullptr);
  EXPECT_NE(err.find("scenes/U.json"), std::string::npos) << err;
  EXPECT_NE(err.find("anim/nosuch.json: file not found"), std::string::npos) << err;
}

struct BadFile {
  const char* text;
  const char* expect;  // part of an error line
  // False where the text cannot be parsed, its top level is no object or no named state is left;
  // smaller faults still give a controller.
  bool usable;         // a controller still comes back
};

TEST(AnimControllerFile, ErrorsNameFileAndPlace) {
  // 4294967297 is 2^32 + 1 and would wrap to a plausible format of 1 in 32 bits, and 4294967296
  // would wrap to 0, so both must be refused. 1e400 does not fit a double and fails in the JSON
  // parser, hence a line number; 1e300 does parse and is refused by the fps check. With two frames
  // the valid numbers are 0 and 1, so an event at frame 2 is outside.
  const BadFile cases[] = {
      {"{\"states\": [\n  {\"name\": \"A\", \"frames\": [\"a\"],}\n]}", "anim/bad.json: line 2", false},
      {R"([1, 2])", "anim/bad.json: top level: expected an object", false},
      {R"({"states": []})", "anim/bad.json: states: the controller has no usable state", false},
      {R"({"states": [{"frames": ["a"]}]})", "anim/bad.json: states[0]: a state needs a \"name\"", false},
      {R"({"states": [{"name": "A", "frames": ["a", 3]}, {"name": "B"}]})",
       "anim/bad.json: states[0] (A).frames[1]: expected a sprite name", true},
      {R"({"states": [{"name": "A", "fps": 0}]})", "anim/bad.json: states[0] (A).fps: expected a frame rate above 0",
       true},
      {R"({"states": [{"name": "A", "fsp": 8}]})", "anim/bad.json: states[0] (A): unknown key 'fsp'", true},
      // Out of range: refused with the place, never a crash or a wrapped value.
      {R"({"states": [{"name": "A", "frames": ["a"], "fps": 1e400}]})", "anim/bad.json: line 1", false},
      {R"({"states": [{"name": "A"}]})", "anim/bad.json: states[0] (A).frames: a state needs at least one frame",
       true},
      {R"({"states": [{"name": "A", "frames": []}]})", "states[0] (A).frames: a state needs at least one frame",
       true},
      {R"({"format": 4294967297, "states": [{"name": "A", "frames": ["a"]}]})", "anim/bad.json: format", true},
      {R"({"states": [{"name": "A", "frames": ["a"], "fps": 1e300}]})", "states[0] (A).fps", true},
      {R"({"parameters": {"n": {"type": "int", "default": 4294967296}}, "states": [{"name": "A", "frames": ["a"]}]})",
       "parameters.n.default", true},
      {R"({"states": [{"name": "A", "frames": ["a"], "events": [{"frame": 4294967296, "call": "X"}]}]})",
       "states[0] (A).events[0]: an event needs a whole \"frame\" number", true},
      {R"({"states": [{"name": "A", "frames": ["a", "b"], "events": [{"frame": 2, "call": "X"}]}]})",
       "states[0] (A).events[0].frame: frame 2 is outside the state's 2 frames", true},
      {R"({"states": [{"name": "A", "events": [{"frame": 0}]}]})", "states[0] (A).events[0]: an event needs", true},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
       "anim/bad.json: transitions[0].to: no state 'B'", true},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": ["go"]}]})",
       "transitions[0].when[0]: no parameter 'go'", true},
      {R"({"parameters": {"n": "int"}, "states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": ["n"]}]})",
       "transitions[0].when[0]: 'n' is a number", true},
      {R"({"parameters": {"n": "int"}, "states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": [["n", "=>", 1]]}]})",
       "unknown comparison '=>'", true},
      {R"({"parameters": {"t": "trigger"}, "states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "when": ["!t"]}]})",
       "a trigger cannot be tested for false", true},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
       "transitions[0]: a transition needs conditions", true},
      {R"({"parameters": {"x": "vector"}, "states": [{"name": "A"}]})", "parameters.x: unknown parameter type 'vector'",
       true},
      {R"({"parameters": {"x": {"type": "int", "default": 0.5}}, "states": [{"name": "A"}]})",
       "parameters.x.default: does not match the type int", true},
      {R"({"default": "Z", "states": [{"name": "A"}]})", "anim/bad.json: default: no state 'Z'", true},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1] (A): a state of this name exists already", true},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errs;
    auto ctl = AnimatorController::Parse(c.text, "anim/bad.json", &errs);
    EXPECT_EQ(ctl != nullptr, c.usable) << c.expect;
    // Searches the whole list because a row can raise more than one error: many states here have
    // no frames, which is reported besides the fault the row is about.
    bool found = false;
    for (auto& e : errs) found = found || e.find(c.expect) != std::string::npos;
    EXPECT_TRUE(found) << "wanted '" << c.expect << "', got " << (errs.empty() ? "no errors" : errs.front());
  }
}

TEST(AnimControllerFile, FaultyPartsAreLeftOut) {
  std::vector<std::string> errs;
  auto c = AnimatorController::Parse(
      R"({"parameters": {"go": "trigger"}, "states": [{"name": "A", "frames": ["a0", 5, "a1"]}, {"name": "B", "frames": ["b"]}],
          "transitions": [{"from": "A", "to": "Q", "when": ["go"]}, {"from": "A", "to": "B", "when": ["go"]}]})",
      "anim/x.json", &errs);
  ASSERT_NE(c, nullptr);
  // One error for the 5 among A's frames and one for the transition to the unknown Q; the parts
  // around them are kept.
  EXPECT_EQ(errs.size(), 2u);
  EXPECT_EQ(c->states[0].frames, (Strings{"a0", "a1"}));
  ASSERT_EQ(c->transitions.size(), 1u);
  // Targets are held as indices into the states, not names: A is 0 and B is 1. The transition that
  // remains is the second one in the file.
  EXPECT_EQ(c->transitions[0].to, 1);
}

}  // namespace
}  // namespace rt
