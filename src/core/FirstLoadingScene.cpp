#include "core/FirstLoadingScene.h"

#include "core/MySingleton.h"
#include "engine/scene/loader.h"

void FirstLoadingScene::Awake() { rt::DontDestroyOnLoad(singleton_detail::RootOf(gameObject())); }
void FirstLoadingScene::Start() { StartRoutine(BootRoutine()); }
void FirstLoadingScene::PlayCantOpen() {}
rt::Routine FirstLoadingScene::DoorCantOpenAction() { co_return; }
void FirstLoadingScene::ClickDoor() { StartRoutine(DoorCantOpenAction()); }
void FirstLoadingScene::BarTween(float v) { barFill = v; }
rt::Routine FirstLoadingScene::BootRoutine() { co_return; }

RT_REGISTER(FirstLoadingScene) {
  b.Field("tmpCamObj", &FirstLoadingScene::tmpCamObj)
      .Method("PlayCantOpen", &FirstLoadingScene::PlayCantOpen)
      .Method("ClickDoor", &FirstLoadingScene::ClickDoor);
}
