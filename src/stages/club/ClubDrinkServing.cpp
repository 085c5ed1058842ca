/*
 * Pours a held mixed drink into a guest's glass and plays his reaction. Using the glass, or the
 * guest with a drink in hand, reaches ClubDrinkGlass::StartEventAction, which takes the item,
 * stores whether it was the wanted one and starts PourRoutine. The guest's animation events then
 * swap the glass pictures and call back to start ClearRoutine or FailRoutine. The serving_ flag
 * and the UI lock span the serve, and both ending routines release them through Unlock.
 */
#include "stages/club/ClubDrinkServing.h"

#include "core/CameraController.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/Hero.h"
#include "stage/hints/HintInformation.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/npc/HumanNpc.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/club/ClubDrinkMixing.h"

namespace club_serving {
void Show(const rt::Ref<rt::GameObject>& o, bool b) {
  if (o) o->SetActive(b);
}
void Tap() { SoundExtensions::PlayCommon(&SoundManager::tapClip); }
void Play(const rt::AudioClipRef& clip) {
  if (clip) SoundExtensions::FilterPlay(clip);
}
void ShowFieldShaker(StageClub* club, bool b) {
  if (club && club->popEventMakeDrink) Show(club->popEventMakeDrink->fieldShakerObj, b);
}
}  // namespace club_serving

// ---------- the glass ----------

RT_REGISTER(ClubDrinkGlass) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(isDrink);
  RT_FIELD(clearDialogue);
  RT_FIELD(failDialogue);
  RT_FIELD(myAnswerDrinkItem);
  RT_FIELD(clubDrinker);
  RT_FIELD(isClearSaver);
  RT_FIELD(clearKeyOnOffer);
  RT_FIELD(myTouchCol);
  RT_FIELD(shakerTrf);
  RT_FIELD(waterFallAnim);
  RT_FIELD(glassRen);
  RT_FIELD(drinkingLockStr);
  RT_FIELD(pourClip);
  RT_FIELD(waterShotClip);
  RT_FIELD(zoomTrf);
  RT_FIELD(zoomDur);
  RT_METHOD(StartEventAction);
  RT_METHOD(CheckCanHintPass);
}

// Rebuilds the counter from the saved result without any routine, so a guest served earlier is
// hidden and his key shown. CheckResetDefault has to come before the value is read.
void ClubDrinkGlass::DoInit() {
  isClearSaver.CheckResetDefault();
  SetClear(isClearSaver.GetValue());
  if (clubDrinker) clubDrinker->DoInit();
}

// With true the key is out and the guest, glass and touch collider are off; with false it is the
// reverse. Also called by ClearRoutine while the screen is faded out.
void ClubDrinkGlass::SetClear(bool b) {
  club_serving::Show(clearKeyOnOffer, b);
  if (clubDrinker) clubDrinker->gameObject()->SetActive(!b);
  if (glassRen) glassRen->gameObject()->SetActive(!b);
  if (myTouchCol) myTouchCol->SetEnabled(!b);
}

// If the club has no drink entry for the held item, only the isDrink dialogue and a tap sound
// follow and the item stays. An accepted drink is taken from the player whether right or wrong.
void ClubDrinkGlass::StartEventAction() {
  StageClub* club = stageClub.Get();
  ItemInformation* held = ItemManager::HeldItem();
  if (serving_) return;  // the lock holds taps; a scripted second call waits for the first
  StageClub::DrinkInformation* info = club ? club->GetDrinkInformationByItemInfo(held) : nullptr;
  if (!info) {
    DialougeStatic::PlayThis(isDrink, nullptr, true);
    club_serving::Tap();
    return;
  }
  // Copied by value, because the pour and the guest's animation frames still need the sprites and
  // animId after this call has returned.
  lastDrinkInfo = *info;
  if (ItemManager* items = ItemManager::Instance()) items->RemoveEquipItem();
  // The result is stored now, ahead of the CheckClearAll call below and of PlayDrinkAnimation2,
  // which later picks the reaction from it.
  if (myAnswerDrinkItem && held == myAnswerDrinkItem.Get()) isClearSaver.SetValue(true);
  serving_ = true;
  StartRoutine(PourRoutine());
  PopEventMakeDrink* shaker = club->popEventMakeDrink.Get();
  if (club->CheckClearAll()) {
    if (shaker && shaker->popEventResetButton) shaker->popEventResetButton->SetActive(false);
    // The bar is done: the shaker goes for good, also when a reset had brought
    // it back before this serve (saved as taken, so a reload agrees).
    if (shaker) {
      shaker->shakerTakeSaver.SetValue(true);
      shaker->SetShakerActive(false);
      shaker->SourceUISetActive(false);
      shaker->PourAwayFailDrinks();
    }
  } else {
    // While the bar isn't cleared, the field shaker is hidden only for the pour; the ending
    // routines show it again.
    if (shaker) shaker->ClickResetButton();
    club_serving::ShowFieldShaker(club, false);
  }
}

