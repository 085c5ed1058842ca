/*
 * Hub of the stage interface: it keeps the stack of open pop-ups, two global locks, the pause
 * state and the cancel actions. Pop-ups, global locks and the pause panel each put a reason into
 * the hero's own move lock, so he stands still until it is taken out again. The global locks also
 * show their screen blockers, through listeners bound at awake. The last part runs from Update: it
 * remembers a press that landed on a blocker and injects it again once both locks are free.
 */
#include "stage/hud/UIManager.h"

#include "stage/actions/TapAnswer.h"
#include "stage/hud/BlockedTapKeeper.h"

#include "stage/hazards/TimePanel.h"

#include "stage/build/TileItemEventPop.h"
#include <algorithm>

#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "stage/layout/StageInformation.h"
#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "debug/DebugPanel.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/touch/GroundBlockTouch.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemUI.h"
#include "stage/popups/OverlapCloseButton.h"
#include "stage/hud/PausePanel.h"
#include "stage/popups/PopEvent.h"
#include "stage/touch/TouchController.h"
#include "stage/hud/TutorialFinger.h"
#include "ui/CoinTextPanel.h"
#include "ui/InStageSpeedRunUI.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(UIManager) {
  RT_FIELD(dialogueTextPanel);
  RT_FIELD(selectPanel);
  RT_FIELD(itemUI);
  RT_FIELD(groundBlockTouch);
  RT_FIELD(tileItemEventPop);
  RT_FIELD(groundBlockButton);
  RT_FIELD(stageClearPanel);
  RT_FIELD(coinTextPanel);
  RT_FIELD(inStageSpeedRunUI);
  RT_FIELD(pausePanel);
  RT_FIELD(tutorialFinger);
  RT_FIELD(timePanel);
  RT_FIELD(debugPanel);
  RT_FIELD(randomBoxSprites);
  RT_FIELD(blockCover);
  RT_FIELD(popStr);
  RT_FIELD(popEventCloseButtonPoolingManager);
  RT_FIELD(allLockReason);
  RT_FIELD(allLockReasonWD);
  RT_FIELD(uiBlockPanel);
  RT_FIELD(uiBlockWDPanel);
  RT_FIELD(popEventCloseLockReason);
  RT_FIELD(pauseButtonLockReason);
  RT_FIELD(pauseImg);
  RT_FIELD(pauseButton);
  RT_FIELD(inGamePanel);
  RT_FIELD(buildTouchCoverObj);
  RT_FIELD(pausePanelMoveLockStr);
  RT_FIELD(pauseAreaTrf);
  RT_FIELD(pauseAreaPosi);
  RT_FIELD(pauseScale);
  RT_FIELD(pauseSmallPosi);
  RT_FIELD(pauseSmallScale);
  RT_METHOD(ClearPopEvents);
  RT_METHOD(ClearPopEventsNoSound);
  RT_METHOD(ClearAllLockReasons);
  RT_METHOD(ClearAllLockReasonsWD);
  RT_METHOD(CancleActionInvoke);
  RT_METHOD(PausePanelOn);
  RT_METHOD(PausePanelOff);
  RT_METHOD(SetPauseScaleOrigin);
  RT_METHOD(PauseButtonLock);
  RT_METHOD(UiBlockPanelSetActive);
  RT_METHOD(UiBlockWDPanelSetActive);
  RT_METHOD(BuildTouchCoverSetActive);
}

namespace {
void SetObjActive(const rt::Ref<rt::GameObject>& go, bool b) {
  if (go) go->SetActive(b);
}
}  // namespace

void UIManager::SingletonAwake() {
  BindLockEvents();
  TapAnswer::InstallPressWatcher();
}

void UIManager::Update() { BlockedTapKeeper::Step(this); }

