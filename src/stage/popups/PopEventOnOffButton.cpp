/*
 * Flips a saved flag on each press, true meaning down, then shows the matching picture and fires
 * its event. DoInit goes through the same SetUp or SetDown, so one of the events also fires at
 * start, but without the touch sound.
 */
#include "stage/popups/PopEventOnOffButton.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(PopEventOnOffButton) {
  RT_FIELD(isOnOffSaver);
  RT_FIELD(myRen);
  RT_FIELD(upSprite);
  RT_FIELD(downSprite);
  RT_FIELD(upEvent);
  RT_FIELD(downEvent);
  RT_FIELD(touchClip);
  RT_METHOD(ClickThis);
  RT_METHOD(SetUp);
  RT_METHOD(SetDown);
}

// An object named Lever gives LeverButtonIsOnOffSaver; objects that share a name get the same
// saver name.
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
  // Stored before the event, so a listener that reads the saver finds the new state.
  isOnOffSaver.SetValue(on);
  if (on) SetDown();
  else SetUp();
  SoundExtensions::FilterPlay(touchClip);
}

void PopEventOnOffButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }
