/*
 * Start and Update both test the game manager's debug flag and deactivate the object when it is
 * unset, so the key and cursor handling runs only past that gate. Update then polls the keys and,
 * while isCursorOn holds, the touches. Cursor changes go through ChangeCursor, which stores the
 * picture in targetTexture before CursorRenewal hands it to the software cursor. OnDisable relies
 * on that stored picture to recognise the cursor as its own.
 */
#include "debug/DebugPanel.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/PoolObjectBase.h"
#include "core/PoolingManagerBase.h"
#include "debug/DebugAnimationTestPanel.h"
#include "debug/DebugItemAddPanel.h"
#include "debug/DebugRewardTestPanel.h"
#include "debug/LogConsole.h"
#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/render/cursor.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "stage/hud/UIManager.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/TouchController.h"
#include "ui/CoinTextPanel.h"
#include "ui/StageClearPanel.h"

RT_REGISTER(DebugPanel) {
  RT_FIELD(isDebugModeOn);
  RT_FIELD(logConsole);
  RT_FIELD(debugBtnObj);
  RT_FIELD(consoleBtnObj);
  RT_FIELD(isCursorOn);
  RT_FIELD(cursorNormalTexture);
  RT_FIELD(cursorClickTexture);
  RT_FIELD(hotSpot);
  RT_FIELD(useUI);
  RT_FIELD(clickEffectPoolManager);
  RT_FIELD(clickEffectPoolManagerUI);
  RT_FIELD(OnOfferObj);
  RT_FIELD(debugItemAddPanel);
  RT_FIELD(debugAnimationTestPanel);
  RT_FIELD(debugRewardTestPanel);
  RT_FIELD(isEventActLock);
  RT_FIELD(flagStartSprite);
  RT_FIELD(clickShowTime);
  RT_METHOD(SetDebugStage);
  RT_METHOD(SetDebugTitle);
  RT_METHOD(SetDebugReward);
  RT_METHOD(SetDebugPanelOn);
  RT_METHOD(SetDebugPanelOff);
  RT_METHOD(SwapDebugMode);
  RT_METHOD(SetDebugButtonActive);
  RT_METHOD(AddAllStageClearMoney);
  RT_METHOD(SetEventActMode);
}

// Prefers the reference held by the UI manager and searches the world only when there is no
// manager or its reference is empty. The result can still be null, so callers test it.
DebugPanel* DebugPanel::Instance() {
  if (UIManager* ui = UIManager::Instance())
    if (DebugPanel* p = ui->debugPanel.Get()) return p;
  return rt::World::Get().FindFirstOfType<DebugPanel>(true);
}

// Without a game manager the answer is false. This is the game-wide switch; the member
// isDebugModeOn only records whether the overlay's own panel is open.
bool DebugPanel::DebugModeOn() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isDebugMode;
}

void DebugPanel::Start() {
  if (!DebugModeOn()) {
    gameObject()->SetActive(false);
    return;
  }
  // The panel starts closed even if the scene stored isDebugModeOn as true.
  SetDebugPanelOff();
  if (isCursorOn) ChangeCursor(cursorNormalTexture);
  GameManager* gm = GameManager::Instance();
  // The buttons have their own switch, so debug mode can run with both hidden while the keys still
  // work.
  SetDebugButtonActive(gm && gm->showDebugButtonInDebug);
}

void DebugPanel::OnDisable() {
  // Comparing pictures leaves alone a cursor that other code has set since. The first test keeps
  // two empty pictures from counting as a match.
  if (rt::SoftwareCursor::Picture() && rt::SoftwareCursor::Picture() == targetTexture) rt::SoftwareCursor::Hide();
}

void DebugPanel::Update() {
  // The scene may have switched it on; a normal run never acts on it.
  if (!DebugModeOn()) {
    gameObject()->SetActive(false);
    return;
  }
  Keys();
  if (isCursorOn) Clicks();
}

void DebugPanel::Keys() {
  if (rt::Input::GetKeyDown("D")) SwapDebugMode();
  // S halves and A doubles, so one undoes the other until a limit is reached. From 1, six presses
  // of S give 1/64 and a seventh changes nothing; six of A give 64. From a stopped scale of 0, S
  // lifts it to 1/64 while A leaves it at 0.
  if (rt::Input::GetKeyDown("S")) rt::Time::SetTimeScale(std::max(minTimeScale, rt::Time::timeScale() * 0.5f));
  if (rt::Input::GetKeyDown("A")) rt::Time::SetTimeScale(std::min(maxTimeScale, rt::Time::timeScale() * 2.0f));
  if (rt::Input::GetKeyDown("E")) isEventActLock = !isEventActLock;
  if (rt::Input::GetKeyDown("F")) {
    TouchController* tc = TouchController::Instance();
    MoveTargetFlag* flag = tc ? tc->moveTargetFlag.Get() : nullptr;
    if (flag) {
      flag->gameObject()->SetActive(true);
      if (rt::Animator* anim = flag->flagAnim.Get()) {
        // The animator goes off first, so that it cannot write over the sprite and alpha set
        // below. Nothing in this class turns it on again.
        anim->SetEnabled(false);
        if (rt::SpriteRenderer* pic = anim->gameObject()->GetComponent<rt::SpriteRenderer>()) {
          // With no flagStartSprite the marker keeps the frame it was showing.
          if (flagStartSprite) pic->sprite = flagStartSprite;
          pic->color.a = 0.7f;
        }
      }
      if (rt::SpriteRenderer* base = flag->baseRen.Get()) base->color.a = 0.7f;
    }
  }
  if (rt::Input::GetKeyDown("C")) AddAllStageClearMoney();
  if (rt::Input::GetKeyDown("G"))
    if (DataManager* dm = DataManager::Instance()) dm->AddAllItem();
}

