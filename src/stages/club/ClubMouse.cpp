/*
 * Runs the chain that turns the mouse in the wall into a mouse-man and then into the club's DJ,
 * along with the guests who can borrow his helmet on the way. A tap reaches StartEventAction,
 * which compares the held item with the wanted one and then speaks a line or starts a routine.
 * StageClub's mouse state is the shared record: it is set as soon as the cheese or the helmet is
 * handed over, and the routine that follows plays the change out on screen. The guests read that
 * state to choose between grooving and jumping, so they are set up again after the walk-off.
 */
#include "stages/club/ClubMouse.h"

#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/EventObject.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/actions/FieldSpBubbleJump.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/npc/HumanNpc.h"
#include "stage/npc/HumanNpc2Dir.h"
#include "stage/touch/TouchThing.h"
#include "stages/club/ClubDancePad.h"
#include "stages/club/StageClub.h"

namespace club_mouse {
void Tap() { SoundExtensions::PlayCommon(&SoundManager::tapClip); }
void Play(const rt::AudioClipRef& clip) {
  if (clip) SoundExtensions::FilterPlay(clip);
}
ItemInformation* Held() { return ItemManager::HeldItem(); }
void RemoveHeld() {
  if (ItemManager* items = ItemManager::Instance()) items->RemoveEquipItem();
}
// Changes alpha alone, at an even rate, so the hue stays as it was. A null renderer starts nothing
// and gives back an empty handle.
rt::TweenHandle FadeAlpha(rt::SpriteRenderer* r, float to, float duration) {
  if (!r) return {};
  return rt::DOValue(
             r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, to, duration)
      .SetEase(rt::Ease::Linear);
}
// Writes the animator parameter named by the NPC. The walk-off uses it to start the mouse-man's
// walk, while the guests use the same parameter as their helmet switch, 1 for on and 0 for off.
void MoveState(HumanNpc* npc, float v) {
  if (npc && npc->visualAnim) npc->visualAnim->SetFloat(npc->moveStateStr, v);
}
// Falls back to the NPC's own object when no separate moving part is set. The caller must have
// tested npc already.
rt::GameObject* NpcTrf(HumanNpc* npc) { return npc->myTrf ? npc->myTrf.Get() : npc->gameObject(); }
void FaceHero(HumanNpc* npc) {
  Hero* hero = Hero::Get();
  if (!npc || !hero) return;
  rt::Vec3 p = hero->gameObject()->transform.Position();
  npc->SetDirToPoint({p.x, p.y});
}
}  // namespace club_mouse

// ---------- the mouse in the hole ----------

RT_REGISTER(EventActionMouseHole) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(equipCheezePivots);
  RT_FIELD(notEquipCheezePivots);
  RT_FIELD(cheezeItem);
  RT_FIELD(mouseNpc);
  RT_FIELD(holeInPosition);
  RT_FIELD(holeOutPosition);
  RT_FIELD(moveSpeed);
  RT_FIELD(runClip);
  RT_FIELD(eatClip);
  RT_FIELD(evolutionClip);
  RT_FIELD(shiningClip);
  RT_FIELD(CheezeRen);
  RT_FIELD(cheezeSprites);
  RT_FIELD(mouseEatPosition);
  RT_FIELD(eatLockReason);
  RT_FIELD(fieldSpBubbleJump);
  RT_FIELD(whiteRen);
  RT_FIELD(hungryDialogue);
  // Registered by name so that the "Eating" animation can call it on a bite; EatRoutine calls it
  // directly when there is no animator.
  RT_METHOD(EatHit);
}

// The object that the runs and the meal move about. It is null when no mouse is set, so each user
// tests it before starting a tween.
rt::GameObject* EventActionMouseHole::MouseTrf() {
  HumanNpc2Dir* m = mouseNpc.Get();
  if (!m) return nullptr;
  return m->myTrf ? m->myTrf.Get() : m->gameObject();
}

