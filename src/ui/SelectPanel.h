#pragma once
// The shared question box: two answers (yes on the left, no on the right) or a
// single-button notice. It grows open and runs the caller's action for the
// answer; answers are taken at once, also while it is still opening.
#include <functional>
#include <string>

#include "core/LocaleUtils.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace rt

class SelectPanel : public rt::Component {
  RT_COMPONENT(SelectPanel)
 public:
  rt::Ref<rt::Canvas> myUiRoot;
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> myTrf;
  rt::Ref<rt::RectTransform> leftBtnTrf;
  rt::Ref<rt::RectTransform> rightBtnTrf;
  rt::Ref<rt::GameObject> leftBtnObj;
  rt::Ref<rt::Text> questionText;
  rt::Ref<rt::Text> leftText;
  rt::Ref<rt::Text> rightText;
  rt::Vec2 leftPosition{-24, 16};
  rt::Vec2 rightPosition{24, 16};
  rt::Vec2 centerPosition{0, 16};
  std::function<void()> yesAction;  // run time
  std::function<void()> noAction;   // run time
  bool yesClose = false;
  bool noClose = false;
  rt::Vec2 littleScale{86, 30};         // not editor data
  rt::Vec2 fullScale{172, 60};          // not editor data
  rt::Vec3 littileScale{0.8f, 0.8f, 0.8f};  // not editor data: the re-ask shrink
  float openTime = 0.1f;                // not editor data
  float openTime2 = 0.15f;              // not editor data
  float openTime22 = 0.1f;              // not editor data
  rt::Ref<rt::CanvasGroup> contentsCg;
  rt::Ref<rt::CanvasGroup> myPanelGroup;
  rt::LocalizedString locale_Yes{LocaleUtils::DefaultTableStr, "locale_Yes"};
  rt::LocalizedString locale_No{LocaleUtils::DefaultTableStr, "locale_No"};
  bool isOn = false;  // run time

  void OnPanel(const std::string& question, std::function<void()> yesAction, std::function<void()> noAction,
               bool yesClose, bool noClose);
  void OnOneButton(const std::string& mainText, const std::string& buttonText, std::function<void()> okAction,
                   bool okClose);
  void ReOnPanel(const std::string& question, std::function<void()> yesAction, std::function<void()> noAction,
                 bool yesClose, bool noClose);
  void ClickYes();
  void ClickNo();
  void OffPanel();
  void CloseThis();
  void OffPanel2();

  // The box on the live UI hub, or null.
  static SelectPanel* Find();

 private:
  void StopTweens();
  void OpenFrame();
  // Bumps on every open and close, so a finished close of an older opening
  // does not hide a box that was opened again since.
  int openSerial_ = 0;
};
