#pragma once
// Animator: plays a controller's sprite states on its object.
//
// Animators advance once a frame after Update and routines
// (FramePhase::AfterUpdate), so parameters set in Update take effect in the
// same frame. One update: time moves on (scaled game time times `speed` times
// the state's speed), animation events of the frames passed are called, the
// frame's sprite is shown, then at most one transition is taken. A state that
// is entered shows its first sprite at once; its first frame's events are
// called at the next update.
//
// Sprites: the animator knows sprite names only ("art/hero#walk0"). Each frame
// change goes to the global sprite sink (installed once by the drawing module
// or the game, it sets the sprite of the object's renderer) and to this
// animator's `onSpriteChanged`.
//
// Animation events call a registered operation (rt::CallMethod) on the
// object's components: on the named component type, or on every component
// that has the operation.
//
// Hiding the object (or disabling the animator) and showing it again starts
// over from the default state with default parameters, unless
// `keepStateOnDisable`.
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/anim/anim_controller.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

namespace rt {

struct AnimatorStateInfo {
  std::string name;          // empty without a controller
  float normalizedTime = 0;  // plays so far: 1.5 is one and a half plays
  float length = 0;          // seconds of one play at speed 1
  bool loop = false;
  int frame = 0;  // index into the state's frames
};

class Animator : public Component {
  RT_COMPONENT(Animator)
 public:
  Animator();
  ~Animator() override;

  // Scene field "controller": an asset name. Assigning it directly takes effect
  // at the next update or call, as SetController does at once.
  AnimControllerRef controller;
  float speed = 1;
  bool unscaledTime = false;  // keep playing while the game is paused (time scale 0)
  bool keepStateOnDisable = false;

  Event<const std::string&> onSpriteChanged;

  using SpriteSink = std::function<void(Animator& animator, const std::string& sprite)>;
  // One sink for every animator; returns the previous one.
  static SpriteSink SetSpriteSink(SpriteSink sink);

  // Swaps the controller at run time: parameters and state start over.
  void SetController(AnimControllerRef c);
  // By asset name; false (and an error in the log) when it does not load.
  bool SetController(const std::string& assetName);

  // Starts a state at a normalised time (0: its start). Unknown names leave a warning.
  void Play(const std::string& state, float normalizedTime = 0);
  void PlayState(const std::string& state) { Play(state); }  // scene-bound form

  // State plays, triggers and parameter changes of every animator so far
  // (never goes back): lets game code tell whether anything was set moving.
  static uint64_t ChangeCount();

  void SetBool(const std::string& name, bool v);
  void SetInteger(const std::string& name, int v);
  void SetFloat(const std::string& name, float v);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;  // also a trigger's pending state
  int GetInteger(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  const std::string& CurrentStateName() const;
  bool IsInState(const std::string& state) const;
  float NormalizedTime() const;
  AnimatorStateInfo GetCurrentStateInfo() const;
  const std::string& CurrentSprite() const { return sprite_; }

  // Back to the default state with default parameters.
  void Rebind();
  // The controller bound now: `controller` after the next update or call when assigned directly.
  const AnimatorController* Bound() const { return bound_.get(); }
  // One update of `dt` seconds (before `speed`); the world calls this each frame.
  void Advance(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  const AnimState* State() const;
  void Sync();
  void Enter(int state, float normalizedTime);
  void ShowFrame(bool force);
  void FireEvents(int64_t fromTotal, int64_t toTotal);
  void CallEvent(const AnimEvent& e);
  bool TryTransitions();
  bool Holds(const AnimTransition& t) const;
  AnimValue* Param(const std::string& name, AnimParamType want, const char* op);
  const AnimValue* Param(const std::string& name) const;
  void Warn(const std::string& key, const std::string& text);
  int64_t TotalFrame(double t) const;

  AnimControllerRef bound_;  // what values_ and state_ belong to
  std::vector<AnimValue> values_;
  int state_ = -1;
  double time_ = 0;        // seconds into the state, after speeds
  int64_t lastTotal_ = -1;  // frames passed, counting loops; events fire for later ones
  uint64_t entries_ = 0;    // bumps on every state entry, so events can tell the state moved on
  std::string sprite_;
  bool wasDisabled_ = false;
  std::set<std::string> warned_;
};

}  // namespace rt