// Moves the rig over zoomTrf in x and y but keeps its z. beforePosition is stored ahead of the
// zoomTrf test because ZoomOut restores it even when only the zoom ran.
rt::TweenHandle ClubDrinkGlass::ZoomIn() {
  CameraController* cam = CameraController::Current();
  if (!cam) return {};
  rt::GameObject* rig = cam->Rig();
  beforePosition = rig->transform.Position();
  cam->DoSetZoom(1.5f, zoomDur, rt::Ease::OutQuad);
  if (!zoomTrf) return {};
  rt::Vec3 to = zoomTrf->transform.Position();
  return rt::DOMove(rig, {to.x, to.y, beforePosition.z}, zoomDur);
}

// Snaps back instead of tweening, as both callers fade the screen out first, and so returns an
// empty handle. It needs an earlier ZoomIn, or the rig would land on the default beforePosition.
rt::TweenHandle ClubDrinkGlass::ZoomOut() {
  CameraController* cam = CameraController::Current();
  if (!cam) return {};
  rt::GameObject* rig = cam->Rig();
  rt::KillTweensOf(rig);
  rt::KillTweens(&cam->orthographicSize);  // a zoom still running would undo the jump back
  cam->SetZoom(1);
  rig->transform.SetPosition(beforePosition);
  return {};
}

// Clearing serving_ lets StartEventAction accept the next drink. drinkingLockStr must be the same
// string PourRoutine added, or the UI stays locked.
void ClubDrinkGlass::Unlock() {
  serving_ = false;
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(drinkingLockStr);
}

rt::Routine ClubDrinkGlass::PourRoutine() {
  using namespace club_serving;
  ZoomIn();
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(drinkingLockStr);
  Tap();
  StageClub* club = stageClub.Get();
  if (glassRen && club) glassRen->sprite = club->drinkFillZeroSprite;
  if (rt::GameObject* s = shakerTrf.Get()) {
    s->SetActive(true);
    // The tilt is relative and the later turn adds the same 100 back: a shaker at 0 goes to -100
    // and returns to 0, ready for the next pour.
    co_await rt::DOLocalRotateZ(s, s->transform.LocalEulerAngles().z - 100, 0.3f);
  }
  if (waterFallAnim) {
    waterFallAnim->gameObject()->SetActive(true);
    waterFallAnim->Play(lastDrinkInfo.animId);
  }
  Play(pourClip);
  // Each picture waits a little longer than the last: three sprites come after waits of 0.5, 0.6
  // and 0.7 seconds, 1.8 in total. With no sprites the glass keeps its empty picture.
  for (size_t i = 0; i < lastDrinkInfo.fillSprites.size(); ++i) {
    co_await rt::Seconds(0.5f + 0.1f * static_cast<float>(i));
    if (glassRen) glassRen->sprite = lastDrinkInfo.fillSprites[i];
  }
  co_await rt::Seconds(0.7f);
  if (waterFallAnim) waterFallAnim->gameObject()->SetActive(false);
  if (rt::GameObject* s = shakerTrf.Get()) co_await rt::DOLocalRotateZ(s, s->transform.LocalEulerAngles().z + 100, 0.3f);
  co_await rt::Seconds(0.1f);
  Show(shakerTrf, false);
  co_await rt::Seconds(0.2f);
  ClubDrinker* drinker = clubDrinker.Get();
  if (drinker && drinker->fieldSpBubbleJump) co_await drinker->fieldSpBubbleJump->PlayJumpAnimation(0.6f);
  HumanNpc* npc = drinker ? drinker->humanNpc.Get() : nullptr;
  if (npc && npc->visualAnim && npc->visualAnim->Bound() &&
      npc->visualAnim->Bound()->FindState("Drinking") >= 0) {
    npc->visualAnim->Play("Drinking");  // its last event calls PlayDrinkPart2
  } else {
    PlayDrinkAnimation2();  // no drinking picture: go straight on, never leave the lock set
  }
}

