/*
 * Plays the middle stall's scenes as coroutines, moving StageClub's toiletRoomState from ToiletMan
 * to Bartender to ClearAll. A tap enters through a StartEventAction, which compares the held item
 * with the wanted one and starts either a scene or a spoken line; the stall door passes the right
 * item on to whoever is inside. Both throw scenes take an input lock, store their outcome in
 * SaveDatasSet right after the hero's hop, and only then animate towards it. The first scene hands
 * over to the second: it starts the queuing bartender's walk, waits on his isMoving flag, then
 * swaps him for the sleeper and starts the dozing. Object references are tested before use, so a
 * missing prop mostly costs its own step, often with a plain wait of equal length in its place.
 */
#include "stages/club/ClubToiletStory.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionPopUp.h"
#include "stage/actions/EventObject.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stages/home/WaitForDialogueEnd.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/npc/HumanNpc.h"
#include "stage/touch/TouchThing.h"
#include "stages/club/ClubDrinkServing.h"
#include "stages/club/ClubToiletDoor2.h"
#include "stages/club/StageClub.h"

namespace club_story {
void Tap() { SoundExtensions::PlayCommon(&SoundManager::tapClip); }
void Play(const rt::AudioClipRef& clip) {
  if (clip) SoundExtensions::FilterPlay(clip);
}
// An unset reference is skipped, so the scenes can show and hide optional props without testing
// each one.
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
ItemInformation* Held() { return ItemManager::HeldItem(); }
void RemoveHeld() {
  if (ItemManager* items = ItemManager::Instance()) items->RemoveEquipItem();
}
// The hero's hop before a throw: up 12 from where the pivot stands.
rt::TweenHandle HopUp(float& baseY) {
  // The resting height goes out through baseY so that HopDown can land on the same spot. Without a
  // mover or its graphic, baseY keeps the caller's value, which is why callers start it at 0.
  CharacterMoveController* mc = Hero::GetMover();
  rt::GameObject* g = mc ? mc->graphicTrf.Get() : nullptr;
  if (!g) return {};
  baseY = g->transform.LocalPosition().y;
  return rt::DOLocalMoveY(g, baseY + 12, 0.15f);
}
// The handle is dropped, so the landing plays alongside the throw instead of holding it up.
void HopDown(float baseY) {
  CharacterMoveController* mc = Hero::GetMover();
  if (rt::GameObject* g = mc ? mc->graphicTrf.Get() : nullptr) rt::DOLocalMoveY(g, baseY, 0.15f).SetEase(rt::Ease::InQuad);
}
// Clears the way for the man leaving the stall: he walks down the column x = -396 from y 0 to -36,
// and the hero goes to x = -378, 18 to its right, facing him. The move is only started here, so
// the caller carries on while the hero walks.
void HeroStepAside() {
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc) return;
  mc->FaceDir4(Dir4::Left);
  mc->PlayAutoMoveSpeed({-378, -18}, 60, true);
}
// Called once the stall door has opened and before the walk out, so that he is sorted on the
// Default layer at order 0 from his first step.
void ToDefaultLayer(HumanNpc* npc) {
  if (!npc || !npc->orderGroup) return;
  npc->orderGroup->sortingLayerName = "Default";
  npc->orderGroup->sortingOrder = 0;
}
}  // namespace club_story

// Each part is switched by itself and skipped if missing. TissueRoutine hides its own person this
// way and still has steps to run afterwards.
void ClubStoryPersonSetActive(EventAction* person, HumanNpc* npc, bool b) {
  if (person && person->eventObject && person->eventObject->myTouchThing)
    person->eventObject->myTouchThing->gameObject()->SetActive(b);
  if (npc) {
    if (npc->orderGroup) npc->orderGroup->gameObject()->SetActive(b);
    if (npc->shadowObj) npc->shadowObj->SetActive(b);
  }
}

// ---------- the man in the stall ----------

