/*
 * Slides the panel between two x positions, with isOn holding the wanted state ahead of the
 * motion.
 */
#include "stage/hazards/TimePanel.h"

#include "core/MyExtensions.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(TimePanel) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_FIELD(onPosition);
  RT_FIELD(offPosition);
  RT_FIELD(switchTime);
  RT_FIELD(timerText);
}

void TimePanel::SetOn() {
  isOn = true;
  if (myObj) myObj->SetActive(true);
  if (rt::RectTransform* r = myTrf.Get()) {
    // Stops a slide still running the other way, which would fight over the same position.
    rt::KillTweensOf(r);
    rt::DOAnchorPosX(r, onPosition.x, switchTime);
  }
}

void TimePanel::SetOff(bool instant) {
  isOn = false;
  rt::RectTransform* r = myTrf.Get();
  if (!r) {
    if (myObj && !instant) myObj->SetActive(false);
    return;
  }
  rt::KillTweensOf(r);
  if (instant) {
    // Sets y too, which the slides leave alone.
    r->anchoredPosition = offPosition;  // stays shown, off screen
    return;
  }
  rt::Ref<TimePanel> self(this);
  rt::DOAnchorPosX(r, offPosition.x, switchTime).OnComplete([self] {
    // Checked again at the end of the slide: the panel may be gone or switched back on.
    if (self && !self->isOn && self->myObj) self->myObj->SetActive(false);
  });
}

void TimePanel::SetTimerText(float seconds) {
  if (timerText) timerText->SetText(MyExtensions::GetTimerStringSeconds(seconds));
}
