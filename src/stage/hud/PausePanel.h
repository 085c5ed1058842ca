#pragma once
// The in-stage menu opened by the pause button or the back key: names the
// current stage and offers the title or a restart, each after a question.
#include "core/LocaleUtils.h"
#include "engine/scene/reflect.h"

namespace rt {
class Text;
}

class PausePanel : public rt::Component {
  RT_COMPONENT(PausePanel)
 public:
  rt::Ref<rt::GameObject> myObj;  // own object when unset
  rt::LocalizedString locale_AskGoToTitle{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  rt::Ref<rt::Text> stageText;

  void ClickBackButton();
  void ClickRefreshButton();
  void Refresh();
  void OnEnable() override;

  rt::GameObject* Obj() const { return myObj ? myObj.Get() : gameObject(); }

  // A "yes" already started a scene change from this panel; later taps of
  // either question's yes are ignored until the panel opens again.
  bool sceneChangeStarted = false;  // run time
};
