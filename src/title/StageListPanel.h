#pragma once
// The title's stage chooser: one door per stage in play order, opened in
// sequence; a speed-run switch, a leaderboard button and a reset mode in which
// a broom sweeps a stage back to its authored state.
#include <string>
#include <vector>

#include "core/LocaleUtils.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace rt

class StageListButton;
class SpeedRunPanel;
class RoomCleanBroom;
class StageListComingSoonButton;

class StageListPanel : public rt::Component {
  RT_COMPONENT(StageListPanel)
 public:
  std::vector<rt::Ref<StageListButton>> stageListButtons;
  bool isStageSelectMode = false;
  bool isResetMode = false;
  bool isResetAnimationPlaying = false;
  float moveTime = 0.35f;
  rt::Vec2 onPosition{216, 0};
  rt::Vec2 resetOnPosi{-68, -24};
  rt::Vec2 resetOffPosi{-68, 64};
  rt::Vec2 blackCoverOriginPosi{0, 136.5f};
  rt::Vec2 targetSlotPosition{0, 103};
  rt::Ref<StageListButton> lastTargetButton;
  rt::Ref<rt::RectTransform> buttonsPanel;
  rt::Ref<rt::RectTransform> scrollRectTrf;
  rt::Ref<rt::RectTransform> contentTrf;
  // Open and locked door looks (the runtime draws images with a tint, not materials).
  rt::Color whiteMaterial = rt::Color::White();
  rt::Color grayMaterial = rt::Color::FromRGBA8(110, 110, 110, 255);
  rt::Ref<SpeedRunPanel> speedRunPanel;
  rt::Ref<rt::RectTransform> speedRunBtnTrf;
  rt::Ref<rt::Image> speedRunButtonImg;
  rt::Ref<rt::GameObject> speedRunButtonObj;
  rt::SpritePtr speedRunButtonUpSprite;
  rt::SpritePtr speedRunButtonDownSprite;
  rt::Ref<rt::RectTransform> leaderBoardButtonTrf;
  rt::Ref<rt::RectTransform> resetTrf;
  rt::Ref<rt::Image> resetButtonImg;
  rt::SpritePtr resetButtonUpSprite;
  rt::SpritePtr closeButtonUpSprite;
  rt::Ref<RoomCleanBroom> roomCleanBroom;
  rt::Ref<rt::RectTransform> blackCoverUpTrf;
  rt::Ref<StageListComingSoonButton> stageListComingSoonButton;
  rt::Ref<rt::GameObject> displayObj;  // shown while the list is open
  bool isLoadingStage = false;  // run time: a door started a stage load
  // The line a locked door's tap shows under the list.
  rt::Ref<rt::CanvasGroup> lockedNoteCg;
  rt::Ref<rt::Text> lockedNoteText;
  rt::LocalizedString locale_lockedNote{LocaleUtils::DefaultTableStr, "stage_Locked"};

  void Init();
  void StageSelectModeOn();
  void StageSelectModeOff();
  void ClickSpeedRunButton();
  void ClickResetButton();
  void ResetModeOn();
  void ResetModeOff();
  void SetResetCenter(StageListButton* button);
  void SetOffResetCenter();
  void SetFocusPosition();
  void RenewalStageNameTexts();
  void SpeedRunButtonOn();
  void SpeedRunButtonOff();
  void LeaderBoardButtonOn();
  void LeaderBoardButtonOff();
  void ResetButtonOn();
  void ResetButtonOff();
  void SetSpeedRunButtonDefault();
  void SetSpeedRunButtonClose();
  void SetSpeedRunButtonActive(bool b);
  void SetButtonResetSprite();
  void SetButtonCloseSprite();
  void SetCheckComingSoonButtonActive(bool b) { (void)b; }
  void ClickLeaderBoardButton();
  // Says which stage a locked door waits for (the last open one before it).
  void ShowLockedNote(StageListButton* door);

  // The unlock rule: which of `count` doors open, given which are cleared.
  static std::vector<bool> OpenDoors(const std::vector<bool>& cleared);
  // Index of the door to focus for a saved stage id (0 when unknown).
  int FocusIndex(const std::string& stageId) const;
  // The door of a stage id, or null.
  StageListButton* FindButton(const std::string& stageId) const;
  bool IsSpeedRunPanelOn() const;

 private:
  rt::Routine FocusRoutine();
  void SlideY(rt::RectTransform* trf, float y, float time);
};
