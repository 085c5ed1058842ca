// The timed scenes of the customer loop: arrival, eating, paying, the change
// of customers, the camera zoom and the hero watching.
#include "core/CameraController.h"
#include "core/DataManager.h"
#include "core/MyExtensions.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popitems/ItemStackElement.h"
#include "stages/street/PopEventTableDish.h"
#include "stages/street/StageStoreCustomerEventAction.h"
#include "stages/street/StageStoreCustomers.h"
#include "ui/StageClearPanel.h"

namespace store_choreography {
using CustomerRef = rt::Ref<StageStoreCustomerEventAction>;

// Gives null both for an empty reference and for a customer without a character, so the scenes can
// skip a missing actor and still run their waits.
HumanNpc* Npc(const CustomerRef& c) { return c ? c->humanNpc.Get() : nullptr; }
void Face(const CustomerRef& c, Dir4 d) {
  if (HumanNpc* n = Npc(c)) n->SetDir(d);
}
// Moves the bubble in x and y only; its own z is kept.
void ShowBubbleAt(rt::GameObject* bubble, rt::Vec2 at) {
  if (!bubble) return;
  rt::Vec3 p = bubble->transform.Position();
  bubble->transform.SetPosition({at.x, at.y, p.z});
}
}  // namespace store_choreography

using store_choreography::CustomerRef;
using store_choreography::Face;
using store_choreography::Npc;

// With no character the routine ends at once, so the scene goes on to its next step. Otherwise it
// waits for the move to finish, which lets callers chain legs by awaiting one Walk after another.
rt::Routine StageStoreCustomers::Walk(CustomerRef customer, rt::Vec2 to, float speed) {
  HumanNpc* npc = Npc(customer);
  if (!npc) co_return;
  rt::RoutineHandle h = npc->PlayMove(to, speed, true);
  co_await h;
}

// Row -3 sends the customers over the upper route through y -18; another row, or no mover at all,
// gives false and so the lower route through y -54.
bool StageStoreCustomers::CheckHeroUnderTheCustomer() {
  CharacterMoveController* mc = Hero::GetMover();
  return mc && MyExtensions::GetTilePosition(mc->BodyPosition()).y == -3;
}

// The old loop is stopped first, so two loops never pull the hero's look towards different
// targets. Pair it with LookCorOff, as the loop has no end of its own.
void StageStoreCustomers::LookCorOn(rt::GameObject* target) {
  LookCorOff();
  lookCor = StartRoutine(HeroLookLoop(rt::Ref<rt::GameObject>(target)));
}

rt::Routine StageStoreCustomers::HeroLookLoop(rt::Ref<rt::GameObject> target) {
  for (;;) {
    Hero* hero = Hero::Get();
    // The target and the hero are checked again each frame, since either may vanish while the loop
    // runs; the loop then idles until it is stopped.
    if (target && hero && hero->characterAnimationController)
      hero->characterAnimationController->SetLook(target->transform.Position());
    co_await rt::Frames(1);
  }
}

// Can be called with no loop running: it then just resets the handle. LookCorOn relies on this for
// its first call.
void StageStoreCustomers::LookCorOff() {
  if (lookCor.IsRunning()) lookCor.Stop();
  lookCor = rt::RoutineHandle();
}

rt::TweenHandle StageStoreCustomers::ZoomIn() {
  CameraController* cc = CameraController::Current();
  if (!cc) return {};
  rt::GameObject* rig = cc->Rig();
  // Saved for ZoomOut, which moves the rig back to this point. A second ZoomIn before ZoomOut
  // would save the zoomed position instead and the camera would not get home.
  beforePosition = rig->transform.Position();
  cc->DoSetZoom(1.5f, zoomDur, rt::Ease::OutQuad);
  // Without a zoom target the scale still changes but the rig stays put, and the caller gets an
  // empty handle.
  if (!zoomTrf) return {};
  rt::Vec3 to = zoomTrf->transform.Position();
  return rt::DOMove(rig, {to.x, to.y, beforePosition.z}, zoomDur);
}

// Needs an earlier ZoomIn for its target position. The eating scenes do not await the result, so
// the camera travels back while the customer is already leaving.
rt::TweenHandle StageStoreCustomers::ZoomOut() {
  CameraController* cc = CameraController::Current();
  if (!cc) return {};
  cc->DoSetZoom(1, zoomDur, rt::Ease::OutQuad);
  return rt::DOMove(cc->Rig(), beforePosition, zoomDur);
}