RT_REGISTER(EventActionToiletMan) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(needTissueDialogue);
  RT_FIELD(thanksDialogue);
  RT_FIELD(waterRefusedDialogue);
  RT_FIELD(bartenderInDialogue);
  RT_FIELD(panicBubbleObj);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(fieldSpBubbleDdd);
  RT_FIELD(tissueItem);
  RT_FIELD(tissueTrf);
  RT_FIELD(tissueHeightTrf);
  RT_FIELD(tissueRen);
  RT_FIELD(scaredFaceObj);
  RT_FIELD(toiletManHeightTrf);
  RT_FIELD(humanNpc);
  RT_FIELD(eventActionToiletDoor);
  RT_FIELD(eventActionBartenderWait);
  RT_FIELD(lockStr);
  RT_FIELD(getItemClip);
  RT_METHOD(StartEventAction);
}

// The panic bubble is not one of the shared person parts, so it has to be switched here along with
// them.
void EventActionToiletMan::SetActive(bool b) {
  club_story::Show(panicBubbleObj, b);
  ClubStoryPersonSetActive(this, humanNpc.Get(), b);
}

void EventActionToiletMan::StartEventAction() {
  // Testing tissueItem first keeps an empty hand from matching an unset item, since both would be
  // null.
  if (tissueItem && club_story::Held() == tissueItem.Get()) {
    StartRoutine(TissueRoutine());
    return;
  }
  // With no refusal line filled in, the cold water gets the same answer as any other wrong item.
  bool water = HoldsColdWater() && !waterRefusedDialogue.dialougePieces.empty();
  DialougeStatic::PlayThis(water ? waterRefusedDialogue : needTissueDialogue, nullptr, true);
  club_story::Tap();
}

// The item is read from the sleeper's own waterTongFillItem, so this test and the later splash
// agree on what counts as the water. An empty hand or a missing sleeper gives false.
bool EventActionToiletMan::HoldsColdWater() {
  StageClub* club = stageClub.Get();
  EventActionBartenderToilet* sleeper = club ? club->eventActionBartenderToilet.Get() : nullptr;
  ItemInformation* held = club_story::Held();
  return sleeper && held && held == sleeper->waterTongFillItem.Get();
}

// Runs before the throw is seen, so the tissue is gone from the hand and the room is already in
// the Bartender state while the man still acts out his scene. His guest object is shown from this
// moment too.
void EventActionToiletMan::SaveDatasSet() {
  club_story::RemoveHeld();
  if (StageClub* club = stageClub.Get()) {
    club->SetToiletRoomState(StageClub::ToiletRoomState::Bartender);
    club_story::Show(club->toiletManGuestObj, true);
  }
}

