/*
 * Checks that easing formulas and key-based curves give known values, and that bad curve data is
 * refused with a message naming its place. Named eases are compared with a table at four times and
 * taken to text and back. Curves go from JSON text through Parse to Evaluate, which works in key
 * time, or to EvaluateFraction, which works from 0 to 1 over the span of the keys. EaseSpec is
 * tested last, as one value holding either kind.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace {

using rt::CurveTangents;
using rt::Ease;
using rt::EaseCurve;

// The suffix is the time in hundredths: `at25` is the value at t = 0.25.
struct EaseCase {
  Ease ease;
  float at0, at25, at50, at100;
};

// Expected values worked out by hand from the formulas (back constant 1.70158).
const EaseCase kEaseCases[] = {
    {Ease::Linear, 0, 0.25f, 0.5f, 1},
    {Ease::InQuad, 0, 0.0625f, 0.25f, 1},
    {Ease::OutQuad, 0, 0.4375f, 0.75f, 1},
    {Ease::InOutQuad, 0, 0.125f, 0.5f, 1},
    {Ease::InBack, 0, -0.0641366f, -0.0876975f, 1},
    {Ease::OutBack, 0, 0.8174097f, 1.0876975f, 1},
};

// The inner points allow for rounding. Both ends are compared exactly, the back eases included,
// though these leave the range 0 to 1 on the way.
TEST(Ease, ValuesAtKnownPoints) {
  for (const auto& c : kEaseCases) {
    SCOPED_TRACE(rt::EaseName(c.ease));
    EXPECT_EQ(rt::EaseValue(c.ease, 0.0f), c.at0);
    EXPECT_NEAR(rt::EaseValue(c.ease, 0.25f), c.at25, 1e-5f);
    EXPECT_NEAR(rt::EaseValue(c.ease, 0.5f), c.at50, 1e-5f);
    // Exact ends: a tween's last frame must land on its end value.
    EXPECT_EQ(rt::EaseValue(c.ease, 1.0f), c.at100);
  }
}

// At t = 0.3 the first half gives 2 * 0.09 = 0.18, and at 0.7 the second gives 1 - 0.18 = 0.82,
// which add up to 1.
TEST(Ease, InOutQuadIsSymmetric) {
  for (float t : {0.1f, 0.3f, 0.45f})
    EXPECT_NEAR(rt::EaseValue(Ease::InOutQuad, t) + rt::EaseValue(Ease::InOutQuad, 1 - t), 1.0f, 1e-6f);
}

TEST(Ease, NamesRoundTrip) {
  for (const auto& c : kEaseCases) EXPECT_EQ(rt::EaseFromName(rt::EaseName(c.ease)), c.ease);
  // Names are matched exactly, case included; an unknown one gives an empty result and not a
  // default ease.
  EXPECT_FALSE(rt::EaseFromName("OutBounce").has_value());
  EXPECT_FALSE(rt::EaseFromName("outquad").has_value());
}

// A failed parse marks the test as failed but does not stop it: the caller goes on with a default
// curve, so later value checks may fail as well.
EaseCurve MustParse(const char* text, CurveTangents def = CurveTangents::Smooth) {
  std::string err;
  auto c = EaseCurve::Parse(text, "test", &err, def);
  EXPECT_TRUE(c.has_value()) << err;
  return c.value_or(EaseCurve{});
}

TEST(EaseCurve, LinearKeysInterpolateStraight) {
  EaseCurve c = MustParse("[[0, 0], [0.5, 1], [1, 0]]", CurveTangents::Linear);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 0.5f);
  // Outside the keys the curve holds its end values.
  EXPECT_FLOAT_EQ(c.Evaluate(-1.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(3.0f), 0.0f);
}

TEST(EaseCurve, SmoothTwoKeysStartAndStopGently) {
  EaseCurve c = MustParse("[[0, 0], [1, 1]]");
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  // At t = 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625, below the straight line's 0.25 because the
  // slope at both end keys is zero.
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
  EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
}

TEST(EaseCurve, SmoothInnerKeyTakesNeighbourSlope) {
  // Middle slope (1 - 0) / (1 - 0) = 1; first segment at s = 0.5:
  // h01 * 0.8 + h11 * dt * 1 = 0.5 * 0.8 - 0.125 * 0.5 = 0.3375.
  EaseCurve c = MustParse("[[0, 0], [0.5, 0.8], [1, 1]]");
  EXPECT_NEAR(c.Evaluate(0.25f), 0.3375f, 1e-6f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.8f);
}

TEST(EaseCurve, ExplicitSlopesWin) {
  // Out slope 2 at the first key: h10 * 2 + h01 * 1 = 0.125 * 2 + 0.5 = 0.75 at the middle.
  EaseCurve c = MustParse("{\"tangents\": \"linear\", \"keys\": [[0, 0, 0, 2], [1, 1, 0, 0]]}");
  // The curve still calls itself linear, yet straight keys would give 0.5 in the middle; 0.75
  // shows that the slopes written in the keys were used.
  EXPECT_EQ(c.Tangents(), CurveTangents::Linear);
  EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-6f);
}

TEST(EaseCurve, FractionSpansTheKeyTimes) {
  EaseCurve c = MustParse("[[0, 0], [2, 1]]", CurveTangents::Linear);
  // Half of the span from 0 to 2 is time 1, where the straight line has reached 0.5.
  EXPECT_FLOAT_EQ(c.EvaluateFraction(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.EvaluateFraction(1.0f), 1.0f);
}

TEST(EaseCurve, ObjectFormNamesTangents) {
  EaseCurve c = MustParse("{\"tangents\": \"linear\", \"keys\": [[0, 0], [1, 1]]}");
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.25f);
}

struct BadCurve {
  const char* text;
  const char* message;
};

TEST(EaseCurve, BadDataNamesThePlace) {
  // A key is two numbers, or four with its slopes, so three are refused. Times must strictly rise:
  // an equal time fails just as an earlier one does. Keys are counted from 0 in the messages.
  const BadCurve cases[] = {
      {"[[0, 0], ", "not valid JSON"},
      {"5", "array of [time, value]"},
      {"[]", "no keys"},
      {"{}", "no \"keys\""},
      {"[[0]]", "key 0"},
      {"[[0, 0], [1, \"x\"]]", "key 1"},
      {"[[0, 0], [1, 1, 2]]", "key 1"},
      {"[[0, 0], [0, 1]]", "key 1 (time 0) does not come after key 0"},
      {"[[0.5, 0], [0.2, 1]]", "does not come after"},
      {"{\"tangents\": \"curvy\", \"keys\": [[0, 0]]}", "unknown tangents \"curvy\""},
      {"{\"tangents\": 3, \"keys\": [[0, 0]]}", "\"tangents\" must be"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string err;
    auto curve = EaseCurve::Parse(c.text, "scenes/Stage1.json: Shelf/moveAnimationCurve", &err);
    EXPECT_FALSE(curve.has_value());
    EXPECT_NE(err.find("scenes/Stage1.json: Shelf/moveAnimationCurve"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

TEST(EaseCurve, ErrorWithoutOutParameterIsLogged) {
  // Quiet mode is on only for this test, and the capture must still receive the message.
  rt::SetLogQuiet(true);
  rt::LogCapture cap;
  EXPECT_FALSE(EaseCurve::Parse("[[1, 0], [0, 1]]", "curves.json: bad").has_value());
  EXPECT_TRUE(cap.Contains("curves.json: bad"));
  rt::SetLogQuiet(false);
}

TEST(EaseCurve, MakeRejectsNonFiniteKeys) {
  std::string err;
  // Infinity cannot be written in JSON, so this check goes through Make, which takes the keys
  // directly.
  std::vector<std::pair<float, float>> keys = {{0.0f, 0.0f}, {1.0f, std::numeric_limits<float>::infinity()}};
  EXPECT_FALSE(EaseCurve::Make(keys, CurveTangents::Linear, &err));
  EXPECT_NE(err.find("key 1"), std::string::npos);
}

TEST(EaseSpec, CurveOrNamed) {
  rt::EaseSpec named = Ease::InQuad;
  EXPECT_FLOAT_EQ(named.Evaluate(0.5f), 0.25f);
  // A falling line from 1 to 0, so a quarter of the way gives 0.75. A named ease would not start
  // at 1, which shows that the curve is the one evaluated.
  rt::EaseSpec curve = MustParse("[[0, 1], [1, 0]]", CurveTangents::Linear);
  EXPECT_TRUE(curve.IsCurve());
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.75f);
}

}  // namespace
