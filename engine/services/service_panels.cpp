/*
 * Builds the advertisement and leaderboard panels in code and makes them follow the local
 * services. Sync polls the services' state and copies it into the panels, creating them through
 * Make when something first has to be shown. Input runs the other way: a Close button only changes
 * the service's state, and the panel disappears when a later Sync sees that change. The panels
 * therefore hold no state of their own apart from the short touch guard after an advertisement.
 */
#include "engine/services/service_panels.h"

#include <cmath>
#include <span>
#include <string>

#include "engine/loc/localization.h"
#include "engine/scene/world.h"
#include "engine/services/local_ads.h"
#include "engine/services/local_games.h"
#include "engine/services/services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace rt {

RT_REGISTER(ServicePanels) {}

namespace {

Ref<ServicePanels>& Live() {
  static Ref<ServicePanels> live;
  return live;
}

// Equal anchors pin the object to one point of its parent, with size as its real size; anchors
// {0,0} to {1,1} stretch it over the whole parent.
RectTransform* Place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos = {}, Vec2 size = {}) {
  auto* r = go->AddComponent<RectTransform>();
  r->anchorMin = anchorMin;
  r->anchorMax = anchorMax;
  r->anchoredPosition = pos;
  r->sizeDelta = size;
  return r;
}

Text* Label(GameObject* parent, const char* name, Vec2 pos, Vec2 size, float fontSize, TextAnchor align) {
  GameObject* go = World::Get().CreateObject(name, parent);
  Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  auto* t = go->AddComponent<Text>();
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = Color::White();
  // Labels let touches through, so the text on a Close button does not catch the press meant for
  // the button.
  t->raycastTarget = false;
  return t;
}

// A full-screen panel that swallows every touch under it, with a close button.
GameObject* Panel(GameObject* root, const char* name, Color shade, void (*onClose)(), Text** closeLabel) {
  GameObject* panel = World::Get().CreateObject(name, root);
  Place(panel, {0, 0}, {1, 1});
  panel->AddComponent<Image>()->color = shade;
  GameObject* close = World::Get().CreateObject("Close", panel);
  Place(close, {1, 1}, {1, 1}, {-22, -16}, {40, 20});
  close->AddComponent<Image>()->color = Color{1, 1, 1, 0.25f};
  auto* button = close->AddComponent<Button>();
  // The handler is a plain function pointer and can capture nothing, so it looks up the panels and
  // services at the moment of the press and works with whichever service is installed then.
  button->onClick.AddListener(onClose);
  Text* label = Label(close, "Label", {0, 0}, {40, 20}, 9, TextAnchor::MiddleCenter);
  if (closeLabel) *closeLabel = label;
  // Starts hidden; Sync switches it on, and reads this active flag as "was shown last frame".
  panel->SetActive(false);
  return panel;
}

}  // namespace

ServicePanels* ServicePanels::Find() { return Live().Get(); }

std::string ServicePanels::Say(const char* entry, const char* english, int number) {
  Localization& loc = Localization::Current();
  // Until the localisation has finished loading there is no table to ask, so the English text is
  // used.
  const StringTable* table = loc.IsDone() ? loc.FindTable(textTable, loc.SelectedLocale().code) : nullptr;
  if (table && table->Find(entry)) {
    SmartValue arg(number);
    return loc.GetLocalizedString(textTable, entry, std::span<const SmartValue>(&arg, 1));
  }
  std::string out = english;
  // "Reward in {0} s" with 3 becomes "Reward in 3 s". Only the first placeholder is filled, and a
  // text without one stays as it is.
  if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(number));
  return out;
}

