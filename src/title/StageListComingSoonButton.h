/*
 * Declares a clickable list entry whose canvas group lets the stage list fade it in and out with
 * the doors, along with the fixed Korean notice text and the label of its confirm button.
 */
#pragma once
// The placeholder door for stages not made yet.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class CanvasGroup;
class RectTransform;
}  // namespace rt

class StageListComingSoonButton : public rt::Component, public rt::IPointerClickHandler {
  RT_COMPONENT(StageListComingSoonButton)
 public:
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::CanvasGroup> myCg;
  static inline const std::string comingSoonText = "다음 스테이지는 개발 중입니다.";
  static inline const std::string okText = "확인";

  void ClickThis();
  void OnPointerClick(rt::PointerEventData& e) override;
};
