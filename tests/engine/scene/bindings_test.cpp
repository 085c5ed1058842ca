// Scene event bindings are checked when the scene loads: an operation's
// argument (fixed in the binding, or what the event passes) must convert, and
// an operation without one takes none. The short registration forms register
// under the member's own name, and a base type is named by its type alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

enum class Mood { Calm, Cross };
RT_ENUM_NAMES(Mood, "Calm", "Cross")

namespace rt {

// Each method appends its name, and the argument it got, to calls. A test can then compare one
// vector to learn both which operation ran and what value reached it after conversion.
class ArgProbe : public Component {
  RT_COMPONENT(ArgProbe)
 public:
  SceneAction onPlain;                       // passes nothing
  SceneAction onCount{EventArg::Int};        // passes a whole number
  SceneAction onFlag{EventArg::Bool};        // passes true or false
  SceneAction onName{EventArg::Text};        // passes a string
  std::vector<std::string> calls;

  void Ping() { calls.push_back("Ping"); }
  void Count(int v) { calls.push_back("Count " + std::to_string(v)); }
  // std::to_string writes a float with six decimals, so a passed 3 is recorded as "Scale
  // 3.000000".
  void Scale(float v) { calls.push_back("Scale " + std::to_string(v)); }
  void Say(const std::string& s) { calls.push_back("Say " + s); }
  void Feel(Mood m) { calls.push_back(m == Mood::Cross ? "Feel Cross" : "Feel Calm"); }
};

RT_REGISTER(ArgProbe) {
  RT_FIELD(onPlain);
  RT_FIELD(onCount);
  RT_FIELD(onFlag);
  RT_FIELD(onName);
  RT_METHOD(Ping);
  RT_METHOD(Count);
  RT_METHOD(Scale);
  RT_METHOD(Say);
  RT_METHOD(Feel);
}

// Adds one field and one operation of its own to a registered base, so the last test can tell
// inherited entries from added ones.
class ArgProbeChild : public ArgProbe {
  RT_COMPONENT(ArgProbeChild)
 public:
  int extra = 0;
  void Bump() { ++extra; }
};

// Base brings in what ArgProbe registered, so events and operations of the base need no second
// listing here.
RT_REGISTER(ArgProbeChild) {
  b.Base<ArgProbe>();
  RT_FIELD(extra);
  // A scene name other than the member's keeps the long form.
  b.Method("Nudge", &ArgProbeChild::Bump);
}

namespace {

// The World is one object shared by all tests, so it is emptied on both sides of each test: a
// scene left by one would be found by the next.
struct BindingsTest : testing::Test {
  void SetUp() override { World::Get().Clear(); }
  void TearDown() override { World::Get().Clear(); }
  // A scene of one object "Room/Box" with an ArgProbe whose `event` holds one binding.
  static std::string SceneWith(const std::string& event, const std::string& binding) {
    // The first literal ends inside an open quote and the second begins by closing it, so event
    // goes in bare, while binding must be a complete JSON object. With "onPlain" the text reads
    // "onPlain": [{...}].
    return R"({"objects": [{"name": "Room", "children": [{"name": "Box", "components": [{"type": "ArgProbe", ")" +
           event + R"(": [)" + binding + "]}]}]}]}";
  }
  // Gives the scene, or null with the reason in err. The capture lives until the return, so it
  // spans the load and nothing after it.
  Scene* Load(const std::string& text, std::string& err) {
    LogCapture quiet;
    return SceneLoader::LoadFromText("B", text, "scenes/B.json", LoadMode::Single, &err);
  }
};

