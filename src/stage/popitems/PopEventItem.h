#pragma once
// An item lying in a pop-up: one tap takes it, and it stays gone.
#include "core/BoolStageSaver.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"

class ItemInformation;

class PopEventItem : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventItem)
 public:
  rt::Ref<ItemInformation> itemInformation;
  BoolStageSaver getItemSaver{"PopItemName.IsGet", false};
  rt::SceneAction disableEvent;

  void DoInit() override;
  void ClickThis();  // the press
  void DisableObject();
  bool CheckIsGet();
  void OnPointerDown(rt::PointerEventData& e) override;
};