// Plays the first customer's entry: the screen fades up, the hit clears it and pushes the hero
// down, then the customer appears, shuts the door and walks to his place at (216, -36). The
// customer lock is held from the fade until he stands there.
rt::Routine StageStoreCustomers::WaterCustomerAnimation() {
  CustomerRef customer = waterCustomer;
  // The water cup already on the dish: he drinks once he has arrived.
  bool servedOnArrival = CheckClear();
  if (servedOnArrival) SetNextState();
  AddCustomerLock();
  CameraController* cc = CameraController::Current();
  rt::SpriteRenderer* fade = cc ? cc->myFadeRen.Get() : nullptr;
  // Set to transparent white before the object is switched on, so no leftover colour shows for a
  // frame.
  if (fade) fade->color = rt::Color{1, 1, 1, 0};
  if (cc && cc->myFadeRenObj) cc->myFadeRenObj->SetActive(true);
  UIManager* ui = UIManager::Instance();
  StageClearPanel* panel = ui ? ui->stageClearPanel.Get() : nullptr;
  if (panel) panel->PlayHeroAnimation({0, 18}, 1, 0.7f);
  if (fade) {
    rt::TweenHandle t = rt::DOFade(fade, 1, 0.8f).SetEase(rt::Ease::Linear);
    co_await t;
  } else {
    // Without a fade sprite the scene waits as long as the fade would have taken, so the later
    // steps keep their timing.
    co_await rt::Seconds(0.8f);
  }
  co_await rt::Seconds(0.5f);

  // The hit.
  if (fade) {
    // The fade-out is not awaited, so its callback holds a reference and checks that the camera
    // still exists before switching the sprite off.
    rt::Ref<CameraController> camRef(cc);
    rt::DOFade(fade, 0, 0.1f).SetEase(rt::Ease::Linear).OnComplete([camRef] {
      if (camRef && camRef->myFadeRenObj) camRef->myFadeRenObj->SetActive(false);
    });
  }
  Hero* hero = Hero::Get();
  CharacterMoveController* mc = Hero::GetMover();
  CharacterAnimationController* looks = hero ? hero->characterAnimationController.Get() : nullptr;
  if (looks && looks->heroAnim) looks->heroAnim->speed = 1;
  if (mc) mc->FootstepSoundPlayOff();
  // Used when there is no mover; otherwise the column is worked out from the hero's tile before he
  // is pushed.
  float appearX = 126;
  if (mc) {
    rt::GameObject* body = mc->gameObject();
    rt::Vec3 p = body->transform.Position();
    appearX = AppearX(MyExtensions::GetTilePosition({p.x, p.y}).x);
    // The push is 36 units straight down: a hero at y 18 ends at y -18.
    rt::Vec3 target{p.x, p.y - 36, p.z};
    rt::Ref<CharacterAnimationController> looksRef(looks);
    rt::DOMove(body, target, 0.4f).SetEase(rt::Ease::Linear).OnComplete([looksRef] {
      if (looksRef) looksRef->MoveAnimationActive(false);
    });
    // Stores the end of the push, not the current position, because the body is still on its way
    // for 0.4 s.
    if (DataManager* dm = DataManager::Instance()) dm->SetHeroPosition(target);
  }
  if (cc) rt::DOShakePosition(cc->Rig(), 0.2f, 3, 60, 90, false, true);
  SoundExtensions::FilterPlay(hitClip);
  if (HumanNpc* npc = Npc(customer)) {
    rt::GameObject* b = customer->Body();
    b->SetActive(true);
    rt::Vec3 p = b->transform.Position();
    // He starts at y 41, partly transparent, and turns opaque while walking down to y 18.
    b->transform.SetPosition({appearX, 41, p.z});
    npc->SetDir(Dir4::Down);
    customer->SetAlpha(0.7f);
  }
  co_await rt::Seconds(1);

  if (customer) customer->FadeTo(1, 0.3f);
  co_await Walk(customer, {appearX, 18}, 54);
  co_await rt::Seconds(0.5f);
  Face(customer, Dir4::Up);
  co_await rt::Seconds(0.5f);
  if (EventActionLockDoor* door = lastDoor.Get()) door->SetClose(false);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorCloseClip);
  co_await rt::Seconds(0.3f);
  Face(customer, Dir4::Right);
  co_await rt::Seconds(0.2f);
  if (customer) LookCorOn(customer->Body());
  // Each leg changes one coordinate only, so he walks in straight lines with a short stop at every
  // corner.
  for (rt::Vec2 to : {rt::Vec2{162, 18}, rt::Vec2{162, -18}, rt::Vec2{216, -18}, rt::Vec2{216, -36}}) {
    co_await Walk(customer, to, ordinaryMoveSpeed);
    co_await rt::Seconds(0.3f);
  }
  LookCorOff();
  if (mc) mc->TeleportNowPosition();
  Face(customer, Dir4::Left);
  RemoveCustomerLock();
  // Comes after the lock is released, and uses the answer from the start of the scene.
  if (servedOnArrival)
    if (PopEventTableDish* dish = popEventTableDish.Get()) dish->RestoreAndPlayClearAnimation();
}

