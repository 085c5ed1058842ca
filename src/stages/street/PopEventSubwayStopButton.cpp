/*
 * Reads the dolls on the seat surface as a password and plays the subway's opening when it
 * matches. CheckSeatPassword goes from seat tile to standing object to doll kind, writes the
 * digits and has them checked. At start the dolls are loaded only after the stage has placed its
 * own objects, and the solved state is applied to them after that. Solving switches off the dolls'
 * colliders and freezes the digits.
 */
#include "stages/street/PopEventSubwayStopButton.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PoolingManagerBase.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/build/BuildObject.h"
#include "stage/build/GroundSpace.h"
#include "stage/items/ItemInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchThing.h"
#include "stages/street/StageSubway.h"

RT_REGISTER(PopEventSubwayStopButton) {
  b.Base<InputArrayPassword>();
  RT_FIELD(dollPaswordInformations);
  RT_FIELD(passwordV2IntArray);
  RT_FIELD(stopButtonCaseDoor);
  RT_FIELD(stageSubway);
  RT_FIELD(hintRens);
  RT_FIELD(rabbitEventActionGetItem);
  RT_FIELD(rabbitDollItem);
  RT_FIELD(seatGroundSpace);
  RT_FIELD(buttonRen);
  RT_FIELD(buttonSpriteUp);
  RT_FIELD(buttonSpriteDown);
  RT_FIELD(seatSaveSlot);
  RT_METHOD(CheckSeatPassword);
  RT_METHOD(CheckSeatPasswordLater);
  RT_METHOD(RemoveRabbitSeatLock);
}

void PopEventSubwayStopButton::DollPaswordInformation::RtReflect(rt::TypeBuilder<DollPaswordInformation>& b) {
  RT_FIELD(dollBuildObject);
  RT_FIELD(hintSprite);
}

bool PopEventSubwayStopButton::RabbitTaken() const {
  ItemInformation* rabbit = rabbitDollItem.Get();
  // Without a rabbit item the rabbit counts as not taken.
  return rabbit && rabbit->isGotSaver.GetValue();
}

void PopEventSubwayStopButton::DoInit() {
  InputArrayPassword::DoInit();
  for (size_t i = 0; i < hintRens.size() && i < answerSavers.size(); ++i) {
    int kind = answerSavers[i].GetValue();
    // An answer with no matching kind leaves the renderer's sprite unchanged.
    if (hintRens[i] && kind >= 0 && kind < static_cast<int>(dollPaswordInformations.size()))
      hintRens[i]->sprite = dollPaswordInformations[static_cast<size_t>(kind)].hintSprite;
  }
  if (EventActionGetItem* rabbit = rabbitEventActionGetItem.Get()) rabbit->DoInit();
  // Taken before this start: its tile stays free, whatever doll stands there now.
  if (RabbitTaken()) FreeRabbitTile();
  GroundSpace* seats = seatGroundSpace.Get();
  BuildObject* owner = seats ? seats->myBuildObject.Get() : nullptr;
  if (owner) {
    // Set before any SaveAll or LoadAll, so that both work with the bench's own slot.
    owner->saveIndex = seatSaveSlot;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->isReset) seats->SaveAll();  // no dolls yet: a fresh bench
    // The stage clears and re-places its placed objects after the starts:
    // the seated dolls come back after that.
    if (StageInformation* stage = StageInformation::Current()) {
      rt::Ref<PopEventSubwayStopButton> self(this);
      stage->afterInitActions.Add([self] {
        if (self) self->LoadSeats();
      });
    } else {
      LoadSeats();
    }
  } else if (IsSolved()) {
    // Without an owner for the surface nothing is loaded, so the dolls already there are handled
    // right away.
    DisableSeatedDolls();
  }
}

void PopEventSubwayStopButton::LoadSeats() {
  if (GroundSpace* seats = seatGroundSpace.Get()) {
    // Dolls already on the surface are kept; loading on top of them would seat them twice.
    if (!seats->HasChildren()) seats->LoadAll();
  }
  // Must follow the loading, because the dolls are found through the surface's tile map.
  if (IsSolved()) DisableSeatedDolls();
}

BuildObject* PopEventSubwayStopButton::SeatedDoll(rt::Vec2i tile) const {
  GroundSpace* seats = seatGroundSpace.Get();
  if (!seats) return nullptr;
  // A find, not an index access, so asking about an empty seat adds no entry to the map.
  auto it = seats->v2IntToBo.find(tile);
  return it == seats->v2IntToBo.end() ? nullptr : it->second.Get();
}

