/*
 * Picks the sprite from the time since the mark was enabled and retires it after the last frame;
 * OnEnable resets that time for reuse.
 */
#include "debug/DebugClickEffect.h"

#include "core/PoolingManagerBase.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"

RT_REGISTER(DebugClickEffect) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myImg);
  RT_FIELD(frames);
  RT_FIELD(frameTime);
}

void DebugClickEffect::OnEnable() {
  age_ = 0;
  if (myImg && !frames.empty()) myImg->sprite = frames.front();
}

void DebugClickEffect::Update() {
  // Unscaled: the mark keeps its speed whatever the debug time scale.
  age_ += rt::Time::unscaledDeltaTime();
  // At 0.08 seconds a frame, an age of 0.2 gives index 2.
  size_t i = frameTime > 0 ? static_cast<size_t>(age_ / frameTime) : frames.size();
  if (i >= frames.size()) {
    if (myPoolManager) DisableObject();
    else gameObject()->SetActive(false);
    return;
  }
  if (myImg) myImg->sprite = frames[i];
}
