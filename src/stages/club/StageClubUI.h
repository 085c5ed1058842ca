#pragma once
// The club's own interface: the recipe panel the bartender slides in (the
// camera moves aside so the bar stays in view), the floating notices of the
// bar and the two drink explanations. Also the bartender who opens the panel.
#include <string>

#include "core/DialogueSet2.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class RectTransform;
}
class PoolingManagerBase;
class StageClub;
class StageClubUIDdrPanel;

class StageClubUI : public rt::Component {
  RT_COMPONENT(StageClubUI)
 public:
  rt::Ref<StageClub> stageClub;
  rt::Ref<PoolingManagerBase> popUpTextPoolManager;
  rt::Ref<rt::GameObject> shopUIObj;
  rt::Ref<rt::RectTransform> shopUITrf;
  DialogueSet2 kiwiskiDialouge;
  DialogueSet2 pineColadaDialouge;
  rt::Vec2 onPosition{23, -1};
  rt::Vec2 offPosition{149, -1};
  rt::Vec2 cameraMoveValue{90, 0};
  bool isShopUIOn = false;
  float moveTime = 0.3f;
  std::string bartenderUiLockStr = "bartenderUiLockStr";
  rt::Ref<StageClubUIDdrPanel> stageClubUIDdrPanel;  // the on-screen arrow pad

  void Awake() override;
  void RecipeUIOn();
  void RecipeUIOff();
  void MakePopUpText(const std::string& textValue, float fadeTime, float fromY = 0);
  void ExplainKiwiski();
  void ExplainPineColada();

 private:
  rt::Vec3 cameraRestPosition_{};  // where the camera stood when the panel opened
  bool cameraAway_ = false;        // moved aside and not yet back
};

// The bartender back behind the bar: a tap opens the recipe panel.
class EventActionBartender : public EventAction {
  RT_COMPONENT(EventActionBartender)
 public:
  rt::Ref<StageClubUI> stageClubUI;
  // Said before the panel when the hero holds the helmet: he does not take it
  // back, and his line hints at who would.
  DialogueSet2 helmetHeldDialogue;

  void StartEventAction() override;
};
