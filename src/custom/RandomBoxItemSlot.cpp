/*
 * Carries a won item's icon from its appearance to its landing. Init resets a reused slot,
 * PlayItemLoop lets it bob, and JumpStart replaces the bobbing with tweens for height, ground,
 * scale and alpha that run side by side. The end of the ground tween counts as the landing, and
 * the end of the fade returns the slot to its pool.
 */
#include "custom/RandomBoxItemSlot.h"

#include <memory>

#include "core/GoodsInformation.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/UiTween.h"

RT_REGISTER(RandomBoxItemSlot) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(myRtf);
  RT_FIELD(myCg);
  RT_FIELD(myIcon);
}

void RandomBoxItemSlot::SetIcon(GoodsInformation* goods) {
  myGoodsInformation = goods;
  if (!myIcon) return;
  myIcon->sprite = goods ? goods->myIcon : nullptr;
  // A palette's picture is a pale splat shown in the palette's own colour.
  const auto& colors = goods ? goods->colorGradation.colors : std::vector<rt::Color>{};
  // Anything but common goods with two or more colours is set to white, which also clears the tint
  // a reused slot kept from an earlier palette.
  myIcon->color = goods && goods->CheckThisCommonGoods() && colors.size() > 1 ? colors[1] : rt::Color{1, 1, 1, 1};
  myIcon->SetEnabled(static_cast<bool>(myIcon->sprite));
}

// The motions hang on different targets: the rect, the canvas group, the node and, for the DoFloat
// tweens of JumpStart, this component. Each needs its own kill.
void RandomBoxItemSlot::StopMotions() {
  UiTween::Kill(myRtf.Get());
  UiTween::Kill(myCg.Get());
  UiTween::Kill(Trf());
  rt::KillTweens(this);
}

void RandomBoxItemSlot::Init(rt::Vec2 position) {
  landed = false;
  Obj()->SetActive(true);
  if (myCg) myCg->gameObject()->SetActive(true);
  StopItemLoop();
  StopMotions();
  UiTween::SetAlpha(myCg.Get(), 1);
  if (myRtf) myRtf->anchoredPosition = position;
  Trf()->transform.SetLocalScale({2, 2, 1});
}

void RandomBoxItemSlot::PlayItemLoop(rt::Vec2 slotPosition, float jumpPosition) {
  StopItemLoop();
  loopOn = true;
  itemLoopAnimation = StartRoutine(ItemLoop(slotPosition, jumpPosition));
}

rt::Routine RandomBoxItemSlot::ItemLoop(rt::Vec2 slotPosition, float jumpPosition) {
  while (true) {
    // Half a second out and half a second back: with slot y 10 and a jump of 6 the icon goes 10,
    // 16, 10 once a second.
    co_await UiTween::AnchorY(myRtf.Get(), slotPosition.y + jumpPosition, 0.5f);
    co_await UiTween::AnchorY(myRtf.Get(), slotPosition.y, 0.5f).SetEase(rt::Ease::InQuad);
    // With no rect to move, this wait makes sure the endless loop still yields.
    if (!myRtf) co_await rt::Seconds(1);
  }
}

void RandomBoxItemSlot::StopItemLoop() {
  loopOn = false;
  StopRoutine(itemLoopAnimation);
  // Stopping the routine is not enough, because the tween it was waiting for would go on moving
  // the rect.
  UiTween::Kill(myRtf.Get());
}

void RandomBoxItemSlot::JumpStart(rt::Vec2 target, float jumpPower, float jumpDur) {
  StopItemLoop();
  StopMotions();
  landed = false;
  rt::RectTransform* rtf = myRtf.Get();
  rt::Vec2 from = rtf ? rtf->PlayAreaPivot() : target;
  // The arc: a ground point slides to the target while a height rises and falls.
  struct Arc {
    float ground = 0;
    float height = 0;
  };
  // Shared, because the tween callbacks run after this function has returned. Two tweens each
  // change one number and `place` combines them.
  auto arc = std::make_shared<Arc>();
  rt::Ref<RandomBoxItemSlot> self(this);
  auto place = [self, arc, from, target] {
    if (!self || !self->myRtf) return;
    // From (0, 100) to (40, 100) with power 30, the middle of the jump has ground 0.5 and height
    // 30, which gives (20, 70): halfway across and 30 higher.
    rt::Vec2 p{from.x + (target.x - from.x) * arc->ground, from.y + (target.y - from.y) * arc->ground};
    self->myRtf->SetPlayAreaPivot({p.x, p.y - arc->height});  // play-area y runs down
  };
  auto alive = [self] { return static_cast<bool>(self); };
  rt::DoFloat([arc] { return arc->height; },
              [arc, place](float h) {
                arc->height = h;
                place();
              },
              jumpPower, jumpDur / 2)
      .SetEase(rt::Ease::OutQuad)
      .SetTarget(this)
      .SetLink(alive)
      .OnComplete([self, arc, place, jumpDur] {
        if (!self) return;
        // The fall starts when the rise completes and takes the other half of jumpDur, so the
        // height is back at 0 as the ground point arrives.
        rt::DoFloat([arc] { return arc->height; },
                    [arc, place](float h) {
                      arc->height = h;
                      place();
                    },
                    0, jumpDur / 2)
            .SetEase(rt::Ease::InQuad)
            .SetTarget(self.Get())
            .SetLink([self] { return static_cast<bool>(self); });
      });
  rt::DoFloat([arc] { return arc->ground; },
              [arc, place](float g) {
                arc->ground = g;
                place();
              },
              1, jumpDur)
      .SetEase(rt::Ease::Linear)
      .SetTarget(this)
      .SetLink(alive)
      .OnComplete([self] {
        if (!self) return;
        self->landed = true;
        if (GoodsInformation* g = self->myGoodsInformation.Get()) g->SetNewOnlyInRoom();
      });
  rt::GameObject* node = Trf();
  rt::Ref<rt::GameObject> nodeRef(node);
  rt::DoFloat([nodeRef] { return nodeRef ? nodeRef->transform.LocalScale().x : 0.5f; },
              [nodeRef](float s) {
                if (nodeRef) nodeRef->transform.SetLocalScale({s, s, 1});
              },
              0.5f, jumpDur)
      .SetEase(rt::Ease::Linear)
      .SetTarget(this)
      .SetLink(alive);
  // DisableObject stops the slot's other motions, so a fade shorter than jumpDur would cut off the
  // landing above.
  if (myCg)
    UiTween::Alpha(myCg.Get(), 0.5f, jumpDur).SetEase(rt::Ease::Linear).OnComplete([self] {
      if (self) self->DisableObject();
    });
}

// Motions end before the slot goes back, so that none of them moves it or completes while it lies
// in the pool.
void RandomBoxItemSlot::DisableObject() {
  StopItemLoop();
  StopMotions();
  PoolingObjectUIBase::DisableObject();
}
