#include "stages/club/ClubBarSign.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/layout/SectionChanger.h"

RT_REGISTER(ClubBarSign) {
  b.Base<EventAction>();
  RT_FIELD(passage);
  RT_FIELD(walkInTo);
  RT_FIELD(signDialogue);
  RT_METHOD(StartEventAction);
}

void ClubBarSign::StartEventAction() {
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
  StartRoutine(WalkIn());
}

rt::Routine ClubBarSign::WalkIn() {
  // The slide's blocker stands over the screen left behind, the doorway
  // included: a walk asked for before it goes finds no path.
  rt::Ref<SectionChanger> door = passage;
  auto slid = [door] { return !door || !door->sectionChangeAnimtionPlaying; };
  auto wait = rt::Until(slid);
  co_await wait;
  CharacterMoveController* mover = Hero::GetMover();
  if (!mover) {
    SayLine();
    co_return;
  }
  rt::Ref<ClubBarSign> self(this);
  // A walk cut short by a new tap says nothing: the player has moved on.
  mover->SearchPathAndMove(walkInTo, nullptr, [self] {
    if (self) self->SayLine();
  }, nullptr, true);
}

void ClubBarSign::SayLine() {
  if (!signDialogue.dialougePieces.empty()) DialougeStatic::PlayThis(signDialogue, nullptr, true);
}
