/*
 * Handles feeding at the pavement spot: bird food used here is scattered in shakes, the bird flies
 * down, drops its letter and starts to eat. StartEventAction checks the saved flag and the held
 * item, then BirdFoodOnAnimation runs FeedRoutine, which calls DropLetter during the descent.
 * DoInit uses SetFoodsOn to rebuild the same result without animation. DowntownBird reads the
 * grains back through GrainWorldPositions, so both classes depend on the grain objects staying
 * where they land.
 */
#include "stages/street/DowntownBirdStep.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stages/street/DowntownBird.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(DowntownBirdStep) {
  b.Base<EventAction>();
  RT_FIELD(birdStepDialouge);
  RT_FIELD(feedingDialouge);
  RT_FIELD(isFoodOnSaver);
  RT_FIELD(redLetterOnOffer);
  RT_FIELD(birdFoodItem);
  RT_FIELD(birdFoodBagTrf);
  RT_FIELD(footShotInformations);
  RT_FIELD(bagUpPosition);
  RT_FIELD(bagDownPosition);
  RT_FIELD(birdFieldSpBubbleJump);
  RT_FIELD(downtownBird);
  RT_FIELD(groundPosition);
  RT_FIELD(groundHeight);
  RT_FIELD(letterFallTrf);
  RT_FIELD(letterFallHeightTrf);
  RT_FIELD(beakOffset);
  RT_FIELD(lockStr);
  RT_FIELD(shakeClip);
  RT_METHOD(BirdFoodOnAnimation);
}

void DowntownBirdStep::FootParticleInformation::RtReflect(rt::TypeBuilder<FootParticleInformation>& b) {
  RT_FIELD(myTrf);
  RT_FIELD(myHeightTrf);
  RT_FIELD(myUpPosition);
  RT_FIELD(myUpHeight);
  RT_FIELD(myFallPosition);
  RT_FIELD(myMovePosition);
}

void DowntownBirdStep::FootShotInformation::RtReflect(rt::TypeBuilder<FootShotInformation>& b) {
  RT_FIELD(footParticleInformations);
}

// One inner list per shake, even when empty. Unset grains are skipped, so an inner index fits this
// result and not necessarily footParticleInformations.
std::vector<std::vector<rt::Vec2>> DowntownBirdStep::GrainWorldPositions() const {
  std::vector<std::vector<rt::Vec2>> out;
  for (const auto& shot : footShotInformations) {
    out.emplace_back();
    for (const auto& g : shot.footParticleInformations)
      if (g.myTrf) {
        rt::Vec3 p = g.myTrf->transform.Position();
        out.back().push_back({p.x, p.y});
      }
  }
  return out;
}

namespace {
void DowntownBirdPlace(rt::GameObject* go, rt::Vec2 p) {
  if (go) go->transform.SetLocalPosition({p.x, p.y, go->transform.LocalPosition().z});
}
}  // namespace

void DowntownBirdStep::DoInit() {
  isFoodOnSaver.CheckResetDefault();
  SetFoodsOn(isFoodOnSaver.GetValue());
}

void DowntownBirdStep::SetFoodsOn(bool isOn) {
  if (redLetterOnOffer) redLetterOnOffer->SetActive(isOn);
  DowntownBird* bird = downtownBird.Get();
  // The unfed state only hides the pickup and turns the bird right; the grains are not touched
  // here.
  if (!isOn) {
    if (bird) bird->SetSeeLeft(false);
    return;
  }
  for (auto& shot : footShotInformations)
    for (auto& g : shot.footParticleInformations)
      if (g.myTrf) g.myTrf->SetActive(true);
  if (bird) {
    // The bird is placed before PlayEatAnimation, because EatWalk measures grain distances from
    // where its node stands.
    DowntownBirdPlace(bird->myTrf ? bird->myTrf.Get() : bird->gameObject(), groundPosition);
    if (bird->myVisualRen) DowntownBirdPlace(bird->myVisualRen->gameObject(), groundHeight);
    // The letter lies on the pavement (or was taken): it is no longer in the beak.
    if (bird->myAnim) bird->myAnim->SetFloat(bird->letterOnStr, 0);
    bird->PlayEatAnimation();
  }
}

