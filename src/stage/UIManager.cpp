/*
 * Publishes the UI hub's settings to reflection: the block panels, the sets of lock reasons, the
 * pause button, and the normal and small pause placements. The methods cover a stack of pop-ups,
 * named locks, cancel actions and the pause panel. They have empty bodies or return default
 * values, so calling them changes no state held here.
 */
#include "stage/UIManager.h"

RT_REGISTER(UIManager) {
  b
      .Field("blockCover", &UIManager::blockCover)
      .Field("popStr", &UIManager::popStr)
      .Field("allLockReason", &UIManager::allLockReason)
      .Field("allLockReasonWD", &UIManager::allLockReasonWD)
      .Field("uiBlockPanel", &UIManager::uiBlockPanel)
      .Field("uiBlockWDPanel", &UIManager::uiBlockWDPanel)
      .Field("popEventCloseLockReason", &UIManager::popEventCloseLockReason)
      .Field("pauseButtonLockReason", &UIManager::pauseButtonLockReason)
      .Field("pauseButton", &UIManager::pauseButton)
      .Field("inGamePanel", &UIManager::inGamePanel)
      .Field("buildTouchCoverObj", &UIManager::buildTouchCoverObj)
      .Field("pausePanelMoveLockStr", &UIManager::pausePanelMoveLockStr)
      .Field("pauseAreaPosi", &UIManager::pauseAreaPosi)
      .Field("pauseScale", &UIManager::pauseScale)
      .Field("pauseSmallPosi", &UIManager::pauseSmallPosi)
      .Field("pauseSmallScale", &UIManager::pauseSmallScale);
}

void UIManager::Init() {}
void UIManager::PopOn(PopEvent* /*popEvent*/) {}
void UIManager::PopOff(PopEvent* /*popEvent*/) {}
// Returns null, the same answer a caller would expect for an empty stack, so test it before use.
PopEvent* UIManager::GetTopPopEvent() { return nullptr; }
void UIManager::ClearPopEvents() {}
void UIManager::ClearPopEventsNoSound() {}
void UIManager::PopPositionSort() {}
void UIManager::AddAllLockReason(const std::string& /*reason*/) {}
void UIManager::RemoveAllLockReason(const std::string& /*reason*/) {}
void UIManager::ClearAllLockReasons() {}
void UIManager::AddAllLockReasonWD(const std::string& /*reason*/) {}
void UIManager::RemoveAllLockReasonWD(const std::string& /*reason*/) {}
void UIManager::ClearAllLockReasonsWD() {}
// The callback is not stored and the id is a default one, so handing that id to CancleActionRemove
// has no effect.
rt::Event<>::Id UIManager::CancleActionAdd(std::function<void()> /*action*/, const void* /*owner*/) { return {}; }
void UIManager::CancleActionRemove(rt::Event<>::Id /*id*/) {}
void UIManager::CancleActionRemoveOwner(const void* /*owner*/) {}
void UIManager::CancleActionInvoke() {}
void UIManager::PausePanelOn() {}
void UIManager::PausePanelOff(bool /*playSound*/) {}
void UIManager::SetPauseScaleOrigin(bool /*b*/) {}
void UIManager::PauseButtonLock(bool /*doLock*/) {}
void UIManager::UiBlockPanelSetActive(bool /*b*/) {}
void UIManager::UiBlockWDPanelSetActive(bool /*b*/) {}
void UIManager::BuildTouchCoverSetActive(bool /*b*/) {}
// Returns null, so callers must check it before adding or removing a reason.
LockReason* UIManager::HeroMoveLock() { return nullptr; }
void UIManager::LateUpdate() {}
void UIManager::OnDestroy() {}
void UIManager::SingletonAwake() {}
void UIManager::BindLockEvents() {}
// Gives a default vector whatever the index and gap.
rt::Vec3 UIManager::StackPosition(float /*index*/, float /*gap*/) const { return {}; }
