/*
 * Turns a string into positioned, coloured runs and emits them as draw commands. LayoutWith is the
 * core: the text becomes runs, the runs are cut into words, spaces and newlines, these are
 * gathered into lines, and each line is measured and aligned within the given size. Layout caches
 * that result for the element's own rectangle, while PreferredSize goes through the same core
 * uncached with huge sizes. Populate maps the cached, unscaled layout to the play area using the
 * current colours.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/loc/utf8.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_draw.h"

namespace rt {

RT_REGISTER(Text) {
  b.Base<Graphic>();
  RT_FIELD(text);
  RT_FIELD(fontSize);
  RT_FIELD(alignment);
  RT_FIELD(horizontalOverflow);
  RT_FIELD(verticalOverflow);
  RT_FIELD(richText);
  RT_FIELD(lineSpacing);
  RT_FIELD(outline);
  RT_FIELD(outlineColor);
  RT_FIELD(outlineWidth);
  RT_FIELD(plate);
  RT_FIELD(plateColor);
  RT_FIELD(platePadding);
  RT_METHOD(SetText);
  // No bold or italic face is drawn: such a tag in a scene is an error, not a silent no-op.
  if (const TypeInfo* info = TypeRegistry::Get().Find("Text")) {
    for (FieldInfo& f : const_cast<TypeInfo*>(info)->fields) {
      if (f.name != "text") continue;
      f.read = [plain = f.read](void* o, const Json& j, FieldCtx& ctx) {
        // The original reader goes first because the tag check looks at the member, not at the
        // JSON. Text assigned through SetText does not pass this check.
        if (!plain(o, j, ctx)) return false;
        if (auto tag = UndrawnStyleTag(static_cast<Text*>(o)->text)) {
          ctx.Error("'" + *tag + "' is not drawn (only <color> and <size> tags are): take it out of the text");
          return false;
        }
        return true;
      };
    }
  }
}

// Relies on TextAnchor listing three columns per row, top row first: MiddleRight is 5, so 5 % 3 =
// 2 gives 1 here and 5 / 3 = 1 gives 0.5 in AnchorY. Reordering the enum breaks both.
float AnchorX(TextAnchor a) {
  switch (static_cast<int>(a) % 3) {
    case 0: return 0;
    case 1: return 0.5f;
    default: return 1;
  }
}
float AnchorY(TextAnchor a) {
  switch (static_cast<int>(a) / 3) {
    case 0: return 0;
    case 1: return 0.5f;
    default: return 1;
  }
}

namespace {

struct Piece {
  // A Newline has no text and no width; Wrap consumes it, so it does not reach a finished line.
  enum class Kind { Word, Space, Newline } kind = Kind::Word;
  std::string text;
  int run = 0;
  float width = 0;
};

float RunSize(const RichRun& r, float fontSize) { return r.size > 0 ? r.size : fontSize; }

// Pieces do not cross runs: a word whose colour changes midway becomes adjacent Word pieces, which
// Wrap treats as one word. Scanning by bytes cannot cut a UTF-8 character, as the separators are
// ASCII.
std::vector<Piece> Split(const std::vector<RichRun>& runs, UiTextMetrics& m, float fontSize) {
  std::vector<Piece> out;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    float size = RunSize(runs[r], fontSize);
    size_t i = 0;
    while (i < s.size()) {
      Piece p;
      p.run = static_cast<int>(r);
      if (s[i] == '\n') {
        p.kind = Piece::Kind::Newline;
        ++i;
      } else if (s[i] == ' ' || s[i] == '\t') {
        p.kind = Piece::Kind::Space;
        size_t j = i;
        while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
        p.text = s.substr(i, j - i);
        i = j;
      } else {
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n') ++j;
        p.text = s.substr(i, j - i);
        i = j;
      }
      if (p.kind != Piece::Kind::Newline) p.width = m.Width(p.text, size);
      out.push_back(std::move(p));
    }
  }
  return out;
}

using Line = std::vector<Piece>;

// Where each piece of a line starts, and (last) where the line ends. Pieces of
// one size are measured together: a renderer with subpixel glyph positions
// draws a whole line wider than its words measured apart and summed, so a
// line laid out from sums would run past its rectangle.
std::vector<float> PieceStarts(const std::vector<const Piece*>& line, const std::vector<RichRun>& runs,
                               UiTextMetrics& m, float fontSize) {
  std::vector<float> xs;
  xs.reserve(line.size() + 1);
  float groupX = 0;
  float groupSize = -1;
  std::string group;
  // The x reached so far: the start of the current same-size group plus the width of its text
  // measured as one string.
  auto at = [&] { return group.empty() ? groupX : groupX + m.Width(group, groupSize); };
  for (const Piece* p : line) {
    float size = RunSize(runs[p->run], fontSize);
    if (size != groupSize) {
      // The old group must be measured before its text and size are replaced, since at() reads
      // both.
      groupX = at();
      group.clear();
      groupSize = size;
    }
    xs.push_back(at());
    group += p->text;
  }
  xs.push_back(at());
  return xs;
}

float LineWidth(const std::vector<const Piece*>& line, const std::vector<RichRun>& runs, UiTextMetrics& m,
                float fontSize) {
  return line.empty() ? 0 : PieceStarts(line, runs, m, fontSize).back();
}

// The pointers refer into the line, so they hold only until it is changed.
std::vector<const Piece*> Pointers(const Line& l) {
  std::vector<const Piece*> out;
  out.reserve(l.size());
  for (const Piece& p : l) out.push_back(&p);
  return out;
}

void TrimTrailingSpaces(Line& l) {
  while (!l.empty() && l.back().kind == Piece::Kind::Space) l.pop_back();
}

// Breaks a word too long for any line into pieces of whole characters.
std::vector<Piece> BreakWord(const Piece& p, float first, float maxW, UiTextMetrics& m, float fontSize) {
  std::vector<Piece> out;
  Piece cur{Piece::Kind::Word, {}, p.run, 0};
  float room = first;
  for (size_t i = 0; i < p.text.size();) {
    size_t start = i;
    NextUtf8(p.text, i);
    std::string ch = p.text.substr(start, i - start);
    std::string next = cur.text + ch;
    float w = m.Width(next, fontSize);
    // A piece takes at least one character even when that is too wide, so the loop always
    // advances. With 10-unit characters, first = 20 and maxW = 50, "abcdefgh" becomes "ab",
    // "cdefg" and "h".
    if (w > room + 1e-4f && !cur.text.empty()) {
      out.push_back(cur);
      cur = {Piece::Kind::Word, ch, p.run, m.Width(ch, fontSize)};
      room = maxW;
    } else {
      cur.text = std::move(next);
      cur.width = w;
    }
  }
  if (!cur.text.empty()) out.push_back(cur);
  return out;
}

std::vector<Line> Wrap(const std::vector<Piece>& pieces, const std::vector<RichRun>& runs, bool wrap, float maxW,
                       UiTextMetrics& m, float fontSize) {
  // There is at least one line from the start, so lines.back() is valid throughout.
  std::vector<Line> lines(1);
  auto width = [&](const Line& l) { return LineWidth(Pointers(l), runs, m, fontSize); };
  // The line's width with pieces [from, to) added at its end.
  auto widthWith = [&](const Line& l, size_t from, size_t to) {
    std::vector<const Piece*> ps = Pointers(l);
    for (size_t k = from; k < to; ++k) ps.push_back(&pieces[k]);
    return LineWidth(ps, runs, m, fontSize);
  };
  bool softStart = false;  // the current line began at a wrap: leading spaces go
  for (size_t i = 0; i < pieces.size();) {
    const Piece& p = pieces[i];
    if (p.kind == Piece::Kind::Newline) {
      TrimTrailingSpaces(lines.back());
      lines.emplace_back();
      // Spaces after an explicit newline are kept as indentation.
      softStart = false;
      ++i;
      continue;
    }
    if (p.kind == Piece::Kind::Space) {
      if (!(softStart && lines.back().empty())) lines.back().push_back(p);
      ++i;
      continue;
    }
    // A word may span several runs (colour changes inside it): wrap it whole.
    size_t end = i;
    while (end < pieces.size() && pieces[end].kind == Piece::Kind::Word) ++end;
    if (wrap) {
      Line& cur = lines.back();
      bool hasWord = false;
      for (auto& q : cur) hasWord = hasWord || q.kind == Piece::Kind::Word;
      // A line holding only spaces is not wrapped here, as that would leave a blank line above the
      // word. The small tolerance keeps rounding from wrapping a word that fits exactly. At 10
      // units a character and maxW 60, "one two" needs 70, so "two" moves down.
      if (hasWord && widthWith(cur, i, end) > maxW + 1e-4f) {
        // Trailing spaces would count in the line's width and shift centred or right-aligned text.
        // The reference cur must not be used after emplace_back, which may move the lines.
        TrimTrailingSpaces(lines.back());
        lines.emplace_back();
        softStart = true;
      }
      if (widthWith(lines.back(), i, end) > maxW + 1e-4f) {
        // Longer than a line: break it by characters.
        for (size_t k = i; k < end; ++k) {
          // Measured again for each piece, because the one before may have left the line partly
          // filled.
          float room = maxW - width(lines.back());
          for (Piece& part : BreakWord(pieces[k], room, maxW, m, RunSize(runs[pieces[k].run], fontSize))) {
            // An empty line accepts a part of any width, so a very narrow rectangle produces no
            // blank lines.
            if (!lines.back().empty() && width(lines.back()) + part.width > maxW + 1e-4f) {
              lines.emplace_back();
              softStart = true;
            }
            lines.back().push_back(std::move(part));
          }
        }
        i = end;
        continue;
      }
    }
    for (size_t k = i; k < end; ++k) lines.back().push_back(pieces[k]);
    i = end;
  }
  TrimTrailingSpaces(lines.back());
  return lines;
}

}  // namespace

TextLayout Text::LayoutFor(Vec2 size) const { return LayoutWith(size, horizontalOverflow, verticalOverflow); }

TextLayout Text::LayoutWith(Vec2 size, HorizontalWrapMode hwrap, VerticalWrapMode vwrap) const {
  TextLayout out;
  if (text.empty()) return out;
  UiTextMetrics& m = GetUiTextMetrics();
  std::vector<RichRun> runs = richText ? ParseRichText(text, Color::White()) : std::vector<RichRun>{{text, {}}};
  std::vector<Piece> pieces = Split(runs, m, fontSize);
  std::vector<Line> lines = Wrap(pieces, runs, hwrap == HorizontalWrapMode::Wrap, size.x, m, fontSize);

  // A line is as tall as its largest size; lines are spaced by their heights.
  std::vector<float> lineH(lines.size(), m.LineHeight(fontSize));
  for (size_t li = 0; li < lines.size(); ++li) {
    float tallest = 0;
    for (const Piece& p : lines[li]) tallest = std::max(tallest, m.LineHeight(RunSize(runs[p.run], fontSize)));
    // An empty line has no pieces and keeps the height of the base font size.
    if (tallest > 0) lineH[li] = tallest;
  }
  std::vector<float> top(lines.size(), 0);
  // Spacing scales only the step between lines, not the last line's height. Heights 12 and 24 with
  // spacing 1.5 give tops 0 and 18 and a block of 18 + 24 = 42.
  for (size_t li = 1; li < lines.size(); ++li) top[li] = top[li - 1] + lineH[li - 1] * lineSpacing;
  size_t n = lines.size();
  if (vwrap == VerticalWrapMode::Truncate) {
    // Only lines that fit whole are shown.
    size_t fit = 0;
    while (fit < n && top[fit] + lineH[fit] <= size.y + 1e-4f) ++fit;
    // May be 0, when even the first line is taller than the rectangle.
    n = fit;
  }
  out.lineCount = static_cast<int>(n);
  float blockH = n ? top[n - 1] + lineH[n - 1] : 0;
  // Negative when the block is taller than the rectangle: 42 in 30, middle aligned, starts at -6
  // and spills equally above and below.
  float y0 = (size.y - blockH) * AnchorY(alignment);
  float widest = 0;
  for (size_t li = 0; li < n; ++li) {
    const Line& line = lines[li];
    // Holds one entry more than the line has pieces, so xs[k + 1] below is valid and an empty line
    // has width 0.
    std::vector<float> xs = PieceStarts(Pointers(line), runs, m, fontSize);
    float lw = xs.back();
    widest = std::max(widest, lw);
    float x0 = (size.x - lw) * AnchorX(alignment);
    float y = y0 + top[li];
    for (size_t k = 0; k < line.size(); ++k) {
      const Piece& p = line[k];
      const RichRun& r = runs[p.run];
      float w = xs[k + 1] - xs[k];
      // Neighbouring pieces of one run on one line become a single draw; k > 0 stops a run from
      // joining its part on the line above.
      bool merge = !out.runs.empty() && k > 0 && line[k - 1].run == p.run;
      if (merge) {
        out.runs.back().text += p.text;
        out.runs.back().box.w += w;
      } else {
        // Smaller runs sit on the line's bottom, as on a shared baseline.
        float runSize = RunSize(r, fontSize);
        float h = m.LineHeight(runSize);
        out.runs.push_back({p.text, r.colored, r.color, {x0 + xs[k], y + lineH[li] - h, w, h}, runSize});
      }
    }
  }
  // Runs of spaces only draw nothing.
  std::erase_if(out.runs, [](const TextRunLayout& r) { return r.text.find_first_not_of(" \t") == std::string::npos; });
  // Dropped space runs still count in the size and in lineCount.
  out.size = {widest, blockH};
  return out;
}

const TextLayout& Text::Layout() {
  auto* rt = rectTransform();
  Vec2 size = rt ? rt->Size() : Vec2{};
  UiTextMetrics& m = GetUiTextMetrics();
  // Colours, outline and plate are not in the key, because Populate reads them afresh on each
  // call. The metrics' address and generation catch a swapped metrics object and a changed scale.
  CacheKey k{fontSize, lineSpacing, size, alignment, horizontalOverflow, verticalOverflow, richText, m.Generation(),
             &m};
  // The text is compared last, only when the cheaper key matches. The returned reference shows new
  // contents after the next rebuild.
  if (!cached_ || !(k == key_) || text != keyText_) {
    layout_ = LayoutFor(size);
    key_ = k;
    keyText_ = text;
    cached_ = true;
    ++layoutsBuilt_;
  }
  return layout_;
}

Vec2 Text::PreferredSize() {
  auto* rt = rectTransform();
  Vec2 size = rt ? rt->Size() : Vec2{};
  float width = LayoutWith({1e9f, 1e9f}, HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow).size.x;
  // Falls back to the unwrapped width while the rectangle has no width, which would otherwise
  // break the text into single characters.
  float height = LayoutWith({size.x > 0 ? size.x : width, 1e9f}, horizontalOverflow, VerticalWrapMode::Overflow).size.y;
  return {width, height};
}

void Text::Populate(UiDrawList& out, float alpha) {
  auto* rt = rectTransform();
  if (!rt) return;
  const TextLayout& l = Layout();
  if (l.runs.empty()) return;
  Rect r = rt->PlayAreaRect();
  // The layout is in unscaled units; a scaled element scales its text.
  Vec2 sz = rt->Size();
  // A zero-sized side falls back to scale 1 instead of dividing by zero.
  float sx = sz.x > 0 ? r.w / sz.x : 1, sy = sz.y > 0 ? r.h / sz.y : 1;
  Color base = DrawColor(alpha);
  float ol = outline ? outlineWidth * sy : 0;
  Color olc = outlineColor;
  olc.a *= base.a;
  // The plate is added before the runs, since commands are played in list order and it must lie
  // behind the text.
  if (plate && plateColor.a * base.a > 0) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const TextRunLayout& run : l.runs) {
      x0 = std::min(x0, run.box.x);
      y0 = std::min(y0, run.box.y);
      x1 = std::max(x1, run.box.x + run.box.w);
      y1 = std::max(y1, run.box.y + run.box.h);
    }
    float px = (platePadding + ol) * sx, py = platePadding * sy;
    Color pc = plateColor;
    pc.a *= base.a;
    out.Fill(gameObject(), {r.x + x0 * sx - px, r.y + y0 * sy - py, (x1 - x0) * sx + 2 * px, (y1 - y0) * sy + 2 * py}, pc);
  }
  for (const TextRunLayout& run : l.runs) {
    Color c = base;
    // A tag's colour replaces the base colour but is still tinted, and its alpha is multiplied by
    // the base alpha so it fades with the element.
    if (run.colored) c = {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * base.a};
    if (c.a <= 0) continue;
    Rect box{r.x + run.box.x * sx, r.y + run.box.y * sy, run.box.w * sx, run.box.h * sy};
    // Font size follows the vertical scale alone; horizontal scale moves and widens the box, not
    // the glyphs.
    out.Text(gameObject(), run.text, box, (run.size > 0 ? run.size : fontSize) * sy, c, ol, olc);
  }
}

}  // namespace rt
