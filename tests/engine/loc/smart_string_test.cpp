/*
 * Checks the pattern language on its own, without tables or files: formatting, parse errors and
 * the static check. Scope supplies small variables, locals, arguments and formatters, and Get
 * bundles them into the SmartScope that FormatSmart and CheckSmartPattern take. Most tests are
 * tables that pair a pattern with the expected text or error.
 */
#include "engine/loc/smart_string.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/loc/utf8.h"

namespace rt {
namespace {

// A scope with one group "global" and two formatters.
struct Scope {
  VariableGroup global{"global"};
  SmartFormatterMap formatters;
  SmartLocals locals;
  std::vector<SmartValue> args;
  Locale ko{"ko", "Korean"};

  Scope() {
    global.Declare("itemName", "apple");
    global.Declare("article", "an ");
    // Refuses values that are not text, which the "{0:Upper}" case with the number 7 uses to
    // provoke an error.
    formatters["Upper"] = [](const FormatterCall& c) -> std::optional<std::string> {
      if (!c.value.IsText()) return std::nullopt;
      return ToUpperCulture(c.value.Text());
    };
    // Echoes all that a formatter receives. "{0:Tag(a|b)}" with 12 gives "a|b|12|ko", which shows
    // that the options arrive whole, '|' included.
    formatters["Tag"] = [](const FormatterCall& c) -> std::optional<std::string> {
      return std::string(c.options) + "|" + c.value.ToText() + "|" + c.locale.code;
    };
    // An exception must turn into an error on the placeholder and not escape from FormatSmart.
    formatters["Throws"] = [](const FormatterCall&) -> std::optional<std::string> {
      throw std::runtime_error("boom");
    };
  }
  // The result points into this Scope, so the Scope must outlive it. Set args before the call.
  SmartScope Get() {
    SmartScope s;
    s.locale = &ko;
    s.arguments = args;
    s.locals = &locals;
    s.findGroup = [this](std::string_view g) { return g == "global" ? &global : nullptr; };
    s.formatters = &formatters;
    return s;
  }
};

TEST(SmartString, FillsPlaceholders) {
  Scope s;
  s.args = {12, "Mina", 2.5};
  s.locals["name"] = "joon";
  // vars lists the group variables that the pattern used, in order. Arguments and locals are not
  // recorded, so "{name:Upper}" expects none.
  struct Case { const char* pattern; const char* text; std::vector<std::string> vars; };
  for (const Case& c : {
           Case{"plain text", "plain text", {}},
           Case{"", "", {}},
           Case{"Got {global.article}{global.itemName}!", "Got an apple!", {"global.article", "global.itemName"}},
           Case{"{global.itemName:Upper}", "APPLE", {"global.itemName"}},
           Case{"{0} coins, {1}, {2}", "12 coins, Mina, 2.5", {}},
           Case{"{name:Upper}", "JOON", {}},
           Case{"{0:Tag(a|b)}", "a|b|12|ko", {}},
           Case{"{{literal}} }} {{", "{literal} } {", {}},
           Case{"사과{global.itemName}를", "사과apple를", {"global.itemName"}},
       }) {
    SmartResult r = FormatSmart(c.pattern, s.Get());
    EXPECT_TRUE(r.Ok()) << c.pattern << ": " << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(r.text, c.text) << c.pattern;
    EXPECT_EQ(r.variables, c.vars) << c.pattern;
  }
}

TEST(SmartString, FailedPlaceholdersStayVisible) {
  Scope s;
  s.args = {7};
  // One bad placeholder does not spoil the others: "{who} {0}" becomes "{who} 7" with a single
  // error.
  struct Case { const char* pattern; const char* text; const char* error; };
  for (const Case& c : {
           Case{"Hi {global.nope}!", "Hi {global.nope}!", "unknown variable \"global.nope\""},
           Case{"{other.x}", "{other.x}", "unknown variable group \"other\""},
           Case{"{global}", "{global}", "is a variable group, not a variable"},
           Case{"{who} {0}", "{who} 7", "unknown variable \"who\""},
           Case{"{3}", "{3}", "argument {3} was not given"},
           Case{"{global.itemName:Reul}", "{global.itemName:Reul}", "unknown formatter \"Reul\""},
           Case{"{0:Upper}", "{0:Upper}", "formatter \"Upper\" does not apply to the value \"7\""},
           Case{"{0:Throws}", "{0:Throws}", "formatter \"Throws\" failed: boom"},
           Case{"{a.b.c}", "{a.b.c}", "unknown variable \"a.b.c\""},
       }) {
    SmartResult r = FormatSmart(c.pattern, s.Get());
    EXPECT_EQ(r.text, c.text) << c.pattern;
    ASSERT_EQ(r.errors.size(), 1u) << c.pattern;
    EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << c.pattern << " -> " << r.errors[0];
  }
}

TEST(SmartString, MalformedPatternsAreReportedWithTheirPlace) {
  // The offset is a byte position. For a stray brace it is that brace, as in "{a{b}}" with 2; for
  // a bad name or formatter it is the opening brace of the placeholder.
  struct Case { const char* pattern; size_t offset; const char* error; };
  for (const Case& c : {
           Case{"abc {global.x", 4, "not closed"},
           Case{"a } b", 2, "'}' without a '{'"},
           Case{"{a{b}}", 2, "'{' inside a placeholder"},
           Case{"x{}", 1, "empty placeholder"},
           Case{"{global.}", 0, "empty name"},
           Case{"{glo bal}", 0, "bad character ' '"},
           Case{"{0:}", 0, "empty formatter name"},
           Case{"{0:Tag(x}", 0, "not closed by ')'"},
           Case{"{0:A:B}", 0, "bad character ':'"},
           Case{"{global.0}", 0, "argument index inside a path"},
       }) {
    SmartPattern p = ParseSmartPattern(c.pattern);
    EXPECT_FALSE(p.Ok()) << c.pattern;
    EXPECT_EQ(p.errorOffset, c.offset) << c.pattern;
    EXPECT_NE(p.error.find(c.error), std::string::npos) << c.pattern << " -> " << p.error;
    // Formatting shows the text as written rather than a half-filled one.
    Scope s;
    // A parse error stops all filling, unlike a placeholder that merely fails.
    SmartResult r = FormatSmart(c.pattern, s.Get());
    EXPECT_EQ(r.text, c.pattern);
    EXPECT_FALSE(r.Ok());
  }
}

TEST(SmartString, StaticCheckSkipsCallerArguments) {
  Scope s;
  auto scope = s.Get();
  // Passes although the Scope has no arguments and no local called "name": the caller supplies
  // those, so the check cannot judge them.
  EXPECT_TRUE(CheckSmartPattern("{0} {name:Upper} {global.itemName:Tag(x)}", scope).empty());
  auto problems = CheckSmartPattern("{global.nope} {global.article:Reul} {misc.x} {global}", scope);
  // The check goes through the whole pattern and reports all four faults in order.
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("unknown variable \"global.nope\""), std::string::npos);
  EXPECT_NE(problems[1].find("unknown formatter \"Reul\""), std::string::npos);
  EXPECT_NE(problems[2].find("unknown variable group \"misc\""), std::string::npos);
  EXPECT_NE(problems[3].find("is a variable group"), std::string::npos);
  // A pattern that does not parse gives just its parse error.
  EXPECT_EQ(CheckSmartPattern("{oops", scope).size(), 1u);
}

}  // namespace
}  // namespace rt
