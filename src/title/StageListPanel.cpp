#include "title/StageListPanel.h"

#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "title/RoomCleanBroom.h"
#include "title/SpeedRunPanel.h"
#include "title/StageListButton.h"
#include "title/StageListComingSoonButton.h"

RT_REGISTER(StageListPanel) {
  b.Field("stageListButtons", &StageListPanel::stageListButtons)
      .Field("moveTime", &StageListPanel::moveTime)
      .Field("onPosition", &StageListPanel::onPosition)
      .Field("resetOnPosi", &StageListPanel::resetOnPosi)
      .Field("resetOffPosi", &StageListPanel::resetOffPosi)
      .Field("blackCoverOriginPosi", &StageListPanel::blackCoverOriginPosi)
      .Field("targetSlotPosition", &StageListPanel::targetSlotPosition)
      .Field("buttonsPanel", &StageListPanel::buttonsPanel)
      .Field("scrollRectTrf", &StageListPanel::scrollRectTrf)
      .Field("contentTrf", &StageListPanel::contentTrf)
      .Field("whiteMaterial", &StageListPanel::whiteMaterial)
      .Field("grayMaterial", &StageListPanel::grayMaterial)
      .Field("speedRunPanel", &StageListPanel::speedRunPanel)
      .Field("speedRunBtnTrf", &StageListPanel::speedRunBtnTrf)
      .Field("speedRunButtonImg", &StageListPanel::speedRunButtonImg)
      .Field("speedRunButtonObj", &StageListPanel::speedRunButtonObj)
      .Field("speedRunButtonUpSprite", &StageListPanel::speedRunButtonUpSprite)
      .Field("speedRunButtonDownSprite", &StageListPanel::speedRunButtonDownSprite)
      .Field("leaderBoardButtonTrf", &StageListPanel::leaderBoardButtonTrf)
      .Field("resetTrf", &StageListPanel::resetTrf)
      .Field("resetButtonImg", &StageListPanel::resetButtonImg)
      .Field("resetButtonUpSprite", &StageListPanel::resetButtonUpSprite)
      .Field("closeButtonUpSprite", &StageListPanel::closeButtonUpSprite)
      .Field("roomCleanBroom", &StageListPanel::roomCleanBroom)
      .Field("blackCoverUpTrf", &StageListPanel::blackCoverUpTrf)
      .Field("stageListComingSoonButton", &StageListPanel::stageListComingSoonButton)
      .Field("displayObj", &StageListPanel::displayObj)
      .Method("StageSelectModeOn", &StageListPanel::StageSelectModeOn)
      .Method("StageSelectModeOff", &StageListPanel::StageSelectModeOff)
      .Method("ClickSpeedRunButton", &StageListPanel::ClickSpeedRunButton)
      .Method("ClickResetButton", &StageListPanel::ClickResetButton)
      .Method("ClickLeaderBoardButton", &StageListPanel::ClickLeaderBoardButton);
}

void StageListPanel::Init() {}
void StageListPanel::StageSelectModeOn() {}
void StageListPanel::StageSelectModeOff() {}
void StageListPanel::ClickSpeedRunButton() {}
void StageListPanel::ClickResetButton() {}
void StageListPanel::ResetModeOn() {}
void StageListPanel::ResetModeOff() {}
void StageListPanel::SetResetCenter(StageListButton*) {}
void StageListPanel::SetOffResetCenter() {}
void StageListPanel::SetFocusPosition() {}
void StageListPanel::RenewalStageNameTexts() {}
void StageListPanel::SpeedRunButtonOn() {}
void StageListPanel::SpeedRunButtonOff() {}
void StageListPanel::LeaderBoardButtonOn() {}
void StageListPanel::LeaderBoardButtonOff() {}
void StageListPanel::ResetButtonOn() {}
void StageListPanel::ResetButtonOff() {}
void StageListPanel::SetSpeedRunButtonDefault() {}
void StageListPanel::SetSpeedRunButtonClose() {}
void StageListPanel::SetSpeedRunButtonActive(bool) {}
void StageListPanel::SetButtonResetSprite() {}
void StageListPanel::SetButtonCloseSprite() {}
void StageListPanel::ClickLeaderBoardButton() {}
std::vector<bool> StageListPanel::OpenDoors(const std::vector<bool>& cleared) { return cleared; }
int StageListPanel::FocusIndex(const std::string&) const { return 0; }
StageListButton* StageListPanel::FindButton(const std::string&) const { return nullptr; }
bool StageListPanel::IsSpeedRunPanelOn() const { return false; }
rt::Routine StageListPanel::FocusRoutine() { co_return; }
void StageListPanel::SlideY(rt::RectTransform*, float, float) {}
