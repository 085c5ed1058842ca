/*
 * Slides the two door halves apart, then loads through the linked StageListButton. isOpening and
 * the panel's isLoadingStage are set before the routine starts, so a further tap returns early.
 */
#include "title/StageListButtonSubway.h"

#include "core/SoundExtensions.h"
#include "engine/ui/rect_transform.h"
#include "stage/hud/UIManager.h"
#include "title/StageListButton.h"
#include "title/StageListPanel.h"
#include "ui/UiTween.h"

RT_REGISTER(StageListButtonSubway) {
  RT_FIELD(myStageListButton);
  RT_FIELD(doorOpenClip);
  RT_FIELD(doorLeft);
  RT_FIELD(doorRight);
  RT_METHOD(ClickThis);
}

void StageListButtonSubway::ClickThis() {
  if (isOpening) return;
  StageListButton* door = myStageListButton.Get();
  StageListPanel* panel = door ? door->Panel() : nullptr;
  if (panel && panel->isLoadingStage) return;
  isOpening = true;
  if (panel) panel->isLoadingStage = true;
  StartRoutine(OpenRoutine());
}

rt::Routine StageListButtonSubway::OpenRoutine() {
  SoundExtensions::FilterPlay(doorOpenClip);
  UiTween::AnchorPos(doorLeft.Get(), {-31, 0}, 1.5f);
  UiTween::AnchorPos(doorRight.Get(), {31, 0}, 1.5f);
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(StageListButton::kLoadingStageLock);
  // The load starts after 0.5 s, while the 1.5 s slide is still running; StartStageLoad's done
  // action lifts the lock.
  co_await rt::Seconds(0.5f);
  if (StageListButton* door = myStageListButton.Get()) door->StartStageLoad();
}
