/*
 * Places the finger below a world point and fades it in. SetClickGroundPosition leads: it switches
 * the object on through SetActive, restarts the fade only for a changed target, then moves the
 * rect and starts the tap motion.
 */
#include "stage/hud/TutorialFinger.h"

#include "core/GameManager.h"
#include "engine/anim/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

void TutorialFinger::SetActive(bool b) {
  GameManager* gm = GameManager::Instance();
  bool onTitle = gm && gm->gameState == GameManager::GameState::Title;
  // Holds the outcome, not the request: on the title screen a true still ends as false, which
  // SetClickGroundPosition reads back.
  isOn = b && !onTitle;
  Obj()->SetActive(isOn);
}

rt::RectTransform* TutorialFinger::Trf() const {
  if (myTrf) return myTrf.Get();
  return gameObject()->GetComponent<rt::RectTransform>();
}

void TutorialFinger::SetClickGroundPosition(rt::Vec3 targetPosition) {
  SetActive(true);
  if (!isOn) return;  // the title screen shows no finger
  // Only a new target restarts the fade, so pointing at the same thing every
  // frame keeps the finger steady.
  bool moved = !hasTarget || targetPosition.x != lastPosition.x || targetPosition.y != lastPosition.y ||
               targetPosition.z != lastPosition.z;
  if (moved && myRen) {
    rt::Image* ren = myRen.Get();
    // The running fade is stopped first, or two tweens would write the same alpha. The new one is
    // full 0.1 + 0.5 = 0.6 seconds after the target changed.
    rt::KillTweens(ren);
    ren->color.a = 0;
    rt::Ref<rt::Image> link(ren);
    rt::DoFloat([ren] { return ren->color.a; }, [ren](float a) { ren->color.a = a; }, 1.0f, kFadeTime)
        .SetEase(rt::Ease::Linear)
        .SetDelay(kFadeDelay)
        .SetTarget(ren)
        .SetLink([link] { return static_cast<bool>(link); });
  }
  lastPosition = targetPosition;
  hasTarget = true;
  if (rt::RectTransform* trf = Trf()) {
    // A target at y = 10 puts the pivot at y = 7.
    trf->SetWorldPosition({targetPosition.x, targetPosition.y - kBelow, targetPosition.z});
  }
  SetClickAnimActive(true);
}

void TutorialFinger::SetClickAnimActive(bool b) {
  if (myAnim) myAnim->SetEnabled(b);
}

float TutorialFinger::Alpha() const { return myRen ? myRen->color.a : 1.0f; }

rt::Vec3 TutorialFinger::StandPosition() const {
  rt::RectTransform* trf = Trf();
  // Without a rect the answer is the zero point, not a failure.
  return trf ? trf->WorldPosition() : rt::Vec3{};
}

RT_REGISTER(TutorialFinger) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_FIELD(myRen);
  RT_FIELD(myAnim);
  RT_METHOD(SetActive);
  RT_METHOD(SetClickAnimActive);
}