// Shared opening of the three meals. It returns once the eating animation has been started; smile,
// payment and departure belong to the second-half routines, which are started separately.
rt::Routine StageStoreCustomers::EatingFirstHalf(CustomerRef customer, bool riceBalls) {
  // Not awaited: the customer turns and the bubble starts while the camera is still closing in.
  ZoomIn();
  co_await rt::Seconds(0.3f);
  Face(customer, Dir4::Left);
  if (FieldSpBubbleJump* jump = fieldSpBubbleJump.Get()) {
    rt::Vec2 at = customer ? customer->bubblePosition : rt::Vec2{};
    rt::RoutineHandle h = jump->PlayOnAnimation({at.x, at.y, 0});
    co_await h;
  }
  co_await rt::Seconds(0.6f);
  if (fieldSpBubbleJump) fieldSpBubbleJump->gameObject()->SetActive(false);
  if (riceBalls) {
    CheckSamgimEmptyAndPlayMukbang();
  } else if (HumanNpc* npc = Npc(customer)) {
    if (npc->visualAnim) npc->visualAnim->Play("Mukbang");
  }
}

rt::Routine StageStoreCustomers::WaterMukBangAnimation() { co_await EatingFirstHalf(waterCustomer, false); }
rt::Routine StageStoreCustomers::SamgimMukbangAnimation() { co_await EatingFirstHalf(samgimCustomer, true); }
rt::Routine StageStoreCustomers::HotdogMukbangAnimation() { co_await EatingFirstHalf(hotDogCustomer, false); }

// This and the next method return at once and leave the scene running. Each call starts a new run,
// so call them once per meal, or payment and departure would play twice.
void StageStoreCustomers::PlayWaterMukbangAnimation2() { StartRoutine(WaterMukBangAnimation2()); }
void StageStoreCustomers::PlayHotDogMukbangAnimation2() { StartRoutine(HotDogMukbangAnimation2()); }

// Returns as soon as the jump has begun, not when the money lands. Callers add a 0.4 s wait, which
// outlasts the 0.3 s jump, before they zoom out.
rt::Routine StageStoreCustomers::ThrowMoney(CustomerRef customer, rt::AudioClipRef landClip) {
  if (!customer || !customer->myFieldMoneyObj) co_return;
  rt::GameObject* money = customer->myFieldMoneyObj.Get();
  money->SetActive(true);
  rt::Vec3 p = money->transform.Position();
  // Put at the hand position before the jump, so a repeated throw would not start from the dish.
  // The z is kept here and in the jump.
  money->transform.SetPosition({customer->moneyThrowStartPosition.x, customer->moneyThrowStartPosition.y, p.z});
  rt::DOJump(money, {dishMoneyPosition.x, dishMoneyPosition.y, p.z}, 4, 1, 0.3f)
      .SetEase(rt::Ease::Linear)
      .OnComplete([landClip] { SoundExtensions::FilterPlay(landClip); });
  co_return;
}

namespace store_choreography {
// Takes 1.5 s plus the given extra time whether or not a bubble exists, so the payment after it
// stays in step.
rt::Routine Smile(FieldSpBubbleDdd* smile, rt::Vec2 at, float after) {
  if (smile) {
    ShowBubbleAt(smile->gameObject(), at);
    smile->gameObject()->SetActive(true);
    smile->PlayOnAnimation();
  }
  co_await rt::Seconds(1.5f);
  if (smile) smile->PlayOffAnimation();
  co_await rt::Seconds(after);
}
}  // namespace store_choreography

