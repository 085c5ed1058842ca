#pragma once
// The window close-up: the pane slides open on a tap unless the window's
// padlock is shut; once open it stays open (saved).
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Collider2D;
}
class PopEvent;
class PopEventLocker;

class PopEventWindow : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventWindow)
 public:
  rt::Ref<PopEvent> myPopEvent;
  BoolStageSaver isOpenSaver{"isWindowOpen", false};
  rt::Ref<rt::Collider2D> windowCol;  // not read
  rt::Ref<PopEventLocker> popEventLocker;
  rt::Ref<rt::GameObject> leftWindowTrf;
  rt::Vec2 closePosition{-23, 0};
  rt::Vec2 openPosition{23, 0};
  rt::AudioClipRef openClip;
  // A tap while the padlock is shut: the scene answers it.
  rt::SceneAction lockedEvent;
  // The window as seen from the room.
  rt::Ref<rt::GameObject> fieldOpenObject;
  rt::Ref<rt::GameObject> fieldCloseObject;

  void DoInit() override;
  void ClickWindow();
  void SetWindowOpen(bool withAnimation);
  void SetWindowClose(bool withAnimation);
  bool IsOpen() { return isOpenSaver.GetValue(); }

 private:
  void PlacePane(rt::Vec2 at);
};
