#include "stage/popups/PopEventOnOffButton.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(PopEventOnOffButton) {
  b.Field("isOnOffSaver", &PopEventOnOffButton::isOnOffSaver)
      .Field("myRen", &PopEventOnOffButton::myRen)
      .Field("upSprite", &PopEventOnOffButton::upSprite)
      .Field("downSprite", &PopEventOnOffButton::downSprite)
      .Field("upEvent", &PopEventOnOffButton::upEvent)
      .Field("downEvent", &PopEventOnOffButton::downEvent)
      .Field("touchClip", &PopEventOnOffButton::touchClip)
      .Method("ClickThis", &PopEventOnOffButton::ClickThis)
      .Method("SetUp", &PopEventOnOffButton::SetUp)
      .Method("SetDown", &PopEventOnOffButton::SetDown);
}

void PopEventOnOffButton::NameSaverAfterObject() { isOnOffSaver.SaveName = gameObject()->Name() + "ButtonIsOnOffSaver"; }

void PopEventOnOffButton::DoInit() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->isReset) isOnOffSaver.SetDefault();
  if (isOnOffSaver.GetValue()) SetDown();
  else SetUp();
}

void PopEventOnOffButton::SetDown() {
  if (myRen) myRen->sprite = downSprite;
  downEvent.Invoke();
}

void PopEventOnOffButton::SetUp() {
  if (myRen) myRen->sprite = upSprite;
  upEvent.Invoke();
}

void PopEventOnOffButton::ClickThis() {
  bool on = !isOnOffSaver.GetValue();
  isOnOffSaver.SetValue(on);
  if (on) SetDown();
  else SetUp();
  SoundExtensions::FilterPlay(touchClip);
}

void PopEventOnOffButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
