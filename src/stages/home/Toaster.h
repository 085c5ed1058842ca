#pragma once
// The family house's toaster turns bread into toast. It is a placed object:
// to work it must stand on the burn table, its plug in the socket, the bread
// in the slot and the lever down, all at once. Each placed toaster keeps its
// own plug under its id.
#include "core/BoolStageIdSaver.h"
#include "core/BoolStageSaver.h"
#include "core/IdObject.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/CorTweenCloser.h"

namespace rt {
class SpriteRenderer;
}
class BuildObject;
class ItemInformation;
class PopEventPowerSocket;
class PopEventToaster;
class PopEventBread;

class Toaster : public IdObject {
  RT_COMPONENT(Toaster)
 public:
  BoolStageIdSaver isPlugOn{"isPlugOn", false};
  rt::Ref<PopEventPowerSocket> popEventPowerSocket;
  rt::Ref<PopEventToaster> popEventToaster;
  rt::Ref<rt::SpriteRenderer> myVisualRen;
  rt::SpritePtr plugOffSprite, plugOnSprite;
  rt::Ref<rt::SpriteRenderer> breadRen;
  rt::SpritePtr breadUpSprite, breadUpBakedSprite, breadDownSprite;

  void SaveDefault() override;
  void RemoveCall() override;
  void Init() override;
  void SetSavers() override;

  void SetPlugInActive(bool value);
  void SetVisual();
  void RenewalToastGraphic();
  void SetEmptyMode();
  void SetBreadDownMode();
  void SetBakedBreadUpMode();
  void SetBreadUpMode();
  void PopEventPlugOff();
  void RenewalSocket();
};

class PopEventPowerSocket : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventPowerSocket)
 public:
  rt::Ref<BuildObject> burnTable;
  rt::Ref<rt::SpriteRenderer> plugRen;
  rt::SpritePtr onPlugSprite, offPlugSprite;
  rt::Ref<PopEventToaster> popEventToaster;
  rt::AudioClipRef concentOnClip;
  rt::Ref<ItemInformation> bakedBread;
  rt::SceneAction noToasterEvent;  // tapped with no toaster standing on the burn table

  void DoInit() override;
  void ClickEvent();
  Toaster* GetTableToaster();
  void Renewal();
  bool CheckPlugOn();
  void PlugOff();
  void HintTriggerPassCheckToasterPlug();  // scene-bound custom hint check
};

class PopEventToaster : public CorTweenCloser, public InitFace {
  RT_COMPONENT(PopEventToaster)
 public:
  rt::Ref<ItemInformation> breadItem, bakedBreadItem;
  rt::Ref<rt::SpriteRenderer> electricLineRen;
  rt::SpritePtr electricLineOn, electricLineOff;
  rt::Ref<Toaster> myToaster;  // run time: the room toaster kept up to date
  rt::Ref<rt::GameObject> dragButtonBody;
  rt::Vec2 dragButtonUpPosition{42, -2};
  rt::Vec2 dragButtonDownPosition{42, -34};
  rt::Ref<rt::GameObject> breadTrf;
  rt::Vec2 breadUpPosition{-2, 38};
  rt::Vec2 breadDownPosition{-2, 6};
  BoolStageSaver isDragButtonDown{"isRocketDown", false};
  rt::AudioClipRef upClip, downClip;
  rt::Ref<PopEventBread> popEventBread;
  rt::Ref<PopEventPowerSocket> popEventPowerSocket;
  rt::Ref<class PopEvent> myPopEvent;  // its closing snaps a moving lever to its end
  rt::SceneAction noBreadEvent;        // the empty slot tapped without the bread in hand

  void DoInit() override;
  bool CheckCanBake();
  void CheckAndBake();
  void ClickDragButton();
  void ClickRocketButton();
  void ClickBackGround();
  void DoDragButtonDown();
  void DoDragButtonUp();
  void SetDragButtonDown();
  void SetDragButtonUp();
  void SetPlugInActive(bool value);
  void RenewalFieldToaster();
  bool IsLeverDown() { return isDragButtonDown.GetValue(); }

 private:
  rt::Routine LeverDownRoutine();
  rt::Routine LeverUpRoutine();
  void EndLeverDown();
  bool hooked_ = false;
};

class PopEventBread : public rt::Component, public InitFace, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventBread)
 public:
  BoolStageSaver isBreadOnToasterSaver{"isBreadOnToaster", false};
  BoolStageSaver isBreadBakedSaver{"isBreadBaked", false};
  rt::Ref<PopEventToaster> popEventToaster;
  rt::Ref<rt::SpriteRenderer> breadRen;
  rt::SpritePtr normalSprite, bakedSprite;

  void DoInit() override;
  void OnPointerDown(rt::PointerEventData& e) override;
  void ClickThis();
  void SetActive(bool b);
  void SetBaked(bool b);
  bool IsOn() { return isBreadOnToasterSaver.GetValue(); }
  bool IsBaked() { return isBreadBakedSaver.GetValue(); }
};

class ToasterPlugHintChecker : public rt::Component {
  RT_COMPONENT(ToasterPlugHintChecker)
};
