#include "stages/school/PopEventSchoolRainParticle.h"

#include "core/PoolingManagerBase.h"
#include "engine/anim/animator.h"
#include "engine/scene/world.h"

RT_REGISTER(PopEventSchoolRainParticle) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myAnim);
  RT_FIELD(dropSpeed);
  RT_FIELD(fadeSeconds);
}

namespace school_rain {
void SetLocal2(rt::GameObject* go, rt::Vec2 v) {
  rt::Vec3 p = go->transform.LocalPosition();
  go->transform.SetLocalPosition({v.x, v.y, p.z});
}
}  // namespace school_rain

void PopEventSchoolRainParticle::DoRainDrop(rt::Vec2 start, rt::Vec2 end) {
  Obj()->SetActive(true);
  isFalling = true;
  landedFor_ = -1;
  school_rain::SetLocal2(Trf(), start);
  // Only the end's height matters: the drop falls straight down.
  targetEndPosi = {start.x, end.y};
}

void PopEventSchoolRainParticle::Update() {
  if (isFalling) {
    rt::Vec3 p = Trf()->transform.LocalPosition();
    float y = p.y - dropSpeed * rt::Time::deltaTime();
    if (y <= targetEndPosi.y) {
      school_rain::SetLocal2(Trf(), targetEndPosi);
      isFalling = false;
      landedFor_ = 0;
      if (rt::Animator* a = myAnim.Get()) a->Play("FadeOut");
    } else {
      Trf()->transform.SetLocalPosition({p.x, y, p.z});
    }
    return;
  }
  // The fade's end hides the drop; without an animation the timer stands in for it.
  if (landedFor_ >= 0) {
    landedFor_ += rt::Time::deltaTime();
    if (landedFor_ >= fadeSeconds) {
      landedFor_ = -1;
      DisableObject();
    }
  }
}

// A drop hidden mid-fall (its view closed) stays out and falls on when shown again.
void PopEventSchoolRainParticle::OnDisable() {
  if (!isFalling && myPoolManager && !returning_) DisableObject();
}

void PopEventSchoolRainParticle::DisableObject() {
  if (returning_) return;
  returning_ = true;
  landedFor_ = -1;
  PoolObjectBase::DisableObject();
  returning_ = false;
}
