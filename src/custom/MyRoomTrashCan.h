#pragma once
// The personal room's trash can: slides in while a piece is dragged; its lid
// opens while the pointer is over it, and a piece released then is removed.
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class RectTransform;
}

class MyRoomTrashCan : public rt::Component, public rt::IPointerEnterHandler, public rt::IPointerExitHandler {
  RT_COMPONENT(MyRoomTrashCan)
 public:
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::GameObject> coverTrf;  // the lid
  bool coverOpen = false;            // run time
  float rotTime = 0.5f;
  static constexpr float kOnY = -24;
  static constexpr float kOffY = 24;
  static constexpr float kLidOpenAngle = -105;

  void DoOn(bool ins);
  void DoOff(bool ins);
  void CoverOpen();
  void CoverClose();

  void OnPointerEnter(rt::PointerEventData& e) override;
  void OnPointerExit(rt::PointerEventData& e) override;
};
