/*
 * Posts the held letter into its matching entry and opens the mailbox door after the last one.
 * ClickHole saves the entry's flag first and then slides the letter in; the end of the slide hides
 * the dark object and, if every entry is filled, starts the door routine. The lock added in
 * ClickHole is removed at the end of that routine, so the two must keep using the same reason.
 */
#include "stages/street/PopEventDowntownMailbox.h"

#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/motion/motion.h"
#include "engine/tween/ease.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stages/street/StreetHeldLock.h"

RT_REGISTER(PopEventDowntownMailbox) {
  RT_FIELD(mailInformations);
  RT_FIELD(mailBoxDoor);
  RT_FIELD(lockReason);
  RT_FIELD(letterStartPositionY);
  RT_FIELD(letterEndPositionY);
  RT_METHOD(ClickHole);
}

void PopEventDowntownMailbox::MailInformation::RtReflect(rt::TypeBuilder<MailInformation>& b) {
  RT_FIELD(myItemInformation);
  RT_FIELD(isOnSaver);
  RT_FIELD(myDarkObj);
  RT_FIELD(myMailObj);
}

void PopEventDowntownMailbox::DoInit() {
  for (auto& m : mailInformations) {
    m.isOnSaver.CheckResetDefault();
    bool on = m.isOnSaver.GetValue();
    if (m.myDarkObj) m.myDarkObj->SetActive(!on);
    if (m.myMailObj) m.myMailObj->SetActive(on);
  }
}

// True for an empty list too, but ClickHole asks only after it has filled an entry.
bool PopEventDowntownMailbox::CheckMailClear() {
  for (auto& m : mailInformations)
    if (!m.isOnSaver.GetValue()) return false;
  return true;
}

void PopEventDowntownMailbox::ClickHole() {
  CabinetDoor* door = mailBoxDoor.Get();
  if (door && door->IsOpen()) return;
  ItemManager* im = ItemManager::Instance();
  ItemInformation* held = ItemManager::HeldItem();
  if (!im || !held) return;
  MailInformation* mail = nullptr;
  // Filled entries are skipped, so if two entries share one item, the first click fills the
  // earlier and the next click the later.
  for (auto& m : mailInformations)
    if (!m.isOnSaver.GetValue() && m.myItemInformation.Get() == held) {
      mail = &m;
      break;
    }
  if (!mail) return;
  im->RemoveEquipItem();
  mail->isOnSaver.SetValue(true);
  // Asked after the flag is saved, so the letter just posted counts.
  bool all = CheckMailClear();
  if (all) {
    if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(lockReason);
    if (door) door->isOpenSaver.SetValue(true);
  }
  // The slide takes half a second, and the component or the dark object may be gone by its end;
  // both are held as references and tested in the callback.
  rt::Ref<PopEventDowntownMailbox> self(this);
  rt::Ref<rt::GameObject> dark(mail->myDarkObj.Get());
  if (rt::GameObject* letter = mail->myMailObj.Get()) {
    letter->SetActive(true);
    rt::Vec3 p = letter->transform.LocalPosition();
    letter->transform.SetLocalPosition({p.x, letterStartPositionY, p.z});
    rt::DOLocalMoveY(letter, letterEndPositionY, 0.5f).SetEase(rt::Ease::OutQuad).OnComplete([self, dark, all] {
      if (dark) dark->SetActive(false);
      if (all && self) StreetHeldLock::Host(self.Get())->StartRoutine(self->PlayDoorOpenAnimation());
    });
  } else {
    // With no letter object there is no slide to wait for, so the same two steps happen at once.
    if (dark) dark->SetActive(false);
    if (all) StreetHeldLock::Host(this)->StartRoutine(PlayDoorOpenAnimation());
  }
  SoundExtensions::PlayCommon(&SoundManager::whickClip);
}

rt::Routine PopEventDowntownMailbox::PlayDoorOpenAnimation() {
  rt::Ref<PopEventDowntownMailbox> self(this);
  // Copied before the wait, because the lock must come off even when this component no longer
  // exists 0.2 s later.
  std::string reason = lockReason;
  co_await rt::Seconds(0.2f);
  if (self)
    if (CabinetDoor* door = mailBoxDoor.Get()) door->OpenWithSound();
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(reason);
}
