/*
 * Tests the script player from text to outcome. Loading turns text into a flat list of lines, with
 * includes, repeats and path prefixes already worked out, and refuses bad input with a file and
 * line. Run then steps that list against the world's clock at 60 frames a second until it ends or
 * a line fails. Some tests stop after loading and read Lines(), others call Evaluate() without
 * running anything. Tests that need files make a folder in the temp directory and remove it at the
 * end.
 */
#include "engine/app/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/app/sound_log.h"
#include "engine/scene/world.h"

namespace rt {
namespace {

struct ScriptTest : testing::Test {
  void SetUp() override { World::Get().Clear(); }
  void TearDown() override { World::Get().Clear(); }
  // Runs the script against the world, one frame per step; returns frames used.
  int Run(ScriptRunner& r, int maxFrames = 1000) {
    int f = 0;
    // Step comes before the frame, so lines that need no time add nothing to the count. The frame
    // limit keeps a stuck script from hanging the test.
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
                 Case{"tap-at 1\n", "w.txt:1: 'tap-at' takes 2 arguments"}}) {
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
  // `wait 1` takes 60 frames and `frames 3` takes 3; the `expect` after them takes none.
  EXPECT_EQ(frames, 63);
  EXPECT_EQ(calls, 1);
  ScriptRunner r2;
  // `wait-until` keeps asking while the check fails and gives up after 0.5 s, quoting the check's
  // last answer. The limit is the last word, so the check itself sees just "41".
  ASSERT_TRUE(r2.LoadText("wait-until answer 41 0.5\n", "w.txt", err));
  Run(r2);
  EXPECT_TRUE(r2.Failed());
  EXPECT_NE(r2.FailureMessage().find("still not so after 0.5 s: the answer is 42"), std::string::npos);
}

// An included script runs in place; a failure inside it names the included
// file and its line; a missing file and a cycle are refused at load.
TEST_F(ScriptTest, IncludedScriptsRunInPlaceAndNameTheirOwnLines) {
  namespace fs = std::filesystem;
  // The process id keeps test runs at the same time from sharing a folder.
  fs::path dir = fs::temp_directory_path() / ("script_include_" + std::to_string(::getpid()));
  fs::create_directories(dir / "parts");
  auto write = [&](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
  // The include path is relative to the folder of main.txt, and the failing line below is number 2
  // of this file, not a line of the combined script.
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
    // The wait is inside the included file, so the clock shows that its lines were really played.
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
  // A file that includes itself is caught by the limit on nesting depth, so the error speaks of
  // depth and not of a cycle.
  EXPECT_NE(err.find("nest deeper"), std::string::npos) << err;
  EXPECT_FALSE(r.Load((dir / "missing.txt").string(), err));
  EXPECT_NE(err.find("missing.txt:2: cannot open the included script"), std::string::npos) << err;
  fs::remove_all(dir);
}

// Each command's numbers are checked once, at load, against what it takes; a
// value a run-time conversion would choke on (too big, nan, inf) never gets in.
TEST_F(ScriptTest, NumbersAreCheckedAtLoadAgainstTheRangeOfTheirCommand) {
  std::string many = "expect";
  // 65 words after `expect`, one more than it takes.
  for (int i = 0; i < 65; ++i) many += " w";
  struct Case { std::string text; std::string expect; };
  // A repeat inside a repeat multiplies, so 1000 times 1000 would make a million lines and is
  // refused at the second `repeat`, before it is expanded. `in` under a `repeat` is refused
  // because it changes the lines after it and plays nothing itself.
  for (const Case& c : {Case{"frames 99999999999\n", "w.txt:1: '99999999999' is out of range for 'frames' (0 to 10000000)"},
                        Case{"frames 2.5\n", "w.txt:1: '2.5' is not a whole number"},
                        Case{"wait-until scene X nan\n", "w.txt:1: 'nan' is not a number"},
                        Case{"wait-until scene X -1\n", "w.txt:1: '-1' is out of range for 'wait-until' (0 to 86400)"},
                        Case{"wait inf\n", "w.txt:1: 'inf' is not a number"},
                        Case{"wait 1e400\n", "w.txt:1: '1e400' is not a number"},
                        Case{"tap-at 200 10\n", "w.txt:1: '200' is out of range for 'tap-at' (0 to 180)"},
                        Case{"drag 0 0 10 10 0x10\n", "w.txt:1: '0x10' is not a number"},
                        Case{"repeat 0\nwait 1\n", "w.txt:1: '0' is out of range for 'repeat' (1 to 100000)"},
                        Case{"wait 1\nrepeat 3\n", "w.txt:2: 'repeat' has no line after it to repeat"},
                        Case{"repeat 1000\nrepeat 1000\nwait 1\n", "w.txt:2: repeats nest to more than 200000 times"},
                        Case{"in A B\n", "w.txt:1: 'in' takes 0 to 1 arguments"},
                        Case{"repeat 2\nin A\ntap B\n", "w.txt:2: 'in' cannot be repeated (it holds for the lines after it)"},
                        Case{many + "\n", "w.txt:1: 'expect' takes 1 to 64 arguments"}}) {
    ScriptRunner r;
    std::string err;
    EXPECT_FALSE(r.LoadText(c.text, "w.txt", err)) << c.text;
    EXPECT_EQ(err, c.expect);
  }
  // The ends of the ranges are taken, and run.
  ScriptRunner r;
  std::string err;
  ASSERT_TRUE(r.LoadText("frames 10000000\ntap-at 180 320\nwait-until scene X 0\nwait +0.5\n", "w.txt", err)) << err;
  // `numbers` runs parallel to `words`: index 0 is the command, so the first argument's value is
  // at 1. A leading plus sign is accepted.
  EXPECT_EQ(r.Lines()[0].numbers[1], 10000000.0);
  EXPECT_EQ(r.Lines()[3].numbers[1], 0.5);
}

// Files from other editors: a byte-order mark, indented comments, tabs, CRLF;
// a folder where a script should be is refused, not read as empty.
TEST_F(ScriptTest, EditorQuirksAreReadAndFoldersRefused) {
  namespace fs = std::filesystem;
  ScriptRunner r;
  std::string err;
  // The first three bytes are the UTF-8 byte-order mark; without skipping them the first command
  // would not be recognised as `wait`. The carriage returns have to go too, or the last word would
  // be "Real\r".
  ASSERT_TRUE(r.LoadText("\xEF\xBB\xBFwait 1\r\n   # indented\n\t# after a tab\n\texpect\tscene Real\r\n", "w.txt", err))
      << err;
  ASSERT_EQ(r.Lines().size(), 2u);
  EXPECT_EQ(r.Lines()[1].words, (std::vector<std::string>{"expect", "scene", "Real"}));
  // Comment lines give no entry in Lines() but still count, so the second entry carries line
  // number 4.
  EXPECT_EQ(r.Lines()[1].number, 4);

  fs::path dir = fs::temp_directory_path() / ("script_folder_" + std::to_string(::getpid()));
  fs::create_directories(dir / "parts");
  std::ofstream(dir / "main.txt") << "wait 1\ninclude parts\n";
  EXPECT_FALSE(r.Load((dir / "main.txt").string(), err));
  EXPECT_NE(err.find("main.txt:2: cannot open the included script"), std::string::npos) << err;
  EXPECT_NE(err.find("it is a folder, not a script"), std::string::npos) << err;
  EXPECT_FALSE(r.Load((dir / "parts").string(), err));
  EXPECT_NE(err.find("it is a folder, not a script"), std::string::npos) << err;
  fs::remove_all(dir);
}

// Played by hand: lines appended to the file are taken whole (a half-written
// line waits), a malformed chunk is refused with its own line number, and a
// failed line is skipped rather than ending the run.
TEST_F(ScriptTest, FollowedScriptTakesAppendedLinesAndSkipsFailures) {
  namespace fs = std::filesystem;
  World::Get().CreateScene("Real");
  fs::path dir = fs::temp_directory_path() / ("script_follow_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "play.txt";
  // The unnamed stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(file) << "expect scene Real\n";
  ScriptRunner r;
  std::string err;
  ASSERT_TRUE(r.Load(file.string(), err)) << err;
  r.SetFollow(true);
  Run(r);
  EXPECT_TRUE(r.Done());
  // Nothing was appended, so there is nothing to take.
  EXPECT_FALSE(r.FollowMore());
  std::ofstream(file, std::ios::app) << "expect scene Never\nwait 0.1\nexpect scene Re";
  ASSERT_TRUE(r.FollowMore());
  ASSERT_EQ(r.Lines().size(), 3u);
  EXPECT_EQ(r.Lines()[1].number, 2);
  Run(r);
  // `expect scene Never` did fail, but while following, a failure is passed over and the run goes
  // on to the wait.
  EXPECT_FALSE(r.Failed());
  EXPECT_TRUE(r.Done());
  std::ofstream(file, std::ios::app) << "al\nfly away\n";
  EXPECT_FALSE(r.FollowMore());
  EXPECT_EQ(r.Lines().size(), 3u);
  std::ofstream(file, std::ios::app) << "wait 0.1\n";
  ASSERT_TRUE(r.FollowMore());
  EXPECT_EQ(r.Lines().back().number, 6);
  fs::remove_all(dir);
}

// `repeat` copies what the next line gives (an include: all of it), nested
// repeats multiply; `in` prefixes tap paths until `in` alone or the file's end,
// and an included file neither sees nor leaves a prefix.
TEST_F(ScriptTest, RepeatAndPathPrefixesExpandAtLoad) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("script_repeat_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // `in Else` must not reach past this file. As it is included twice, it must not reach the second
  // copy's `tap Lid` either.
  std::ofstream(dir / "two.inc") << "tap Lid\nin Else\nframes 1\n";
  // The prefix turns `tap Lid` into Room/Box/Lid and the tap-ui path into Room/Box/Button. A
  // leading slash drops the prefix, so /Other/Lid becomes Other/Lid. `in` alone ends it, and the
  // last three lines give 2 x 3 = 6 times `back`.
  std::ofstream(dir / "main.txt") << "in Room/Box/\n"
                                     "repeat 2\n"
                                     "tap Lid\n"
                                     "tap /Other/Lid\n"
                                     "repeat 2\n"
                                     "include two.inc\n"
                                     "tap-ui Button\n"
                                     "in\n"
                                     "tap Lid\n"
                                     "repeat 2\n"
                                     "repeat 3\n"
                                     "back\n";
  ScriptRunner r;
  std::string err;
  ASSERT_TRUE(r.Load((dir / "main.txt").string(), err)) << err;
  std::vector<std::string> got;
  for (const ScriptLine& l : r.Lines()) got.push_back(l.words[0] + (l.words.size() > 1 ? " " + l.words[1] : ""));
  EXPECT_EQ(got, (std::vector<std::string>{"tap Room/Box/Lid", "tap Room/Box/Lid", "tap Other/Lid", "tap Lid", "frames 1",
                                           "tap Lid", "frames 1", "tap-ui Room/Box/Button", "tap Lid", "back", "back",
                                           "back", "back", "back", "back"}));
  // Entries 0 to 2 come from main.txt, the two taps on the lid and the one on Other/Lid, so entry
  // 3 is the first from the include.
  EXPECT_NE(r.Lines()[3].file.find("two.inc"), std::string::npos);
  fs::remove_all(dir);
}

// A game verb: its paths take the prefix, it runs over frames, its tap counts
// as the frame's action, and a refusal names the line.
TEST_F(ScriptTest, GameVerbsRunOverFramesAndFailWithTheirLine) {
  World::Get().CreateScene("Real");
  struct Press : ScriptVerb {
    std::string path;
    int step = 0;
    Status Step(ScriptVerbContext& ctx, std::string& error) override {
      // Taps on the first step only; a refused tap fails the verb with the error that the tap
      // filled in. Later steps just wait until 0.05 s have passed since the verb started.
      if (step++ == 0) return ctx.tap(path, error) ? Status::Running : Status::Failed;
      if (ctx.now - ctx.started < 0.05) return Status::Running;
      return Status::Done;
    }
  };
  // One to two arguments, of which number 0 is a path and gets the `in` prefix. The usage text is
  // added to the error for a wrong count.
  ScriptRunner::AddVerb("press", {1, 2, {0}, "press PATH [never]"},
                        [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<ScriptVerb> {
                          if (a.size() == 2) {
                            // A null verb with an error text is a refusal. It comes when the line
                            // is played, not at load: below, LoadText accepts `press Lid never`
                            // and the run fails on it.
                            err = "'" + a[0] + "' cannot be pressed";
                            return nullptr;
                          }
                          auto p = std::make_unique<Press>();
                          p->path = a[0];
                          return p;
                        });
  ScriptRunner r;
  std::vector<std::string> taps;
  r.hooks.tapPath = [&](const std::string& p, std::string&) {
    taps.push_back(p);
    return true;
  };
  std::string err;
  EXPECT_FALSE(r.LoadText("press\n", "w.txt", err));
  EXPECT_EQ(err, "w.txt:1: 'press' takes 1 to 2 arguments: press PATH [never]");
  ASSERT_TRUE(r.LoadText("in Room\npress Button\npress /Top\nexpect scene Real\n", "w.txt", err)) << err;
  int frames = Run(r);
  EXPECT_FALSE(r.Failed()) << r.FailureMessage();
  EXPECT_EQ(taps, (std::vector<std::string>{"Room/Button", "Top"}));
  EXPECT_GE(frames, 6);  // two presses of about 0.05 s (3 frames) each
  ScriptRunner r2;
  ASSERT_TRUE(r2.LoadText("wait 0.1\npress Lid never\n", "w.txt", err));
  Run(r2);
  EXPECT_TRUE(r2.Failed());
  EXPECT_NE(r2.FailureMessage().find("w.txt:2: press Lid never\n  'Lid' cannot be pressed"), std::string::npos)
      << r2.FailureMessage();
}

// expect sound: the clips started since the last sound check that passed;
// `none` means no effect (music does not count).
TEST_F(ScriptTest, SoundChecksSeeWhatStartedSinceTheLastOne) {
  World::Get().CreateScene("Real");
  // The sound log is shared by the whole program, so it is emptied before and after the test.
  SoundLog::Clear();
  ScriptRunner r;
  SoundLog::Record("music/title");
  EXPECT_EQ(r.Evaluate({"sound", "none"}), std::nullopt);
  SoundLog::Record("sounds/tap");
  SoundLog::Record("sounds/error");
  // A failed check uses nothing up: the same two sounds are still there for the next checks,
  // listed in the order they started.
  EXPECT_EQ(r.Evaluate({"sound", "sounds/getItem"}),
            CheckResult("no 'sounds/getItem' among sounds sounds/tap, sounds/error since the last sound check"));
  EXPECT_EQ(r.Evaluate({"sound", "none"}), CheckResult("sounds sounds/tap, sounds/error since the last sound check"));
  // The order of the names does not matter. This check passes, so both sounds are used up and the
  // next one finds none.
  EXPECT_EQ(r.Evaluate({"sound", "sounds/error", "sounds/tap"}), std::nullopt);
  EXPECT_EQ(r.Evaluate({"sound", "sounds/tap"}), CheckResult("no 'sounds/tap' among no sound since the last sound check"));
  EXPECT_EQ(r.Evaluate({"sound", "none"}), std::nullopt);
  SoundLog::Clear();
}

}  // namespace
}  // namespace rt
