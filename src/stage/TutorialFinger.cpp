/*
 * Shows or hides the finger, refusing to show it on the title screen. isOn holds the outcome, not
 * the request.
 */
#include "stage/TutorialFinger.h"

#include "core/GameManager.h"

void TutorialFinger::SetActive(bool b) {
  GameManager* gm = GameManager::Instance();
  // With no GameManager the game counts as not being on the title, so the request goes through.
  bool onTitle = gm && gm->gameState == GameManager::GameState::Title;
  isOn = b && !onTitle;
  rt::GameObject* obj = myObj ? myObj.Get() : gameObject();
  obj->SetActive(isOn);
}

RT_REGISTER(TutorialFinger) { b.Field("myObj", &TutorialFinger::myObj).Method("SetActive", &TutorialFinger::SetActive); }
