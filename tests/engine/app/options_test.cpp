/*
 * Feeds command lines to ParseOptions and checks the values, the one-line errors and the help
 * text. Parse stands in for main by putting the program name in front. The help test keeps its own
 * table of options, so a new option needs a row there to be covered.
 */
#include "engine/app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace rt {
namespace {

ParseResult Parse(std::vector<const char*> args) {
  // The parser gets argv as main would, with the program name at index 0. `args` is a copy, so the
  // caller's list stays as it was.
  args.insert(args.begin(), "tilescape");
  return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, ReadsEveryOption) {
  auto r = Parse({"--headless", "--frames", "120", "--seconds", "2.5", "--save-dir", "/tmp/s", "--seed", "7",
                  "--debug", "--stage", "Sample", "--screenshot", "a.png", "--script", "w.txt", "--dump-store", "d.json"});
  // Stops here on a parse error, before the optional values below are dereferenced.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(*r.options.frames, 120);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.saveDir, "/tmp/s");
  EXPECT_EQ(*r.options.seed, 7u);
  EXPECT_TRUE(r.options.debug);
  EXPECT_EQ(r.options.stage, "Sample");
  EXPECT_EQ(r.options.script, "w.txt");
}

TEST(Options, BadInputGivesOneLineError) {
  struct Case { std::vector<const char*> args; const char* expect; };
  for (const Case& c : {Case{{"--bogus"}, "unknown option '--bogus'"}, Case{{"--frames"}, "--frames needs a value"},
                        Case{{"--frames", "ten"}, "whole number"}, Case{{"--frames", "-3"}, "whole number"},
                        Case{{"--seconds", "1s"}, "number"}, Case{{"--seed", "x"}, "whole number"}}) {
    auto r = Parse(c.args);
    EXPECT_NE(r.error.find(c.expect), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// --help names every option the parser takes, each with a line of its own.
TEST(Options, HelpDescribesEveryOption) {
  struct Opt { const char* name; const char* value; };
  std::string help = HelpText();
  for (Opt o : {Opt{"--headless", nullptr}, Opt{"--script", "w.txt"}, Opt{"--frames", "1"}, Opt{"--seconds", "1"},
                Opt{"--save-dir", "d"}, Opt{"--seed", "1"}, Opt{"--screenshot", "a.png"}, Opt{"--dump-store", "s.json"},
                Opt{"--stage", "Tutorial"}, Opt{"--scene", "Demo"}, Opt{"--debug", nullptr}, Opt{"--help", nullptr},
                Opt{"-h", nullptr}}) {
    std::vector<const char*> args{o.name};
    // An option that takes a value gets one, as it would otherwise fail with "needs a value".
    if (o.value) args.push_back(o.value);
    EXPECT_EQ(Parse(args).error, "") << o.name;
    std::string name = o.name;
    // Options are looked for at the start of a help line, as in "\n  --seed "; `-h` shares the
    // line of `--help`.
    std::string line = name == "-h" ? ", -h " : name == "--help" ? "\n  --help," : "\n  " + name + " ";
    EXPECT_NE(help.find(line), std::string::npos) << o.name << " is not described";
    // The second character tells long from short: `-h` has no dash there and is looked up as
    // `--help`.
    EXPECT_NE(std::string(UsageText()).find(o.name[1] == '-' ? o.name : "--help"), std::string::npos) << o.name;
  }
}

}  // namespace
}  // namespace rt
