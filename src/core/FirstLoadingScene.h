#pragma once
// The boot scene's loading object: loads "_Intro" and "_Title" behind a
// progress bar, starts the managers, applies the saved language, opens the
// door picture and hands over to the title screen.
#include <memory>

#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt { struct SceneLoadOp; }

class FirstLoadingScene : public rt::Component {
  RT_COMPONENT(FirstLoadingScene)
 public:
  rt::Ref<rt::GameObject> tmpCamObj;
  // Set while the boot runs, so the store is not flushed half-way through it.
  bool isFirstLoading = false;
  bool canShake = true;
  bool isOpen = false;
  bool isShakePlaying = false;

  // Boot state (run time).
  std::shared_ptr<rt::SceneLoadOp> sceneLoadOp;
  float firstShare = 0.7f;
  float secondShare = 0.3f;
  // Fill amount the bar shows (mirrors the bar image once it exists).
  float barFill = 0;
  bool bootDone = false;

  void PlayCantOpen();
  rt::Routine DoorCantOpenAction();
  // Scene binding: starts DoorCantOpenAction.
  void ClickDoor();
  rt::Routine BootRoutine();

  void Awake() override;
  void Start() override;

 private:
  void BarTween(float v);
};
