/*
 * Carries the shared state of the downtown street: day and night, the pedestrian light, the dress
 * check and the shop panel. SetNight and SetTrafficSignChange write a finished state at once. The
 * light also has an animated form, a coroutine that moves the camera, walks the girl through a
 * door and ends in the same green state. The shop panel opens and closes through a pair of calls
 * that shift the camera by opposite amounts and hold the hero's move lock in between.
 */
#include "stages/street/StageDowntown.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/lighting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tilemap.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/Hero.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popups/PopEvent.h"
#include "stages/street/DowntownBuyButton.h"
#include "stages/street/DowntownClubDoor.h"
#include "stages/street/DowntownPopEventClock.h"
#include "stages/street/StageStoreUI.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(StageDowntown) {
  RT_FIELD(stageStoreUI);
  RT_FIELD(shadowRedRen);
  RT_FIELD(shadowGreenRen);
  RT_FIELD(crossRoadNpc);
  RT_FIELD(crossRoadNpcBubbleJump);
  RT_FIELD(trafficSignChangeLockStr);
  RT_FIELD(zoomTrf);
  RT_FIELD(eventActionLockDoor);
  RT_FIELD(lightChangeClip);
  RT_FIELD(downtownPopEventClock);
  RT_FIELD(leftGuard);
  RT_FIELD(rightGuard);
  RT_FIELD(borderTilemap);
  RT_FIELD(morningBlackUp);
  RT_FIELD(nightBlackUp);
  RT_FIELD(nightColor);
  RT_FIELD(downtownClubDoor);
  RT_FIELD(lightObjs);
  RT_FIELD(shopUIObj);
  RT_FIELD(shopUITrf);
  RT_FIELD(lackDialouge);
  RT_FIELD(buyDialouge);
  RT_FIELD(buyDialougeSpeedRun);
  RT_FIELD(onPosition);
  RT_FIELD(offPosition);
  RT_FIELD(cameraMoveValue);
  RT_FIELD(moveTime);
  RT_FIELD(shopUiLockStr);
  RT_FIELD(downtownBuyButtons);
  RT_FIELD(feedItem);
  RT_FIELD(threadItem);
  RT_METHOD(ShopUIOn);
  RT_METHOD(ShopUIOff);
  RT_METHOD(HintTriggerPassCheckGetShopCabinetItems);
  RT_METHOD(HintTriggerPassCheckBuyDress);
  RT_METHOD(HintTriggerPassCheckWearDress);
}

StageDowntown* StageDowntown::Find() { return rt::World::Get().FindFirstOfType<StageDowntown>(); }

void StageDowntown::DoInit() {
  isShopUIOn = false;
  // The panel starts out of view, so the first ShopUIOn slides it in from offPosition.
  PlaceShopUI(offPosition);
  if (shopUIObj) shopUIObj->SetActive(false);
}

void StageDowntown::PlaceShopUI(rt::Vec2 p) {
  rt::GameObject* go = shopUITrf ? shopUITrf.Get() : shopUIObj.Get();
  if (!go) return;
  if (auto* r = go->GetComponent<rt::RectTransform>()) {
    // A slide still running would write its own position over the one set here.
    rt::KillTweensOf(r);
    r->anchoredPosition = p;
  }
}

// ---------- day and night ----------

bool StageDowntown::GetIsNight() {
  DowntownPopEventClock* clock = downtownPopEventClock.Get();
  // Night is not stored here: it is the solved state of the clock puzzle, and without a clock it
  // is day.
  return clock && clock->IsSolved();
}

void StageDowntown::SetNight(bool b) {
  for (HumanNpc* g : {leftGuard.Get(), rightGuard.Get()})
    if (g) g->gameObject()->SetActive(b);
  if (DowntownClubDoor* door = downtownClubDoor.Get()) door->SetDoorRenwal();
  for (auto& l : lightObjs)
    if (l) l->SetActive(b);
  GameManager* gm = GameManager::Instance();
  if (b) {
    // The darkness colour is written for the night only; by day the lighting manager is switched
    // off below instead.
    if (gm && gm->darknessLighting) gm->darknessLighting->darkness = nightColor;
    if (borderTilemap) borderTilemap->color = nightBlackUp;
  } else if (borderTilemap) {
    borderTilemap->color = morningBlackUp;
  }
  if (gm) gm->SetLightingManagerActive(b);
}

// ---------- the pedestrian light ----------

