/*
 * Maps progress to eased values, either through a fixed formula chosen by Ease or through a keyed
 * curve. The routes into EaseCurve, from JSON text, a JSON value or time and value pairs, end in
 * one Make, which checks the keys and fills in missing slopes. Evaluate relies on what Make
 * guarantees: finite numbers and strictly rising times. Failures come back as an empty optional,
 * with the message either stored for the caller or logged.
 */
#include "engine/tween/ease.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace rt {

namespace {
// Sets how far the Back eases overshoot: with this value InBack dips to about -0.1 near t = 0.42,
// and OutBack peaks at about 1.1 near t = 0.58.
constexpr float kBack1 = 1.70158f;
// Exactly one more than kBack1, so that InBack ends at kBack3 - kBack1 = 1.
constexpr float kBack3 = kBack1 + 1.0f;
}  // namespace

float EaseValue(Ease e, float t) {
  // Progress outside 0..1 is clamped, and the ends come out exact, without rounding error from the
  // formulas.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // Two mirrored parabolas that meet at 0.5. For t = 0.75, u is 0.5 and the result is 1 - 0.125
    // = 0.875, the mirror of 0.125 at t = 0.25.
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2.0f * t * t;
      float u = -2.0f * t + 2.0f;
      return 1.0f - u * u * 0.5f;
    }
    case Ease::InBack: return kBack3 * t * t * t - kBack1 * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + kBack3 * u * u * u + kBack1 * u * u;
    }
  }
  return t;
}

namespace {
struct NamedEase { const char* name; Ease ease; };
constexpr NamedEase kNames[] = {
    {"Linear", Ease::Linear}, {"InQuad", Ease::InQuad},   {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack},
};
}  // namespace

// The match is exact, including upper and lower case.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& n : kNames)
    if (name == n.name) return n.ease;
  return std::nullopt;
}

// A value outside the table reads as "Linear", in line with EaseValue, which returns t for it.
const char* EaseName(Ease e) {
  for (const auto& n : kNames)
    if (n.ease == e) return n.name;
  return "Linear";
}

// ---------------------------------------------------------------------------

namespace {
// Gives the message to the caller if it asked for one and logs it otherwise, so a failure is
// reported in one place and not both.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  else LogError("{}", text);
  return false;
}
}  // namespace

std::optional<EaseCurve> EaseCurve::Make(std::vector<Key> keys, CurveTangents tangents,
                                         std::string* error) {
  if (keys.empty()) {
    Fail(error, "curve has no keys");
    return std::nullopt;
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    const Key& k = keys[i];
    if (!std::isfinite(k.time) || !std::isfinite(k.value) || !std::isfinite(k.inSlope) ||
        !std::isfinite(k.outSlope)) {
      Fail(error, fmt::format("curve key {} is not a finite number", i));
      return std::nullopt;
    }
    // Equal times are refused as well, because the slopes here and the fraction in Evaluate divide
    // by the time between neighbours.
    if (i > 0 && !(k.time > keys[i - 1].time)) {
      Fail(error, fmt::format("curve key {} (time {}) does not come after key {} (time {})", i,
                              k.time, i - 1, keys[i - 1].time));
      return std::nullopt;
    }
  }
  // Fill the slopes that the keys do not set themselves.
  size_t n = keys.size();
  for (size_t i = 0; i < n; ++i) {
    Key& k = keys[i];
    if (k.explicitSlopes) continue;
    if (tangents == CurveTangents::Linear) {
      // Secant slopes: a segment next to a key with its own slopes still leaves
      // this key along the straight line.
      auto secant = [&](size_t a) {
        return (keys[a + 1].value - keys[a].value) / (keys[a + 1].time - keys[a].time);
      };
      // For keys (0,0), (1,2), (3,3) the middle key gets inSlope 2 and outSlope 0.5. The outer
      // sides of the first and last key have no segment and get 0.
      k.inSlope = i > 0 ? secant(i - 1) : 0.0f;
      k.outSlope = i + 1 < n ? secant(i) : 0.0f;
    } else {
      // Smooth tangents use the slope between the two neighbours: for the same three keys the
      // middle one gets (3 - 0) / (3 - 0) = 1 on both sides. The first and last key stay at 0, so
      // the curve starts and ends flat.
      float slope = 0.0f;
      if (i > 0 && i + 1 < n)
        slope = (keys[i + 1].value - keys[i - 1].value) / (keys[i + 1].time - keys[i - 1].time);
      k.inSlope = k.outSlope = slope;
    }
  }
  EaseCurve c;
  c.keys_ = std::move(keys);
  c.tangents_ = tangents;
  return c;
}

