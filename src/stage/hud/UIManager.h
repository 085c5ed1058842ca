#pragma once
// The in-game screen hub: the stack of open close-up pop-ups, the named input
// locks of scripted sequences, the pause panel and the build-mode cancel chain,
// plus the screen panels other classes reach through it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/LockReason.h"
#include "core/MySingleton.h"
#include "core/RandomBoxSprites.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

namespace rt {
class Image;
class RectTransform;
}  // namespace rt

class PopEvent;
class DialogueTextPanel;
class SelectPanel;
class ItemUI;
class TileItemEventPop;
class GroundBlockButton;
class GroundBlockTouch;
class StageClearPanel;
class CoinTextPanel;
class TimePanel;
class InStageSpeedRunUI;
class PausePanel;
class TutorialFinger;
class DebugPanel;
class PoolingManagerBase;
class CharacterMoveController;
class SoundManager;

class UIManager : public MySingleton<UIManager> {
  RT_COMPONENT(UIManager)
 public:
  // Panel references other classes reach through the hub.
  rt::Ref<DialogueTextPanel> dialogueTextPanel;
  rt::Ref<SelectPanel> selectPanel;
  rt::Ref<ItemUI> itemUI;
  rt::Ref<TileItemEventPop> tileItemEventPop;
  rt::Ref<GroundBlockButton> groundBlockButton;
  rt::Ref<GroundBlockTouch> groundBlockTouch;
  rt::Ref<StageClearPanel> stageClearPanel;
  rt::Ref<CoinTextPanel> coinTextPanel;
  rt::Ref<TimePanel> timePanel;
  rt::Ref<InStageSpeedRunUI> inStageSpeedRunUI;
  rt::Ref<PausePanel> pausePanel;
  rt::Ref<TutorialFinger> tutorialFinger;
  rt::Ref<DebugPanel> debugPanel;
  RandomBoxSprites randomBoxSprites;

  // Open pop-ups, bottom first; the last one is the top. Never holds one twice.
  std::vector<rt::Ref<PopEvent>> onPopEvents;
  rt::Ref<rt::GameObject> blockCover;
  std::string popStr = "Pop";
  float popEventGap = 320;  // one play-area height; not editor data
  rt::Ref<PoolingManagerBase> popEventCloseButtonPoolingManager;
  uint64_t popChangeCount = 0;  // run time: pop-up opens and closes so far

  rt::Event<> cancleAction;

  LockReason allLockReason;
  LockReason allLockReasonWD;
  rt::Ref<rt::GameObject> uiBlockPanel;
  rt::Ref<rt::GameObject> uiBlockWDPanel;
  LockReason popEventCloseLockReason;
  LockReason pauseButtonLockReason;
  rt::Ref<rt::Image> pauseImg;

  rt::Ref<rt::GameObject> pauseButton;
  rt::Ref<rt::GameObject> inGamePanel;
  rt::Ref<rt::GameObject> buildTouchCoverObj;
  bool isPausePanelOn = false;  // run time
  std::string pausePanelMoveLockStr = "pausePanelMoveLock";

  rt::Ref<rt::RectTransform> pauseAreaTrf;
  rt::Vec2 pauseAreaPosi{4, -2};
  rt::Vec2 pauseScale{36, 36};
  rt::Vec2 pauseSmallPosi{4, 1};
  rt::Vec2 pauseSmallScale{36, 30};

  void Init();

  // Pop-up stack.
  void PopOn(PopEvent* popEvent);
  void PopOff(PopEvent* popEvent);
  PopEvent* GetTopPopEvent();
  void ClearPopEvents();
  void ClearPopEventsNoSound();
  void PopPositionSort();

  // Global locks (each change is mirrored into the hero's move lock).
  void AddAllLockReason(const std::string& reason);
  void RemoveAllLockReason(const std::string& reason);
  // Empties the set and the hero's whole move lock, whatever put its reasons there.
  void ClearAllLockReasons();
  void AddAllLockReasonWD(const std::string& reason);
  void RemoveAllLockReasonWD(const std::string& reason);
  void ClearAllLockReasonsWD();

  // Build-mode cancel chain. Add returns an id for CancleActionRemove.
  rt::Event<>::Id CancleActionAdd(std::function<void()> action, const void* owner = nullptr);
  void CancleActionRemove(rt::Event<>::Id id);
  void CancleActionRemoveOwner(const void* owner);
  void CancleActionInvoke();

  // Pause panel.
  void PausePanelOn();
  void PausePanelOff(bool playSound);
  void SetPauseScaleOrigin(bool b);
  void PauseButtonLock(bool doLock);

  void UiBlockPanelSetActive(bool b);
  void UiBlockWDPanelSetActive(bool b);
  void BuildTouchCoverSetActive(bool b);

  // Adds (on) or removes a global lock on the stage's UI manager; nothing when there is none.
  static void SetAllLock(const std::string& reason, bool on);
  // The hero's move lock, or null when there is no hero yet.
  static LockReason* HeroMoveLock();
  // The stage's yes/no question box, or null.
  static SelectPanel* Question();
  // Plays one of SoundManager's common clips on the shared effect source (nothing without sound).
  static void PlayCommonSound(rt::AudioClipRef SoundManager::*clip);
  // Where pop-ups line up: the camera's position plus the camera pivot.
  static rt::Vec3 CameraPivotPosition();

  void OnDestroy() override;
  // Presses a tap kept over a short lock again once it lifts (BlockedTapKeeper).
  void Update() override;

 protected:
  void SingletonAwake() override;

 private:
  void BindLockEvents();
  void ClearSetAndMoveLock(LockReason& cleared);
};