// The money flies 2.2 s after the start: 0.5 s of pause, 1.5 s of smile and 0.2 s after it. The
// lock is released last, when the next customer has taken his place.
rt::Routine StageStoreCustomers::WaterMukBangAnimation2() {
  CustomerRef c = waterCustomer;
  if (HumanNpc* npc = Npc(c)) npc->SetItemOn();
  co_await rt::Seconds(0.5f);
  co_await store_choreography::Smile(fieldSpBubbleSmile.Get(), c ? c->bubblePosition : rt::Vec2{}, 0.2f);
  co_await ThrowMoney(c, dropClip);
  co_await rt::Seconds(0.4f);
  ZoomOut();
  co_await ChangeCustomerAnimation(c, samgimCustomer);
  RemoveCustomerLock();
}

rt::Routine StageStoreCustomers::SamgimMukbangAnimation2() {
  CustomerRef c = samgimCustomer;
  co_await rt::Seconds(0.5f);
  co_await store_choreography::Smile(fieldSpBubbleSmile.Get(), c ? c->bubblePosition : rt::Vec2{}, 0.2f);
  // The dish's own money object is switched on before the throw, in the same step, with no wait
  // between them.
  if (PopEventTableDish* dish = popEventTableDish.Get())
    if (dish->won30000FieldObj) dish->won30000FieldObj->SetActive(true);
  co_await ThrowMoney(c, moneyDownClip);
  co_await rt::Seconds(0.4f);
  ZoomOut();
  co_await ChangeCustomerAnimation(c, hotDogCustomer);
  RemoveCustomerLock();
}

rt::Routine StageStoreCustomers::HotDogMukbangAnimation2() {
  CustomerRef c = hotDogCustomer;
  if (HumanNpc* npc = Npc(c)) npc->SetItemOn();
  co_await rt::Seconds(0.6f);
  co_await store_choreography::Smile(fieldSpBubbleSmile.Get(), c ? c->bubblePosition : rt::Vec2{}, 0.5f);
  ZoomOut();
  // The empty reference marks the end of the chain: nobody follows, and the change ends by calling
  // SetLastDoorClear. This customer throws no money.
  co_await ChangeCustomerAnimation(c, CustomerRef());
  RemoveCustomerLock();
}

