#pragma once
// Draws the local services' screens with the UI module: the advertisement
// stand-in (a full-screen panel with its countdown and a close button) and the
// leaderboard list. The panels live in a kept object "ServicePanels" made on
// first need; walkthroughs tap "ServicePanels/Ad/Close" and
// "ServicePanels/Leaderboard/Close".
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

  Ref<GameObject> adPanel;
  Ref<Text> adTitle;
  Ref<Text> adCountdown;
  Ref<Text> adCloseLabel;
  Ref<GameObject> boardPanel;
  Ref<Text> boardLines;

 private:
  static ServicePanels* Make();
};

}  // namespace rt
