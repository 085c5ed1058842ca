#include "title/StageListButtonSubway.h"

#include "engine/ui/rect_transform.h"
#include "title/StageListButton.h"

RT_REGISTER(StageListButtonSubway) {
  b.Field("myStageListButton", &StageListButtonSubway::myStageListButton)
      .Field("doorOpenClip", &StageListButtonSubway::doorOpenClip)
      .Field("doorLeft", &StageListButtonSubway::doorLeft)
      .Field("doorRight", &StageListButtonSubway::doorRight)
      .Method("ClickThis", &StageListButtonSubway::ClickThis);
}

void StageListButtonSubway::ClickThis() {}
rt::Routine StageListButtonSubway::OpenRoutine() { co_return; }
