/*
 * Flips a line between its stretched and hanging look on a tap and keeps the result in its saver.
 * The tap runs from OnPointerDown through ClickThis to SetSpread and ends in the pole's
 * CheckEvent.
 */
#include "stages/street/PopEventPowerPoleLine.h"

#include "core/SoundExtensions.h"
#include "engine/render/sprite_renderer.h"
#include "stages/street/PopEventPowerPole.h"

RT_REGISTER(PopEventPowerPoleLine) {
  RT_FIELD(popEventPowerPole);
  RT_FIELD(powerpoleLineSpread);
  RT_FIELD(spreadObj);
  RT_FIELD(spreadRen);
  RT_FIELD(curvedObj);
  RT_FIELD(curvedRen);
  RT_FIELD(wireShakeClip);
  RT_METHOD(ClickThis);
}

void PopEventPowerPoleLine::DoInit() {
  // Comes before the read, so the objects show whatever value it leaves in the saver.
  powerpoleLineSpread.CheckResetDefault();
  SetSpread(powerpoleLineSpread.GetValue());
}

void PopEventPowerPoleLine::SetSpread(bool b) {
  if (spreadObj) spreadObj->SetActive(b);
  if (curvedObj) curvedObj->SetActive(!b);
  powerpoleLineSpread.SetValue(b);
}

void PopEventPowerPoleLine::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void PopEventPowerPoleLine::ClickThis() {
  PopEventPowerPole* pole = popEventPowerPole.Get();
  if (!pole || pole->IsClear()) return;
  SetSpread(!IsSpread());
  SoundExtensions::FilterPlay(wireShakeClip);
  // Called last, so the pole sees this line's new state.
  pole->CheckEvent();
}
