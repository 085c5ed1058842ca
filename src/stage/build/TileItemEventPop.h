/*
 * Ties three components together around one open or closed state. The bubble gives each button its
 * index and a link back, buttons report clicks by that index, and the catcher keeps the function
 * to run on a press outside. MakeButtons opens; the three DoClose methods close and release the
 * catcher and hooks. The layout depends only on the action count, the side and the size fields.
 */
#pragma once
// The one speech-bubble of icon buttons a multi-action object opens, and the
// full-screen catcher behind it that closes it.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt
class MultipleEventAction;
class TileItemEventPop;

class TileItemEventPopButton : public rt::Component,
                               public rt::IPointerDownHandler,
                               public rt::IPointerUpHandler,
                               public rt::IPointerClickHandler {
  RT_COMPONENT(TileItemEventPopButton)
 public:
  rt::Ref<TileItemEventPop> myTileItemEventPop;
  // Overwritten in the bubble's Awake with the button's place in its list.
  int myIndex = 0;
  rt::Ref<rt::Image> myRen;
  rt::SpritePtr downSprite;
  rt::SpritePtr upSprite;
  rt::Ref<rt::Image> myIconRen;
  rt::Ref<rt::RectTransform> iconTrf;
  rt::Vec2 originPosition;
  rt::Vec2 downValue{0, -2};

  void Awake() override;
  void Init();
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
  void OnPointerClick(rt::PointerEventData& e) override;
};

class GroundBlockButton : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(GroundBlockButton)
 public:
  rt::Ref<rt::GameObject> myObj;
  // Empty while the catcher is off, and a press then does nothing.
  std::function<void()> clickAction;

  void Awake() override;
  void ButtonOn(std::function<void()> action);
  void ButtonOff();
  void OnPointerDown(rt::PointerEventData& e) override;
};

class TileItemEventPop : public rt::Component {
  RT_COMPONENT(TileItemEventPop)
 public:
  rt::Ref<MultipleEventAction> myMultipleEventAction;
  rt::Ref<rt::RectTransform> pivotTrf;
  rt::Ref<rt::Image> BoxRen;
  rt::Ref<rt::RectTransform> BoxTrf;
  std::vector<rt::Ref<TileItemEventPopButton>> tileItemEventPopButtons;
  rt::Vec2 basicSize{33, 34};
  // Both the step from one button to the next and the growth of the frame per extra action.
  rt::Vec2 addSize{28, 0};
  rt::Vec2 boxBasicPosition{0.5f, 18};
  // Multiplied by 2n - 1 for the sideways shift: 7, 21 and 35 for one, two and three actions.
  float addBoxLength = 7;
  bool isOn = false;

  void Awake() override;
  void MakeButtons(MultipleEventAction* m);
  void DoClose();
  void DoCloseWithSound();
  void DoCloseInstant();
  void EventAct(int index);
  void OnTitleUICloseAction();
  void OffTitleUICloseAction();

  // The bubble layout for n actions leaning to `side` (-1 left, +1 right).
  struct Layout {
    rt::Vec2 frameSize;
    rt::Vec2 framePosition;
    std::vector<rt::Vec2> buttonPositions;
  };
  Layout ComputeLayout(int n, int side) const;
  // -1 when the bubble's x lies right of the camera (leans left), else +1.
  static int SideFor(float bubbleX, float cameraX) { return cameraX < bubbleX ? -1 : 1; }

 private:
  void CloseCommon();
  // Growth and shrink share this handle, so starting one first kills the other.
  rt::TweenHandle scaleTween_;
  rt::Event<>::Id titleCloseId_ = 0;
  // True while titleCloseId_ stands for a hook on the title controller.
  bool titleHooked_ = false;
};
