/*
 * Flies a pooled coin in three stages chained by callbacks: a hop to a landing point, a
 * half-second rest, and a straight flight to the target. The node carries the movement across the
 * world while the coin picture under it hops on its own local y, so the two tweens never write the
 * same position. The total time is worked out up front and returned, so the delays in the chain
 * and the sum must be changed together. Callbacks hold Refs and test them, because the coin or
 * target may be gone by then.
 */
#include "ui/CoinParticle.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(CoinParticle) {
  b.Base<PoolObjectBase>();
  RT_FIELD(coinInSoundClip);
  RT_FIELD(coinTrf);
}

// Falls back to 1 without a camera or with a zoom of zero or less, which keeps the division in
// LateUpdate valid.
float CoinParticle::Zoom() {
  CameraController* cam = CameraController::Current();
  float z = cam ? cam->targetZoomValue : 1.0f;
  return z > 0 ? z : 1.0f;
}

// At zoom 1, 864 units take 2 seconds; at zoom 2 the same distance takes 4.
float CoinParticle::FlyingDuration(float distance, float zoom) { return distance * zoom / 432.0f; }

rt::Vec3 CoinParticle::TargetPosition(rt::GameObject* target) {
  if (!target) return {};
  if (auto* r = target->GetComponent<rt::RectTransform>()) return r->WorldPosition();
  return target->transform.Position();
}

float CoinParticle::DoJumpAndFly(rt::Vec2 start, rt::Vec2 move, float jumpValue, rt::GameObject* target,
                                 float targetDelay) {
  float moveTime = MoveTime(move);
  rt::Vec3 landing{start.x + move.x, start.y + move.y, 0};
  rt::Vec3 t0 = TargetPosition(target);
  // The duration is fixed from where the target is now. The flight reads the target's position
  // again at take-off, so a target that has moved changes the coin's speed but not its arrival
  // time.
  float flyingDur = FlyingDuration(rt::Vec2::Distance({t0.x, t0.y}, {landing.x, landing.y}), Zoom());

  rt::GameObject* node = Trf();
  rt::GameObject* coin = coinTrf.Get();
  if (coin) coin->SetActive(false);
  Obj()->SetActive(true);
  // A reused coin may still have a tween from its last flight, which would pull it away from the
  // new start point.
  rt::KillTweensOf(node);
  node->transform.SetPosition({start.x, start.y, 0});

  rt::Ref<rt::GameObject> coinRef(coin);
  rt::DOMove(node, landing, moveTime).SetDelay(targetDelay).OnStart([coinRef] {
    if (coinRef) coinRef->SetActive(true);
  });

  rt::Ref<CoinParticle> self(this);
  rt::Ref<rt::GameObject> targetRef(target);
  auto fly = [self, targetRef, flyingDur] {
    CoinParticle* p = self.Get();
    if (!p) return;
    // This rest is the 0.5 in the returned sum.
    p->Invoke(0.5f, [self, targetRef, flyingDur] {
      CoinParticle* q = self.Get();
      if (!q) return;
      rt::Vec3 to = TargetPosition(targetRef.Get());
      to.z = 0;
      rt::DOMove(q->Trf(), to, flyingDur).SetEase(rt::Ease::Linear).OnComplete([self, targetRef] {
        CoinParticle* r = self.Get();
        if (!r) return;
        if (rt::GameObject* t = targetRef.Get()) {
          // Ends a pulse begun by an earlier coin, so that two scale tweens do not compete on the
          // same target.
          rt::KillTweensOf(t);
          rt::Ref<rt::GameObject> tr(t);
          rt::DOScale(t, 1.2f, 0.15f).OnComplete([tr] {
            if (tr) rt::DOScale(tr.Get(), 1.0f, 0.15f);
          });
        }
        SoundExtensions::FilterPlay(r->coinInSoundClip);
        r->DisableObject();
      });
    });
  };

  if (coin) {
    rt::KillTweensOf(coin);
    coin->transform.SetLocalPosition({coin->transform.LocalPosition().x, 0, coin->transform.LocalPosition().z});
    // Rise and fall each take half of moveTime, so the picture touches down as the node reaches
    // the landing point.
    rt::DOLocalMoveY(coin, jumpValue, moveTime / 2).SetDelay(targetDelay).OnComplete([coinRef, moveTime, fly] {
      if (!coinRef) return;
      rt::DOLocalMoveY(coinRef.Get(), 0, moveTime / 2).SetEase(rt::Ease::InQuad).OnComplete(fly);
    });
  } else {
    Invoke(targetDelay + moveTime, fly);
  }
  // For example, a delay of 0.1, a move of length 20 (0.5 s) and 432 units at zoom 1 (1 s) give
  // 0.1 + 0.5 + 0.5 + 1 = 2.1 seconds.
  return targetDelay + 0.5f + moveTime + flyingDur;
}

void CoinParticle::LateUpdate() {
  // Cancels the camera zoom so the coin keeps its size on screen: at zoom 2 the scale is 0.5.
  float s = 1.0f / Zoom();
  Trf()->transform.SetLocalScale({s, s, s});
}
