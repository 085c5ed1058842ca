/*
 * Keeps a saved flag that a press can only turn on. onEvent receives true from a press and false
 * when DoInit restores a saved on state; a switch that is still off fires nothing at start.
 */
#include "stage/popups/PopEventSwitch.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(PopEventSwitch) {
  RT_FIELD(isSwitchOn);
  RT_FIELD(onEvent);
  RT_FIELD(onSprite);
  RT_FIELD(offSprite);
  RT_FIELD(myRen);
  RT_FIELD(switchOnClip);
  RT_METHOD(ClickThis);
}

void PopEventSwitch::DoInit() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->isReset) isSwitchOn.SetDefault();
  if (!isSwitchOn.GetValue()) return;  // off: the scene's own picture shows
  if (myRen) myRen->sprite = onSprite;
  onEvent.Invoke(false);
}

void PopEventSwitch::ClickThis() {
  if (isSwitchOn.GetValue()) return;
  if (myRen) myRen->sprite = onSprite;
  // Runs before the flag is stored, so a listener that reads isSwitchOn here still finds it off.
  onEvent.Invoke(true);
  isSwitchOn.SetValue(true);
  SoundExtensions::FilterPlay(switchOnClip);
}

void PopEventSwitch::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
