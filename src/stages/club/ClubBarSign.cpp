#include "stages/club/ClubBarSign.h"

#include <memory>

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
  RT_FIELD(saidSaver);
  RT_METHOD(StartEventAction);
}

void ClubBarSign::DoInit() { saidSaver.CheckResetDefault(); }

void ClubBarSign::StartEventAction() {
  if (SoundManager* sm = SoundManager::Instance()) SoundExtensions::FilterPlay(sm->tapClip);
  StartRoutine(WalkIn());
}

rt::Routine ClubBarSign::WalkIn() {
  // Shared, so a line that ends after this routine was dropped writes nothing freed.
  auto talking = std::make_shared<bool>(!signDialogue.dialougePieces.empty() && !saidSaver.GetValue());
  if (*talking) saidSaver.SetValue(true);
  if (*talking) DialougeStatic::PlayThis(signDialogue, [talking] { *talking = false; }, true);
  auto talked = [talking] { return !*talking; };
  // Awaiters named: temporaries inside a co_await expression are destroyed
  // twice by this compiler.
  auto read = rt::Until(talked);
  co_await read;
  // The slide's blocker stands over the screen left behind, the doorway
  // included: a walk asked for before it goes finds no path.
  rt::Ref<SectionChanger> door = passage;
  auto slid = [door] { return !door || !door->sectionChangeAnimtionPlaying; };
  auto moved = rt::Until(slid);
  co_await moved;
  if (CharacterMoveController* mover = Hero::GetMover()) mover->SearchPathAndMove(walkInTo, nullptr, nullptr, nullptr, true);
}
