#pragma once
// The hint window of the pause screen: shows the first hint of the stage not
// yet passed. A hint is unlocked once per stage and play mode, by a rewarded
// advertisement that reports its reward earned.
#include <string>

#include "core/LocaleUtils.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace rt

class HintCollection;
class HintInformation;

class HintPanel : public rt::Component {
  RT_COMPONENT(HintPanel)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::LocalizedString locale_askPlayHintAd{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  bool isOn = false;
  std::string hintPlayedSaveStr = "HintPlayed.";
  rt::Ref<rt::Image> pausePanelImg;
  rt::Ref<rt::Image> hintPanelImg;
  rt::Ref<rt::RectTransform> windowTrf;
  rt::Ref<rt::CanvasGroup> windowCg;
  float moveTime = 0.3f;
  rt::Ref<rt::GameObject> noHintObj;
  rt::Ref<rt::Image> hintImg;
  rt::Ref<rt::RectTransform> hintImgTrf;
  rt::Ref<rt::GameObject> leftPageButtonObj;
  rt::Ref<rt::GameObject> rightPageButtonObj;
  rt::Ref<rt::GameObject> pageObjs;
  rt::Ref<rt::Text> pageNumberText;
  rt::Vec2 hintPageImgOnPosition{0, 36};
  rt::Vec2 hintPageImgOffPosition{0, 24};
  rt::Ref<rt::RectTransform> hintVideoButtonTrf;
  rt::Ref<rt::GameObject> videoButton;
  rt::Vec2 hintPageVideoButtonOnPosition{0, -90};
  rt::Vec2 hintPageVideoButtonOffPosition{0, -80};
  rt::Ref<HintInformation> nowHintInfo;  // run time
  rt::Ref<rt::GameObject> ifSpeedRunTextObj;
  int nowPageNumber = 0;

  void ClickHintPanelOnButton();
  void ClickHintPanelOffButton();
  void ClickLeftPageButton();
  void ClickRightPageButton();
  void ClickVideoButton();
  void TryShowReward();
  bool CheckNowHintAdPlayed();
  void SetNowHintAdPlayed(bool b);
  void PlayHintPanelOnAnimation();
  void PlayHintPanelOffAnimation();
  void SetHintPanel();
  void SetPageUIActive(bool b);
  void SetPage(int n);

  // The unlock key of a hint in the current stage and play mode.
  std::string HintKey(const HintInformation* hint) const;
  // "HintShow_" + stage number + "_" + stage id + "_" + hint number + "_" + hint name.
  static std::string AnalyticsName(const HintInformation* hint);
  static HintCollection* CurrentCollection();

  void OnDisable() override;

 private:
  rt::GameObject* Window() const;
  bool adAsked_ = false;
  int firstPage_ = 0;  // the hint's first page shown (earlier ones are done)
};
