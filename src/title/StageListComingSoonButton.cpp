#include "title/StageListComingSoonButton.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(StageListComingSoonButton) {
  b.Field("myTrf", &StageListComingSoonButton::myTrf)
      .Field("myCg", &StageListComingSoonButton::myCg)
      .Method("ClickThis", &StageListComingSoonButton::ClickThis);
}

void StageListComingSoonButton::ClickThis() {}
void StageListComingSoonButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }
