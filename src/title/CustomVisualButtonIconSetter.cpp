/*
 * Passes Renewal and Caching on to the linked image changers, skipping empty links, and polls two
 * debug keys from Update.
 */
#include "title/CustomVisualButtonIconSetter.h"

#include "core/DataManager.h"
#include "core/GameManager.h"
#include "custom/ImageChanger.h"
#include "engine/app/app.h"
#include "engine/input/input.h"

RT_REGISTER(CustomVisualButtonIconSetter) {
  RT_FIELD(imageChangers);
}

void CustomVisualButtonIconSetter::Renewal() {
  for (auto& c : imageChangers)
    if (c) c->SetImage();
}

void CustomVisualButtonIconSetter::Caching() {
  for (auto& c : imageChangers)
    if (c) c->Caching();
}

void CustomVisualButtonIconSetter::Update() { DebugKeyCheck(); }

// Free random boxes are a testing aid: a normal run never hands them out.
void CustomVisualButtonIconSetter::DebugKeyCheck() {
  rt::App* app = rt::App::Current();
  GameManager* gm = GameManager::Instance();
  // The app's debug option and the game manager's isDebugMode must both be on; one alone gives no
  // boxes.
  if (!app || !app->Options().debug || !gm || !gm->isDebugMode) return;
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // The keys are tested separately, so pressing both gives both boxes.
  if (rt::Input::GetKeyDown("R")) dm->AddRandomBoxDress();
  if (rt::Input::GetKeyDown("Q")) dm->AddRandomBoxMyroom();
}
