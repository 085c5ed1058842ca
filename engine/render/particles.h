#pragma once
// A small particle emitter: continuous rate and timed bursts, lifetime,
// speed in a cone, gravity, size and colour over life. Particles live in
// world space. Random parts come from rt::Random::Global() (seeded runs repeat).
#include <vector>

#include "engine/render/sorting.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/event.h"

namespace rt {

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 10;
  static void RtReflect(TypeBuilder<ParticleBurst>& b);
};

class ParticleEmitter : public RendererComponent {
  RT_COMPONENT(ParticleEmitter)
 public:
  // One live particle as read and written from outside (to mirror an effect in
  // another emitter). `tint` multiplies the colour over life.
  struct ParticleState {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    Color tint = Color::White();
  };

  // ----- editor data -----
  float duration = 1;          // one emission cycle, seconds
  bool looping = true;
  bool playOnAwake = true;
  bool prewarm = false;        // looping emitters start as if a full cycle had run
  float rateOverTime = 10;     // particles a second
  std::vector<ParticleBurst> bursts;
  float lifetimeMin = 1, lifetimeMax = 1;
  float speedMin = 20, speedMax = 20;  // world units a second
  float direction = 90;        // degrees, 0 = +x, 90 = up
  float spread = 360;          // full cone angle, degrees
  float shapeRadius = 0;       // particles start inside this circle
  Vec2 gravity{0, 0};          // world units a second squared
  float startSize = 2, endSize = 2;  // world units (width) over life
  Color startColor = Color::White(), endColor = Color::White();
  int maxParticles = 200;
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  SpritePtr sprite;            // null: filled squares

  // ----- run time -----
  // Fires once when a stopped or finished emitter's last particle is gone.
  Event<> onStopped;

  void Play();
  // Stops emitting; live particles run out (or are removed with `clear`).
  void Stop(bool clear = false);
  void StopEmitting() { Stop(false); }
  void Clear();
  // Emits `count` particles now.
  void Emit(int count);
  // Advances by `seconds` of emitter time (before simulationSpeed).
  void Simulate(float seconds);
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int LiveCount() const { return static_cast<int>(particles_.size()); }
  // Copies up to `max` live particles (oldest first) into `out` (resized to
  // the number copied) and returns that number.
  int GetParticles(std::vector<ParticleState>& out, int max) const;
  // Replaces the live particles with the first `count` of `in` (at most
  // maxParticles); lifetimes are kept above zero.
  void SetParticles(const std::vector<ParticleState>& in, int count);
  float Time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool IsVisible() const override { return !particles_.empty() && IsActiveAndEnabled(); }
  bool WorldBounds(Rect& out) const override;
  void DrawWorld(DrawContext& ctx) override;

 private:
  using Particle = ParticleState;
  void Step(float dt);
  void Spawn();
  std::vector<Particle> particles_;
  float time_ = 0;
  float rateAccumulator_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace rt