TEST_F(BindingsTest, ArgumentsThatDoNotSuitTheOperationRefuseTheLoad) {
  struct Case {
    const char* event;
    const char* binding;
    const char* says;
  };
  // The refusals fall into groups: an argument where none is taken or none where one is needed, a
  // fixed argument of the wrong kind or size, and an event whose passed value the operation can't
  // use. 3000000000 is a whole number but lies above 2147483647, the top of a 32-bit int.
  // SetActive refuses a fixed 1, since a number does not stand for true or false.
  const Case cases[] = {
      {"onPlain", R"({"target": "Room/Box", "method": "Ping", "arg": 3})", "ArgProbe.Ping takes no argument"},
      {"onPlain", R"({"target": "Room/Box", "method": "Count"})", "ArgProbe.Count takes an argument"},
      {"onPlain", R"({"target": "Room/Box", "method": "Count", "arg": "seven"})", "does not suit ArgProbe.Count"},
      {"onPlain", R"({"target": "Room/Box", "method": "Count", "arg": 1.5})", "expected a whole number"},
      {"onPlain", R"({"target": "Room/Box", "method": "Count", "arg": 3000000000})", "out of range"},
      {"onPlain", R"({"target": "Room/Box", "method": "Say", "arg": 4})", "does not suit ArgProbe.Say"},
      {"onPlain", R"({"target": "Room/Box", "method": "Feel", "arg": "Sleepy"})", "unknown enum name 'Sleepy'"},
      {"onName", R"({"target": "Room/Box", "method": "Count"})", "cannot take what this event passes (a string)"},
      {"onCount", R"({"target": "Room/Box", "method": "Say"})", "cannot take what this event passes"},
      {"onPlain", R"({"target": "Room/Box", "component": "GameObject", "method": "SetActive", "arg": 1})",
       "GameObject.SetActive takes true or false"},
      {"onCount", R"({"target": "Room/Box", "component": "GameObject", "method": "SetActive"})",
       "this event passes a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    std::string err;
    // Nothing is invoked here: the load itself has to fail, before any event could fire.
    EXPECT_FALSE(Load(SceneWith(c.event, c.binding), err));
    // The file, the object path and the field are named.
    EXPECT_NE(err.find(std::string("scenes/B.json: Room/Box: ArgProbe.") + c.event + "[0]"), std::string::npos) << err;
    // The wording is matched in part, so each case pins the reason for the refusal and not the
    // whole message.
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    // A refused scene must not stay behind in the world half built.
    EXPECT_EQ(World::Get().FindScene("B"), nullptr);
  }
}

TEST_F(BindingsTest, SuitableArgumentsReachTheOperation) {
  struct Case {
    const char* event;
    const char* binding;
    nlohmann::json passed;  // what the event passes when it fires
    const char* call;
  };
  // A fixed argument wins over the passed value: onCount fires with 9, yet the binding with "arg":
  // 1 records "Count 1". An operation without a parameter drops what the event passes, so 4 still
  // gives "Ping". 2.0 counts as whole and arrives as 2, and a passed 1 becomes the enum value at
  // index 1, Cross.
  const Case cases[] = {
      {"onPlain", R"({"target": "Room/Box", "method": "Ping"})", nullptr, "Ping"},
      {"onCount", R"({"target": "Room/Box", "method": "Ping"})", 4, "Ping"},
      {"onPlain", R"({"target": "Room/Box", "method": "Count", "arg": 7})", nullptr, "Count 7"},
      {"onPlain", R"({"target": "Room/Box", "method": "Count", "arg": 2.0})", nullptr, "Count 2"},
      {"onCount", R"({"target": "Room/Box", "method": "Count"})", 9, "Count 9"},
      {"onCount", R"({"target": "Room/Box", "method": "Count", "arg": 1})", 9, "Count 1"},
      {"onCount", R"({"target": "Room/Box", "method": "Scale"})", 3, "Scale 3.000000"},
      {"onPlain", R"({"target": "Room/Box", "method": "Say", "arg": "hi"})", nullptr, "Say hi"},
      {"onName", R"({"target": "Room/Box", "method": "Say"})", "Room/Key", "Say Room/Key"},
      {"onPlain", R"({"target": "Room/Box", "method": "Feel", "arg": "Cross"})", nullptr, "Feel Cross"},
      {"onCount", R"({"target": "Room/Box", "method": "Feel"})", 1, "Feel Cross"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binding);
    std::string err;
    Scene* s = Load(SceneWith(c.event, c.binding), err);
    // ASSERT leaves the test here on a null scene, which the next line would dereference.
    ASSERT_TRUE(s) << err;
    auto* p = s->Find("Room/Box")->GetComponent<ArgProbe>();
    std::string event = c.event;
    // A name other than onPlain or onCount ends at onName, so a case for onFlag needs a branch of
    // its own.
    SceneAction& a = event == "onPlain" ? p->onPlain : event == "onCount" ? p->onCount : p->onName;
    a.InvokeWith(c.passed);
    // The whole vector is compared, so a second call or a call to another operation fails as well.
    EXPECT_EQ(p->calls, std::vector<std::string>{c.call});
    // s, p and a belong to this round only; the next case loads its own scene into an empty world.
    World::Get().Clear();
  }
}

TEST_F(BindingsTest, SetActiveTakesTheFlagAnEventPassesOrShowsWithoutOne) {
  // The lamp starts inactive, so finding it active after onPlain proves that the call without an
  // argument changed it. onFlag then passes false and has to switch it off again.
  const std::string scene = R"({"objects": [{"name": "Room", "children": [
      {"name": "Lamp", "active": false},
      {"name": "Box", "components": [{"type": "ArgProbe",
        "onPlain": [{"target": "Room/Lamp", "component": "GameObject", "method": "SetActive"}],
        "onFlag": [{"target": "Room/Lamp", "component": "GameObject", "method": "SetActive"}]}]}]}]})";
  std::string err;
  Scene* s = Load(scene, err);
  ASSERT_TRUE(s) << err;
  auto* p = s->Find("Room/Box")->GetComponent<ArgProbe>();
  GameObject* lamp = s->Find("Room/Lamp");
  p->onPlain.Invoke();
  EXPECT_TRUE(lamp->ActiveSelf());
  p->onFlag.InvokeWith(false);
  EXPECT_FALSE(lamp->ActiveSelf());
}

