#pragma once
// Easing: the named eases and keyframed curves authored as data.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack };

// Eased fraction for t in [0, 1]; 0 and 1 map exactly to 0 and 1.
float EaseValue(Ease e, float t);

// "Linear", "InQuad", ... as written in scene data; nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease e);

enum class CurveTangents { Linear, Smooth };

// A curve through (time, value) keys. Between keys the curve is a straight line
// (Linear) or a cubic Hermite spline (Smooth: inner keys take the slope between
// their neighbours, the first and last keys are flat, so two keys give a gentle
// start and stop). A key may carry its own in/out slopes, which win over the mode.
class EaseCurve {
 public:
  struct Key {
    float time = 0, value = 0;
    float inSlope = 0, outSlope = 0;
    bool explicitSlopes = false;
  };

  // An empty curve; evaluates as the straight line value = t.
  EaseCurve() = default;

  // Keys must have strictly increasing, finite times. Returns nullopt and fills
  // `error` when they do not.
  static std::optional<EaseCurve> Make(std::vector<Key> keys, CurveTangents tangents,
                                       std::string* error = nullptr);
  static std::optional<EaseCurve> Make(const std::vector<std::pair<float, float>>& keys,
                                       CurveTangents tangents, std::string* error = nullptr);

  // Data forms:
  //   [[0, 0], [0.4, 0.9], [1, 1]]                         keys, `defaultTangents`
  //   [[0, 0, 0, 2], [1, 1, 0, 0]]                         time, value, in slope, out slope
  //   {"tangents": "linear", "keys": [[0, 0], [1, 1]]}     mode named in the data
  // `where` names the file and place for the error text, e.g.
  // "assets/scenes/Stage1.json: Shelf/moveAnimationCurve".
  static std::optional<EaseCurve> FromJson(const nlohmann::json& j, std::string_view where,
                                           std::string* error = nullptr,
                                           CurveTangents defaultTangents = CurveTangents::Smooth);
  static std::optional<EaseCurve> Parse(std::string_view text, std::string_view where,
                                        std::string* error = nullptr,
                                        CurveTangents defaultTangents = CurveTangents::Smooth);

  // Value at curve time t; clamped to the first and last key outside them.
  float Evaluate(float t) const;
  // Value at a fraction of the curve's time span (first key time .. last key time).
  float EvaluateFraction(float f) const;

  const std::vector<Key>& Keys() const { return keys_; }
  CurveTangents Tangents() const { return tangents_; }

 private:
  std::vector<Key> keys_;
  CurveTangents tangents_ = CurveTangents::Smooth;
};

// What a tween eases with: a named ease or a shared curve.
class EaseSpec {
 public:
  EaseSpec() = default;
  EaseSpec(Ease e) : ease_(e) {}  // NOLINT: a named ease is the common case
  EaseSpec(const EaseCurve& c) : curve_(std::make_shared<const EaseCurve>(c)) {}  // NOLINT
  EaseSpec(std::shared_ptr<const EaseCurve> c) : curve_(std::move(c)) {}  // NOLINT

  float Evaluate(float t) const { return curve_ ? curve_->EvaluateFraction(t) : EaseValue(ease_, t); }
  bool IsCurve() const { return curve_ != nullptr; }
  bool IsLinear() const { return !curve_ && ease_ == Ease::Linear; }
  Ease Named() const { return ease_; }

 private:
  Ease ease_ = Ease::Linear;
  std::shared_ptr<const EaseCurve> curve_;
};

}  // namespace rt
