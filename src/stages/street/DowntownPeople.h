#pragma once
// The people of the downtown street who answer a tap: the guards at the club
// door, the girl waiting at the crossing and the girl at the suit kiosk.
#include "core/DialogueSet2.h"
#include "core/Dir4.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class HumanNpc;
class StageDowntown;

class DowntownSecurity : public EventAction {
  RT_COMPONENT(DowntownSecurity)
 public:
  rt::Ref<StageDowntown> stageDowntown;
  rt::Ref<HumanNpc> humanNpc;
  Dir4 afterDir = Dir4::Down;
  DialogueSet2 wannaCrossSet;
  DialogueSet2 intoClubSet;

  void StartEventAction() override;
};

class DowntownCrossroadGirl : public EventAction {
  RT_COMPONENT(DowntownCrossroadGirl)
 public:
  rt::Ref<HumanNpc> humanNpc;
  Dir4 afterDir = Dir4::Up;
  DialogueSet2 wannaCrossSet;

  void StartEventAction() override;
};

class DowntownShopGirl : public EventAction {
  RT_COMPONENT(DowntownShopGirl)
 public:
  rt::Ref<StageDowntown> stageDowntown;

  void StartEventAction() override;
};
