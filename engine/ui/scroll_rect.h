#pragma once
// A scroll view: dragging moves a content rectangle inside a viewport,
// vertically and/or horizontally, kept inside its bounds (clamped), allowed
// past them with a spring back (elastic), or not kept at all. After release
// the content coasts and slows down (inertia).
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  RT_COMPONENT(ScrollRect)
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rectangle
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float elasticity = 0.1f;  // seconds to spring back, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  Event<Vec2> onValueChanged;       // normalised position

  // 0 = left / bottom shown, 1 = right / top shown (when the content is larger than the view).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

  // How far (play-area units, y down) the content must move to be back in bounds.
  Vec2 BoundsOffset() const;

 private:
  RectTransform* View() const;
  // Moves the content by a play-area delta (y down) on the scrolling axes.
  void MoveContent(Vec2 delta);
  Vec2 ContentPlayPos() const;
  void SetContentPlayPos(Vec2 p);
  void Notify();
  bool dragging_ = false;
  int dragPointer_ = -1;
  Vec2 pointerStart_;
  Vec2 contentStart_;  // content pivot in play area at drag start
  Vec2 velocity_;      // play-area units per second, y down
  Vec2 prevPos_;
  bool hasPrev_ = false;
  Vec2 lastNormalized_{-1, -1};
};

}  // namespace rt

RT_ENUM_NAMES(rt::ScrollRect::MovementType, "Unrestricted", "Elastic", "Clamped")
