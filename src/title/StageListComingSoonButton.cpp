/*
 * Answers a tap with a one-button box and the push sound. Pointer taps and the reflected method
 * share ClickThis, and box and sound are skipped independently if their object is missing.
 */
#include "title/StageListComingSoonButton.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/SelectPanel.h"

RT_REGISTER(StageListComingSoonButton) {
  RT_FIELD(myTrf);
  RT_FIELD(myCg);
  RT_METHOD(ClickThis);
}

void StageListComingSoonButton::ClickThis() {
  if (SelectPanel* box = SelectPanel::Find()) box->OnOneButton(comingSoonText, okText, {}, true);
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->pushButtonClip);
}

void StageListComingSoonButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }
