/*
 * Splits marked-up text into runs that each have one colour and size. Tokenize first cuts the
 * source into text and recognised tags, then pairs opens with closes; each tag token keeps its
 * source characters so that an unpaired one can be shown as written. ParseRichText walks the
 * tokens with a stack of styles, pushing on a valid open and popping on a valid close.
 * StripRichText reuses that walk, so it removes exactly the tags that drawing would consume.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "engine/scene/reflect.h"

namespace rt {

namespace {

enum class TagKind { Color, Size };

struct Token {
  enum class Type { Text, Open, Close } type = Type::Text;
  TagKind kind = TagKind::Color;
  std::string text;  // the source characters (shown when the tag is not valid)
  Color color;
  float size = 0;
  bool valid = false;
};

std::optional<Color> NamedColor(std::string_view n) {
  struct Named { const char* name; Color c; };
  static const Named kNames[] = {
      {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
      {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
      {"yellow", {1, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}},
  };
  std::string lower;
  // The cast matters: tolower is undefined for negative char values, which bytes above 127 can be.
  for (char ch : n) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (auto& e : kNames)
    if (lower == e.name) return e.c;
  return std::nullopt;
}

// Reads a tag body (between '<' and '>'); false when it is not one we know.
bool ParseSizeTag(std::string_view body, Token& t) {
  if (body == "/size") {
    t.type = Token::Type::Close;
    t.kind = TagKind::Size;
    return true;
  }
  constexpr std::string_view kOpen = "size=";
  if (body.substr(0, kOpen.size()) != kOpen) return false;
  std::string v(body.substr(kOpen.size()));
  // Digits and dots only, which rules out signs, exponents, spaces and words such as inf before
  // the number is read.
  if (v.empty() || v.size() > 12 || v.find_first_not_of("0123456789.") != std::string::npos) return false;
  float n = 0;
  auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value must be consumed, so "1.2.3" fails after 1.2. The accepted range is above 0 up
  // to 1000.
  if (err != std::errc() || end != v.data() + v.size() || !(n > 0) || n > 1000) return false;
  t.type = Token::Type::Open;
  t.kind = TagKind::Size;
  t.size = n;
  return true;
}

// Fills the token only on success; on false the caller drops it and treats the '<' as text.
bool ParseTag(std::string_view body, Token& t) {
  if (ParseSizeTag(body, t)) return true;
  if (body == "/color") {
    t.type = Token::Type::Close;
    t.kind = TagKind::Color;
    return true;
  }
  constexpr std::string_view kOpen = "color=";
  if (body.substr(0, kOpen.size()) != kOpen) return false;
  std::string_view v = body.substr(kOpen.size());
  // Strips one pair of matching quotes. The length check stops a lone quote from counting as both
  // ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  Color c;
  if (!v.empty() && v[0] == '#') {
    if (!ParseHexColor(std::string(v), c)) return false;
  } else if (auto named = NamedColor(v)) {
    c = *named;
  } else {
    return false;
  }
  t.type = Token::Type::Open;
  t.kind = TagKind::Color;
  t.color = c;
  return true;
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> out;
  auto text = [&](std::string_view piece) {
    if (piece.empty()) return;
    // Neighbouring plain pieces join one token, so a stray '<' does not split the text around it.
    if (out.empty() || out.back().type != Token::Type::Text) out.push_back({});
    out.back().text += piece;
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      size_t close = s.find('>', i + 1);
      size_t nextOpen = s.find('<', i + 1);
      // A second '<' before the '>' means this one opens no tag: in "a<b<size=5>" the first '<' is
      // text and the size tag is still found.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        Token t;
        if (ParseTag(s.substr(i + 1, close - i - 1), t)) {
          t.text = std::string(s.substr(i, close - i + 1));
          out.push_back(std::move(t));
          i = close + 1;
          continue;
        }
      }
      // Only the '<' is taken as text; scanning resumes right after it, so i advances on every
      // pass.
      text(s.substr(i, 1));
      ++i;
      continue;
    }
    size_t next = s.find('<', i);
    if (next == std::string_view::npos) next = s.size();
    text(s.substr(i, next - i));
    i = next;
  }
  // Pair tags: a close is valid when it matches the innermost open tag.
  std::vector<size_t> open;
  for (size_t k = 0; k < out.size(); ++k) {
    Token& t = out[k];
    if (t.type == Token::Type::Open) {
      open.push_back(k);
    } else if (t.type == Token::Type::Close) {
      // A mismatched close leaves the stack as it is. In "<color=red><size=20>a</color>b</size>"
      // the colour close meets the open size and stays text, the size pair is valid, and the
      // colour open is never closed, so it is text too.
      if (!open.empty() && out[open.back()].kind == t.kind) {
        out[open.back()].valid = true;
        t.valid = true;
        open.pop_back();
      }
    }
  }
  return out;
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text, Color base) {
  std::vector<RichRun> runs;
  struct Style { Color color; bool colored = false; float size = 0; };
  // The bottom entry is the base style. Valid tags come in nested pairs, so pops never remove it.
  std::vector<Style> stack{{base}};
  auto emit = [&](const std::string& piece) {
    if (piece.empty()) return;
    const Style& st = stack.back();
    // Equal neighbours merge, so an empty tag pair between two words leaves one run. The colored
    // flag also counts: a tag naming the base colour still makes its own run.
    if (!runs.empty() && runs.back().color == st.color && runs.back().colored == st.colored &&
        runs.back().size == st.size) {
      runs.back().text += piece;
      return;
    }
    runs.push_back({piece, st.color, st.colored, st.size});
  };
  for (const Token& t : Tokenize(text)) {
    if (t.type == Token::Type::Text || !t.valid) {
      emit(t.text);
    } else if (t.type == Token::Type::Open) {
      // Starts from the enclosing style, so a size tag inside a colour tag keeps the colour.
      Style s = stack.back();
      if (t.kind == TagKind::Size) {
        s.size = t.size;
      } else {
        // Multiplies by the base alpha, not the enclosing tag's, so nested colours do not
        // compound: tag alpha 0.5 on base alpha 0.5 gives 0.25 at any depth.
        s.color = {t.color.r, t.color.g, t.color.b, t.color.a * base.a};
        s.colored = true;
      }
      stack.push_back(s);
    } else {
      stack.pop_back();
    }
  }
  return runs;
}

std::optional<std::string> UndrawnStyleTag(std::string_view text) {
  // An exact, case-sensitive search that does not ask whether the tags are paired.
  for (std::string_view tag : {"<b>", "</b>", "<i>", "</i>"})
    if (text.find(tag) != std::string_view::npos) return std::string(tag);
  return std::nullopt;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // The base colour has no effect here, as only the text of the runs is used.
  for (auto& r : ParseRichText(text, Color::White())) out += r.text;
  return out;
}

}  // namespace rt
