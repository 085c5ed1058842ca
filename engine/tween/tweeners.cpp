// The kinds of tween that drive one value: plain values, jumps and shakes.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tween_core.h"

namespace rt {

namespace {

// Per-type arithmetic.
float Add(float a, float b) { return a + b; }
int Add(int a, int b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

float Distance(float a, float b) { return std::fabs(b - a); }
float Distance(int a, int b) { return static_cast<float>(std::abs(b - a)); }
float Distance(Vec2 a, Vec2 b) { return Vec2::Distance(a, b); }
float Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
// Alpha counts like the other channels, so a pure fade from 1 to 0 has distance 1.
float Distance(Color a, Color b) {
  float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }
// Widening to double keeps the difference from overflowing int, and lround rounds instead of
// cutting off: 0 to 5 at t 0.5 is 2.5, which gives 3.
int Mix(int a, int b, float t) {
  return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
Vec2 Mix(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

float Snap(float v) { return std::round(v); }
int Snap(int v) { return v; }
Vec2 Snap(Vec2 v) { return {std::round(v.x), std::round(v.y)}; }
Vec3 Snap(Vec3 v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
Color Snap(Color c) { return c; }  // channels are fractions; whole units mean nothing

// Speed-based tweens turn their speed into a duration once the distance is known.
void ResolveSpeed(TweenCore& c, float distance) {
  if (!c.speedBased) return;
  // duration still holds the speed here and is replaced by a time below: distance 10 at speed 4
  // gives 2.5. A second call would take that time for a speed.
  double speed = c.duration;
  if (speed <= 0) {
    LogWarning("tween: speed-based tween with speed {} finishes at once", speed);
    c.duration = 0;
    return;
  }
  c.duration = distance / speed;
}

// Drives one value through a getter and a setter, either of which may be empty. Startup fixes both
// ends unless MakeFrom did so earlier; ApplyEased then blends between them without reading the
// getter.
template <typename T>
struct ValueTween final : TweenCore {
  ValueTween(TweenManager* m, std::function<T()> g, std::function<void(T)> s, T endValue)
      : TweenCore(m), get(std::move(g)), set(std::move(s)), endArg(endValue) {}

  std::function<T()> get;
  std::function<void(T)> set;
  T endArg{}, start{}, end{};
  // Tells Startup to keep the ends from MakeFrom, which has already written the start over the
  // value the getter would read.
  bool fromSet = false;

  void Startup() override {
    if (!fromSet) {
      start = get ? get() : T{};
      end = relative ? Add(start, endArg) : endArg;
    }
    ResolveSpeed(*this, Distance(start, end));
  }

  void ApplyEased(float e) override {
    // The exact ends skip Mix, so float rounding cannot leave the value just short of them. Past
    // the ends the scalar Mix extrapolates: 0 to 10 at 1.1 gives 11.
    T v = e == 1.0f ? end : e == 0.0f ? start : Mix(start, end, e);
    if (snapping) v = Snap(v);
    if (set) set(v);
  }

  // The current value becomes the end: at 10 with endArg 5 the tween runs from 5 to 10, or from 15
  // to 10 when rel is set. The read must come before the write below.
  bool MakeFrom(bool rel) override {
    T now = get ? get() : T{};
    start = rel ? Add(now, endArg) : endArg;
    end = now;
    fromSet = true;
    if (set) set(snapping ? Snap(start) : start);
    return true;
  }
};

// Moves a Vec3 along a straight line with hops added on y. MakeFrom stays at the default, so there
// is no from form.
struct JumpTween final : TweenCore {
  JumpTween(TweenManager* m, std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 endValue, float jumpPower,
            int jumpCount)
      : TweenCore(m), get(std::move(g)), set(std::move(s)), endArg(endValue), power(jumpPower),
        jumps(std::max(1, jumpCount)) {}

  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 endArg, start, end;
  float power;
  int jumps;

  void Startup() override {
    start = get ? get() : Vec3{};
    end = relative ? start + endArg : endArg;
    ResolveSpeed(*this, Vec3::Distance(start, end));
  }

  void ApplyEased(float e) override {
    Vec3 v = e == 1.0f ? end : e == 0.0f ? start : Vec3::Lerp(start, end, e);
    if (e > 0.0f && e < 1.0f) {
      // Each hop is a parabola over its share of the way: up fast, slow at the top.
      float f = e * static_cast<float>(jumps);
      // With 2 jumps, e 0.25 gives f 0.5, the middle of the first hop; e 0.5 gives frac 0, back on
      // the line between hops.
      float frac = f - std::floor(f);
      // frac * (1 - frac) peaks at 0.25, so the factor 4 makes a hop rise by power.
      v.y += power * 4.0f * frac * (1.0f - frac);
    }
    if (snapping) v = Snap(v);
    if (set) set(v);
  }
};

// Swings a Vec3 around its start. Startup draws the offsets once and ApplyEased walks through
// them, so showing the same e again gives the same value.
struct ShakeTween final : TweenCore {
  ShakeTween(TweenManager* m, std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 shakeStrength,
             int shakeVibrato, float shakeRandomness, bool shakeFadeOut, Random* source)
      : TweenCore(m), get(std::move(g)), set(std::move(s)), strength(shakeStrength), vibrato(shakeVibrato),
        randomness(std::clamp(shakeRandomness, 0.0f, 180.0f)), fadeOut(shakeFadeOut), random(source) {}

  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 strength;
  int vibrato;
  // Degrees, clamped to 0..180: at 0 a swing reverses the last one exactly, at 180 it may turn any
  // way.
  float randomness;
  bool fadeOut;
  // Not owned; null means the manager's generator. It has to live until Startup has run.
  Random* random;
  Vec3 start;
  std::vector<Vec3> points;  // offsets from start; the last one is zero

  void Startup() override {
    speedBased = false;  // a shake has no distance to cover
    start = get ? get() : Vec3{};
    Random& rnd = random ? *random : mgr->GetRandom();
    // vibrato counts points per unit of duration: 10 over 0.5 gives 5. The minimum of 2 leaves one
    // swing before the closing zero and keeps the fade's divisor n - 1 above 0.
    int n = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    points.assign(n, Vec3{});
    // Each swing heads roughly back the way the last one came, turned by up to
    // `randomness` degrees.
    float a = rnd.Range(0.0f, 360.0f);
    float b = rnd.Range(0.0f, 360.0f);
    for (int i = 0; i + 1 < n; ++i) {
      // With n 5 the factors run 1, 0.75, 0.5, 0.25.
      float fade = fadeOut ? static_cast<float>(n - 1 - i) / static_cast<float>(n - 1) : 1.0f;
      points[i] = Vec3{std::cos(a * kDeg2Rad) * strength.x * fade, std::sin(a * kDeg2Rad) * strength.y * fade,
                       std::sin(b * kDeg2Rad) * strength.z * fade};
      a += 180.0f + rnd.Range(-randomness, randomness);
      if (strength.z != 0.0f) b += 180.0f + rnd.Range(-randomness, randomness);
    }
  }

  void ApplyEased(float e) override {
    Vec3 v = start;
    if (e > 0.0f && e < 1.0f && !points.empty()) {
      float f = e * static_cast<float>(points.size());
      // For e just below 1 the product may round up to points.size(), which would index past the
      // end.
      size_t seg = std::min(points.size() - 1, static_cast<size_t>(f));
      // With 5 points, e 0.5 gives f 2.5: halfway from points[1] to points[2].
      float u = f - static_cast<float>(seg);
      Vec3 from = seg == 0 ? Vec3{} : points[seg - 1];
      v = start + Vec3::Lerp(from, points[seg], u);
    }
    if (snapping) v = Snap(v);
    if (set) set(v);
  }
};

template <typename T>
std::unique_ptr<TweenCore> MakeValue(TweenManager* m, std::function<T()> get, std::function<void(T)> set, T end,
                                     float duration) {
  auto core = std::make_unique<ValueTween<T>>(m, std::move(get), std::move(set), end);
  core->duration = std::max(0.0f, duration);
  return core;
}

}  // namespace

// Add here is the manager's member, which hides the arithmetic overloads above.
TweenHandle TweenManager::DoFloat(std::function<float()> get, std::function<void(float)> set, float end,
                                  float duration) {
  return Add(MakeValue<float>(this, std::move(get), std::move(set), end, duration));
}

TweenHandle TweenManager::DoInt(std::function<int()> get, std::function<void(int)> set, int end, float duration) {
  return Add(MakeValue<int>(this, std::move(get), std::move(set), end, duration));
}

TweenHandle TweenManager::DoVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                                 float duration) {
  return Add(MakeValue<Vec2>(this, std::move(get), std::move(set), end, duration));
}

TweenHandle TweenManager::DoVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                 float duration) {
  return Add(MakeValue<Vec3>(this, std::move(get), std::move(set), end, duration));
}

TweenHandle TweenManager::DoColor(std::function<Color()> get, std::function<void(Color)> set, Color end,
                                  float duration) {
  return Add(MakeValue<Color>(this, std::move(get), std::move(set), end, duration));
}

TweenHandle TweenManager::DoJump(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                 float jumpPower, int numJumps, float duration) {
  auto core = std::make_unique<JumpTween>(this, std::move(get), std::move(set), end, jumpPower, numJumps);
  core->duration = std::max(0.0f, duration);
  return Add(std::move(core));
}

TweenHandle TweenManager::DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                          float duration, Vec3 strength, int vibrato, float randomness,
                                          bool snapping, bool fadeOut, Random* random) {
  auto core = std::make_unique<ShakeTween>(this, std::move(get), std::move(set), strength, vibrato, randomness,
                                           fadeOut, random);
  core->duration = std::max(0.0f, duration);
  core->snapping = snapping;
  return Add(std::move(core));
}

TweenHandle TweenManager::DoShakePosition(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                          float duration, float strength, int vibrato, float randomness,
                                          bool snapping, bool fadeOut, Random* random) {
  // A single strength shakes x and y alike and leaves z still.
  return DoShakePosition(std::move(get), std::move(set), duration, Vec3{strength, strength, 0}, vibrato,
                         randomness, snapping, fadeOut, random);
}

}  // namespace rt