std::optional<EaseCurve> EaseCurve::Make(const std::vector<std::pair<float, float>>& keys,
                                         CurveTangents tangents, std::string* error) {
  std::vector<Key> k;
  k.reserve(keys.size());
  for (auto [t, v] : keys) k.push_back(Key{t, v, 0, 0, false});
  return Make(std::move(k), tangents, error);
}

std::optional<EaseCurve> EaseCurve::FromJson(const nlohmann::json& j, std::string_view where,
                                             std::string* error, CurveTangents defaultTangents) {
  auto fail = [&](const std::string& what) -> std::optional<EaseCurve> {
    Fail(error, fmt::format("{}: {}", where, what));
    return std::nullopt;
  };
  CurveTangents tangents = defaultTangents;
  // A bare array is taken as the keys themselves; an object must carry them under "keys" and may
  // override the default tangents.
  const nlohmann::json* keysJson = &j;
  if (j.is_object()) {
    if (auto it = j.find("tangents"); it != j.end()) {
      if (!it->is_string()) return fail("\"tangents\" must be \"linear\" or \"smooth\"");
      const auto& s = it->get_ref<const std::string&>();
      if (s == "linear") tangents = CurveTangents::Linear;
      else if (s == "smooth") tangents = CurveTangents::Smooth;
      else return fail(fmt::format("unknown tangents \"{}\" (expected \"linear\" or \"smooth\")", s));
    }
    auto it = j.find("keys");
    if (it == j.end()) return fail("curve object has no \"keys\"");
    keysJson = &*it;
  }
  if (!keysJson->is_array()) return fail("a curve is an array of [time, value] keys");
  std::vector<Key> keys;
  keys.reserve(keysJson->size());
  for (size_t i = 0; i < keysJson->size(); ++i) {
    const auto& kj = (*keysJson)[i];
    // Slopes come as a pair or not at all, so three numbers are an error.
    bool shapeOk = kj.is_array() && (kj.size() == 2 || kj.size() == 4);
    if (shapeOk)
      for (const auto& x : kj) shapeOk = shapeOk && x.is_number();
    if (!shapeOk)
      return fail(fmt::format("key {}: expected [time, value] or [time, value, inSlope, outSlope]", i));
    Key k;
    k.time = kj[0].get<float>();
    k.value = kj[1].get<float>();
    if (kj.size() == 4) {
      k.inSlope = kj[2].get<float>();
      k.outSlope = kj[3].get<float>();
      // Tells Make to keep these slopes, and Evaluate to leave its straight-line shortcut for the
      // segments on either side.
      k.explicitSlopes = true;
    }
    keys.push_back(k);
  }
  // Caught locally so that the message from Make gets the "where" prefix before it reaches the
  // caller or the log.
  std::string why;
  auto c = Make(std::move(keys), tangents, &why);
  if (!c) return fail(why);
  return c;
}

std::optional<EaseCurve> EaseCurve::Parse(std::string_view text, std::string_view where,
                                          std::string* error, CurveTangents defaultTangents) {
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    Fail(error, fmt::format("{}: curve is not valid JSON", where));
    return std::nullopt;
  }
  return FromJson(j, where, error, defaultTangents);
}

float EaseCurve::Evaluate(float t) const {
  // A curve without keys acts as the identity.
  if (keys_.empty()) return t;
  // Outside the keys the end values hold. A finite t that passes both tests lies strictly between
  // the first and last key, so the search below finds a key that has another before it.
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                             [](float v, const Key& k) { return v < k.time; });
  const Key& b = *hi;
  const Key& a = *(hi - 1);
  float dt = b.time - a.time;
  float s = (t - a.time) / dt;
  // Without explicit slopes at either end, a linear segment is plain interpolation. One explicit
  // slope is enough to need the cubic below.
  if (tangents_ == CurveTangents::Linear && !a.explicitSlopes && !b.explicitSlopes)
    return a.value + (b.value - a.value) * s;
  float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite weights for the two values and two slopes. With keys (0,0) and (2,1) and flat
  // slopes, t = 0.5 gives s = 0.25 and h01 = 0.15625, which is also the result.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt.
  return h00 * a.value + h10 * dt * a.outSlope + h01 * b.value + h11 * dt * b.inSlope;
}

float EaseCurve::EvaluateFraction(float f) const {
  if (keys_.empty()) return f;
  float t0 = keys_.front().time, t1 = keys_.back().time;
  // Stretches 0..1 over the curve's own time span: with keys from 2 to 6, a fraction of 0.25 is
  // evaluated at time 3. Fractions beyond that range give the end values.
  return Evaluate(t0 + (t1 - t0) * f);
}

}  // namespace rt
