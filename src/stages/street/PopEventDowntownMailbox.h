#pragma once
// The mailbox close-up: each letter found is posted through the slot; when
// the last one is in, the mailbox door opens (its open flag saved at once,
// the door shown open once the letter has slid in).
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class CabinetDoor;
class ItemInformation;
class PopEventDowntownMailbox;

class PopEventDowntownMailbox : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventDowntownMailbox)
 public:
  struct MailInformation {
    rt::Ref<ItemInformation> myItemInformation;
    BoolStageSaver isOnSaver{"DowntownMail.isOn", false};
    rt::Ref<rt::GameObject> myDarkObj;
    rt::Ref<rt::GameObject> myMailObj;
    static void RtReflect(rt::TypeBuilder<MailInformation>& b);
  };

  std::vector<MailInformation> mailInformations;
  rt::Ref<CabinetDoor> mailBoxDoor;
  std::string lockReason = "mailboxDoorOpen";
  float letterStartPositionY = -89;
  float letterEndPositionY = 16;

  void DoInit() override;
  void ClickHole();
  bool CheckMailClear();

 private:
  rt::Routine PlayDoorOpenAnimation();
};