void UIManager::OnDestroy() {
  // The kept tap is a global and would outlive the hub, so it is dropped here. The lock listeners
  // capture this and are taken off by owner for the same reason.
  BlockedTapKeeper::Forget();
  TapAnswer::Cancel();
  TapAnswer::ForgetDescriptions();
  allLockReason.lockEvent.RemoveListeners(this);
  allLockReasonWD.lockEvent.RemoveListeners(this);
  pauseButtonLockReason.lockEvent.RemoveListeners(this);
}

// The blockers and the pause image follow their locks (the scene may bind the
// same events; showing twice changes nothing).
void UIManager::BindLockEvents() {
  allLockReason.lockEvent.AddListener([this](bool b) { UiBlockPanelSetActive(b); }, this);
  allLockReasonWD.lockEvent.AddListener([this](bool b) { UiBlockWDPanelSetActive(b); }, this);
  pauseButtonLockReason.lockEvent.AddListener([this](bool b) { PauseButtonLock(b); }, this);
}

void UIManager::Init() {
  SetObjActive(inGamePanel, false);
  if (itemUI && itemUI->itemActPanel) itemUI->itemActPanel->SetOff(false);
  if (coinTextPanel) coinTextPanel->Init();
  if (inStageSpeedRunUI) inStageSpeedRunUI->SetActive(false);
}

SelectPanel* UIManager::Question() {
  UIManager* ui = Instance();
  return ui ? ui->selectPanel.Get() : nullptr;
}

// Static shorthand for callers without a hub pointer; with no hub the request is silently dropped.
// Every true needs a later false with the same reason text.
void UIManager::SetAllLock(const std::string& reason, bool on) {
  UIManager* ui = Instance();
  if (!ui) return;
  if (on)
    ui->AddAllLockReason(reason);
  else
    ui->RemoveAllLockReason(reason);
}

// Null while there is no hero or he has no mover, so callers test the result before use.
LockReason* UIManager::HeroMoveLock() {
  Hero* hero = Hero::Get();
  if (!hero || !hero->characterMoveController) return nullptr;
  return &hero->characterMoveController->moveLockReason;
}

void UIManager::PlayCommonSound(rt::AudioClipRef SoundManager::*clip) { SoundExtensions::PlayCommon(clip); }

// The pivot is an offset from the camera rig, not from the camera under it.
rt::Vec3 UIManager::CameraPivotPosition() {
  if (CameraController* cc = CameraController::Current()) return cc->PivotPosition();
  rt::Vec3 cam{};
  if (rt::Camera* c = rt::Camera::main()) cam = c->transform().Position();
  return {cam.x + MyExtensions::cameraPivot.x, cam.y + MyExtensions::cameraPivot.y, 0};
}

// ---------- pop-up stack ----------

void UIManager::PopOn(PopEvent* popEvent) {
  if (!popEvent) return;
  // A pop-up that is already open keeps its place in the stack; it is not raised to the top.
  for (auto& p : onPopEvents)
    if (p.Get() == popEvent) return;
  popEvent->isOn = true;
  ++popChangeCount;
  popEvent->Obj()->SetActive(true);
  onPopEvents.emplace_back(popEvent);
  if (LockReason* lock = HeroMoveLock()) {
    // The whole stack shares the one reason popStr: the first pop-up adds it, and PopOff takes it
    // out when the last one leaves.
    if (!lock->strings.count(popStr)) {
      lock->AddLockReason(popStr);
      SetObjActive(blockCover, true);
    }
  } else {
    SetObjActive(blockCover, true);
  }
  PopPositionSort();
}

