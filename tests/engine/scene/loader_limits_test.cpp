// Bad scene and prefab files are refused with their file and place; none of
// them may crash, hang or eat the memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "tests/engine/loc/memory_assets.h"
#include "engine/core/log.h"
#include "engine/scene/loader.h"
#include "engine/scene/world.h"

namespace rt {

// Three names make 0 to 2 the valid numbers, so the tests use 3 and -1 as the nearest values
// outside.
enum class LimitMood { Calm, Busy, Gone };

// One field for each kind of range the loader must guard: int, short, float, enum, a list's
// elements and a vector's parts. The value of positive is limited by the registered check instead
// of by its type.
class LimitProbe : public Component {
  RT_COMPONENT(LimitProbe)
 public:
  int count = 0;
  short small = 0;
  float speed = 1;
  LimitMood mood = LimitMood::Calm;
  std::vector<float> list;
  int positive = 1;
  Vec2i cell;
};

}  // namespace rt

// The macro stands outside the namespace, which is closed and reopened around it, so the enum is
// named in full.
RT_ENUM_NAMES(rt::LimitMood, "Calm", "Busy", "Gone")

namespace rt {

RT_REGISTER(LimitProbe) {
  RT_FIELD(count);
  RT_FIELD(small);
  RT_FIELD(speed);
  RT_FIELD(mood);
  RT_FIELD(list);
  RT_FIELD(positive);
  RT_FIELD(cell);
  // The reason is filled in on each call, but the returned bool alone decides. The check sees the
  // whole object and no single field, which is why its refusal is looked up under the type's name.
  b.Check([](const LimitProbe& p, std::string& why) {
    why = "positive must be above 0";
    return p.positive > 0;
  });
}

namespace {

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The test framework builds a new fixture for each test, so files put into memAssets by one test
// are not there for the next.
struct LoaderLimitsTest : testing::Test {
  rt::test::MemoryAssets memAssets;
  void SetUp() override {
    World::Get().Clear();
    // Nearly all loads here are meant to fail, so the log is silenced for the test and must be
    // switched back on in TearDown.
    SetLogQuiet(true);
  }
  void TearDown() override {
    World::Get().Clear();
    SetLogQuiet(false);
  }
  // The error of loading `scene` (empty when it loaded).
  std::string Refusal(const std::string& scene) {
    // The path has to match the scene name T used below, as the load goes by name and reads the
    // text through the assets.
    memAssets.Put("scenes/T.json", scene);
    std::string err;
    Scene* s = SceneLoader::LoadNow("T", LoadMode::Single, &err);
    if (s) return {};
    // An empty result means success to the callers, so a refusal that gives no message is made to
    // fail here.
    EXPECT_FALSE(err.empty());
    return err;
  }
  // The fields follow a comma, so at least one "key": value pair must be given.
  static std::string WithProbe(const std::string& fields) {
    return R"({"objects": [{"name": "Box", "components": [{"type": "LimitProbe", )" + fields + "}]}]}";
  }
};

TEST_F(LoaderLimitsTest, SoundValuesLoad) {
  // These are values at the edges: the least 32-bit int, the greatest 16-bit short, and the last
  // enumerator given by number. 1e30 is large but still fits a float.
  EXPECT_EQ(Refusal(WithProbe(R"("count": -2147483648, "small": 32767, "speed": 1e30, "mood": 2, "list": [1, 2], "cell": [-40, 7])")),
            "");
  // A number written with a fraction point is fine for an int when it is whole and in range;
  // 2147483647.0 is the greatest one.
  EXPECT_EQ(Refusal(WithProbe(R"("count": 2147483647.0, "mood": "Gone")")), "");
}

// Each refused with the file and the field that holds the value.
TEST_F(LoaderLimitsTest, OutOfRangeValuesAreRefusedWithFileAndPlace) {
  // Many values sit one step outside or would look valid if cut short. 2147483648 is one above the
  // int range, and 4294967296 is 2^32, whose low 32 bits are 0 and would read as Calm. 1e300 is a
  // sound double but beyond a float.
  struct Case {
    const char* fields;
    const char* place;
  } cases[] = {
      {R"("count": 2147483648)", "count"},
      {R"("count": -2147483649)", "count"},
      {R"("count": 18446744073709551615)", "count"},
      {R"("count": 3e9)", "count"},  // a float cast to int past 2^31
      {R"("count": 1e300)", "count"},
      {R"("count": 1.5)", "count"},
      {R"("small": 40000)", "small"},
      {R"("speed": 1e300)", "speed"},
      {R"("list": [1, 1e200])", "list"},
      {R"("mood": 3)", "mood"},
      {R"("mood": -1)", "mood"},
      {R"("mood": 4294967296)", "mood"},
      {R"("mood": "Angry")", "mood"},
      {R"("cell": [3e9, 0])", "cell"},
      {R"("cell": [0, -1e20])", "cell"},
      {R"("positive": 0)", "LimitProbe"},  // a whole-object check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    std::string err = Refusal(WithProbe(c.fields));
    EXPECT_NE(err.find("scenes/T.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.place), std::string::npos) << err;
  }
  // Keys of the object itself need the same care as component fields: cut to 32 bits this layer
  // would be 0.
  std::string err = Refusal(R"({"objects": [{"name": "A", "layer": 4294967296}]})");
  EXPECT_NE(err.find("layer"), std::string::npos) << err;
  err = Refusal(R"({"objects": [{"name": "A", "rotation": 1e300}]})");
  EXPECT_NE(err.find("rotation"), std::string::npos) << err;
}

TEST_F(LoaderLimitsTest, BadJsonIsRefusedWithItsPlaceNeverAborts) {
  // says holds a line, a key or a word from the message, depending on what the loader can point
  // at.
  struct Case {
    std::string text;
    const char* says;
  } cases[] = {
      {"{\"objects\": [\n{\"name\": \"A\", \"position\": [1e400, 0]}]}", "line 2"},  // overflows a double
      {WithProbe(R"("speed": -1e400)"), "1e400"},
      {"{\"objects\": [", "line 1"},
      {R"({"format": 4294967297, "objects": []})", "format"},  // 1 in its low 32 bits
      {R"({"format": 1.0e0, "objects": []})", "format"},
      {"{\"objects\": [], \"x\": " + Repeat("[", 100000) + Repeat("]", 100000) + "}", "deeper"},
  };
  for (const Case& c : cases) {
    // The last text is over 200,000 characters long, so the trace shows just its beginning.
    SCOPED_TRACE(c.text.substr(0, 60));
    std::string err = Refusal(c.text);
    EXPECT_NE(err.find("scenes/T.json"), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST_F(LoaderLimitsTest, DeepChildrenAreRefusedNotAStackOverflow) {
  std::string deep;
  const int n = 10000;
  // Each level opens an object and an array, so the loop after the leaf closes them in reverse
  // with "]}", once per level.
  for (int i = 0; i < n; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < n; ++i) deep += "]}";
  std::string err = Refusal(R"({"objects": [)" + deep + "]}");
  EXPECT_NE(err.find("scenes/T.json"), std::string::npos) << err;
  EXPECT_NE(err.find("deeper"), std::string::npos) << err;

  // Just within the object bound, deep but fine.
  deep.clear();
  // The leaf is an object too: kMaxObjectDepth - 1 wrappers plus the leaf make exactly
  // kMaxObjectDepth levels, the deepest tree that must load.
  for (int i = 0; i < kMaxObjectDepth - 1; ++i) deep += R"({"name": "N", "children": [)";
  deep += R"({"name": "Leaf"})";
  for (int i = 0; i < kMaxObjectDepth - 1; ++i) deep += "]}";
  EXPECT_EQ(Refusal(R"({"objects": [)" + deep + "]}"), "");
}

TEST_F(LoaderLimitsTest, PrefabsThatIncludeThemselvesAreRefused) {
  // Twice itself: without a check this builds 2^16 copies.
  memAssets.Put("prefabs/Twin.json",
      R"({"name": "Twin", "children": [{"prefab": "Twin"}, {"prefab": "Twin"}]})");
  // The scene uses the prefab once and looks harmless by itself; the loop shows only while the
  // prefab is being expanded.
  std::string err = Refusal(R"({"objects": [{"prefab": "Twin"}]})");
  EXPECT_NE(err.find("contains itself"), std::string::npos) << err;
  EXPECT_NE(err.find("prefabs/Twin.json"), std::string::npos) << err;

  // Through another prefab.
  memAssets.Put("prefabs/A.json", R"({"name": "A", "children": [{"prefab": "B"}]})");
  memAssets.Put("prefabs/B.json", R"({"name": "B", "children": [{"prefab": "A"}]})");
  err = Refusal(R"({"objects": [{"prefab": "A"}]})");
  // The message has to give the whole chain, since neither file names itself and either one alone
  // looks sound.
  EXPECT_NE(err.find("A > B > A"), std::string::npos) << err;
}

TEST_F(LoaderLimitsTest, APrefabTreeTooLargeIsRefused) {
  // Ten of the next level at each of six levels: a million objects.
  for (int level = 0; level < 6; ++level) {
    std::string kids;
    // Each file L0 to L5 names the next level ten times, with a comma before all but the first
    // entry. No prefab contains itself, so the check for loops can't stop this tree; the limit on
    // the number of objects has to.
    for (int i = 0; i < 10; ++i) kids += std::string(i ? ", " : "") + R"({"prefab": "L)" + std::to_string(level + 1) + "\"}";
    memAssets.Put("prefabs/L" + std::to_string(level) + ".json",
        R"({"name": "L", "children": [)" + kids + "]}");
  }
  memAssets.Put("prefabs/L6.json", R"({"name": "Leaf"})");
  std::string err = Refusal(R"({"objects": [{"prefab": "L0"}]})");
  // The number comes from the constant, so the text follows a changed limit. The full tree holds
  // 1,111,111 objects, and the limit must stay below that for this test to mean anything.
  EXPECT_NE(err.find("more than " + std::to_string(kMaxObjectsPerLoad) + " objects"), std::string::npos) << err;
  EXPECT_NE(err.find("scenes/T.json"), std::string::npos) << err;
}

TEST_F(LoaderLimitsTest, EveryPrefabErrorNamesThePrefabFile) {
  // Three kinds of failure: Door is valid JSON with a wrong field value, Bad holds a number too
  // large for a double, and List has an array where an object is needed.
  memAssets.Put("prefabs/Door.json",
      R"({"name": "Door", "components": [{"type": "LimitProbe", "count": "three"}]})");
  memAssets.Put("prefabs/Bad.json", R"({"name": "Bad", "position": [1e999]})");
  memAssets.Put("prefabs/List.json", R"([1, 2])");
  for (const char* name : {"Door", "Bad", "List"}) {
    SCOPED_TRACE(name);
    std::string err = Refusal(std::string(R"({"objects": [{"prefab": ")") + name + "\"}]}");
    EXPECT_NE(err.find(std::string("prefabs/") + name + ".json"), std::string::npos) << err;
    EXPECT_NE(err.find("scenes/T.json"), std::string::npos) << err;  // and where it is used
    // Emptied so that the message checked below can only come from the direct call.
    err.clear();
    // Made without a scene, so only the prefab file has to be named in this error.
    EXPECT_EQ(SceneLoader::InstantiatePrefab(name, nullptr, &err), nullptr);
    EXPECT_NE(err.find(std::string("prefabs/") + name + ".json"), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace rt