// Reached from the animation through PlayDrinkPart2, or straight from PourRoutine when there is no
// such animation.
void ClubDrinkGlass::PlayDrinkAnimation2() {
  if (!serving_) return;  // an animation event with no pour behind it
  StartRoutine(isClearSaver.GetValue() ? ClearRoutine() : FailRoutine());
}

rt::Routine ClubDrinkGlass::ClearRoutine() {
  co_await rt::Seconds(0.5f);
  ClubDrinker* drinker = clubDrinker.Get();
  if (drinker && drinker->fieldSpBubbleSmile) co_await drinker->fieldSpBubbleSmile->PlayOnOffAnimation(1.5f);
  co_await rt::Seconds(0.2f);
  CameraController* cam = CameraController::Current();
  if (cam) co_await cam->DoFadeOut(0.3f);
  // The camera jump and the swap of guest for key happen while the screen is faded out, so neither
  // is seen.
  ZoomOut();
  SetClear(true);
  StageClub* club = stageClub.Get();
  if (club && !club->CheckClearAll()) club_serving::ShowFieldShaker(club, true);
  co_await rt::Seconds(0.3f);
  if (cam) cam->DoFadeIn(0.3f);
  Unlock();
  if (clearDialogue.dialougePieces.empty()) co_return;
  co_await rt::Seconds(0.3f);  // the fade-in, so the key is seen as it is named
  DialougeStatic::PlayThis(clearDialogue, nullptr, true);
}

// Plays the splash and puts the scene back as it was before the serve, so another drink can be
// tried. The saved result and the key aren't touched.
rt::Routine ClubDrinkGlass::FailRoutine() {
  using namespace club_serving;
  co_await rt::Seconds(0.7f);
  ClubDrinker* drinker = clubDrinker.Get();
  Play(waterShotClip);
  if (drinker) Show(drinker->waterBoom, true);
  co_await rt::Seconds(1.3f);
  if (drinker) Show(drinker->waterBoom, false);
  co_await rt::Seconds(0.3f);
  if (drinker && drinker->fieldSpBubbleFail) co_await drinker->fieldSpBubbleFail->PlayOnOffAnimation(1.5f);
  co_await rt::Seconds(0.2f);
  CameraController* cam = CameraController::Current();
  if (cam) co_await cam->DoFadeOut(0.3f);
  ZoomOut();
  StageClub* club = stageClub.Get();
  // Together with hiding the glass in his hands below, this undoes SwapGlass: the glass is back on
  // the counter, empty.
  if (glassRen) {
    glassRen->gameObject()->SetActive(true);
    if (club) glassRen->sprite = club->drinkFillZeroSprite;
  }
  if (drinker && drinker->myHandsGlassRen) drinker->myHandsGlassRen->gameObject()->SetActive(false);
  HumanNpc* npc = drinker ? drinker->humanNpc.Get() : nullptr;
  if (npc && npc->visualAnim) npc->visualAnim->Play("Idle");
  co_await rt::Seconds(0.3f);
  if (club && !club->CheckClearAll()) ShowFieldShaker(club, true);
  Unlock();
  if (cam) cam->DoFadeIn(0.3f);
  if (failDialogue.dialougePieces.empty()) co_return;
  co_await rt::Seconds(0.3f);  // the fade-in, so he is seen as he says it
  DialougeStatic::PlayThis(failDialogue, nullptr, true);
}

