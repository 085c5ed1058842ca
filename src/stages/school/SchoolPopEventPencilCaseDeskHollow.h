#pragma once
// One shaped hollow in the pencil case's lid: its own piece fits it.
#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

class ItemInformation;
class SchoolPopEventDeskPencilCase;

class SchoolPopEventPencilCaseDeskPieceSlot : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(SchoolPopEventPencilCaseDeskPieceSlot)
 public:
  rt::Ref<SchoolPopEventDeskPencilCase> schoolPopEventDeskPencilCase;
  BoolStageSaver isOnSaver{"PieceSlot0.isOn", false};
  rt::Ref<rt::GameObject> slotOnObj, slotOnFieldObj;
  rt::Ref<ItemInformation> myItemInformation;
  // Said when the hollow is tapped without its piece (every tap gets an answer).
  rt::SceneAction refuseEvent;

  void DoInit() override;
  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  bool IsOn() { return isOnSaver.GetValue(); }
  void ShowPiece(bool b);
};