int PopEventSubwayStopButton::GetPasswordByBuildObject(BuildObject* buildObject) const {
  if (!buildObject) return -1;
  // A placed doll may be a copy from a pool, so its pool's template is compared with the table as
  // well as the doll itself. The first matching entry gives the digit; an unknown object gives -1,
  // like an empty seat.
  PoolingManagerBase* pool = buildObject->myPoolManager.Get();
  PoolObjectBase* tmpl = pool ? pool->poolObject.Get() : nullptr;
  for (size_t i = 0; i < dollPaswordInformations.size(); ++i) {
    BuildObject* t = dollPaswordInformations[i].dollBuildObject.Get();
    // Testing t first keeps an unset table entry from matching an object without a pool template.
    if (t && (t == tmpl || t == buildObject)) return static_cast<int>(i);
  }
  return -1;
}

void PopEventSubwayStopButton::CheckSeatPassword() {
  if (!IsSolved()) {
    for (size_t i = 0; i < passwordSavers.size() && i < passwordV2IntArray.size(); ++i) {
      int v;
      // With the rabbit still there, a doll of kind 2 on seat 1 and nothing on seat 2, the digits
      // become defaultPassword[0], 2, -1. An empty defaultPassword gives -1 for seat 0.
      if (i == 0 && !RabbitTaken())
        v = defaultPassword.empty() ? -1 : defaultPassword[0];
      else
        v = GetPasswordByBuildObject(SeatedDoll(passwordV2IntArray[i]));
      passwordSavers[i].SetValue(v);
    }
    CheckAndSolveAndReward(true);
  }
  // Asked again because the check above may just have solved it; on a solved lock this also covers
  // dolls seated since.
  if (IsSolved()) DisableSeatedDolls();
}

void PopEventSubwayStopButton::CheckSeatPasswordLater() {
  // The wait runs on the seat surface when there is one, so it does not hang on this component,
  // and the routine must test self afterwards.
  rt::Component* host = seatGroundSpace ? static_cast<rt::Component*>(seatGroundSpace.Get()) : this;
  host->StartRoutine(CheckLaterRoutine());
}

rt::Routine PopEventSubwayStopButton::CheckLaterRoutine() {
  rt::Ref<PopEventSubwayStopButton> self(this);
  co_await rt::Frames(1);
  if (self) self->CheckSeatPassword();
}

void PopEventSubwayStopButton::DisableSeatedDolls() {
  for (const rt::Vec2i& t : passwordV2IntArray) {
    BuildObject* doll = SeatedDoll(t);
    if (!doll) continue;
    // A doll can have two colliders, its own and that of its touch object, and both must go.
    if (doll->myCol) doll->myCol->SetEnabled(false);
    if (EventObject* eo = doll->eventObject.Get())
      if (TouchThing* touch = eo->myTouchThing.Get())
        if (touch->myCol) touch->myCol->SetEnabled(false);
  }
}

void PopEventSubwayStopButton::FreeRabbitTile() {
  GroundSpace* seats = seatGroundSpace.Get();
  if (!seats) return;
  auto& locked = seats->lockV2List;
  // The rabbit's tile is fixed at (0, 0) here, not read from passwordV2IntArray. All entries for
  // it are removed, and a second call finds nothing to do.
  rt::Vec2i t{0, 0};
  locked.erase(std::remove(locked.begin(), locked.end(), t), locked.end());
}

void PopEventSubwayStopButton::RemoveRabbitSeatLock() {
  // Seat 0 stops counting as the default doll at once, without waiting for the next check. A
  // solved password keeps its digits.
  if (!passwordSavers.empty() && !IsSolved()) passwordSavers[0].SetValue(-1);
  FreeRabbitTile();
}

void PopEventSubwayStopButton::SolveAction(bool withAnimation) {
  // A solve applied without animation does not play the opening.
  if (!withAnimation) return;
  if (StageSubway* subway = stageSubway.Get()) subway->PlayOpenAnimation();
}

void PopEventSubwayStopButton::SetButtonVisualDown(bool b) {
  if (buttonRen) buttonRen->sprite = b ? buttonSpriteDown : buttonSpriteUp;
}
