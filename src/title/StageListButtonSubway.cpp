#include "title/StageListButtonSubway.h"

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/ui/rect_transform.h"
#include "stage/UIManager.h"
#include "title/SelectPanel.h"
#include "title/StageListButton.h"
#include "title/StageListPanel.h"
#include "title/UiTween.h"

RT_REGISTER(StageListButtonSubway) {
  b.Field("myStageListButton", &StageListButtonSubway::myStageListButton)
      .Field("doorOpenClip", &StageListButtonSubway::doorOpenClip)
      .Field("doorLeft", &StageListButtonSubway::doorLeft)
      .Field("doorRight", &StageListButtonSubway::doorRight)
      .Method("ClickThis", &StageListButtonSubway::ClickThis);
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
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason("LoadingStage");
  co_await rt::Seconds(0.5f);
  GameManager* gm = GameManager::Instance();
  StageListButton* door = myStageListButton.Get();
  if (!gm || !door) co_return;
  gm->LoadStage(door->myStageId, false, [] {
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason("LoadingStage");
    if (SelectPanel* box = SelectPanel::Find()) box->OffPanel2();
  });
}