void StageDowntown::SetTrafficSignChange(bool b) {
  // A cover darkens its lamp: the red one covered means the light shows green.
  if (shadowRedRen) shadowRedRen->color.a = b ? 1.f : 0.f;
  if (shadowGreenRen) shadowGreenRen->color.a = b ? 0.f : 1.f;
  // Green is the state after the crossing, with the girl gone and the door open, just as the
  // routine leaves it. Red only turns the girl to face up.
  if (b) {
    if (crossRoadNpc) crossRoadNpc->gameObject()->SetActive(false);
    if (EventActionLockDoor* door = eventActionLockDoor.Get()) door->SetOpen(true);
  } else if (crossRoadNpc) {
    crossRoadNpc->SetDir(Dir4::Up);
  }
}

void StageDowntown::PlayTrafficSignChangeAnimation() {
  // Raised before the routine starts and lowered on its last line, so it covers the opening waits
  // too.
  isTrafficChanging = true;
  StreetHeldLock::Host(this)->StartRoutine(TrafficSignChangeRoutine());
}

rt::Routine StageDowntown::TrafficSignChangeRoutine() {
  // The stage may be destroyed during a wait. Members are read through this, so self has to be
  // tested after a wait before the next member is used; keep that when adding steps.
  rt::Ref<StageDowntown> self(this);
  // As a local it lives as long as the routine, so the early co_return exits need no release of
  // their own.
  StreetHeldLock lock(trafficSignChangeLockStr);
  co_await rt::Seconds(0.1f);
  if (!self) co_return;
  // The first open close-up is shut unless something holds the close lock; in that case the scene
  // goes on with it open.
  if (UIManager* ui = UIManager::Instance())
    if (!ui->popEventCloseLockReason.IsLock() && !ui->onPopEvents.empty())
      if (PopEvent* first = ui->onPopEvents.front().Get()) first->PopOffNoSound();
  co_await rt::Seconds(0.2f);
  if (!self) co_return;

  CameraController* cc = CameraController::Current();
  rt::Ref<CameraController> camRef(cc);
  // Kept for the way back, and its depth is reused below so that the camera moves only in x and y.
  rt::Vec3 before = cc ? cc->Rig()->transform.Position() : rt::Vec3{};
  if (cc) {
    cc->DoSetZoom(2, 1, rt::Ease::OutQuad);
    rt::TweenHandle move;
    if (zoomTrf) {
      rt::Vec3 to = zoomTrf->transform.Position();
      move = rt::DOMove(cc->Rig(), {to.x, to.y, before.z}, 1);
    }
    // The zoom and the move take one second each and are not awaited themselves, so this wait
    // stands for both.
    co_await rt::Seconds(1);
    if (!self) co_return;
  }

  SoundExtensions::FilterPlay(lightChangeClip);
  // The covers fade to 1 and 0, the same values SetTrafficSignChange(true) writes.
  if (shadowRedRen) rt::DOFade(shadowRedRen.Get(), 1, 0.5f).SetEase(rt::Ease::Linear);
  if (shadowGreenRen) rt::DOFade(shadowGreenRen.Get(), 0, 0.5f).SetEase(rt::Ease::Linear);
  co_await rt::Seconds(0.5f);
  if (!self) co_return;

  // Tested anew, because the camera may have gone during the waits above.
  if (camRef) {
    camRef->DoSetZoom(1, 1, rt::Ease::OutQuad);
    rt::DOMove(camRef->Rig(), before, 1);
    co_await rt::Seconds(1);
    if (!self) co_return;
  }

  // A reference of the routine's own, which can be tested after each walk without going through
  // the stage.
  rt::Ref<HumanNpc> girl(crossRoadNpc.Get());
  if (crossRoadNpcBubbleJump) co_await crossRoadNpcBubbleJump->PlayJumpAnimation(0.6f);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  // The points run from {0, 36} over {-18, 36} and {-18, 54} to {-18, 63}: up, then left, then up
  // again through the door.
  if (girl) co_await girl->PlayMove({0, 36}, 54, true);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  if (girl) {
    girl->SetDir(Dir4::Left);
    co_await girl->PlayMove({-18, 36}, 54, true);
  }
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  if (girl) girl->SetDir(Dir4::Up);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  // The door opens before she walks on, and SetOpen is the same call the instant form makes.
  if (EventActionLockDoor* door = eventActionLockDoor.Get()) door->SetOpen(true);
  SoundExtensions::PlayCommon(&SoundManager::woodDoorOpenClip);
  co_await rt::Seconds(0.2f);
  if (!self) co_return;
  if (girl) co_await girl->PlayMove({-18, 54}, 27, true);
  if (!self) co_return;
  if (girl) {
    if (girl->visualRen) rt::DOFade(girl->visualRen.Get(), 0, 0.3f).SetEase(rt::Ease::Linear);
    // Not awaited: the last steps run along with the 0.3 second fade, and she is switched off
    // after the wait below.
    girl->PlayMove({-18, 63}, 18, true);
  }
  co_await rt::Seconds(0.3f);
  if (!self) co_return;
  if (girl) girl->gameObject()->SetActive(false);
  isTrafficChanging = false;
}

