/*
 * Builds a notice strip in code and takes it down after a few seconds. Show reuses the live strip
 * or makes a new one, then stamps the time; Update compares the stamp with the clock and destroys
 * the object. The static reference is how later calls find the strip.
 */
#include "core/SaveNotice.h"

#include "engine/loc/localized_string.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

RT_REGISTER(SaveNotice) {}

namespace {
rt::Ref<SaveNotice>& LiveNotice() {
  static rt::Ref<SaveNotice> live;
  return live;
}
constexpr int kSortingOrder = 30500;  // above the game and the service panels
}  // namespace

SaveNotice* SaveNotice::Find() { return LiveNotice().Get(); }

SaveNotice* SaveNotice::Show() {
  SaveNotice* n = Find();
  if (!n) {
    rt::World& w = rt::World::Get();
    rt::GameObject* root = w.CreateObject("SaveNotice");
    rt::DontDestroyOnLoad(root);
    auto* r = root->AddComponent<rt::RectTransform>();
    r->anchorMin = {0, 1};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 1};
    // With the anchors spanning the parent's top edge, 0 means the parent's full width and 16 is
    // the strip's own height.
    r->sizeDelta = {0, 16};
    root->AddComponent<rt::Canvas>()->sortingOrder = kSortingOrder;
    auto* shade = root->AddComponent<rt::Image>();
    shade->color = rt::Color{0.45f, 0.08f, 0.08f, 0.9f};
    shade->raycastTarget = false;  // a notice, not a button: taps go to the game
    rt::GameObject* label = w.CreateObject("Text", root);
    auto* lr = label->AddComponent<rt::RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 1};
    lr->sizeDelta = {-8, 0};
    auto* t = label->AddComponent<rt::Text>();
    t->fontSize = 8;
    t->alignment = rt::TextAnchor::MiddleCenter;
    t->color = rt::Color::White();
    t->raycastTarget = false;
    std::string text = rt::LocalizedString("LocaleTable", kEntry).GetLocalizedString();
    // An empty translation falls back to this text, so the strip is not left blank.
    t->SetText(text.empty() ? "Progress is not being saved." : text);
    n = root->AddComponent<SaveNotice>();
    LiveNotice() = n;
  }
  // Stamped for a reused strip too, which prolongs it: shown at 10 and again at 13, it goes at 17
  // instead of 14.
  n->shownAt = rt::Time::unscaledTime();
  return n;
}

void SaveNotice::Update() {
  // Unscaled time keeps the countdown running while game time is paused or slowed.
  if (rt::Time::unscaledTime() - shownAt >= kShowSeconds) rt::Destroy(gameObject());
}
