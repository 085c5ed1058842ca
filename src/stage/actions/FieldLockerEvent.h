#pragma once
// A padlock on a room object: the hero walks up and tries the held item.
#include <memory>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/core/math.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;

class FieldLockerEvent : public EventAction, public InitFace {
  RT_COMPONENT(FieldLockerEvent)
 public:
  rt::Ref<ItemInformation> unLockItem;
  rt::Vec2 itemUsePosition;
  BoolStageSaver isLockSaver{"Name.IsLock", true};
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr openSprite;
  rt::SpritePtr closeSprite;
  rt::SpritePtr shakeSprite1;
  rt::SpritePtr shakeSprite2;
  rt::SceneAction afterUnlockEvent;
  // Said on a tap while locked (after the shake) unless the key is held: the
  // shake alone read as a missed tap. Empty: no line.
  DialogueSet2 lockedDialogue;
  // Said when the key opens the lock: the padlock's small swing alone went
  // unseen. Empty: no line.
  DialogueSet2 unlockedDialogue;
  rt::AudioClipRef shakeClip;
  rt::AudioClipRef unlockClip;
  rt::RoutineHandle shakeCor;

  void StartEventAction() override;
  void DoInit() override;
  void ClickThis();
  void SetOpen();
  void SetClose();

  bool IsLocked() { return isLockSaver.GetValue(); }

 private:
  rt::Routine ShakeRoutine();
};