TEST_F(BindingsTest, CallsMadeInCodeWithAnUnsuitableArgumentAreSkippedAndLogged) {
  // No scene file is involved, so the check made at load time can't catch the bad argument;
  // CallMethod has to deal with it at the call.
  auto* p = World::Get().CreateObject("Box")->AddComponent<ArgProbe>();
  LogCapture cap;
  // The result tells whether the operation exists, not whether it ran: "three" gives true but adds
  // nothing to calls, while the unknown "Fly" gives false.
  EXPECT_TRUE(CallMethod(p, "Count", "three"));
  EXPECT_TRUE(CallMethod(p, "Count"));  // no argument: the type's default
  EXPECT_TRUE(CallMethod(p, "Count", 5));
  EXPECT_FALSE(CallMethod(p, "Fly"));
  // Three calls named Count and two entries: the one with "three" was skipped, not run with a
  // default value.
  EXPECT_EQ(p->calls, (std::vector<std::string>{"Count 0", "Count 5"}));
  EXPECT_TRUE(cap.Contains("ArgProbe.Count"));
}

TEST_F(BindingsTest, ShortFormsRegisterUnderTheMembersNamesAndBasesByType) {
  const TypeInfo* t = TypeRegistry::Get().Find("ArgProbeChild");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->IsA("ArgProbe"));
  // The four events come from ArgProbe and extra from the child, so one lookup on the child's type
  // must reach both.
  for (const char* f : {"onPlain", "onCount", "onFlag", "onName", "extra"}) EXPECT_TRUE(t->FindField(f)) << f;
  for (const char* m : {"Ping", "Count", "Say", "Feel", "Nudge"}) EXPECT_TRUE(t->FindMethod(m)) << m;
  // Only the name given at registration is known, so the member's own name finds nothing.
  EXPECT_FALSE(t->FindMethod("Bump"));

  // The first binding names the base type and must still find the child component on Box. The
  // second names no component, so the operation is looked up by its name alone; it raises extra
  // from the loaded 2 to 3.
  const std::string scene = R"({"objects": [{"name": "Box", "components": [{"type": "ArgProbeChild", "extra": 2,
      "onPlain": [{"target": "Box", "component": "ArgProbe", "method": "Count", "arg": 3},
                  {"target": "Box", "method": "Nudge"}]}]}]})";
  std::string err;
  Scene* s = Load(scene, err);
  ASSERT_TRUE(s) << err;
  auto* p = s->Find("Box")->GetComponent<ArgProbeChild>();
  p->onPlain.Invoke();
  EXPECT_EQ(p->calls, std::vector<std::string>{"Count 3"});
  EXPECT_EQ(p->extra, 3);
}

}  // namespace
}  // namespace rt