// Starts the hole afresh, then listens for changes of the held item. The listener is filed under
// this object, which is the key OnDestroy uses to take it off again.
void EventActionMouseHole::Init() {
  isMouseHoleClear = false;
  hitCount = 0;
  if (ItemManager* items = ItemManager::Instance()) {
    rt::Ref<EventActionMouseHole> self(this);
    items->itemChangeStaticAction.Add(
        [self] {
          if (self) self->ItemChangeAction();
        },
        this);
  }
  // The listener hears later changes only, so the pivots for whatever is held right now are chosen
  // here.
  ItemChangeAction();
}

void EventActionMouseHole::OnDestroy() {
  if (ItemManager* items = ItemManager::Instance()) items->itemChangeStaticAction.RemoveOwner(this);
}

// Swaps the event's pivots according to whether the cheese is in hand. The cheese reference is
// tested first because an unset item would otherwise equal a null held item and count as cheese.
void EventActionMouseHole::ItemChangeAction() {
  EventObject* eo = eventObject.Get();
  if (!eo) return;
  bool cheese = cheezeItem && club_mouse::Held() == cheezeItem.Get();
  eo->eventGetPivots = cheese ? equipCheezePivots : notEquipCheezePivots;
}

// Puts the mouse at either end of its run at once, with no tween and no sound, and turns it to the
// facing it has at rest.
void EventActionMouseHole::SetHoleIn(bool holeIn) {
  isHoleIn = holeIn;
  if (rt::GameObject* t = MouseTrf()) {
    rt::Vec2 p = holeIn ? holeInPosition : holeOutPosition;
    t->transform.SetLocalPosition({p.x, p.y, 0});
  }
  if (mouseNpc) mouseNpc->SetDir(false, false);
}

// Ends the run tween on the mouse's object, so that a new move does not fight the old one over the
// same local position.
void EventActionMouseHole::StopMouseMoves() {
  if (rt::GameObject* t = MouseTrf()) rt::KillTweensOf(t);
}

// Stops the opposite run before starting this one. Its playing flag is cleared by hand, because a
// stopped routine never reaches the last line that would clear it. PlayHoleOutAnimation mirrors
// this.
rt::RoutineHandle EventActionMouseHole::PlayHoleInAnimation() {
  if (holeOutCor) holeOutCor.Stop();
  holeOutAnimPlayiing = false;
  StopMouseMoves();
  if (holeInCor) holeInCor.Stop();
  holeInCor = StartRoutine(HoleInRoutine());
  return holeInCor;
}

rt::RoutineHandle EventActionMouseHole::PlayHoleOutAnimation() {
  if (holeInCor) holeInCor.Stop();
  holeInAnimPlaying = false;
  StopMouseMoves();
  if (holeOutCor) holeOutCor.Stop();
  holeOutCor = StartRoutine(HoleOutRoutine());
  return holeOutCor;
}

