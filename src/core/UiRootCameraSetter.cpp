#include "core/UiRootCameraSetter.h"

#include "core/GameManager.h"
#include "engine/ui/canvas.h"

// Canvases overlay the play area through the main camera, which is the game
// camera once the boot is over; there is no per-canvas camera to set.
void UiRootCameraSetter::Awake() {
  if (!GameManager::Instance()) return;
  myUiRoot = gameObject()->GetComponent<rt::Canvas>();
}

RT_REGISTER(UiRootCameraSetter) {}