void DowntownBirdStep::StartEventAction() {
  if (isFoodOnSaver.GetValue()) {
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    DialougeStatic::PlayThis(feedingDialouge, nullptr, true);
    return;
  }
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = ItemManager::HeldItem();
  // The test for a held item matters: with empty hands and birdFoodItem unset, two nulls would
  // compare equal and start the feeding.
  if (im && held && held == birdFoodItem.Get()) {
    // The item is taken and the flag saved before the routine starts, so another tap during the
    // animation gets the feeding dialogue instead of a second scattering.
    im->RemoveEquipItem();
    isFoodOnSaver.SetValue(true);
    BirdFoodOnAnimation();
    return;
  }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(birdStepDialouge, nullptr, true);
}

// The envelope leaves the beak and falls straight down to where the letter
// lies; the pickup shows when it lands. Without a falling letter in the scene
// the pickup shows at once.
void DowntownBirdStep::DropLetter(rt::GameObject* birdPicture, bool seeLeft) {
  rt::GameObject* fall = letterFallTrf.Get();
  rt::GameObject* rest = redLetterOnOffer.Get();
  if (!fall || !birdPicture || !rest) {
    if (rest) rest->SetActive(true);
    return;
  }
  rt::Vec3 beak = birdPicture->transform.Position();
  // beakOffset is given for a bird facing left, so its x is negated for the other side: the
  // default -6 puts the envelope 6 units to the right.
  beak.x += seeLeft ? beakOffset.x : -beakOffset.x;
  beak.y += beakOffset.y;
  rt::Vec3 land = rest->transform.Position();
  fall->SetActive(true);
  // The fall is split in two: this object slides along the ground line while its height child
  // sinks. With the beak at (40, 30) and the landing spot at (34, 10), it starts at (40, 10) with
  // the child 20 up, and both tweens finish after 0.5 seconds.
  fall->transform.SetPosition({beak.x, land.y, fall->transform.Position().z});
  rt::Ref<rt::GameObject> fallRef(fall);
  rt::Ref<rt::GameObject> restRef(rest);
  rt::DOMove(fall, {land.x, land.y, fall->transform.Position().z}, 0.5f).SetEase(rt::Ease::Linear);
  rt::GameObject* h = letterFallHeightTrf.Get();
  // Without a height child there is no drop to show and no completion callback, so the pickup has
  // to appear here.
  if (!h) {
    fall->SetActive(false);
    rest->SetActive(true);
    return;
  }
  h->transform.SetLocalPosition({0, beak.y - land.y, 0});
  rt::DOLocalMove(h, {0, 0, 0}, 0.5f).SetEase(rt::Ease::Linear).OnComplete([fallRef, restRef] {
    if (fallRef) fallRef->SetActive(false);
    if (restRef) restRef->SetActive(true);
  });
}

void DowntownBirdStep::BirdFoodOnAnimation() { StreetHeldLock::Host(this)->StartRoutine(FeedRoutine()); }

