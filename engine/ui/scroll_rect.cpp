/*
 * Moves a content rectangle behind a view by dragging, coasting and springing back at the edges.
 * Drag events place the content from where the press began, while LateUpdate measures its speed
 * during a drag and uses that speed once the finger lifts. BoundsOffset gives the correction that
 * both paths use to limit or pull back the content. Positions are the content's pivot in play-area
 * units, y down. Every path that moves the content ends in Notify, which reports the normalized
 * position only when it has changed.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace rt {

RT_REGISTER(ScrollRect) {
  RT_FIELD(content);
  RT_FIELD(viewport);
  RT_FIELD(horizontal);
  RT_FIELD(vertical);
  RT_FIELD(movementType);
  RT_FIELD(elasticity);
  RT_FIELD(inertia);
  RT_FIELD(decelerationRate);
  RT_METHOD(SetHorizontalNormalizedPosition);
  RT_METHOD(SetVerticalNormalizedPosition);
  RT_METHOD(StopMovement);
}

namespace {

// Offset that brings [cmin, cmax] back over [vmin, vmax] (one axis, pivot p
// along it). A content smaller than the view counts as view-sized, placed by its pivot.
float AxisOffset(float cmin, float cmax, float vmin, float vmax, float p) {
  float csize = cmax - cmin, vsize = vmax - vmin;
  if (csize < vsize) {
    // With pivot 1, content 0..20 in a view 0..50 is widened to -30..20, and the offset of 30 then
    // lines up the upper ends.
    float excess = vsize - csize;
    cmin -= excess * p;
    cmax += excess * (1 - p);
  }
  float minOffset = vmin - cmin, maxOffset = vmax - cmax;
  // The small tolerance keeps rounding errors from counting as out of bounds and restarting the
  // spring.
  if (minOffset < -0.001f) return minOffset;
  if (maxOffset > 0.001f) return maxOffset;
  return 0;
}

float RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return over;
  // Grows ever more slowly and stays below the view size: 100 past the edge of a 100 unit view
  // gives about 35.5.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True once the step reaches or passes the target; it then lands there with zero velocity. The
  // division needs dt above 0, which LateUpdate ensures.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

Vec2 ScrollRect::ContentPlayPos() const { return content ? content->PlayAreaPivot() : Vec2{}; }
void ScrollRect::SetContentPlayPos(Vec2 p) {
  if (content) content->SetPlayAreaPivot(p);
}

Vec2 ScrollRect::BoundsOffset() const {
  RectTransform* v = View();
  if (!content || !v) return {};
  Rect c = content->PlayAreaRect(), vr = v->PlayAreaRect();
  Vec2 off;
  if (horizontal) off.x = AxisOffset(c.x, c.x + c.w, vr.x, vr.x + vr.w, content->pivot.x);
  if (vertical) {
    // Work y up (as the pivot is), then turn the answer back to y down.
    float up = AxisOffset(kPlayAreaHeight - (c.y + c.h), kPlayAreaHeight - c.y, kPlayAreaHeight - (vr.y + vr.h),
                          kPlayAreaHeight - vr.y, content->pivot.y);
    off.y = -up;
  }
  return off;
}

Vec2 ScrollRect::NormalizedPosition() const {
  RectTransform* v = View();
  if (!content || !v) return {};
  Rect c = content->PlayAreaRect(), vr = v->PlayAreaRect();
  Vec2 n;
  // Content that fits has no range to divide by, so it reports only 0 or 1.
  if (c.w <= vr.w) n.x = vr.x > c.x ? 1.0f : 0.0f;
  else n.x = (vr.x - c.x) / (c.w - vr.w);
  // y up: 0 when the content's bottom is at the view's bottom.
  float cBottom = c.y + c.h, vBottom = vr.y + vr.h;
  if (c.h <= vr.h) n.y = vBottom < cBottom ? 1.0f : 0.0f;
  else n.y = (cBottom - vBottom) / (c.h - vr.h);
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  SetHorizontalNormalizedPosition(n.x);
  SetVerticalNormalizedPosition(n.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
  RectTransform* v = View();
  if (!content || !v) return;
  Rect c = content->PlayAreaRect(), vr = v->PlayAreaRect();
  if (c.w <= vr.w) return;
  float wantX = vr.x - n * (c.w - vr.w);
  Vec2 p = ContentPlayPos();
  // Shifts the pivot by the distance the left edge must travel, which works for any pivot. With
  // content 300 wide, a view 100 wide at x 0 and n 0.25, the left edge goes to -50.
  SetContentPlayPos({p.x + (wantX - c.x), p.y});
  velocity_.x = 0;
  Notify();
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
  RectTransform* v = View();
  if (!content || !v) return;
  Rect c = content->PlayAreaRect(), vr = v->PlayAreaRect();
  if (c.h <= vr.h) return;
  // n counts from the bottom while y runs down, hence 1 - n: n 1 aligns the tops and n 0 the
  // bottoms.
  float wantY = vr.y - (1 - n) * (c.h - vr.h);
  Vec2 p = ContentPlayPos();
  SetContentPlayPos({p.x, p.y + (wantY - c.y)});
  velocity_.y = 0;
  Notify();
}

void ScrollRect::MoveContent(Vec2 d) {
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  if (d == Vec2{}) return;
  SetContentPlayPos(ContentPlayPos() + d);
}

// Stops coasting at the press, before any drag. Elastic content that is out of bounds still
// springs back until the drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  // One finger owns the drag; a second one is ignored until it ends.
  if (!IsActiveAndEnabled() || !content || dragging_) return;
  dragging_ = true;
  dragPointer_ = e.pointerId;
  // From the press, not from where the drag threshold was passed: the content
  // stays under the finger.
  pointerStart_ = e.pressPosition;
  contentStart_ = ContentPlayPos();
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.pointerId != dragPointer_ || !content) return;
  Vec2 d = e.position - pointerStart_;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  // Placed from the start each time rather than by steps, so edge corrections from earlier events
  // do not build up.
  SetContentPlayPos(contentStart_ + d);
  if (movementType != MovementType::Unrestricted) {
    Vec2 off = BoundsOffset();
    // p is now the position exactly at the edge; the elastic case below moves it back out by the
    // damped distance.
    Vec2 p = ContentPlayPos() + off;
    if (movementType == MovementType::Elastic) {
      RectTransform* v = View();
      Rect vr = v ? v->PlayAreaRect() : Rect{};
      if (off.x != 0) p.x -= RubberDelta(off.x, vr.w);
      if (off.y != 0) p.y -= RubberDelta(off.y, vr.h);
    }
    SetContentPlayPos(p);
  }
  Notify();
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  // velocity_ is kept on purpose, as LateUpdate coasts on it.
  if (e.pointerId != dragPointer_) return;
  dragging_ = false;
  dragPointer_ = -1;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  dragPointer_ = -1;
  velocity_ = {};
  // Without this, the first drag frame after enabling again would measure speed from an old
  // position.
  hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  float dt = World::Get().time.unscaledDeltaTime;
  if (dt <= 0) return;
  Vec2 off = BoundsOffset();
  // Runs only while there is something to correct or coast, and never against the finger.
  if (!dragging_ && (!(off == Vec2{}) || !(velocity_ == Vec2{}))) {
    Vec2 p = ContentPlayPos();
    float* pos[2] = {&p.x, &p.y};
    float* vel[2] = {&velocity_.x, &velocity_.y};
    float offs[2] = {off.x, off.y};
    for (int a = 0; a < 2; ++a) {
      if (movementType == MovementType::Elastic && offs[a] != 0) {
        float speed = *vel[a];
        *pos[a] = SmoothDamp(*pos[a], *pos[a] + offs[a], speed, elasticity, dt);
        // Speeds under 1 unit per second are cut to 0 so that the motion comes to rest.
        if (std::fabs(speed) < 1) speed = 0;
        *vel[a] = speed;
      } else if (inertia) {
        *vel[a] *= std::pow(decelerationRate, dt);
        if (std::fabs(*vel[a]) < 1) *vel[a] = 0;
        *pos[a] += *vel[a] * dt;
      } else {
        *vel[a] = 0;
      }
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    Vec2 cur = ContentPlayPos();
    MoveContent(p - cur);
    // Measured again after the move, since the step may have crossed an edge.
    if (movementType == MovementType::Clamped) MoveContent(BoundsOffset());
  }
  if (dragging_ && inertia && hasPrev_) {
    Vec2 nv = (ContentPlayPos() - prevPos_) / dt;
    // Blends towards the newest speed, by 0.2 for a 0.02 second frame, so one uneven frame does
    // not decide the throw.
    velocity_ = Vec2::Lerp(velocity_, nv, std::min(1.0f, dt * 10));
  }
  // Stored after the speed is measured, and also when idle, so a new drag compares with the
  // previous frame.
  prevPos_ = ContentPlayPos();
  hasPrev_ = true;
  Notify();
}

void ScrollRect::Notify() {
  Vec2 n = NormalizedPosition();
  if (n == lastNormalized_) return;
  // Stored before the call, so a listener that moves the content and re-enters here compares with
  // the current value.
  lastNormalized_ = n;
  onValueChanged.Invoke(n);
}

}  // namespace rt