void UIManager::PopOff(PopEvent* popEvent) {
  if (!popEvent) return;
  // The close actions may destroy the pop-up. This Ref then tests false, and the raw pointer must
  // not be touched any more, hence the check after each action.
  rt::Ref<PopEvent> keep(popEvent);
  if (!popEvent->onceCloseAction.Empty()) {
    // Emptied before it runs: a close action may open or close pop-ups again.
    rt::Event<> once = std::move(popEvent->onceCloseAction);
    // A moved-from event has no state to rely on, so it is set to an empty one explicitly.
    popEvent->onceCloseAction = rt::Event<>();
    once.Invoke();
  }
  if (!keep) return;
  // Unlike the once action, this one stays in place and runs at each closing.
  if (!popEvent->staticCloseAction.Empty()) popEvent->staticCloseAction.Invoke();
  if (!keep) return;
  popEvent->isOn = false;
  ++popChangeCount;
  popEvent->Obj()->SetActive(false);
  // Dead entries go too, so the emptiness test below counts living pop-ups only. With two open,
  // closing one leaves the hero locked.
  std::erase_if(onPopEvents, [&](const rt::Ref<PopEvent>& p) { return !p || p.Get() == popEvent; });
  if (onPopEvents.empty()) {
    if (LockReason* lock = HeroMoveLock()) lock->RemoveLockReason(popStr);
    SetObjActive(blockCover, false);
  }
  PopPositionSort();
}

PopEvent* UIManager::GetTopPopEvent() {
  // Dead entries are purged first, or back() could yield null while a living pop-up lies beneath.
  // The last one opened is the top.
  std::erase_if(onPopEvents, [](const rt::Ref<PopEvent>& p) { return !p; });
  return onPopEvents.empty() ? nullptr : onPopEvents.back().Get();
}

void UIManager::ClearPopEvents() {
  size_t n = onPopEvents.size();
  // The number of rounds is fixed beforehand, because a close action may open another pop-up. With
  // A and B open and A's action opening C, the two rounds close A and B, and C stays.
  for (size_t i = 0; i < n && !onPopEvents.empty(); ++i) {
    PopEvent* first = onPopEvents.front().Get();
    if (!first) {
      onPopEvents.erase(onPopEvents.begin());
      continue;
    }
    PopOff(first);
  }
  // Needed when the stack was empty or held only dead entries: PopOff never ran then, and a
  // leftover popStr would keep the hero locked.
  if (onPopEvents.empty())
    if (LockReason* lock = HeroMoveLock()) lock->RemoveLockReason(popStr);
  SetObjActive(blockCover, false);
}

void UIManager::ClearPopEventsNoSound() {
  size_t n = onPopEvents.size();
  for (size_t i = 0; i < n && !onPopEvents.empty(); ++i) {
    // Each pop-up closes through its own silent path; a dead entry is erased here, so the front
    // moves on.
    if (PopEvent* first = onPopEvents.front().Get()) first->PopOffNoSound();
    else onPopEvents.erase(onPopEvents.begin());
  }
  SetObjActive(blockCover, false);
}

void UIManager::PopPositionSort() {
  auto* pool = popEventCloseButtonPoolingManager.Get();
  // All markers go back to the pool before new ones are taken, otherwise each sort would add to
  // the old ones.
  if (pool) pool->ClearPopList();
  std::erase_if(onPopEvents, [](const rt::Ref<PopEvent>& p) { return !p; });
  int n = static_cast<int>(onPopEvents.size());
  rt::Vec3 base = CameraPivotPosition();
  for (int i = 0; i < n; ++i) {
    PopEvent* p = onPopEvents[i].Get();
    // The newest gets index 0 and sits on the camera pivot; each older one stands 10 units higher.
    // Three open pop-ups get 2, 1, 0 from oldest to newest, so y offsets of 20, 10 and 0, and two
    // markers for the covered ones. Depth is left alone.
    p->myIndex = n - 1 - i;
    if (p->myIndex > 0 && pool)
      if (auto* marker = pool->PopObject<OverlapCloseButton>()) marker->ActiveObject(p->myIndex);
    rt::Vec3 pos = p->transform().Position();
    p->transform().SetPosition({base.x, base.y + 10.0f * static_cast<float>(p->myIndex), pos.z});
  }
}

// ---------- locks ----------

void UIManager::AddAllLockReason(const std::string& reason) {
  // The reason is written twice, to the global set and to the hero's lock, and the matching remove
  // takes it from both. The text must therefore be the same in both calls.
  allLockReason.AddLockReason(reason);
  if (LockReason* lock = HeroMoveLock()) lock->AddLockReason(reason);
}

