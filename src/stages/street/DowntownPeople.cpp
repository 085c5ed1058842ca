/*
 * Answers taps on the street's people. The guard and the crossroad girl share one talk helper that
 * turns them to the hero, plays their lines and turns them back, while the shop girl only asks the
 * stage to open its shop UI.
 */
#include "stages/street/DowntownPeople.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/Hero.h"
#include "stage/npc/HumanNpc.h"
#include "stages/street/StageDowntown.h"

RT_REGISTER(DowntownSecurity) {
  b.Base<EventAction>();
  RT_FIELD(stageDowntown);
  RT_FIELD(humanNpc);
  RT_FIELD(afterDir);
  RT_FIELD(wannaCrossSet);
  RT_FIELD(intoClubSet);
}

RT_REGISTER(DowntownCrossroadGirl) {
  b.Base<EventAction>();
  RT_FIELD(humanNpc);
  RT_FIELD(afterDir);
  RT_FIELD(wannaCrossSet);
}

RT_REGISTER(DowntownShopGirl) {
  b.Base<EventAction>();
  RT_FIELD(stageDowntown);
}

namespace {
// Turns to the hero, says the lines with the hero held, then faces away again.
void DowntownPeopleTalk(HumanNpc* npc, const DialogueSet2& set, Dir4 afterDir) {
  // Held as a Ref because the turn back happens in the dialogue's callback, when the person may no
  // longer exist.
  rt::Ref<HumanNpc> who(npc);
  if (npc)
    if (Hero* hero = Hero::Get()) {
      // Without a hero this turn is skipped, but the lines still play and the person still ends up
      // facing afterDir.
      rt::Vec3 p = hero->BodyPosition();
      npc->SetDirToPoint({p.x, p.y});
    }
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(
      set,
      [who, afterDir] {
        if (who) who->SetDir(afterDir);
      },
      true);
}
}  // namespace

void DowntownSecurity::StartEventAction() {
  StageDowntown* stage = stageDowntown.Get();
  // A missing stage counts as not passing, so the guard then says wannaCrossSet.
  bool pass = stage && stage->CheckCanPass();
  DowntownPeopleTalk(humanNpc.Get(), pass ? intoClubSet : wannaCrossSet, afterDir);
}

void DowntownCrossroadGirl::StartEventAction() { DowntownPeopleTalk(humanNpc.Get(), wannaCrossSet, afterDir); }

void DowntownShopGirl::StartEventAction() {
  if (StageDowntown* stage = stageDowntown.Get()) stage->ShopUIOn();
}