rt::Routine EventActionToiletMan::TissueRoutine() {
  using namespace club_story;
  // Every lock and release in this routine must use the same key, so one copy is taken for the
  // whole scene.
  std::string lock = lockStr;
  UIManager::SetAllLock(lock, true);
  float base = 0;
  co_await HopUp(base);
  SaveDatasSet();
  SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
  HopDown(base);
  if (rt::GameObject* t = tissueTrf.Get()) {
    t->SetActive(true);
    t->transform.SetLocalPosition({-26, -36, 0});
    // Not awaited: this 0.6 s slide runs together with the height tweens below, and the two make
    // the arc. The height goes 17 to 41 in 0.3 s, then down to 4 in 0.3 s, so both end at the same
    // time.
    rt::DOLocalMove(t, {-36, 0, 0}, 0.6f);
  }
  if (rt::GameObject* h = tissueHeightTrf.Get()) {
    h->transform.SetLocalPosition({0, 17, 0});
    co_await rt::DOLocalMoveY(h, 41, 0.3f);
    co_await rt::DOLocalMoveY(h, 4, 0.3f).SetEase(rt::Ease::InQuad);
  } else {
    // Keeps the catch in step with the 0.6 s slide when there is no height object.
    co_await rt::Seconds(0.6f);
  }
  Play(getItemClip);
  co_await rt::Seconds(0.2f);
  Show(scaredFaceObj, false);
  Show(panicBubbleObj, false);
  if (fieldSpBubbleJump) co_await fieldSpBubbleJump->PlayJumpAnimation(0.6f);
  HumanNpc* npc = humanNpc.Get();
  if (npc) npc->SetMoveActive(true);
  // The tissue sinks by 4 from wherever it landed; after the throw above that is from 4 to 0.
  if (tissueHeightTrf) co_await rt::DOLocalMoveY(tissueHeightTrf.Get(), tissueHeightTrf->transform.LocalPosition().y - 4, 1.5f);
  else co_await rt::Seconds(1.5f);
  Show(tissueTrf, false);
  if (npc) npc->SetMoveActive(false);
  co_await rt::Seconds(0.3f);
  if (fieldSpBubbleDdd) co_await fieldSpBubbleDdd->PlayOnOffAnimation(1.5f);
  co_await rt::Seconds(0.3f);
  if (npc) npc->SetMoveActive(true);
  if (toiletManHeightTrf) co_await rt::DOLocalMoveY(toiletManHeightTrf.Get(), 0, 1.0f);
  else co_await rt::Seconds(1.0f);
  if (npc) npc->SetMoveActive(false);
  co_await rt::Seconds(0.3f);
  if (eventActionToiletDoor) eventActionToiletDoor->PlayOpenAnimation(false);
  co_await rt::Seconds(0.5f);
  ToDefaultLayer(npc);
  if (npc) co_await npc->PlayMove({-396, 0}, 60, true);
  if (!thanksDialogue.dialougePieces.empty()) {
    // The input comes back for the line only: the dialogue box needs the taps.
    if (npc)
      if (Hero* hero = Hero::Get()) npc->SetDirToPoint(hero->BodyPosition().xy());
    UIManager::SetAllLock(lock, false);
    DialougeStatic::PlayThis(thanksDialogue, nullptr, true);
    co_await rt::Frames(1);
    auto lineDone = WaitForDialogueEnd::Wait();
    co_await lineDone;
    // Locked again before the hero is moved automatically below, so the player cannot steer
    // against it.
    UIManager::SetAllLock(lock, true);
  }
  HeroStepAside();
  if (npc) co_await npc->PlayMove({-396, -36}, 60, true);
  co_await rt::Seconds(0.3f);
  if (npc) npc->SetDir(Dir4::Right);
  rt::RoutineHandle walkIn;
  // Started but not awaited, so the bartender sets off while the man is still walking away. The
  // call sets isMoving before it returns, so the wait further down cannot pass too early.
  if (eventActionBartenderWait) walkIn = eventActionBartenderWait->PlayToiletInAnimation();
  if (npc) co_await npc->PlayMove({-288, -36}, 60, true);
  co_await rt::Seconds(0.3f);
  SetActive(false);
  // The input comes back only once the bartender is in the stall.
  // Named before the co_await (a temporary there is destroyed twice by this compiler).
  auto inStall = [w = eventActionBartenderWait] { return !w || !w->isMoving; };
  // Passes at once if there is no bartender to wait for; otherwise it holds until WalkInRoutine
  // clears isMoving.
  co_await rt::Until(inStall);
  UIManager::SetAllLock(lock, false);
  StageClub* club = stageClub.Get();
  // Nothing is awaited from here to the end, so the queuing figure disappears and the sleeping one
  // appears in the same step, and the change of objects does not show.
  if (eventActionBartenderWait) eventActionBartenderWait->SetActive(false);
  if (club && club->eventActionBartenderToilet) {
    club->eventActionBartenderToilet->SetActive(true);
    club->eventActionBartenderToilet->PlaySleepTry();
  }
  if (!bartenderInDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(bartenderInDialogue, nullptr, true);
}

// ---------- the queuing bartender ----------

RT_REGISTER(EventActionBartenderWait) {
  // cor and isMoving are not listed: they are run-time state, set when the walk starts.
  b.Base<EventAction>();
  RT_FIELD(humanNpc);
  RT_FIELD(wannaInDialougeSet);
  RT_FIELD(afterDir);
  RT_FIELD(eventActionToiletMan);
  RT_FIELD(myBlock);
  RT_METHOD(StartEventAction);
}

// The block goes with him, so it is lifted as soon as he is hidden.
void EventActionBartenderWait::SetActive(bool b) {
  ClubStoryPersonSetActive(this, humanNpc.Get(), b);
  club_story::Show(myBlock, b);
}

void EventActionBartenderWait::StartEventAction() {
  HumanNpc* npc = humanNpc.Get();
  // He turns to the hero for the talk, and the callback below turns him back to afterDir. The
  // callback tests its reference first, because he may be gone by the time it runs.
  if (npc)
    if (Hero* hero = Hero::Get()) npc->SetDirToPoint(hero->BodyPosition().xy());
  club_story::Tap();
  rt::Ref<EventActionBartenderWait> self(this);
  DialougeStatic::PlayThis(wannaInDialougeSet, [self] {
    if (self && self->humanNpc) self->humanNpc->SetDir(self->afterDir);
  }, true);
}

rt::RoutineHandle EventActionBartenderWait::PlayToiletInAnimation() {
  isMoving = true;  // at once: the caller waits on it
  cor = StartRoutine(WalkInRoutine());
  return cor;
}

rt::Routine EventActionBartenderWait::WalkInRoutine() {
  isMoving = true;
  co_await rt::Seconds(0.3f);
  HumanNpc* npc = humanNpc.Get();
  // Every way out of this routine has to clear isMoving, because TissueRoutine keeps the input
  // locked until it is false.
  if (!npc) {
    isMoving = false;
    co_return;
  }
  if (npc->myTrf && npc->visualRen) rt::DOLocalMoveX(npc->visualRen->gameObject(), 0, 0.2f);
  // The route has a corner: first to y = -18 below the stall, then straight up the same column to
  // y = 18 inside it. He turns to face out before the door closes.
  co_await npc->PlayMove({-396, -18}, 100, true);
  co_await rt::Seconds(0.1f);
  npc->SetDir(Dir4::Up);
  co_await npc->PlayMove({-396, 18}, 100, true);
  npc->SetDir(Dir4::Down);
  EventActionToiletMan* man = eventActionToiletMan.Get();
  // The door is reached through the man's reference, as this class holds none of its own.
  if (man && man->eventActionToiletDoor) man->eventActionToiletDoor->PlayCloseAnimation(false);
  co_await rt::Seconds(0.5f);
  npc->SetMoveActive(true);
  // Raises him by 4 from his present height, for example from 0 to 4, once the door has had 0.5 s
  // to close.
  if (npc->heightTrf) co_await rt::DOLocalMoveY(npc->heightTrf.Get(), npc->heightTrf->transform.LocalPosition().y + 4, 0.5f);
  npc->SetMoveActive(false);
  isMoving = false;
}

// ---------- the sleeping bartender ----------

RT_REGISTER(EventActionBartenderToilet) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(humanNpc);
  RT_FIELD(waterTongFillItem);
  RT_FIELD(dddDialougeSet);
  RT_FIELD(zZZDialougeSet);
  RT_FIELD(waterTrf);
  RT_FIELD(waterHeightTrf);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(toiletManHeightTrf);
  RT_FIELD(eventActionToiletDoor);
  RT_FIELD(supriseFace);
  RT_FIELD(waterBallAnim);
  RT_FIELD(waterFlash);
  RT_FIELD(waterJumpClip);
  RT_FIELD(waterHitClip);
  RT_FIELD(lockStr);
  RT_FIELD(splashDialogue);
  RT_FIELD(wokenDialogue);
  RT_METHOD(StartEventAction);
}