// True once the guest is served, or as soon as the right drink is among the items. With no answer
// drink set, only the saved result counts.
bool ClubDrinkGlass::CanHintPass() {
  if (isClearSaver.GetValue()) return true;
  ItemManager* items = ItemManager::Instance();
  return items && myAnswerDrinkItem && items->ContainsItem(myAnswerDrinkItem.Get());
}

void ClubDrinkGlass::CheckCanHintPass() { HintInformation::HintTriggerInformation::Answer(CanHintPass()); }

// ---------- the guest behind it ----------

RT_REGISTER(ClubDrinker) {
  b.Base<EventAction>();
  RT_FIELD(humanNpc);
  RT_FIELD(afterDir);
  RT_FIELD(wannaDrinkSet);
  RT_FIELD(notMixedSet);
  RT_FIELD(clubDrinkGlass);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(fieldSpBubbleSmile);
  RT_FIELD(fieldSpBubbleFail);
  RT_FIELD(waterBoom);
  RT_FIELD(myHandsGlassRen);
  RT_FIELD(getCupClip);
  RT_FIELD(drinkingClip);
  RT_METHOD(StartEventAction);
  RT_METHOD(SwapGlass);
  RT_METHOD(SetGlassSprite);
  RT_METHOD(PlayGetCupClip);
  RT_METHOD(PlayDrinkingClip);
  RT_METHOD(PlayDrinkPart2);
}

void ClubDrinker::DoInit() {
  if (humanNpc) humanNpc->SetDir(humanNpc->nowDir);
}

// Without a mixed drink he turns to the hero, talks, and turns to afterDir when the dialogue ends.
// notMixedSet needs both a held item and lines of its own; otherwise he makes his usual request.
void ClubDrinker::StartEventAction() {
  ItemInformation* held = ItemManager::HeldItem();
  StageClub* club = clubDrinkGlass ? clubDrinkGlass->stageClub.Get() : nullptr;
  // A mixed drink offered to the guest goes into his glass, as if the glass
  // had been tapped: players hand it to the person, not the tumbler.
  if (held && club && club->GetDrinkInformationByItemInfo(held)) {
    clubDrinkGlass->StartEventAction();
    return;
  }
  HumanNpc* npc = humanNpc.Get();
  if (npc)
    if (Hero* hero = Hero::Get()) npc->SetDirToPoint(hero->BodyPosition().xy());
  club_serving::Tap();
  rt::Ref<ClubDrinker> self(this);
  const DialogueSet2& says = held && !notMixedSet.dialougePieces.empty() ? notMixedSet : wannaDrinkSet;
  DialougeStatic::PlayThis(says, [self] {
    if (self && self->humanNpc) self->humanNpc->SetDir(self->afterDir);
  }, true);
}

// Moves the drink from counter to hand by showing one renderer and hiding the other. Index 1 is
// the second fill picture; with fewer than two, the hand glass keeps the sprite it had.
void ClubDrinker::SwapGlass() {
  if (myHandsGlassRen) myHandsGlassRen->gameObject()->SetActive(true);
  if (clubDrinkGlass && clubDrinkGlass->glassRen) clubDrinkGlass->glassRen->gameObject()->SetActive(false);
  SetGlassSprite(1);
}

// With three fill pictures, 0 to 2 pick one, 3 is ignored and the old picture stays, and -1 shows
// the empty glass.
void ClubDrinker::SetGlassSprite(int index) {
  rt::SpriteRenderer* r = myHandsGlassRen.Get();
  ClubDrinkGlass* glass = clubDrinkGlass.Get();
  if (!r || !glass) return;
  if (index < 0) {
    if (StageClub* club = glass->stageClub.Get()) r->sprite = club->drinkFillZeroSprite;
    return;
  }
  const auto& fills = glass->lastDrinkInfo.fillSprites;
  if (static_cast<size_t>(index) < fills.size()) r->sprite = fills[static_cast<size_t>(index)];
}

void ClubDrinker::PlayGetCupClip() { club_serving::Play(getCupClip); }
void ClubDrinker::PlayDrinkingClip() { club_serving::Play(drinkingClip); }

void ClubDrinker::PlayDrinkPart2() {
  if (clubDrinkGlass) clubDrinkGlass->PlayDrinkAnimation2();
}