// ---------- the suit ----------

GoodsInformation* StageDowntown::WornDress() {
  Hero* hero = Hero::Get();
  CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
  // A missing hero or skin controller gives null, which CheckCanPass takes as no dress worn.
  return skin ? skin->dressCustomPartChangerCollection.targetGoodsInfo.Get() : nullptr;
}

bool StageDowntown::IsBuyDress() {
  // One sold-out button is enough; which dress was bought does not matter here.
  for (auto& b : downtownBuyButtons)
    if (b && b->IsSoldOut()) return true;
  return false;
}

bool StageDowntown::CheckCanPass() {
  if (!IsBuyDress()) return false;
  GoodsInformation* worn = WornDress();
  // Without this, a button with no goods linked would match a hero who wears nothing.
  if (!worn) return false;
  // The objects themselves are compared, so the dress worn must be the same goods entry that a
  // button of this shop links to.
  for (auto& b : downtownBuyButtons)
    if (b && b->myGoodsInformation.Get() == worn) return true;
  return false;
}

bool StageDowntown::IsShopCabinetItemsGot() {
  ItemInformation* feed = feedItem.Get();
  ItemInformation* thread = threadItem.Get();
  // An item left unset counts as not found, so the hint check fails rather than passes.
  if (!feed || !thread) return false;
  // Both savers are set up before they are read, so the answer does not rely on the items having
  // been set up elsewhere.
  feed->InitGotSaver();
  thread->InitGotSaver();
  return feed->isGotSaver.GetValue() && thread->isGotSaver.GetValue();
}

void StageDowntown::HintTriggerPassCheckGetShopCabinetItems() {
  // Hint triggers return nothing; the result is handed over through Answer.
  HintInformation::HintTriggerInformation::Answer(IsShopCabinetItemsGot());
}
void StageDowntown::HintTriggerPassCheckBuyDress() { HintInformation::HintTriggerInformation::Answer(IsBuyDress()); }
void StageDowntown::HintTriggerPassCheckWearDress() { HintInformation::HintTriggerInformation::Answer(CheckCanPass()); }

// ---------- the shop panel ----------

void StageDowntown::ShopUIOn() {
  // Set before anything moves, as the end of a closing slide reads it to decide whether to hide
  // the panel.
  isShopUIOn = true;
  if (shopUIObj) shopUIObj->SetActive(true);
  rt::GameObject* go = shopUITrf ? shopUITrf.Get() : shopUIObj.Get();
  if (auto* r = go ? go->GetComponent<rt::RectTransform>() : nullptr) {
    // Stops a closing slide, which would otherwise pull the panel the other way.
    rt::KillTweensOf(r);
    rt::DOAnchorPos(r, onPosition, moveTime);
  }
  // The move is relative: with a cameraMoveValue of {3, 0}, a camera at x 10 goes to 13, and
  // ShopUIOff brings it back to 10.
  if (CameraController* cc = CameraController::Current())
    rt::DOMove(cc->Rig(), {cameraMoveValue.x, cameraMoveValue.y, 0}, moveTime + 0.2f).SetRelative();
  if (LockReason* lock = UIManager::HeroMoveLock()) lock->AddLockReason(shopUiLockStr);
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}

void StageDowntown::ShopUIOff() {
  // A second close would shift the camera back once more, with no opening to match it.
  if (!isShopUIOn) return;
  isShopUIOn = false;
  rt::GameObject* go = shopUITrf ? shopUITrf.Get() : shopUIObj.Get();
  rt::Ref<StageDowntown> self(this);
  if (auto* r = go ? go->GetComponent<rt::RectTransform>() : nullptr) {
    rt::KillTweensOf(r);
    // The panel is hidden only when the slide is over, so it stays visible on its way out.
    rt::DOAnchorPos(r, offPosition, moveTime).OnComplete([self] {
      // Opened again during the slide: it stays.
      if (self && !self->isShopUIOn && self->shopUIObj) self->shopUIObj->SetActive(false);
    });
  } else if (shopUIObj) {
    // Without a RectTransform there is no slide to wait for, so the panel goes at once.
    shopUIObj->SetActive(false);
  }
  if (CameraController* cc = CameraController::Current())
    rt::DOMove(cc->Rig(), {-cameraMoveValue.x, -cameraMoveValue.y, 0}, moveTime + 0.2f).SetRelative();
  // Released as the slide begins, so the hero does not have to wait for the panel to leave.
  if (LockReason* lock = UIManager::HeroMoveLock()) lock->RemoveLockReason(shopUiLockStr);
  SoundExtensions::PlayCommon(&SoundManager::closeBackButtonClip);
}
