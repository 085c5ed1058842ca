#pragma once
// Sprite animation controllers as data (assets/anim/<name>.json).
//
// {
//   "format": 1,
//   "parameters": {"MoveState": "int", "isWalk": {"type": "bool", "default": false}, "DoClick": "trigger"},
//   "default": "Idle",                       // optional: the first state otherwise
//   "states": [
//     {"name": "Idle", "frames": ["art/hero#idle0", "art/hero#idle1"], "fps": 6, "loop": true,
//      "speed": 1, "events": [{"frame": 1, "call": "EatHit", "arg": 2, "component": "Mouse"}]}
//   ],
//   "transitions": [
//     {"from": "Idle", "to": "Walk", "when": [["MoveState", "==", 1]]},
//     {"from": "*", "to": "Click", "when": ["DoClick"]},          // "*": from any state
//     {"from": "Click", "to": "Idle", "exitTime": 1},             // after one full play
//     {"from": "Walk", "to": "Idle", "when": ["!isWalk"]}
//   ]
// }
//
// Conditions: a trigger or bool name (true), "!name" (bool false), or
// [name, op, value] with op "==", "!=", ">" or "<". All must hold; "exitTime"
// (normalised time of the current state) must also have passed when given.
// A transition needs conditions, an exit time or both. Any-state transitions
// are tried first, then the current state's, each in file order; the first
// that holds is taken (one per update) and the triggers it tested are used up.
// Any-state transitions never re-enter the current state unless "toSelf": true.
// Keys starting with '_' are comments; unknown keys are errors.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/reflect.h"

namespace rt {

enum class AnimParamType { Bool, Int, Float, Trigger };

struct AnimValue {
  bool b = false;  // bool and trigger
  int i = 0;
  float f = 0;
};

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Bool;
  AnimValue defaultValue;
};

struct AnimCondition {
  enum class Op { IsTrue, IsFalse, Equals, NotEquals, Greater, Less };
  int param = -1;
  Op op = Op::IsTrue;
  float value = 0;
};

struct AnimEvent {
  int frame = 0;
  std::string call;       // operation name, called through the reflection registry
  JsonValue arg;          // fixed argument, null for none
  std::string component;  // a component type to call on; empty: every component that has the operation
};

struct AnimState {
  std::string name;
  std::vector<std::string> frames;  // sprite names, "art/file#frame"
  float fps = 12;
  bool loop = true;
  float speed = 1;
  std::vector<AnimEvent> events;
  // Seconds of one play at speed 1; a state without frames lasts one frame.
  float Length() const { return static_cast<float>(frames.empty() ? 1 : frames.size()) / fps; }
};

struct AnimTransition {
  int from = -1;  // -1: any state
  int to = 0;
  std::vector<AnimCondition> conditions;
  std::optional<float> exitTime;
  bool toSelf = false;
};

class AnimatorController {
 public:
  std::string name;  // asset name ("hero")
  std::string file;  // "anim/hero.json"
  std::vector<AnimParam> params;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  int defaultState = 0;

  int FindState(const std::string& n) const;
  int FindParam(const std::string& n) const;

  // Reads a controller. Problems go to `errors` as "file: place: message". A
  // file that does not parse, or has no usable state, gives null; otherwise
  // the faulty parts are left out and the rest is returned.
  static std::shared_ptr<const AnimatorController> Parse(const std::string& text, const std::string& file,
                                                         std::vector<std::string>* errors);
  // Loads assets/anim/<name>.json once and keeps it ("hero", "anim/hero" and
  // "anim/hero.json" are the same). Errors are logged the first time.
  static std::shared_ptr<const AnimatorController> Load(const std::string& name,
                                                        std::vector<std::string>* errors = nullptr);
  static void ClearCache();
};

using AnimControllerRef = std::shared_ptr<const AnimatorController>;

// Scene fields name a controller asset: "hero". Missing or broken files are load errors.
template <>
struct FieldIO<AnimControllerRef> {
  static bool Read(AnimControllerRef& v, const Json& j, FieldCtx& ctx);
  static void Remap(AnimControllerRef&, const RemapTable&) {}
};

}  // namespace rt
