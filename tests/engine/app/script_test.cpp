#include "engine/app/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/scene/world.h"

namespace rt {
namespace {

struct ScriptTest : testing::Test {
  void SetUp() override { World::Get().Clear(); }
  void TearDown() override { World::Get().Clear(); }
  // Runs the script against the world, one frame per step; returns frames used.
  int Run(ScriptRunner& r, int maxFrames = 1000) {
    int f = 0;
    while (r.Step(World::Get().time.time) && f < maxFrames) {
      World::Get().Frame(1.0 / 60.0);
      ++f;
    }
    return f;
  }
};

TEST_F(ScriptTest, MalformedLinesAreRefusedWithFileAndLine) {
  struct Case { const char* text; const char* expect; };
  for (Case c : {Case{"wait 1\nfly away\n", "w.txt:2: unknown command 'fly'"},
                 Case{"wait soon\n", "w.txt:1: 'soon' is not a number"},
                 Case{"tap-at 1\n", "w.txt:1: 'tap-at' takes 2 argument(s)"}}) {
    ScriptRunner r;
    std::string err;
    EXPECT_FALSE(r.LoadText(c.text, "w.txt", err));
    EXPECT_EQ(err, c.expect);
  }
}

TEST_F(ScriptTest, FailedExpectationNamesLineAndWhatWasFound) {
  World::Get().CreateScene("Real");
  GameObject* g = World::Get().CreateObject("Door");
  g->SetActive(false);
  ScriptRunner r;
  std::string err;
  ASSERT_TRUE(r.LoadText("# start\nexpect scene Real\nwait 0.5\nexpect active Door\nexpect scene Never\n", "w.txt", err));
  Run(r);
  EXPECT_TRUE(r.Failed());
  EXPECT_NE(r.FailureMessage().find("w.txt:4: expect active Door"), std::string::npos) << r.FailureMessage();
  EXPECT_NE(r.FailureMessage().find("'Door' is inactive"), std::string::npos);
}

TEST_F(ScriptTest, WaitsTakeTheirTimeAndGameChecksRun) {
  World::Get().CreateScene("Real");
  int calls = 0;
  ScriptRunner::AddCheck("answer", [&](const std::vector<std::string>& a) -> CheckResult {
    ++calls;
    if (a.size() == 1 && a[0] == "42") return std::nullopt;
    return std::string("the answer is 42");
  });
  ScriptRunner r;
  std::string err;
  ASSERT_TRUE(r.LoadText("wait 1\nframes 3\nexpect answer 42\n", "w.txt", err));
  int frames = Run(r);
  EXPECT_FALSE(r.Failed()) << r.FailureMessage();
  EXPECT_EQ(frames, 63);
  EXPECT_EQ(calls, 1);
  ScriptRunner r2;
  ASSERT_TRUE(r2.LoadText("wait-until answer 41 0.5\n", "w.txt", err));
  Run(r2);
  EXPECT_TRUE(r2.Failed());
  EXPECT_NE(r2.FailureMessage().find("still not so after 0.5 s: the answer is 42"), std::string::npos);
}

// An included script runs in place; a failure inside it names the included
// file and its line; a missing file and a cycle are refused at load.
TEST_F(ScriptTest, IncludedScriptsRunInPlaceAndNameTheirOwnLines) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("script_include_" + std::to_string(::getpid()));
  fs::create_directories(dir / "parts");
  auto write = [&](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
  write(dir / "parts" / "door.inc", "wait 0.5\nexpect active Door\n");
  write(dir / "main.txt", "expect scene Real\ninclude parts/door.inc\nexpect scene Real\n");
  write(dir / "loop.txt", "include loop.txt\n");
  write(dir / "missing.txt", "wait 1\ninclude nowhere.inc\n");

  World::Get().CreateScene("Real");
  GameObject* door = World::Get().CreateObject("Door");
  std::string err;
  {
    ScriptRunner r;
    ASSERT_TRUE(r.Load((dir / "main.txt").string(), err)) << err;
    Run(r);
    EXPECT_FALSE(r.Failed()) << r.FailureMessage();
    EXPECT_GE(World::Get().time.time, 0.5);
  }
  door->SetActive(false);
  {
    ScriptRunner r;
    ASSERT_TRUE(r.Load((dir / "main.txt").string(), err)) << err;
    Run(r);
    EXPECT_TRUE(r.Failed());
    EXPECT_NE(r.FailureMessage().find("door.inc:2: expect active Door"), std::string::npos) << r.FailureMessage();
  }
  ScriptRunner r;
  EXPECT_FALSE(r.Load((dir / "loop.txt").string(), err));
  EXPECT_NE(err.find("nest deeper"), std::string::npos) << err;
  EXPECT_FALSE(r.Load((dir / "missing.txt").string(), err));
  EXPECT_NE(err.find("missing.txt:2: cannot open the included script"), std::string::npos) << err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace rt