void DebugPanel::Clicks() {
  // The countdown runs before the touches are read, so a press in this frame gets its full
  // clickShowTime. It uses unscaled time, which keeps S and A from stretching or shortening the
  // click picture.
  if (clickLeft_ > 0) {
    clickLeft_ -= rt::Time::unscaledDeltaTime();
    if (clickLeft_ <= 0) ChangeCursor(cursorNormalTexture);
  }
  for (const rt::Touch& t : rt::Input::Touches()) {
    if (t.phase != rt::TouchPhase::Began) continue;
    // Without a click picture the timer is not started, but the effect below still appears.
    if (cursorClickTexture) {
      ChangeCursor(cursorClickTexture);
      clickLeft_ = clickShowTime;
    }
    ShowClickEffect(t.position);
    // Only the first new touch counts: two fingers landing in one frame give one effect.
    break;
  }
}

// useUI picks both the pool and the coordinates: a UI effect is placed at the play-area point
// itself, a scene effect at that point converted to world space. A missing pool, or one that
// yields no object, means no effect.
void DebugPanel::ShowClickEffect(rt::Vec2 p) {
  PoolingManagerBase* pool = useUI ? clickEffectPoolManagerUI.Get() : clickEffectPoolManager.Get();
  PoolObjectBase* effect = pool ? pool->PopObject() : nullptr;
  if (!effect) return;
  rt::GameObject* go = effect->Obj();
  go->SetActive(true);
  if (useUI) {
    if (rt::RectTransform* trf = go->GetComponent<rt::RectTransform>()) trf->SetPlayAreaPivot(p);
    return;
  }
  rt::Vec2 w = rt::Input::PlayAreaToWorld(p);
  effect->Trf()->transform.SetPosition({w.x, w.y, 0});
  // Attached to the camera, it moves with the view.
  if (CameraController* cam = CameraController::Current())
    if (rt::GameObject* camObj = cam->camTrf.Get()) effect->Trf()->SetParent(camObj, true);
}

// This method and the two after it each set all three sub-panels, so they can be called in any
// order and leave one chosen panel on. A sub-panel that is not assigned is skipped.
void DebugPanel::SetDebugStage() {
  if (DebugItemAddPanel* p = debugItemAddPanel.Get()) p->ItemDebugPanelOn();
  if (DebugAnimationTestPanel* p = debugAnimationTestPanel.Get()) p->SetActive(false);
  if (DebugRewardTestPanel* p = debugRewardTestPanel.Get()) p->gameObject()->SetActive(false);
}

void DebugPanel::SetDebugTitle() {
  if (DebugItemAddPanel* p = debugItemAddPanel.Get()) p->ItemDebugPanelOff();
  if (DebugAnimationTestPanel* p = debugAnimationTestPanel.Get()) p->SetActive(true);
  if (DebugRewardTestPanel* p = debugRewardTestPanel.Get()) p->gameObject()->SetActive(false);
}

void DebugPanel::SetDebugReward() {
  if (DebugItemAddPanel* p = debugItemAddPanel.Get()) p->ItemDebugPanelOff();
  if (DebugAnimationTestPanel* p = debugAnimationTestPanel.Get()) p->SetActive(false);
  if (DebugRewardTestPanel* p = debugRewardTestPanel.Get()) p->gameObject()->SetActive(true);
}

// The flag changes even when OnOfferObj is unassigned, so SwapDebugMode keeps alternating.
void DebugPanel::SetDebugPanelOn() {
  isDebugModeOn = true;
  if (rt::GameObject* o = OnOfferObj.Get()) o->SetActive(true);
}

void DebugPanel::SetDebugPanelOff() {
  isDebugModeOn = false;
  if (rt::GameObject* o = OnOfferObj.Get()) o->SetActive(false);
}

void DebugPanel::SwapDebugMode() {
  if (isDebugModeOn) SetDebugPanelOff();
  else SetDebugPanelOn();
}

void DebugPanel::SetDebugButtonActive(bool b) {
  if (rt::GameObject* o = debugBtnObj.Get()) o->SetActive(b);
  if (rt::GameObject* o = consoleBtnObj.Get()) o->SetActive(b);
}

// Change the picture through here rather than on the cursor directly: OnDisable hides the cursor
// only if it still shows targetTexture.
void DebugPanel::ChangeCursor(rt::SpritePtr t2d) {
  targetTexture = std::move(t2d);
  CursorRenewal();
}

void DebugPanel::CursorRenewal() { rt::SoftwareCursor::Set(targetTexture, hotSpot); }

// A reward of 100 with a factor of 2 adds 100 + 200 = 300. Without a clear panel the factor is 0
// and the plain rewards are summed; without the dictionary the sum is 0.
long long DebugPanel::AllStageClearMoney() {
  DataDictionary* dd = DataDictionary::Instance();
  StageClearPanel* clear = StageClearPanel::Find();
  long long factor = clear ? clear->bounsMulti : 0;
  long long sum = 0;
  if (dd)
    for (const auto& s : dd->stageSceneInformations) sum += s.rewardCoinValue + s.rewardCoinValue * factor;
  return sum;
}

void DebugPanel::AddAllStageClearMoney() {
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // The sum is cut to the coin limit while still 64 bits wide, before it is narrowed to int.
  long long add = std::min<long long>(AllStageClearMoney(), DataManager::kCoinLimit);
  dm->AddCoinValue(static_cast<int>(add));
  // The total is read back from the manager, so the text shows what was really stored.
  if (CoinTextPanel* coins = CoinTextPanel::Find()) coins->SetText(dm->GetCoinValue());
}

// Sets the same flag that the E key toggles.
void DebugPanel::SetEventActMode(bool b) { isEventActLock = b; }
