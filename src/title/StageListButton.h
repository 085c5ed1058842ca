#pragma once
// One stage door of the stage list.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace rt

class StageListStar;
class StageListPanel;

class StageListButton : public rt::Component, public rt::IPointerClickHandler {
  RT_COMPONENT(StageListButton)
 public:
  std::string myStageId = "Unknown";
  int myStageNumber = 0;
  bool isActive = false;
  bool isResetIconOn = false;
  bool isClickEvent = false;
  rt::SceneAction clickEvent;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::CanvasGroup> myCg;
  rt::Ref<rt::Image> myDoorImg;
  rt::SpritePtr openSprite;
  std::vector<rt::Ref<rt::Image>> myImgs;
  rt::Ref<rt::Text> stageText;
  rt::Ref<rt::Image> resetIconImg;
  rt::Ref<rt::RectTransform> resetIconTrf;
  rt::Ref<rt::Image> speedRunCoverImg;
  std::vector<rt::Ref<StageListStar>> stageListStars;
  rt::Ref<rt::GameObject> clearMarkObj;  // shown on a cleared stage's door
  // Name colours: dark on an open door, light on the grey locked one (both
  // well over 4.5 : 1 against their door).
  rt::Color openTextColor = rt::Color::FromRGBA8(59, 42, 58, 255);
  rt::Color lockedTextColor = rt::Color::FromRGBA8(255, 250, 240, 255);
  float rotV = 1.5f;
  float speed = 30;
  rt::Ref<StageListPanel> stageListPanel;  // none: the panel above it

  void Init();
  void SetActive(bool b);
  void ClickThis();
  void AskReset();
  void LoadStage();
  void ResetThis();
  void RenewalStageNameText();
  void ResetIconOn();
  void ResetIconOff();
  void SpeedRunFadeIn(float fadeTime);
  void SpeedRunFadeOut(float fadeTime);
  // A tap on a locked door: the door shakes, the error sound plays and the
  // list says which stage opens it.
  void LockedFeedback();
  void RenewalClearMark();

  // The global lock a stage load from the list holds until the load's done action.
  static constexpr const char* kLoadingStageLock = "LoadingStage";
  // Loads this door's stage; done lifts the lock and closes the question box.
  // Shared by the plain door and the subway door's opening.
  void StartStageLoad();

  void OnPointerClick(rt::PointerEventData& e) override;

  StageListPanel* Panel() const;

 private:
  rt::Routine ResetRoutine();
  rt::Routine WobbleRoutine(float delay);
  void StopWobble();
  void SpeedRunFade(float fadeTime, bool in);
  rt::GameObject* Trf() const;
  rt::RoutineHandle wobble_;
  rt::TweenHandle shake_;
  int starPeak_ = 0;  // read once by Init; it only changes in a stage
};