rt::Routine EventActionMouseHole::HoleInRoutine() {
  club_mouse::Play(runClip);
  holeInAnimPlaying = true;
  if (mouseNpc) {
    mouseNpc->SetDir(true, true);
    mouseNpc->SetMoveActive(true);
  }
  // Speed-based, so moveSpeed is units per second and not a duration. From (0, -18) to (3, -6) is
  // about 12.4 units, which takes about 0.2 seconds at 60.
  if (rt::GameObject* t = MouseTrf())
    co_await rt::DOLocalMove(t, {holeInPosition.x, holeInPosition.y, 0}, moveSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
  if (mouseNpc) {
    mouseNpc->SetMoveActive(false);
    mouseNpc->SetDir(false, false);
  }
  // Set on arrival, so isHoleIn still reads false while the mouse is on its way in.
  isHoleIn = true;
  holeInAnimPlaying = false;
}

// The same run the other way, without the running sound. isHoleIn stays true until the mouse is
// fully out.
rt::Routine EventActionMouseHole::HoleOutRoutine() {
  holeOutAnimPlayiing = true;
  if (mouseNpc) {
    mouseNpc->SetDir(false, false);
    mouseNpc->SetMoveActive(true);
  }
  if (rt::GameObject* t = MouseTrf())
    co_await rt::DOLocalMove(t, {holeOutPosition.x, holeOutPosition.y, 0}, moveSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
  if (mouseNpc) mouseNpc->SetMoveActive(false);
  isHoleIn = false;
  holeOutAnimPlayiing = false;
}

void EventActionMouseHole::StartEventAction() {
  // Only the cheese feeds the mouse; anything else gets its hungry look.
  if (!cheezeItem || club_mouse::Held() != cheezeItem.Get()) {
    // Once the cheese has been given, a tap on the hole with anything else gets no answer.
    if (isMouseHoleClear) return;
    club_mouse::Tap();
    if (!hungryDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(hungryDialogue, nullptr, true);
    return;
  }
  // Set before the routine starts: from here on the trigger area's handlers return early, so the
  // hero's steps during the meal cannot send the mouse running.
  isMouseHoleClear = true;
  club_mouse::RemoveHeld();
  if (StageClub* club = stageClub.Get()) club->SetMouseState(StageClub::MouseState::Human);
  StartRoutine(EatRoutine());
}

// Counts a bite and shows the matching picture. Bite 1 gives -1 and leaves the cheese whole, bites
// 2 and 3 show picture 0, bite 4 shows picture 1. The range test keeps extra bites from reading
// past the list.
void EventActionMouseHole::EatHit() {
  ++hitCount;
  int picture = BitePicture(hitCount);
  if (CheezeRen && picture >= 0 && picture < static_cast<int>(cheezeSprites.size()))
    CheezeRen->sprite = cheezeSprites[static_cast<size_t>(picture)];
  club_mouse::Play(eatClip);
}

// Plays the whole meal under a UI lock: the hero steps aside, the mouse comes out and eats, a
// white fade covers the swap, and the mouse-man appears in its place.
rt::Routine EventActionMouseHole::EatRoutine() {
  UIManager::SetAllLock(eatLockReason, true);
  // The clear flag blocks new runs but does not end one already under way, so both routines, their
  // flags and the tween are stopped here before the mouse is moved to the cheese.
  if (holeInCor) holeInCor.Stop();
  if (holeOutCor) holeOutCor.Stop();
  holeInAnimPlaying = holeOutAnimPlayiing = false;
  StopMouseMoves();
  if (CheezeRen) CheezeRen->gameObject()->SetActive(true);
  club_mouse::Tap();
  co_await rt::Seconds(0.3f);
  if (CharacterMoveController* mc = Hero::GetMover()) {
    mc->FaceDir4(Dir4::Left);
    rt::RoutineHandle walk = mc->PlayAutoMoveSpeed({126, 0}, 36, true);
    co_await walk;
    // Repeated after the walk, so that he ends up facing left whichever way the walk turned him.
    mc->FaceDir4(Dir4::Left);
  }
  co_await rt::Seconds(0.3f);
  if (fieldSpBubbleJump) co_await fieldSpBubbleJump->PlayJumpAnimation(0.6f);
  if (mouseNpc) mouseNpc->SetMoveActive(true);
  if (rt::GameObject* t = MouseTrf())
    co_await rt::DOLocalMove(t, {mouseEatPosition.x, mouseEatPosition.y, 0}, moveSpeed).SetSpeedBased();
  if (mouseNpc) mouseNpc->SetMoveActive(false);
  rt::Animator* anim = mouseNpc ? mouseNpc->visualAnim.Get() : nullptr;
  // Two bites for each picture: three pictures make 6 bites, and the sixth shows picture 6 / 2 - 1
  // = 2, the last one.
  int bites = 2 * static_cast<int>(cheezeSprites.size());
  for (int i = 0; i < bites; ++i) {
    if (anim)
      anim->Play("Eating");
    else
      EatHit();  // no animation to fire the bite: count it here
    co_await rt::Seconds(0.3f);
  }
  co_await rt::Seconds(0.5f);
  if (whiteRen) {
    whiteRen->gameObject()->SetActive(true);
    // Cleared before the fade so that it rises from nothing; the mouse and the cheese are hidden
    // after it has reached full white.
    whiteRen->color.a = 0;
    club_mouse::Play(shiningClip);
    co_await club_mouse::FadeAlpha(whiteRen.Get(), 1, 0.5f);
  }
  co_await rt::Seconds(0.5f);
  if (mouseNpc) mouseNpc->gameObject()->SetActive(false);
  if (CheezeRen) CheezeRen->gameObject()->SetActive(false);
  StageClub* club = stageClub.Get();
  EventActionMouseMan* man = club ? club->eventActionMouseMan.Get() : nullptr;
  if (man) {
    if (club) club->humanStateOnoffer.SetActive(true);
    // The parts are switched on and set at the evolution position first, since the slide below
    // starts from wherever they stand.
    man->SetAcive(true);
    man->SetEvolutionPosition();
    club_mouse::Play(evolutionClip);
    HumanNpc* npc = man->myHumanNpc.Get();
    rt::Animator* manAnim = npc ? npc->visualAnim.Get() : nullptr;
    if (manAnim) manAnim->Play("Evolution");
    // Body and shadow slide to the front position together in 0.3 seconds while the animation
    // plays. Neither tween is awaited.
    if (npc && npc->orderGroup)
      rt::DOLocalMove(npc->orderGroup->gameObject(), {man->frontSgPosition.x, man->frontSgPosition.y, 0}, 0.3f).SetEase(rt::Ease::Linear);
    if (npc && npc->shadowObj)
      rt::DOLocalMove(npc->shadowObj.Get(), {man->frontShadowPosition.x, man->frontShadowPosition.y, 0}, 0.3f).SetEase(rt::Ease::Linear);
    // Gives the animator a frame to enter "Evolution". Without it the test for "Idle" below could
    // pass at once on the state he was in before.
    co_await rt::Frames(1);
    if (manAnim) {
      // Named before the co_await (a temporary there is destroyed twice by this compiler).
      auto idle = [manAnim] { return manAnim->IsInState("Idle"); };
      co_await rt::Until(idle);
    } else {
      // The flash is normally faded by an event in the animation; with no animator nothing would
      // fire it, so it is called here.
      man->MouseManWhiteFlashFadeOut();
    }
    co_await rt::Seconds(0.3f);
  }
  if (club) club->intheHallStateOnoffer.SetActive(false);
  UIManager::SetAllLock(eatLockReason, false);
}

RT_REGISTER(MouseHallInOutArea) { RT_FIELD(eventActionMouseHole); }

// Keeps isEnter up to date even after the cheese is given, but moves the mouse only before that.
// If CheckStageInitCol accepts the collider, or there is no GameManager, the mouse is placed in
// the hole without a run.
void MouseHallInOutArea::OnTriggerEnter2D(rt::Collider2D* other) {
  EventActionMouseHole* hole = eventActionMouseHole.Get();
  isEnter = true;
  if (!hole || hole->isMouseHoleClear) return;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->CheckStageInitCol(other))
    hole->SetHoleIn(true);
  else
    hole->PlayHoleInAnimation();
}

void MouseHallInOutArea::OnTriggerExit2D(rt::Collider2D*) {
  EventActionMouseHole* hole = eventActionMouseHole.Get();
  isEnter = false;
  if (!hole || hole->isMouseHoleClear) return;
  hole->PlayHoleOutAnimation();
}

// ---------- the mouse-man ----------

RT_REGISTER(EventActionMouseMan) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(myHumanNpc);
  RT_FIELD(afterDir);
  RT_FIELD(toDoDialogue);
  RT_FIELD(originSgPosition);
  RT_FIELD(originShadowPosition);
  RT_FIELD(evolSgPosition);
  RT_FIELD(evoloriginShadowPosition);
  RT_FIELD(frontSgPosition);
  RT_FIELD(frontShadowPosition);
  RT_FIELD(whiteCover);
  RT_FIELD(helmetItem);
  RT_FIELD(blockObj);
  RT_FIELD(bubbleJump);
  RT_FIELD(lockStr);
  RT_FIELD(myDirButton);
  RT_FIELD(djDialogue);
  RT_METHOD(MouseManWhiteFlashFadeOut);
}

// Moves the picture and its shadow by their local positions and leaves the NPC's own position
// alone. The three methods below are presets for it.
void EventActionMouseMan::PlaceParts(rt::Vec2 sg, rt::Vec2 shadow) {
  HumanNpc* npc = myHumanNpc.Get();
  if (!npc) return;
  if (npc->orderGroup) npc->orderGroup->gameObject()->transform.SetLocalPosition({sg.x, sg.y, 0});
  if (npc->shadowObj) npc->shadowObj->transform.SetLocalPosition({shadow.x, shadow.y, 0});
}

void EventActionMouseMan::SetFrontHolePosition() { PlaceParts(frontSgPosition, frontShadowPosition); }
void EventActionMouseMan::SetEvolutionPosition() { PlaceParts(evolSgPosition, evoloriginShadowPosition); }
void EventActionMouseMan::SetTilePosition() { PlaceParts(originSgPosition, originShadowPosition); }

// Switches the body, shadow, touch area and blocker one by one, not this component's own object:
// WalkOffRoutine calls it with false and still has steps to run afterwards.
void EventActionMouseMan::SetAcive(bool b) {
  HumanNpc* npc = myHumanNpc.Get();
  if (npc && npc->orderGroup) npc->orderGroup->gameObject()->SetActive(b);
  if (npc && npc->shadowObj) npc->shadowObj->SetActive(b);
  if (eventObject && eventObject->myTouchThing) eventObject->myTouchThing->gameObject()->SetActive(b);
  if (blockObj) blockObj->SetActive(b);
}

// Starts from full white and clears in half a second. The cover's object stays active afterwards
// at zero alpha.
void EventActionMouseMan::MouseManWhiteFlashFadeOut() {
  if (!whiteCover) return;
  whiteCover->gameObject()->SetActive(true);
  whiteCover->color.a = 1;
  club_mouse::FadeAlpha(whiteCover.Get(), 0, 0.5f);
}

// Chooses by tile. With him at (6, 0) and the hero at (5, 0) the difference is 1 on the same row,
// so there are two legs; with the hero at (7, 0) it is -1, and the single leg is used.
std::vector<rt::Vec2> EventActionMouseMan::WalkOffPath(rt::Vec2i mouseManTile, rt::Vec2i heroTile) {
  if (mouseManTile.x - heroTile.x == 1 && mouseManTile.y == heroTile.y) return {{108, 0}, {54, 0}};
  return {{54, 18}};
}

// The helmet branch takes the item and sets the DJ state before the walk begins. Any other item,
// or none, gets his line, after which he turns back from the hero to afterDir.
void EventActionMouseMan::StartEventAction() {
  if (helmetItem && club_mouse::Held() == helmetItem.Get()) {
    club_mouse::RemoveHeld();
    if (StageClub* club = stageClub.Get()) club->SetMouseState(StageClub::MouseState::DJ);
    StartRoutine(WalkOffRoutine());
    return;
  }
  club_mouse::FaceHero(myHumanNpc.Get());
  club_mouse::Tap();
  rt::Ref<EventActionMouseMan> self(this);
  DialougeStatic::PlayThis(toDoDialogue, [self] {
    if (self && self->myHumanNpc) self->myHumanNpc->SetDir(self->afterDir);
  }, true);
}

rt::Routine EventActionMouseMan::WalkOffRoutine() {
  UIManager::SetAllLock(lockStr, true);
  HumanNpc* npc = myHumanNpc.Get();
  club_mouse::MoveState(npc, 1);
  club_mouse::Tap();
  co_await rt::Seconds(0.3f);
  if (bubbleJump) co_await bubbleJump->PlayJumpAnimation(0.6f);
  co_await rt::Seconds(0.5f);
  if (npc) {
    rt::Vec2 p = npc->Position();
    Hero* hero = Hero::Get();
    rt::Vec2i heroTile = hero ? hero->GetHeroTilePosition() : rt::Vec2i{0, 0};
    // Chosen here and not at the tap, so it uses the tiles on which both stand when he actually
    // sets off.
    std::vector<rt::Vec2> path = WalkOffPath(MyExtensions::GetTilePosition(p), heroTile);
    for (size_t i = 0; i < path.size(); ++i) {
      if (!myHumanNpc) co_return;
      co_await npc->PlayMove(path[i], 60, true);
      // A short pause between legs, with none after the last.
      if (i + 1 < path.size()) co_await rt::Seconds(0.3f);
    }
  }
  SetAcive(false);
  StageClub* club = stageClub.Get();
  // The DJ state has been set since the helmet was given. It is loaded now, with him out of sight,
  // and the guests are set up again so that they take on the DJ phase.
  if (club) {
    club->LoadMouseState();
    club->InitGuests();
  }
  if (EventActionDirButton* dir = myDirButton.Get()) {
    for (rt::SpriteRenderer* r : {dir->myDirRen.Get(), dir->myShadow.Get()}) {
      if (!r) continue;
      // Made clear first, so the direction button's arrow and shadow fade in instead of being
      // there already.
      r->color.a = 0;
      club_mouse::FadeAlpha(r, 1, 0.3f);
    }
  }
  // Released before the music changes, so the player need not wait for the fade.
  UIManager::SetAllLock(lockStr, false);
  // Must come before PlayTargetBgm, which is passed no tune and relies on what has been set.
  if (club) club->SetBgmPhase2();
  if (SoundManager* sm = SoundManager::Instance()) {
    co_await sm->BgmFadeOut(0.2f);
    sm->PlayTargetBgm();
  }
  if (!djDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(djDialogue, nullptr, true);
}

// ---------- the dancing guests ----------

RT_REGISTER(StageClubGuest) {
  b.Base<EventAction>();
  RT_FIELD(stageClub);
  RT_FIELD(humanNpc);
  RT_FIELD(afterDir);
  RT_FIELD(groovingDialogueSet);
  RT_FIELD(jumpingDialogueSet);
  RT_FIELD(isHelmetOnSaver);
  RT_FIELD(jumpPosition);
  RT_FIELD(qmBubble);
  RT_FIELD(helmetBackDialogue);
  RT_FIELD(helmetOnDialogue);
  RT_FIELD(afterHelmetDialogueSet);
  RT_FIELD(triedHelmetSaver);
}

// Without a stage this is false, and the guest acts as in the grooving phase.
bool StageClubGuest::IsDJ() {
  StageClub* club = stageClub.Get();
  return club && club->GetMouseState() == StageClub::MouseState::DJ;
}

// Restores the guest from the saved state. The DJ phase comes first and returns early, so a helmet
// flag left on has no effect there. Otherwise the bubble is shown or hidden directly, without the
// animation used when the helmet changes hands.
void StageClubGuest::Init() {
  isHelmetOnSaver.CheckResetDefault();
  triedHelmetSaver.CheckResetDefault();
  HumanNpc* npc = humanNpc.Get();
  if (IsDJ()) {
    if (npc && npc->visualAnim) npc->visualAnim->Play("Jump");
    if (npc) club_mouse::NpcTrf(npc)->transform.SetLocalPosition({jumpPosition.x, jumpPosition.y, 0});
    if (qmBubble) qmBubble->gameObject()->SetActive(false);
    return;
  }
  bool on = isHelmetOnSaver.GetValue();
  SetHelmetOn(on);
  if (qmBubble) {
    if (on)
      qmBubble->SetOn();
    else
      qmBubble->gameObject()->SetActive(false);
  }
}

// Changes the look only; the saver is written by the callers. With the helmet on he stands in
// "Idle", without it he grooves.
void StageClubGuest::SetHelmetOn(bool isOn) {
  HumanNpc* npc = humanNpc.Get();
  if (!npc) return;
  club_mouse::MoveState(npc, isOn ? 1.0f : 0.0f);
  if (npc->visualAnim) npc->visualAnim->Play(isOn ? "Idle" : "Groove");
}

void StageClubGuest::StartEventAction() {
  StageClub* club = stageClub.Get();
  ItemInformation* helmet = club ? club->helmetItem.Get() : nullptr;
  if (isHelmetOnSaver.GetValue()) {
    // Given back on the next tap, whatever the hero holds; he says so first.
    // The helmet stays his until the line ends, so a cut line loses nothing.
    if (helmetBackDialogue.dialougePieces.empty()) {
      GiveHelmetBack();
      return;
    }
    club_mouse::FaceHero(humanNpc.Get());
    club_mouse::Tap();
    rt::Ref<StageClubGuest> self(this);
    DialougeStatic::PlayThis(helmetBackDialogue, [self] {
      if (self) self->GiveHelmetBack();
    }, true);
    return;
  }
  // Reached only when he wears no helmet. The saver is set right after the item leaves the hero,
  // so the helmet is recorded on the guest before any line plays.
  if (helmet && club_mouse::Held() == helmet) {
    club_mouse::RemoveHeld();
    isHelmetOnSaver.SetValue(true);
    SetHelmetOn(true);
    if (qmBubble) qmBubble->PlayOnAnimation();
    club_mouse::Tap();
    // He stays facing front: the helmet is drawn on his front frames only.
    if (!helmetOnDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(helmetOnDialogue, nullptr, true);
    return;
  }
  club_mouse::FaceHero(humanNpc.Get());
  club_mouse::Tap();
  HumanNpc* npc = humanNpc.Get();
  // Stops the dance while he talks; AfterDialouge starts it again when the line ends.
  if (npc && npc->visualAnim) npc->visualAnim->Play("Idle");
  rt::Ref<StageClubGuest> self(this);
  // The DJ phase wins over everything else. After that the after-helmet line needs both text and a
  // helmet handed back earlier; if either is lacking, the grooving line is used.
  const DialogueSet2& talk = IsDJ()                     ? jumpingDialogueSet
                             : !afterHelmetDialogueSet.dialougePieces.empty() && triedHelmetSaver.GetValue()
                                 ? afterHelmetDialogueSet
                                 : groovingDialogueSet;
  DialougeStatic::PlayThis(talk, [self] {
    if (self) self->AfterDialouge();
  }, true);
}

void StageClubGuest::GiveHelmetBack() {
  // Tested again because this runs when a line ends: if it is called a second time, the flag is
  // already off and no second helmet is given.
  if (!isHelmetOnSaver.GetValue()) return;
  StageClub* club = stageClub.Get();
  ItemInformation* helmet = club ? club->helmetItem.Get() : nullptr;
  if (ItemManager* items = ItemManager::Instance()) items->AddItemToHeroWithAnimation(helmet);
  isHelmetOnSaver.SetValue(false);
  triedHelmetSaver.SetValue(true);
  SetHelmetOn(false);
  if (qmBubble) qmBubble->PlayOffAnimation();
  AfterDialouge();
}

// Asks for the phase at the moment the line ends, so he goes back to the dance that suits the club
// then, facing afterDir.
void StageClubGuest::AfterDialouge() {
  HumanNpc* npc = humanNpc.Get();
  if (!npc) return;
  if (npc->visualAnim) npc->visualAnim->Play(IsDJ() ? "Jump" : "Groove");
  npc->SetDir(afterDir);
}

// ---------- the dancing mouse ----------

RT_REGISTER(EventActionDancingMouse) {
  b.Base<EventAction>();
  RT_FIELD(dancingMouseDialogue);
}

void EventActionDancingMouse::StartEventAction() {
  club_mouse::Tap();
  DialougeStatic::PlayThis(dancingMouseDialogue, nullptr, true);
}