rt::Routine DowntownBirdStep::FeedRoutine() {
  rt::Ref<DowntownBirdStep> self(this);
  {
    // Held through the scattering, the flight and the letter's fall, and released by scope before
    // the bird begins to eat.
    StreetHeldLock lock(lockStr);
    rt::Ref<rt::GameObject> bag(birdFoodBagTrf.Get());
    if (bag) bag->SetActive(true);
    // With a bag, a shake takes 0.3 + 0.05 + 0.25 = 0.6 seconds. The last upward move is not
    // awaited, as the bag fades out while it rises.
    for (size_t i = 0; i < footShotInformations.size(); ++i) {
      co_await rt::Seconds(0.3f);
      if (!self) co_return;
      SoundExtensions::FilterPlay(shakeClip);
      if (bag)
        co_await rt::DOLocalMove(bag.Get(), {bagDownPosition.x, bagDownPosition.y, 0}, 0.05f).SetEase(rt::Ease::Linear);
      if (!self) co_return;
      for (auto& g : footShotInformations[i].footParticleInformations) {
        rt::GameObject* t = g.myTrf.Get();
        if (!t) continue;
        t->SetActive(true);
        DowntownBirdPlace(t, g.myUpPosition);
        rt::GameObject* h = g.myHeightTrf.Get();
        if (h) {
          rt::Vec3 hp = h->transform.LocalPosition();
          h->transform.SetLocalPosition({hp.x, g.myUpHeight, hp.z});
        }
        // The grain moves along the ground while its height child falls from myUpHeight to 0,
        // which together read as an arc. The height tween's completion starts the slide to
        // myMovePosition, so a grain without that child stays at myFallPosition.
        rt::DOLocalMove(t, {g.myFallPosition.x, g.myFallPosition.y, 0}, 0.2f).SetEase(rt::Ease::Linear);
        rt::Ref<rt::GameObject> tr(t);
        rt::Vec2 rest = g.myMovePosition;
        if (h)
          rt::DOLocalMoveY(h, 0, 0.2f).SetEase(rt::Ease::InQuad).OnComplete([tr, rest] {
            if (tr) rt::DOLocalMove(tr.Get(), {rest.x, rest.y, 0}, 0.2f).SetEase(rt::Ease::OutQuad);
          });
      }
      rt::TweenHandle up;
      if (bag) up = rt::DOLocalMove(bag.Get(), {bagUpPosition.x, bagUpPosition.y, 0}, 0.25f).SetEase(rt::Ease::Linear);
      if (i + 1 < footShotInformations.size()) {
        if (bag) co_await up;
        if (!self) co_return;
      } else if (bag) {
        if (auto* r = bag->GetComponentInChildren<rt::SpriteRenderer>())
          rt::DOFade(r, 0, 0.25f).SetEase(rt::Ease::Linear);
      }
    }
    co_await rt::Seconds(0.2f);
    if (!self) co_return;
    if (FieldSpBubbleJump* bubble = birdFieldSpBubbleJump.Get()) {
      rt::RoutineHandle hop = bubble->PlayJumpAnimation(0.6f);
      co_await hop;
      if (!self) co_return;
    }
    co_await rt::Seconds(0.2f);
    if (!self) co_return;
    DowntownBird* bird = downtownBird.Get();
    rt::GameObject* node = bird ? (bird->myTrf ? bird->myTrf.Get() : bird->gameObject()) : nullptr;
    rt::SpriteRenderer* pic = bird ? bird->myVisualRen.Get() : nullptr;
    // Remembered because the bird is drawn at order 5 while flying; the old order comes back after
    // the letter has fallen.
    int order = pic ? pic->sortingOrder : 0;
    if (bird) {
      if (pic) pic->sortingOrder = 5;
      if (bird->myAnim) bird->myAnim->Play("Fly");
      if (bird->shadowRen) rt::DOFade(bird->shadowRen.Get(), 0, 0.5f).SetEase(rt::Ease::Linear);
      if (pic) {
        rt::GameObject* pg = pic->gameObject();
        co_await rt::DOLocalMoveY(pg, pg->transform.LocalPosition().y + 5, 0.5f).SetEase(rt::Ease::Linear);
        if (!self) co_return;
      }
    }
    co_await rt::Seconds(0.3f);
    if (!self) co_return;
    // Node and picture come down in separate 3 second tweens that are not awaited. The waits after
    // this point, 0.5 + 1.5 + 0.5 for the shadow + 0.5, also add up to 3 seconds, so EatWalk takes
    // over the node as the descent ends. Change these times together.
    if (node) rt::DOLocalMove(node, {groundPosition.x, groundPosition.y, node->transform.LocalPosition().z}, 3);
    if (pic) rt::DOLocalMove(pic->gameObject(), {groundHeight.x, groundHeight.y, 0}, 3);
    co_await rt::Seconds(0.5f);
    if (!self) co_return;
    // Cleared in the same step that shows the falling envelope, so the letter is not seen in the
    // beak and in the air at once.
    if (bird && bird->myAnim) bird->myAnim->SetFloat(bird->letterOnStr, 0);
    DropLetter(pic ? pic->gameObject() : node, bird && bird->isSeeLeft);
    co_await rt::Seconds(1.5f);
    if (!self) co_return;
    if (pic) pic->sortingOrder = order;
    if (bird && bird->shadowRen) co_await rt::DOFade(bird->shadowRen.Get(), 1, 0.5f).SetEase(rt::Ease::Linear);
    if (!self) co_return;
  }
  co_await rt::Seconds(0.5f);
  if (!self) co_return;
  // The eating loop starts outside the lock, since it goes on for as long as there are grains to
  // walk to.
  if (DowntownBird* bird = downtownBird.Get()) {
    if (bird->myAnim) bird->myAnim->Play("WalkIdle");
    bird->PlayEatAnimation();
  }
}
