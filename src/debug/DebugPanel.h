#pragma once
// The developer overlay of the in-game hub: keyboard shortcuts (time scale,
// coins, all goods, a still walk marker), a software cursor with click
// effects for screen recordings, and one of three sub-panels by screen. It
// acts only in debug mode: without it the overlay switches itself off at its
// first run.
#include "engine/core/math.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class LogConsole;
class PoolingManagerBase;
class DebugItemAddPanel;
class DebugAnimationTestPanel;
class DebugRewardTestPanel;

class DebugPanel : public rt::Component {
  RT_COMPONENT(DebugPanel)
 public:
  bool isDebugModeOn = false;
  rt::Ref<LogConsole> logConsole;
  rt::Ref<rt::GameObject> debugBtnObj;
  rt::Ref<rt::GameObject> consoleBtnObj;
  bool isCursorOn = true;
  rt::SpritePtr targetTexture;  // the cursor picture in use
  rt::SpritePtr cursorNormalTexture;
  rt::SpritePtr cursorClickTexture;
  rt::Vec2 hotSpot{0, 0};
  bool useUI = true;
  rt::Ref<PoolingManagerBase> clickEffectPoolManager;
  rt::Ref<PoolingManagerBase> clickEffectPoolManagerUI;
  rt::Ref<rt::GameObject> OnOfferObj;
  rt::Ref<DebugItemAddPanel> debugItemAddPanel;
  rt::Ref<DebugAnimationTestPanel> debugAnimationTestPanel;
  rt::Ref<DebugRewardTestPanel> debugRewardTestPanel;
  bool isEventActLock = false;
  rt::SpritePtr flagStartSprite;
  float clickShowTime = 0.1f;    // the click picture's time
  float minTimeScale = 1.0f / 64;  // S and A stay between these
  float maxTimeScale = 64;

  static DebugPanel* Instance();
  static bool DebugModeOn();

  void Start() override;
  void Update() override;
  void OnDisable() override;

  void SetDebugStage();
  void SetDebugTitle();
  void SetDebugReward();
  void SetDebugPanelOn();
  void SetDebugPanelOff();
  void SwapDebugMode();
  void SetDebugButtonActive(bool b);
  void ChangeCursor(rt::SpritePtr t2d);
  void CursorRenewal();
  void AddAllStageClearMoney();
  void SetEventActMode(bool b);
  // The sum C adds: every stage's reward plus the bonus factor times it.
  static long long AllStageClearMoney();

 private:
  void Keys();
  void Clicks();
  void ShowClickEffect(rt::Vec2 playAreaPoint);
  float clickLeft_ = 0;  // run time: the click picture's time left (unscaled)
};
