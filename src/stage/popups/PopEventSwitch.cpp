#include "stage/popups/PopEventSwitch.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(PopEventSwitch) {
  b.Field("isSwitchOn", &PopEventSwitch::isSwitchOn)
      .Field("onEvent", &PopEventSwitch::onEvent)
      .Field("onSprite", &PopEventSwitch::onSprite)
      .Field("offSprite", &PopEventSwitch::offSprite)
      .Field("myRen", &PopEventSwitch::myRen)
      .Field("switchOnClip", &PopEventSwitch::switchOnClip)
      .Method("ClickThis", &PopEventSwitch::ClickThis);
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
  onEvent.Invoke(true);
  isSwitchOn.SetValue(true);
  SoundExtensions::FilterPlay(switchOnClip);
}

void PopEventSwitch::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