ServicePanels* ServicePanels::Make() {
  GameObject* root = World::Get().CreateObject("ServicePanels");
  // Keeps the panels, and the reference held in Live, across scene loads.
  DontDestroyOnLoad(root);
  Place(root, {0, 0}, {1, 1});
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = kSortingOrder;
  auto* p = root->AddComponent<ServicePanels>();

  Text* closeLabel = nullptr;
  GameObject* ad = Panel(
      root, "Ad", Color{0.06f, 0.06f, 0.1f, 0.96f},
      [] {
        // Recorded for Sync, which afterwards sees only that the advertisement is gone and could
        // not tell a press from a countdown that closed itself.
        if (ServicePanels* self = Find()) self->adClosedByPress = true;
        if (LocalAdService* ads = Services::LocalAds()) ads->ClosePanel();
      },
      &closeLabel);
  p->adPanel = ad;
  p->adCloseLabel = closeLabel;
  p->adTitle = Label(ad, "Title", {0, 40}, {160, 24}, 14, TextAnchor::MiddleCenter);
  p->adCountdown = Label(ad, "Countdown", {0, -10}, {160, 40}, 10, TextAnchor::MiddleCenter);
  GameObject* guard = World::Get().CreateObject("AfterAdGuard", root);
  Place(guard, {0, 0}, {1, 1});
  // Fully transparent, yet still an image that can take touches.
  guard->AddComponent<Image>()->color = Color{0, 0, 0, 0};
  guard->SetActive(false);
  p->afterAdGuard = guard;

  Text* boardClose = nullptr;
  GameObject* board = Panel(
      root, "Leaderboard", Color{0.05f, 0.08f, 0.12f, 0.96f},
      [] {
        if (LocalGamesService* g = Services::LocalGames()) g->CloseLeaderboard();
      },
      &boardClose);
  p->boardPanel = board;
  p->boardCloseLabel = boardClose;
  p->boardTitle = Label(board, "Title", {0, 130}, {160, 20}, 12, TextAnchor::MiddleCenter);
  p->boardLines = Label(board, "Lines", {0, -10}, {160, 240}, 8, TextAnchor::UpperLeft);
  Live() = p;
  return p;
}

void ServicePanels::Sync() {
  LocalAdService* ads = Services::LocalAds();
  LocalGamesService* games = Services::LocalGames();
  std::optional<AdPanelView> view = ads ? ads->Panel() : std::nullopt;
  bool board = games && games->IsLeaderboardShown();
  ServicePanels* p = Find();
  if (!p) {
    // A game that shows neither panel never pays for building them.
    if (!view && !board) return;
    p = Make();
  }
  if (GameObject* ad = p->adPanel.Get()) {
    // The object is still active from the last Sync but the service has no panel any more, so the
    // advertisement has just closed. This must be tested before SetActive below wipes out the
    // difference.
    if (ad->ActiveSelf() && !view) {
      p->afterAdGuardLeft = p->adClosedByPress ? 0 : kAfterAdGuardSeconds;
      p->adClosedByPress = false;
    }
    if (ad->ActiveSelf() != view.has_value()) ad->SetActive(view.has_value());
    if (view) {
      bool rewarded = view->format == AdFormat::Rewarded;
      if (p->adTitle) p->adTitle->SetText(rewarded ? Say("ad_Rewarded", "Rewarded video") : Say("ad_Interstitial", "Advertisement"));
      std::string line;
      // Rounded up, so 4.2 seconds left shows 5 and 0.3 shows 1; the count does not reach 0 while
      // time remains.
      int left = static_cast<int>(std::ceil(view->secondsLeft));
      if (view->finished)
        line = rewarded ? Say("ad_RewardEarned", "Reward earned") : Say("ad_Thanks", "Thank you");
      else
        line = rewarded ? Say("ad_RewardIn", "Reward in {0} s", left) : std::to_string(left);
      if (p->adCountdown) p->adCountdown->SetText(line);
      // A rewarded advertisement offers "Skip" until it has finished, because closing it earlier
      // forfeits the reward.
      if (p->adCloseLabel)
        p->adCloseLabel->SetText(view->finished || !rewarded ? Say("ad_Close", "Close") : Say("ad_Skip", "Skip"));
    }
  }
  if (GameObject* guard = p->afterAdGuard.Get()) {
    // Only an active guard counts down, so the frame that starts it keeps the full time. With
    // frames of 0.1 s the value goes 0.25, 0.15, 0.05, -0.05, and the guard drops on the third
    // frame after. Unscaled time keeps it running when the game's time scale is zero.
    if (guard->ActiveSelf()) p->afterAdGuardLeft -= Time::unscaledDeltaTime();
    // A new advertisement replaces the guard at once, since its own panel already covers the
    // screen.
    bool on = !view && p->afterAdGuardLeft > 0;
    if (guard->ActiveSelf() != on) guard->SetActive(on);
  }
  if (GameObject* b = p->boardPanel.Get()) {
    if (b->ActiveSelf() != board) b->SetActive(board);
    if (board && p->boardLines) {
      std::string text;
      // The flag board is true only when games is not null, so the pointer needs no test of its
      // own here.
      for (const auto& l : games->LeaderboardLines()) text += l + "\n";
      p->boardLines->SetText(text.empty() ? Say("board_Empty", "No scores yet") : text);
    }
    if (board && p->boardTitle) p->boardTitle->SetText(Say("board_Title", "Leaderboards"));
    if (board && p->boardCloseLabel) p->boardCloseLabel->SetText(Say("ad_Close", "Close"));
  }
}

}  // namespace rt
