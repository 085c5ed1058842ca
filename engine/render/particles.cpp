/*
 * Simulates short-lived particles and draws each as a scaled sprite or a filled square. Update
 * passes the frame time to Simulate, which scales it for Step; Step ages and removes particles
 * before it spawns new ones. `emitting_` says that new ones are being born, while `playing_` lasts
 * until the final particle is gone and onStopped fires. Emit and SetParticles change the particles
 * without touching either flag.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/draw_context.h"
#include "engine/scene/world.h"

namespace rt {

void ParticleBurst::RtReflect(TypeBuilder<ParticleBurst>& b) {
  RT_FIELD(time);
  RT_FIELD(count);
}

void ParticleEmitter::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
  // Ends the run at once, without invoking onStopped.
  particles_.clear();
  playing_ = emitting_ = false;
}

void ParticleEmitter::Play() {
  if (emitting_) return;
  // Restarts the clock only after a full stop or a finished cycle; a Play after an early Stop,
  // with particles still alive, resumes mid-cycle.
  if (!playing_ || (duration > 0 && time_ >= duration - 1e-6f)) {
    time_ = 0;
    rateAccumulator_ = 0;
  }
  // Must come before the prewarm, since Step spawns only while `emitting_` is set.
  playing_ = emitting_ = true;
  if (prewarm && looping && duration > 0) {
    // Run one whole cycle in small steps so particles spread over their lives.
    const float step = 1.0f / 30.0f;
    // The last step is cut to fit the duration. Calling Step directly leaves simulationSpeed out.
    for (float t = 0; t < duration; t += step) Step(std::min(step, duration - t));
  }
}

void ParticleEmitter::Stop(bool clear) {
  // Particles still alive finish their lives, and Step reports the stop later; with none left it
  // is reported here.
  emitting_ = false;
  if (clear) particles_.clear();
  if (playing_ && particles_.empty()) {
    // Cleared before the event, so a handler that calls Play starts a new run that is not
    // overwritten afterwards.
    playing_ = false;
    onStopped.Invoke();
  }
}

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

int ParticleEmitter::GetParticles(std::vector<ParticleState>& out, int max) const {
  int n = std::clamp(max, 0, static_cast<int>(particles_.size()));
  out.assign(particles_.begin(), particles_.begin() + n);
  return n;
}

void ParticleEmitter::SetParticles(const std::vector<ParticleState>& in, int count) {
  int n = std::clamp(count, 0, std::min(static_cast<int>(in.size()), std::max(0, maxParticles)));
  particles_.assign(in.begin(), in.begin() + n);
  // DrawWorld divides by the lifetime, so it is kept above 0.
  for (Particle& p : particles_) p.lifetime = std::max(1e-3f, p.lifetime);
}

void ParticleEmitter::Spawn() {
  // At the limit a spawn is silently dropped: a burst of 50 with room for 30 adds 30.
  if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
  Random& rnd = Random::Global();
  Particle p;
  Vec2 origin = gameObject() ? transform().Position().xy() : Vec2{};
  if (shapeRadius > 0) origin += rnd.InsideUnitCircle() * shapeRadius;
  // `spread` is the full angle: direction 90 with spread 40 gives 70 to 110 degrees.
  float a = (direction + rnd.Range(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
  // Sorting the bounds lets the minimum and maximum be given in either order.
  float speed = rnd.Range(std::min(speedMin, speedMax), std::max(speedMin, speedMax));
  p.position = origin;
  p.velocity = Vec2{std::cos(a), std::sin(a)} * speed;
  p.lifetime = std::max(1e-3f, rnd.Range(std::min(lifetimeMin, lifetimeMax), std::max(lifetimeMin, lifetimeMax)));
  particles_.push_back(p);
}

void ParticleEmitter::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Simulate(dt);
}

void ParticleEmitter::Simulate(float seconds) {
  float dt = seconds * std::max(0.0f, simulationSpeed);
  if (dt > 0) Step(dt);
}

void ParticleEmitter::Step(float dt) {
  // Age first, so a particle born this step lives its whole lifetime.
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so gravity already affects this step's movement.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    // Walk the step cycle by cycle so bursts and loops land in the right one.
    float remaining = dt;
    while (remaining > 1e-9f && emitting_) {
      // Stops at the end of the cycle: with duration 1, time 0.9 and a step of 0.3, a looping
      // emitter handles 0.1 and then 0.2 of the next cycle. Without a positive duration there are
      // no cycles.
      float span = duration > 0 ? std::min(remaining, duration - time_) : remaining;
      float t0 = time_, t1 = time_ + span;
      // The start of the span counts and its end does not, so a burst on the border between two
      // spans fires once.
      for (const ParticleBurst& b : bursts)
        if (b.time >= t0 && b.time < t1) Emit(b.count);
      // Fractions carry over: a rate of 10 over 0.25 seconds gives 2.5, so two spawn and 0.5
      // waits.
      rateAccumulator_ += std::max(0.0f, rateOverTime) * span;
      while (rateAccumulator_ >= 1) {
        rateAccumulator_ -= 1;
        Spawn();
      }
      time_ = t1;
      remaining -= span;
      // The tolerance catches a time that rounding left just short of the duration.
      if (duration > 0 && time_ >= duration - 1e-6f) {
        if (looping) time_ = 0;
        else emitting_ = false;
      }
    }
  }
  if (playing_ && !emitting_ && particles_.empty()) {
    playing_ = false;
    onStopped.Invoke();
  }
}

bool ParticleEmitter::WorldBounds(Rect& out) const {
  if (particles_.empty()) return false;
  float x0 = particles_[0].position.x, x1 = x0, y0 = particles_[0].position.y, y1 = y0;
  for (const Particle& p : particles_) {
    x0 = std::min(x0, p.position.x);
    x1 = std::max(x1, p.position.x);
    y0 = std::min(y0, p.position.y);
    y1 = std::max(y1, p.position.y);
  }
  float m = std::max(startSize, endSize);
  // Size means width, so a tall sprite needs more margin: size 10 with a 20 x 40 picture gives 20.
  if (sprite) m = std::max(m, std::max(sprite->Size().x, sprite->Size().y) * m / std::max(1e-3f, sprite->Size().x));
  out = {x0 - m, y0 - m, x1 - x0 + 2 * m, y1 - y0 + 2 * m};
  return true;
}

void ParticleEmitter::DrawWorld(DrawContext& ctx) {
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    float size = Lerp(startSize, endSize, t);
    Color c = Color::Lerp(startColor, endColor, t);
    c = {c.r * p.tint.r, c.g * p.tint.g, c.b * p.tint.b, c.a * p.tint.a};
    if (size <= 0 || c.a <= 0) continue;
    if (sprite && sprite->rect.w > 0) {
      // Scales by width alone, and the height follows the picture's proportions.
      float s = size / sprite->Size().x;
      ctx.DrawSpriteWorld(*sprite, p.position, {s, s}, 0, c);
    } else {
      ctx.FillRectWorld({p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size}, c);
    }
  }
}

RT_REGISTER(ParticleEmitter) {
  b.Base<RendererComponent>();
  RT_FIELD(duration);
  RT_FIELD(looping);
  RT_FIELD(playOnAwake);
  RT_FIELD(prewarm);
  RT_FIELD(rateOverTime);
  RT_FIELD(bursts);
  RT_FIELD(lifetimeMin);
  RT_FIELD(lifetimeMax);
  RT_FIELD(speedMin);
  RT_FIELD(speedMax);
  RT_FIELD(direction);
  RT_FIELD(spread);
  RT_FIELD(shapeRadius);
  RT_FIELD(gravity);
  RT_FIELD(startSize);
  RT_FIELD(endSize);
  RT_FIELD(startColor);
  RT_FIELD(endColor);
  RT_FIELD(maxParticles);
  RT_FIELD(simulationSpeed);
  RT_FIELD(useUnscaledTime);
  RT_FIELD(sprite);
  RT_METHOD(Play);
  RT_METHOD(StopEmitting);
  RT_METHOD(Clear);
}

}  // namespace rt