void EventActionBartenderToilet::SetActive(bool b) { ClubStoryPersonSetActive(this, humanNpc.Get(), b); }

// The handle is kept so that WaterRoutine can stop the dozing halfway.
void EventActionBartenderToilet::PlaySleepTry() { sleepCor = StartRoutine(SleepTryRoutine()); }

// Dozing off takes 4.5 s in all. For the first 3 s (1 + 2) isSleep is false and a tap gets
// dddDialougeSet; after that it gets zZZDialougeSet, and the looping animation starts 1.5 s later.
// If this never runs, isSleep keeps its default of true and he answers as asleep.
rt::Routine EventActionBartenderToilet::SleepTryRoutine() {
  isSleep = false;
  isSleepTrying = true;
  co_await rt::Seconds(1.0f);
  HumanNpc* npc = humanNpc.Get();
  if (npc && npc->visualAnim) npc->visualAnim->Play("zZOnce");
  co_await rt::Seconds(2.0f);
  isSleep = true;
  if (npc && npc->visualAnim) npc->visualAnim->Play("zZOnce");
  co_await rt::Seconds(1.5f);
  if (npc && npc->visualAnim) npc->visualAnim->Play("zZLoop");
  isSleepTrying = false;
}

void EventActionBartenderToilet::StartEventAction() {
  // The water is tested before isSleep is looked at, so it works at any stage of his dozing.
  if (waterTongFillItem && club_story::Held() == waterTongFillItem.Get()) {
    StartRoutine(WaterRoutine());
    return;
  }
  DialougeStatic::PlayThis(isSleep ? zZZDialougeSet : dddDialougeSet, nullptr, true);
  club_story::Tap();
}

