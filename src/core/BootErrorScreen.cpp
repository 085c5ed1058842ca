/*
 * Builds an error canvas in code and quits the app once it has been shown. Show creates the screen
 * or reuses the live one, then restarts its timer; Update checks each frame for a tap, the back
 * key, the timeout or, headless, the frame count.
 */
#include "core/BootErrorScreen.h"

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(BootErrorScreen) {}

namespace {
rt::Ref<BootErrorScreen>& LiveScreen() {
  static rt::Ref<BootErrorScreen> live;
  return live;
}

rt::Text* Line(rt::GameObject* parent, const char* name, rt::Vec2 anchorMin, rt::Vec2 anchorMax, float size) {
  rt::GameObject* go = rt::World::Get().CreateObject(name, parent);
  auto* r = go->AddComponent<rt::RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->sizeDelta = {-12, 0};
  auto* t = go->AddComponent<rt::Text>();
  t->fontSize = size;
  t->alignment = rt::TextAnchor::UpperLeft;
  t->color = rt::Color::White();
  t->raycastTarget = false;
  t->richText = false;  // loader messages may hold '<'
  return t;
}
}  // namespace

BootErrorScreen* BootErrorScreen::Find() { return LiveScreen().Get(); }

BootErrorScreen* BootErrorScreen::Show(const std::string& why) {
  rt::LogError("boot failed: {}", why);
  BootErrorScreen* s = Find();
  if (!s) {
    rt::GameObject* root = rt::World::Get().CreateObject("BootError");
    // Keeps the message up if another scene is loaded.
    rt::DontDestroyOnLoad(root);
    auto* r = root->AddComponent<rt::RectTransform>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    root->AddComponent<rt::Canvas>()->sortingOrder = 32000;  // above the boot canvas
    root->AddComponent<rt::Image>()->color = rt::Color{0.08f, 0.05f, 0.08f, 1};
    Line(root, "Title", {0, 0.84f}, {1, 0.95f}, 10)->SetText("The game could not start.");
    // Enough of the message to name the file and the place.
    Line(root, "Why", {0, 0.05f}, {1, 0.82f}, 6)->SetText(why.size() > 900 ? why.substr(0, 900) + "..." : why);
    s = root->AddComponent<BootErrorScreen>();
    LiveScreen() = s;
  }
  // A repeated call restarts the countdown, while the screen keeps its first message; the new one
  // is only logged.
  s->shownAt = rt::Time::unscaledTime();
  return s;
}

void BootErrorScreen::Update() {
  rt::App* app = rt::App::Current();
  // Headless, nobody reads the screen: end after the frame that shows it.
  bool headless = app && app->Options().headless;
  // The count is 1 on the first Update and 2 on the second, so a headless run quits on the second.
  bool dismissed = rt::Input::BackDown() || rt::Input::AnyTouchBegan() || (headless && ++framesShown_ > 1);
  // Unscaled time lets the countdown run even at time scale 0.
  if (!dismissed && rt::Time::unscaledTime() - shownAt < kShowSeconds) return;
  if (app) app->Quit(kExitCode);
}