void UIManager::RemoveAllLockReason(const std::string& reason) {
  allLockReason.RemoveLockReason(reason);
  if (LockReason* lock = HeroMoveLock()) lock->RemoveLockReason(reason);
}

void UIManager::AddAllLockReasonWD(const std::string& reason) {
  allLockReasonWD.AddLockReason(reason);
  if (LockReason* lock = HeroMoveLock()) lock->AddLockReason(reason);
}

void UIManager::RemoveAllLockReasonWD(const std::string& reason) {
  allLockReasonWD.RemoveLockReason(reason);
  if (LockReason* lock = HeroMoveLock()) lock->RemoveLockReason(reason);
}

// Empties the hero's whole move lock, not only what this set mirrored into it:
// a scene object that locked the hero and was unloaded before it could let go
// (a hop cut short by going home) must not leave him stuck in the next scene.
void UIManager::ClearSetAndMoveLock(LockReason& cleared) {
  // This also takes out popStr and the pause panel's reason when they are held.
  if (LockReason* lock = HeroMoveLock()) lock->ClearLockReasons();
  cleared.ClearLockReasons();
}

void UIManager::ClearAllLockReasons() { ClearSetAndMoveLock(allLockReason); }
void UIManager::ClearAllLockReasonsWD() { ClearSetAndMoveLock(allLockReasonWD); }

// ---------- cancel chain ----------

rt::Event<>::Id UIManager::CancleActionAdd(std::function<void()> action, const void* owner) {
  return cancleAction.Add(std::move(action), owner);
}
void UIManager::CancleActionRemove(rt::Event<>::Id id) { cancleAction.Remove(id); }
void UIManager::CancleActionRemoveOwner(const void* owner) { cancleAction.RemoveOwner(owner); }

void UIManager::CancleActionInvoke() {
  if (cancleAction.Empty()) return;
  // The chain is moved out before it runs, so each action fires once, and one added during the run
  // waits for the next cancel.
  rt::Event<> run = std::move(cancleAction);
  cancleAction = rt::Event<>();
  run.Invoke();
}

// ---------- pause ----------

void UIManager::PausePanelOn() {
  // Only opening obeys this lock; PausePanelOff has no such test, so an open panel can still be
  // closed.
  if (pauseButtonLockReason.IsLock()) return;
  if (LockReason* lock = HeroMoveLock()) lock->AddLockReason(pausePanelMoveLockStr);
  isPausePanelOn = true;
  SetObjActive(pauseButton, false);
  if (pausePanel) pausePanel->Obj()->SetActive(true);
  Hero* hero = Hero::Get();
  // A walk already under way is ended explicitly, on top of the lock, and the touch controller is
  // told as well. PausePanelOff does not resume it.
  if (hero && hero->characterMoveController && hero->characterMoveController->isMoving) {
    hero->characterMoveController->MoveOff(false);
    hero->characterMoveController->isMoveInit = false;
    if (TouchController* tc = TouchController::Instance()) tc->TouchMoveOff();
  }
  PlayCommonSound(&SoundManager::tapClip);
}

void UIManager::PausePanelOff(bool playSound) {
  if (LockReason* lock = HeroMoveLock()) lock->RemoveLockReason(pausePanelMoveLockStr);
  isPausePanelOn = false;
  SetObjActive(pauseButton, true);
  if (pausePanel) pausePanel->Obj()->SetActive(false);
  if (playSound) PlayCommonSound(&SoundManager::tapClip);
}

void UIManager::SetPauseScaleOrigin(bool b) {
  if (!pauseAreaTrf) return;
  // True selects the full-size area, false the small one; position and size change together.
  pauseAreaTrf->anchoredPosition = b ? pauseAreaPosi : pauseSmallPosi;
  pauseAreaTrf->sizeDelta = b ? pauseScale : pauseSmallScale;
}