// Writes the end state before the scene plays it: the door's saver is set open and the seat
// cover's closed, while their visible moves come later in WaterRoutine. Without a club only the
// held item and the door are dealt with.
void EventActionBartenderToilet::SaveDatasSet() {
  club_story::RemoveHeld();
  if (eventActionToiletDoor) eventActionToiletDoor->isOpenSaver.SetValue(true);
  StageClub* club = stageClub.Get();
  if (!club) return;
  club->SetToiletRoomState(StageClub::ToiletRoomState::ClearAll);
  if (club->seatToiletCover) club->seatToiletCover->isOpenSaver.SetValue(false);
  if (club->fieldHelmetRen) club->fieldHelmetRen->SetEnabled(true);
  club->bartenterZoneOnOffer.SetActive(true);
  // The drinkers are set up again last, when the room state and the bartender's zone already have
  // their new values.
  for (auto& glass : club->clubDrinkGlasses)
    if (glass && glass->clubDrinker) glass->clubDrinker->DoInit();
}

rt::Routine EventActionBartenderToilet::WaterRoutine() {
  using namespace club_story;
  std::string lock = lockStr;
  // The tap area passes from the sleeper to the seat behind him before anything else happens, and
  // it stays with the seat after the scene.
  if (eventObject && eventObject->myTouchThing) eventObject->myTouchThing->gameObject()->SetActive(false);
  StageClub* club = stageClub.Get();
  if (club) Show(club->seatToiletTouchObj, true);
  UIManager::SetAllLock(lock, true);
  SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
  float base = 0;
  co_await HopUp(base);
  SaveDatasSet();
  HopDown(base);
  if (rt::GameObject* w = waterTrf.Get()) {
    w->SetActive(true);
    w->transform.SetLocalPosition({-36, -36, 0});
    rt::DOLocalMove(w, {-36, 0, 0}, 0.6f);
  }
  Play(waterJumpClip);
  if (rt::GameObject* h = waterHeightTrf.Get()) {
    h->transform.SetLocalPosition({0, 36, 0});
    co_await rt::DOLocalMoveY(h, 54, 0.3f);
    // The tong turns over at the top of its arc, between the rise from 36 to 54 and the fall to
    // 12. The two 0.3 s halves match the 0.6 s slide.
    h->transform.SetLocalEulerAngles({0, 0, 180});
    co_await rt::DOLocalMoveY(h, 12, 0.3f).SetEase(rt::Ease::InQuad);
  } else {
    co_await rt::Seconds(0.6f);
  }
  // A splash while he is still dozing off wakes him just the same.
  StopRoutine(sleepCor);
  // The stopped routine never reaches its own last line, so the flag is cleared here. Stopping it
  // also keeps a late zZLoop from replacing the Idle animation played below.
  isSleepTrying = false;
  Play(waterHitClip);
  if (waterBallAnim) waterBallAnim->Play("WaterBoom");
  HumanNpc* npc = humanNpc.Get();
  if (npc && npc->visualAnim) npc->visualAnim->Play("Idle");
  if (rt::SpriteRenderer* f = waterFlash.Get()) {
    f->gameObject()->SetActive(true);
    // Starts clear whatever alpha was left, then fades in and out over 0.15 s each. The scene does
    // not wait for these 0.3 s.
    f->color.a = 0;
    rt::DOFade(f, 1, 0.15f).SetEase(rt::Ease::Linear).OnComplete([r = waterFlash] {
      if (r) rt::DOFade(r.Get(), 0, 0.15f).SetEase(rt::Ease::Linear);
    });
  }
  Show(waterTrf, false);
  Show(supriseFace, true);
  if (!splashDialogue.dialougePieces.empty()) {
    // The rest holds on the second lock, which the dialogue box stands over,
    // so the line can be read and closed while he climbs down.
    if (UIManager* ui = UIManager::Instance()) {
      ui->RemoveAllLockReason(lock);
      ui->AddAllLockReasonWD(lock);
    }
    DialougeStatic::PlayThis(splashDialogue, nullptr, true);
  }
  // A fixed wait, so the scene goes on even if the splash line is still open.
  co_await rt::Seconds(2.0f);
  Show(supriseFace, false);
  if (npc) npc->SetMoveActive(true);
  if (toiletManHeightTrf) co_await rt::DOLocalMoveY(toiletManHeightTrf.Get(), 0, 1.0f);
  else co_await rt::Seconds(1.0f);
  if (npc) npc->SetMoveActive(false);
  co_await rt::Seconds(0.3f);
  if (npc) npc->SetDir(Dir4::Up);
  co_await rt::Seconds(0.3f);
  if (club && club->seatToiletCover) {
    club->seatToiletCover->DoClose();
    Play(club->seatToiletCover->openSound);
  }
  co_await rt::Seconds(0.5f);
  if (npc) npc->SetDir(Dir4::Down);
  co_await rt::Seconds(0.3f);
  if (eventActionToiletDoor) eventActionToiletDoor->PlayOpenAnimation(false);
  co_await rt::Seconds(0.5f);
  ToDefaultLayer(npc);
  if (npc) co_await npc->PlayMove({-396, 0}, 60, true);
  HeroStepAside();
  if (npc) co_await npc->PlayMove({-396, -36}, 60, true);
  co_await rt::Seconds(0.3f);
  if (npc) npc->SetDir(Dir4::Right);
  // Both kinds of lock are dropped, because which one is held depends on whether the splash line
  // was played. Input returns before his last walk, so the player can act while he leaves.
  UIManager::SetAllLock(lock, false);
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReasonWD(lock);
  if (npc) co_await npc->PlayMove({-288, -36}, 80, true);
  co_await rt::Seconds(0.3f);
  SetActive(false);
  if (!wokenDialogue.dialougePieces.empty()) {
    auto free = WaitForDialogueEnd::Wait();  // a line the player opened meanwhile goes first
    co_await free;
    DialougeStatic::PlayThis(wokenDialogue, nullptr, true);
  }
}

