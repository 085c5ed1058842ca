#pragma once
// Draws the local services' screens with the UI module: the advertisement
// stand-in (a full-screen panel with its countdown and a close button) and the
// leaderboard list. The panels live in a kept object "ServicePanels" made on
// first need; walkthroughs tap "ServicePanels/Ad/Close" and
// "ServicePanels/Leaderboard/Close".
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {

class Text;

class ServicePanels : public Component {
  RT_COMPONENT(ServicePanels)
 public:
  static constexpr int kSortingOrder = 30000;  // above every game canvas

  // Shows, updates or hides the panels to match the local services (the
  // services system calls this once a frame).
  static void Sync();
  // The live panels object, or null.
  static ServicePanels* Find();
  // The panels' texts come from this string table of the localisation
  // facility (entries "ad_Rewarded", "ad_RewardIn", ...); a missing table or
  // entry shows the built-in English text.
  static inline const char* textTable = "LocaleTable";
  // One of the panels' texts in the selected language; `{0}` takes `number`.
  static std::string Say(const char* entry, const char* english, int number = 0);

  Ref<GameObject> adPanel;
  Ref<Text> adTitle;
  Ref<Text> adCountdown;
  Ref<Text> adCloseLabel;
  // For a moment after the advertisement closes by itself, an invisible cover takes the
  // touches: a finger on its way to Close as it closes by itself would else
  // land in the game.
  static constexpr float kAfterAdGuardSeconds = 0.25f;
  Ref<GameObject> afterAdGuard;
  float afterAdGuardLeft = 0;
  bool adClosedByPress = false;  // a pressed Close needs no guard
  Ref<GameObject> boardPanel;
  Ref<Text> boardLines;
  Ref<Text> boardTitle;
  Ref<Text> boardCloseLabel;

 private:
  static ServicePanels* Make();
};

}  // namespace rt
