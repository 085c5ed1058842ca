#pragma once
// The club's UI over the room with its pool of notices (LackText lines),
// wired to the stage, as several club tests need it.
#include "core/LackText.h"
#include "core/PoolingManagerBase.h"
#include "engine/ui/text.h"
#include "engine/scene/world.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"

inline StageClubUI* MakeClubNotices(StageClub* club) {
  rt::GameObject* go = rt::World::Get().CreateObject("StageClubUI", nullptr);
  auto* clubUI = go->AddComponent<StageClubUI>();
  clubUI->stageClub = club;
  auto* notices = rt::World::Get().CreateObject("Notices", go)->AddComponent<PoolingManagerBase>();
  rt::GameObject* t = rt::World::Get().CreateObject("Notice", notices->gameObject());
  t->SetActive(false);
  auto* lack = t->AddComponent<LackText>();
  lack->myText = t->AddComponent<rt::Text>();
  notices->poolObject = lack;
  notices->PoolManagerSet();
  clubUI->popUpTextPoolManager = notices;
  club->stageClubUI = clubUI;
  return clubUI;
}
