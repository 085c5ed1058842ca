/*
 * Holds small helpers for tiles, angles, random picks, transforms, alpha, layout, number tweens,
 * pointer limits and time text. The helpers that change an object skip a null one, so callers may
 * pass a reference that is not set. The only state kept here is the play-area edges, rewritten by
 * each pointer call that is not told to skip the filter.
 */
#include "core/MyExtensions.h"

#include "engine/input/letterbox.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/ReulFormatter.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/loc/utf8.h"
#include "stage/touch/TouchController.h"

float MyExtensions::x0 = 0;
float MyExtensions::xL = 0;
float MyExtensions::y0 = 0;
float MyExtensions::yL = 0;
bool MyExtensions::isPointerInit = false;

namespace {
// Tile n is centred on 18 n and reaches 9 units to either side.
int TileAxis(float c) {
  // Moving half a tile away from zero makes the two cuts toward zero pick the nearest tile: 8
  // becomes 17 and gives tile 0, 9 becomes 18 and gives tile 1, and -9 gives tile -1.
  float shifted = c > 0 ? c + 9 : c - 9;
  int whole = static_cast<int>(shifted);  // toward zero
  return whole / MyExtensions::tileSize;  // toward zero
}
}  // namespace

rt::Vec2i MyExtensions::GetTilePosition(rt::Vec2 p) { return {TileAxis(p.x), TileAxis(p.y)}; }

rt::Vec2 MyExtensions::GetTilePositionToWorldPosition(rt::Vec2i tile) {
  return {static_cast<float>(tile.x * tileSize), static_cast<float>(tile.y * tileSize)};
}

rt::Vec2 MyExtensions::GetTilizedWorldPosition(rt::Vec2 p) {
  return GetTilePositionToWorldPosition(GetTilePosition(p));
}

float MyExtensions::Vector2ToDegree(rt::Vec2 v) {
  float d = std::atan2(v.y, v.x) * rt::kRad2Deg;
  // The arc tangent runs from -180 to 180, so negative angles are turned once round: straight
  // down, -90, becomes 270.
  if (d < 0) d += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in a float; folding it to 0 keeps the
  // result below 360.
  return d >= 360 ? 0 : d;
}

rt::Vec2 MyExtensions::RadianToVector2(float r) { return {std::cos(r), std::sin(r)}; }
rt::Vec2 MyExtensions::DegreeToVector2(float d) { return RadianToVector2(d * 0.017453292f); }

bool MyExtensions::GetPercentBool(float p) { return rt::Random::Global().Value() <= p; }

std::vector<int> MyExtensions::GetRandomIndexes(int fullLength, int targetLength) {
  std::vector<int> remaining;
  for (int i = 0; i < fullLength; ++i) remaining.push_back(i);
  if (targetLength > fullLength) {
    rt::LogError("GetRandomIndexes: {} indexes asked of {}; giving {}", targetLength, fullLength, fullLength);
    targetLength = fullLength;
  }
  std::vector<int> out;
  rt::Random& r = rt::Random::Global();
  for (int n = 0; n < targetLength; ++n) {
    int k = r.Range(0, static_cast<int>(remaining.size()));
    out.push_back(remaining[k]);
    // A picked index leaves the pool, so none is given twice: from {0, 1, 2}, k = 1 gives 1 and
    // leaves {0, 2}, where k = 1 then gives 2.
    remaining.erase(remaining.begin() + k);
  }
  return out;
}

void MyExtensions::SetPositionX(rt::GameObject* go, float x) {
  if (!go) return;
  rt::Vec3 p = go->transform.Position();
  go->transform.SetPosition({x, p.y, p.z});
}
void MyExtensions::SetPositionY(rt::GameObject* go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.Position();
  go->transform.SetPosition({p.x, y, p.z});
}
// The local setters work relative to the parent, unlike the world-space ones above.
void MyExtensions::SetLocalPositionX(rt::GameObject* go, float x) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({x, p.y, p.z});
}
void MyExtensions::SetLocalPositionY(rt::GameObject* go, float y) {
  if (!go) return;
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({p.x, y, p.z});
}
void MyExtensions::SetZ(rt::GameObject* go, float z) {
  if (!go) return;
  rt::Vec3 p = go->transform.Position();
  go->transform.SetPosition({p.x, p.y, z});
}
void MyExtensions::SetActive(const std::vector<rt::GameObject*>& objects, bool b) {
  for (rt::GameObject* go : objects)
    if (go) go->SetActive(b);
}

