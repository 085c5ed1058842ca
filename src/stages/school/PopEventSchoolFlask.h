#pragma once
// One flask of the lab's bench. A tap with the empty spoid draws one level
// out; with the filled spoid it pours one in. The level is saved before the
// animation, so a cut-short routine leaves nothing to restore.
#include <string>

#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

class PopEventSchoolFlaskEvent;
#include "core/IntStageSaver.h"

class PopEventSchoolFlask : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventSchoolFlask)
 public:
  rt::Ref<PopEventSchoolFlaskEvent> popEventSchoolFlaskEvent;
  int myIndex = 0;
  rt::Ref<rt::GameObject> liquidTrf;
  rt::Ref<rt::GameObject> fieldLiquidTrf;
  float zeroHeight = -45;
  float plusHeight = 14;
  rt::Ref<rt::GameObject> flaskLiquidCoverObj;
  float coverHeight = 45;
  bool isFillPlaying = false;
  bool isTouchLock = false;
  std::string fillPlayingStr = "fillPlayingStr";
  rt::RoutineHandle playingCor;

  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  float GetLiquidHeight(int level) const;
  void SetLiquidHeight();
  void SetFieldLiquidHeight();
  int GetMyLevel();
  IntStageSaver* GetMyLevelSaver();
  void PlayFlaskFillAnimation();
  void PlaySpoidFillAnimation();
  void CompleteIfPlaying();
  float GetYGap();
  void ClickYGap();
  // A close while a draw still rises ends it at once.
  void OnDisable() override;

 private:
  rt::Routine SpoidFillAnimation();
  rt::Routine FlaskFillAnimation();
  rt::Routine DipSpoid();
  rt::Routine RaiseSpoid();
  void HoldLock(bool on);
  void Refuse();
  bool lockHeld_ = false;
};