// The icon's glyph and hint bulb are pictures of their own: they follow it.
void UIManager::PauseButtonLock(bool doLock) {
  if (!pauseImg) return;
  // Only the pictures are switched here, with the flag inverted: a lock hides them. Whether the
  // button object is active is up to PausePanelOn and PausePanelOff.
  for (rt::Image* img : pauseImg->gameObject()->GetComponentsInChildren<rt::Image>(true)) img->SetEnabled(!doLock);
}

void UIManager::UiBlockPanelSetActive(bool b) { SetObjActive(uiBlockPanel, b); }
void UIManager::UiBlockWDPanelSetActive(bool b) { SetObjActive(uiBlockWDPanel, b); }
void UIManager::BuildTouchCoverSetActive(bool b) { SetObjActive(buildTouchCoverObj, b); }

// ----- taps kept over a short lock (BlockedTapKeeper.h) -----

namespace blocked_tap_keeper {

// One tap with its circumstances: the screen point, the unscaled time, and the top pop-up and
// stage of that moment, which Step compares before it replays the tap.
struct Kept {
  bool on = false;
  rt::Vec2 point;
  double at = 0;
  rt::Ref<PopEvent> popUp;
  rt::Ref<StageInformation> stage;
};
Kept gKept;

// The topmost screen element under the point is one of the lock blockers.
bool BlockerOnTop(UIManager* ui, rt::Vec2 point) {
  std::vector<rt::RaycastResult> hits = rt::EventSystem::RaycastAllUI(point);
  if (hits.empty()) return false;
  // The hit may be a child of a blocker, so the parents are searched as well.
  for (rt::GameObject* g = hits.front().gameObject.Get(); g; g = g->Parent())
    if (g == ui->uiBlockPanel.Get() || g == ui->uiBlockWDPanel.Get()) return true;
  return false;
}

}  // namespace blocked_tap_keeper

void BlockedTapKeeper::Step(UIManager* ui) {
  using blocked_tap_keeper::gKept;
  if (!ui) return;
  // Unscaled time keeps the limit in real seconds even if game time is slowed or stopped.
  double now = rt::Time::unscaledTime();
  if (ui->allLockReason.IsLock() || ui->allLockReasonWD.IsLock()) {
    // A tap made at 10.0 is dropped at 11.1 if the lock still holds; a lock lifting at 10.6 lets
    // it through.
    if (gKept.on && now - gKept.at > kKeepSeconds) gKept.on = false;
    // While one tap is held, later ones are ignored, so the first wins.
    if (gKept.on || !rt::Input::AnyTouchBegan()) return;
    PopEvent* top = ui->GetTopPopEvent();
    if (!top) return;
    for (const rt::Touch& t : rt::Input::Touches()) {
      if (t.phase != rt::TouchPhase::Began || !blocked_tap_keeper::BlockerOnTop(ui, t.position)) continue;
      gKept = {true, t.position, now, top, StageInformation::Current()};
      return;
    }
    return;
  }
  if (!gKept.on) return;
  blocked_tap_keeper::Kept kept = gKept;
  // Cleared before the checks: a tap that fails one is gone for good, and a replayed tap cannot
  // fire twice.
  gKept.on = false;
  // Tested again, since the lock may lift in the very frame in which the limit passes.
  if (now - kept.at > kKeepSeconds) return;
  // The pop-up must still exist, be open and be on top, or the same screen point would press
  // something else.
  if (!kept.popUp || !kept.popUp->isOn || ui->GetTopPopEvent() != kept.popUp.Get()) return;
  if (StageInformation::Current() != kept.stage.Get()) return;
  if (GameManager* gm = GameManager::Instance(); gm && (gm->isLoading || gm->isRoomChanging)) return;
  rt::Input::InjectTap(kept.point);
}

bool BlockedTapKeeper::Holding() { return blocked_tap_keeper::gKept.on; }

// Clearing the flag is enough: the other values are read only while it is set, and keeping a new
// tap overwrites them all.
void BlockedTapKeeper::Forget() { blocked_tap_keeper::gKept.on = false; }
