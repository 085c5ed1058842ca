#pragma once
// The club's door: by day its sign's close-up; at night the guards check the
// dress code, then the first tap opens the door and the next walks in (the
// stage clear). The open flag outlives the day: it shows open again at night.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class PopEvent;
class StageDowntown;

class DowntownClubDoor : public EventAction, public InitFace {
  RT_COMPONENT(DowntownClubDoor)
 public:
  rt::Ref<StageDowntown> stageDowntown;
  rt::Ref<PopEvent> doorPopEvent;
  DialogueSet2 dressCodeNeedDialogue;
  BoolStageSaver isDoorOpenSaver{"DowntownClubDoor.isOpen", false};
  rt::Ref<rt::SpriteRenderer> doorRen;
  rt::SpritePtr openDoorSprite;
  rt::SpritePtr closeDoorSprite;
  rt::Ref<rt::GameObject> closePanelObj;

  void DoInit() override;
  void StartEventAction() override;
  void SetDoorRenwal();
  void SetDoorOpen(bool b);
};