// ---------- the middle stall ----------

RT_REGISTER(EventActionToiletDoorCenter) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(peopleInDialouge);
  RT_FIELD(sleeperInDialogue);
  RT_METHOD(StartEventAction);
}

// Lets the door stand in for the person behind it. The right item is handed to that person's own
// StartEventAction, which tests it again and picks the scene or line; anything else falls through
// to the line at the end.
void EventActionToiletDoorCenter::StartEventAction() {
  StageClub* club = stageClub.Get();
  if (!club) return;
  ItemInformation* held = club_story::Held();
  switch (club->toiletRoomState) {
    case StageClub::ToiletRoomState::ToiletMan:
      // The paper, and the cold water he answers himself.
      if (club->eventActionToiletMan && held &&
          (held == club->eventActionToiletMan->tissueItem.Get() || club->eventActionToiletMan->HoldsColdWater())) {
        club->eventActionToiletMan->StartEventAction();
        return;
      }
      break;
    case StageClub::ToiletRoomState::Bartender:
      if (club->eventActionBartenderToilet && held && held == club->eventActionBartenderToilet->waterTongFillItem.Get()) {
        club->eventActionBartenderToilet->StartEventAction();
        return;
      }
      break;
    default:
      // The stall stands open: what is left to look at is the seat inside.
      if (rt::GameObject* seat = club->seatToiletTouchObj.Get())
        if (auto* look = seat->GetComponent<EventActionPopUp>()) look->StartEventAction();
      return;
  }
  // Goes by the room state and not by isSleep, so the sleeper's line is also used while he is
  // still dozing off. If that line is empty, the ordinary occupied line is said.
  bool asleep = club->toiletRoomState == StageClub::ToiletRoomState::Bartender && !sleeperInDialogue.dialougePieces.empty();
  DialougeStatic::PlayThis(asleep ? sleeperInDialogue : peopleInDialouge, nullptr, true);
  club_story::Tap();
}