// Walks one customer out through the door and the next one in. Both ways out meet at (126, 18)
// below the door, and both ways in end at (216, -36), so the steps between them are shared. Either
// customer may be missing.
rt::Routine StageStoreCustomers::ChangeCustomerAnimation(CustomerRef outCustomer, CustomerRef inCustomer) {
  float outSpeed = outCustomer ? outCustomer->runMoveSpeed : ordinaryMoveSpeed;
  rt::GameObject* outBody = outCustomer ? outCustomer->Body() : nullptr;
  if (CheckHeroUnderTheCustomer()) {
    Face(outCustomer, Dir4::Up);
    co_await rt::Seconds(0.2f);
    co_await Walk(outCustomer, {216, -18}, outSpeed);
    LookCorOn(outBody);
    co_await rt::Seconds(0.2f);
    co_await Walk(outCustomer, {126, -18}, outSpeed);
    co_await rt::Seconds(0.2f);
    co_await Walk(outCustomer, {126, 18}, outSpeed);
    LookCorOff();
    co_await rt::Seconds(0.3f);
  } else {
    Face(outCustomer, Dir4::Down);
    co_await rt::Seconds(0.2f);
    co_await Walk(outCustomer, {216, -54}, outSpeed);
    LookCorOn(outBody);
    co_await rt::Seconds(0.2f);
    co_await Walk(outCustomer, {162, -54}, outSpeed);
    co_await rt::Seconds(0.2f);
    co_await Walk(outCustomer, {162, 18}, outSpeed);
    co_await rt::Seconds(0.2f);
    co_await Walk(outCustomer, {126, 18}, outSpeed);
    co_await rt::Seconds(0.2f);
    // This route's last leg runs sideways along y 18, so he has to be turned to the door; the
    // upper route already arrives climbing.
    Face(outCustomer, Dir4::Up);
    LookCorOff();
    co_await rt::Seconds(0.3f);
  }
  if (EventActionLockDoor* door = lastDoor.Get()) door->SetOpen(false);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorOpenClip);
  co_await rt::Seconds(0.3f);
  co_await Walk(outCustomer, {126, 36}, toDoorSpeed);
  // The fade is not awaited and runs during the last leg; the body is switched off only after that
  // walk.
  if (outCustomer) outCustomer->FadeTo(0, 0.3333f);
  co_await Walk(outCustomer, {126, 72}, toDoorSpeed);
  if (outBody) outBody->SetActive(false);
  // With no successor the scene stops here, so the door opened above is not closed by this method.
  if (!inCustomer) {
    SetLastDoorClear();
    co_return;
  }
  co_await rt::Seconds(0.5f);
  rt::GameObject* inBody = inCustomer->Body();
  inBody->SetActive(true);
  // Transparency and position are set in the same step as the switch-on, with no wait between, so
  // he is not seen at his old spot. He then fades in while walking from y 54 to y 18.
  inCustomer->SetAlpha(0);
  rt::Vec3 p = inBody->transform.Position();
  inBody->transform.SetPosition({126, 54, p.z});
  inCustomer->FadeTo(1, 0.3333f);
  co_await Walk(inCustomer, {126, 18}, toDoorSpeed);
  co_await rt::Seconds(0.5f);
  Face(inCustomer, Dir4::Up);
  co_await rt::Seconds(0.5f);
  if (EventActionLockDoor* door = lastDoor.Get()) door->SetClose(false);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorCloseClip);
  co_await rt::Seconds(0.5f);
  Face(inCustomer, Dir4::Down);
  co_await rt::Seconds(0.3f);
  float inSpeed = inCustomer->runMoveSpeed;
  // Asked again instead of reusing the first answer, so the newcomer's route follows the row the
  // hero is in now.
  if (CheckHeroUnderTheCustomer()) {
    co_await Walk(inCustomer, {126, -18}, inSpeed);
    co_await rt::Seconds(0.3f);
    LookCorOn(inBody);
    co_await Walk(inCustomer, {216, -18}, inSpeed);
    co_await rt::Seconds(0.3f);
    LookCorOff();
    co_await Walk(inCustomer, {216, -36}, inSpeed);
    co_await rt::Seconds(0.3f);
  } else {
    co_await Walk(inCustomer, {126, -36}, inSpeed);
    co_await rt::Seconds(0.3f);
    LookCorOn(inBody);
    co_await Walk(inCustomer, {162, -36}, inSpeed);
    co_await rt::Seconds(0.3f);
    co_await Walk(inCustomer, {162, -54}, inSpeed);
    co_await rt::Seconds(0.3f);
    co_await Walk(inCustomer, {216, -54}, inSpeed);
    co_await rt::Seconds(0.3f);
    LookCorOff();
    co_await Walk(inCustomer, {216, -36}, inSpeed);
    co_await rt::Seconds(0.3f);
  }
  Face(inCustomer, Dir4::Left);
}

// Decides between one more bite and the end of the meal. An empty stack starts the smile and
// payment; otherwise another bite is triggered. The element is not removed here, so the stack must
// shrink elsewhere before the meal can end.
void StageStoreCustomers::CheckSamgimEmptyAndPlayMukbang() {
  if (itemStackElements.empty()) {
    StartRoutine(SamgimMukbangAnimation2());
    return;
  }
  ItemStackElement* last = itemStackElements.back().Get();
  // The held rice ball takes the look of the last one in the stack. If that element is gone the
  // old sprite stays, and the bite still plays.
  if (samgimRen && last && last->myRen) samgimRen->sprite = last->myRen->sprite;
  if (HumanNpc* npc = Npc(samgimCustomer))
    if (npc->visualAnim) npc->visualAnim->SetTrigger("PlayMukbang");
}

void StageStoreCustomers::PlayTakeOutClip() { SoundExtensions::FilterPlay(takeOutClip); }
void StageStoreCustomers::PlayDrinkClip() { SoundExtensions::FilterPlay(drinkClip); }
void StageStoreCustomers::PlaySamgimTouchClip() { SoundExtensions::FilterPlay(samgimTouchClip); }
void StageStoreCustomers::PlayEatingClip() { SoundExtensions::FilterPlay(eatClip); }
