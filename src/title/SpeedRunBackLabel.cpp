/*
 * Moves a label up each frame, copies the panel's fade into its sprites' alpha and takes one
 * successor from the pool on passing makeTopHeight. Past destroyHeight it disables itself.
 */
#include "title/SpeedRunBackLabel.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "title/SpeedRunPanel.h"

RT_REGISTER(SpeedRunBackLabel) {
  b.Base<PoolObjectBase>();
  RT_FIELD(speedRunPanel);
  RT_FIELD(spriteRenderers);
  RT_FIELD(speed);
  RT_FIELD(makeTopHeight);
  RT_FIELD(makeBottomHeight);
  RT_FIELD(destroyHeight);
  RT_FIELD(isMade);
  RT_FIELD(gap);
}

void SpeedRunBackLabel::Update() {
  rt::Transform& t = Trf()->transform;
  rt::Vec3 p = t.LocalPosition();
  p.y += speed * rt::Time::deltaTime();
  t.SetLocalPosition(p);
  float fade = speedRunPanel ? speedRunPanel->targetFade : 0.0f;
  for (auto& r : spriteRenderers)
    if (r) r->color.a = fade;
  if (!isMade && p.y > makeTopHeight) {
    isMade = true;
    if (auto* next = PopObject<SpeedRunBackLabel>()) {
      // Carry the overshoot over to keep the spacing: at p.y 148 the defaults give -174 + 2 =
      // -172.
      next->Trf()->transform.SetLocalPosition({0, makeBottomHeight + (p.y - makeTopHeight), 0});
      next->Obj()->SetActive(true);
      next->isMade = false;
    }
  }
  if (p.y > destroyHeight) DisableObject();
}
