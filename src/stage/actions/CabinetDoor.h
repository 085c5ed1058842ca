/*
 * Declares the door's scene settings, its two saved flags and the calls that change them. The
 * flags hold the state: IsOpen and IsLocked read the savers and not the visible parts. DoOpen and
 * DoClose change the visible parts alone, while SetOpen and SetClose also save and fire events.
 */
#pragma once
// A door or lid of furniture: open or closed both inside its pop-up and in the
// room, optionally locked until a key item is used on it. State kept per stage.
#include <memory>
#include <string>

#include "core/BoolStageSaver.h"
#include "engine/core/math.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;

class CabinetDoor : public rt::Component, public InitFace {
  RT_COMPONENT(CabinetDoor)
 public:
  // Only Lock doors consult isUnLockSaver; a Default door counts as unlocked whatever that saver
  // holds.
  enum class PopDoorType { Default = 0, Lock = 1 };

  PopDoorType doorType = PopDoorType::Default;
  rt::Ref<rt::GameObject> openObject;
  rt::Ref<rt::GameObject> closeObject;
  rt::Ref<rt::GameObject> fieldOpenObject;
  rt::Ref<rt::GameObject> fieldCloseObject;
  // Chooses the answer to a tap on a locked door: true plays pushClip and flashes pushSprite,
  // false fires pushEvent.
  bool usePushGraphic = true;
  rt::Ref<rt::SpriteRenderer> closeObjectRen;
  rt::SpritePtr closeSprite;
  rt::SpritePtr pushSprite;
  rt::SceneAction pushEvent;
  bool canUnlockByItem = true;
  rt::Ref<ItemInformation> UnLockItem;
  bool isDestoryItemAfterUnLock = true;
  bool showItemFadeOut = true;
  // Offset from the door's position, used when the key fades out.
  rt::Vec2 itemUsePosition;
  rt::AudioClipRef pushClip;
  rt::AudioClipRef openSound;
  rt::AudioClipRef closeSound;
  rt::SceneAction openEvent;
  rt::SceneAction closeEvent;
  rt::SceneAction clickUnlockEvent;
  BoolStageSaver isUnLockSaver{"CabinetDoor.IsLock", false};  // true once unlocked
  BoolStageSaver isOpenSaver{"CabinetDoor.IsOpen", false};

  void DoInit() override;
  void ClickThis();
  void TryUnlockByCustomItem(ItemInformation* keyItem);
  void SetOpen();
  void SetClose();
  void DoOpen();
  void DoClose();
  void OpenWithSound();
  void CloseWithSound();
  void SetUnLock();
  void PlayOpenDelay(float waitTime, const std::string& lockReason = {});
  void PlayOpenDelayBound(float waitTime);  // scene-bound form, reason "doorOpenRest"
  void SetUnLockSaverTrue();
  void SetUnLockSaverFalse();

  // Already true during the wait of PlayOpenDelay, while the closed parts are still showing.
  bool IsOpen() { return isOpenSaver.GetValue(); }
  bool IsLocked() { return doorType == PopDoorType::Lock && !isUnLockSaver.GetValue(); }

  void OnEnable() override;

 private:
  void PushFeedback();
  void Toggle();
  rt::Routine PushRoutine();
  // Takes the reason by value because the routine outlives the call that started it.
  static rt::Routine OpenDelayRoutine(float waitTime, std::string reason, rt::Ref<CabinetDoor> door);
};

RT_ENUM_NAMES(CabinetDoor::PopDoorType, "Default", "Lock")