void MyExtensions::SetAlpha(rt::Image* img, float a) {
  if (img) img->SetAlpha(a);
}
void MyExtensions::SetAlpha(rt::Text* text, float a) {
  if (text) text->SetAlpha(a);
}
void MyExtensions::SetAlpha(rt::SpriteRenderer* ren, float a) {
  if (ren) ren->color.a = a;
}
void MyExtensions::SetAlpha(const std::vector<rt::Image*>& imgs, float a) {
  for (rt::Image* i : imgs) SetAlpha(i, a);
}
void MyExtensions::SetAlpha(const std::vector<rt::SpriteRenderer*>& rens, float a) {
  for (rt::SpriteRenderer* r : rens) SetAlpha(r, a);
}

void MyExtensions::layoutRefresh(rt::LayoutGroup* group) {
  if (!group) return;
  // Climbs to the topmost parent so that layout is applied from there before the group itself is
  // arranged.
  rt::GameObject* top = group->gameObject();
  while (top->Parent()) top = top->Parent();
  if (auto* root = top->GetComponent<rt::RectTransform>()) rt::ApplyLayoutTree(root);
  group->SetEnabled(false);
  group->SetEnabled(true);
  group->Arrange();
}

rt::TweenHandle MyExtensions::SetTweenText(rt::Text* text, int from, int to, float dur) {
  if (!text) return {};
  rt::Ref<rt::Text> t(text);
  // Shared ownership keeps the number alive for the tween's callbacks, which run after this
  // function has returned.
  auto value = std::make_shared<int>(from);
  auto write = [t, value] {
    if (t) t->text = std::to_string(*value);
  };
  // A change of 0 or 1 has no numbers in between to show, so it takes no time: 5 to 6 jumps, while
  // 5 to 7 runs for the full duration.
  float d = std::abs(to - from) < 2 ? 0.0f : dur;
  return rt::DoInt([value] { return *value; }, [value](int v) { *value = v; }, to, d)
      .SetEase(rt::Ease::Linear)
      .SetTarget(text)
      .SetLink([t] { return static_cast<bool>(t); })
      .OnUpdate(write)
      .OnComplete(write);
}

rt::Vec2 MyExtensions::FilterPointerInScreen(rt::Vec2 p, rt::Vec2i screenPx, bool useNotFilter, bool debugLog) {
  // Skipping the filter also leaves the stored edges as the last filtered call set them.
  if (useNotFilter) return p;
  const float w = static_cast<float>(screenPx.x), h = static_cast<float>(screenPx.y);
  // Fitted again on every call with the engine's letterbox (the one touches and
  // drawing use): a rectangle kept from the first call held taps near the edges
  // to the old play area after the window was resized.
  isPointerInit = true;
  const rt::Rect play = rt::Letterbox::Fit(screenPx.x, screenPx.y).play;
  x0 = play.x;
  xL = play.x + play.w;
  y0 = play.y;
  yL = play.y + play.h;
  rt::Vec2 out = p;
  // Keeps the point at least 1 unit inside each edge: with x0 = 100 and xL = 500, 90 becomes 101
  // and 500 becomes 499.
  if (out.x < x0 + 1) out.x = x0 + 1;
  if (out.x > xL - 1) out.x = xL - 1;
  if (out.y < y0 + 1) out.y = y0 + 1;
  if (out.y > yL - 1) out.y = yL - 1;
  if (debugLog)
    rt::Log("{} {} {} {} {} ({:.2f}, {:.2f})  ({:.2f}, {:.2f})", h > 0 ? w / h : 0.0f, x0, xL, y0, yL, p.x, p.y,
            out.x, out.y);
  return out;
}

rt::Vec2 MyExtensions::FilterPointerInScreen(rt::Vec2 p) {
  TouchController* tc = TouchController::Instance();
  // Without a TouchController the filter stays on and the debug log off.
  return FilterPointerInScreen(p, rt::Input::WindowSize(), tc && tc->useNotFilter, tc && tc->pointerDebugingCheckerOn);
}

std::string MyExtensions::GetTimerStringSeconds(float seconds) {
  long secs = std::lround(std::fmod(seconds, 60.0f));
  long mins = static_cast<long>(std::floor(seconds / 60.0f));
  // Rounding can give 60 seconds, which must not be printed. At 59.7 the fraction 0.7 carries over
  // to 01:00, while 59.5 rounds to 60 as well but its fraction is not above 0.5, so it shows
  // 00:59.
  if (secs == 60) {
    float fraction = seconds - std::floor(seconds);
    if (fraction > 0.5f) {
      secs = 0;
      mins += 1;
    } else {
      secs = 59;
    }
  }
  return fmt::format("{:02d}:{:02d}", mins, secs);
}

// Looks at the last code point, not the last byte, because a Hangul syllable takes three bytes in
// UTF-8. If there is no last code point the answer is false.
bool MyExtensions::CheckWordHaveBotChim(std::string_view word) {
  auto last = rt::LastCodePoint(word);
  return last && ReulFormatter::HasFinalConsonant(*last);
}
