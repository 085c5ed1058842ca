/*
 * Declares a panel and its buttons, which point at each other: the panel walks its list to repaint
 * the buttons, and a button reaches back for the shared sprites and to ask for a repaint after a
 * click.
 */
#pragma once
// The language window: one button per language; a tap switches the game's
// language at once and saves the choice.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace rt

// Named early because the panel's list refers to it before its definition below.
class LocaleButton;

class LocalePanel : public rt::Component {
  RT_COMPONENT(LocalePanel)
 public:
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> windowTrf;
  rt::Ref<rt::CanvasGroup> windowCg;
  rt::Ref<rt::Image> backGroundImg;
  // Read by the closing callback to tell whether the window was opened again meanwhile.
  bool isOn = false;  // run time
  // The target pair dresses the selected language's button, the noneTarget pair the rest.
  rt::SpritePtr targetButtonUp;
  rt::SpritePtr targetButtonDown;
  rt::SpritePtr noneTargetButtonUp;
  rt::SpritePtr noneTargetButtonDown;
  std::vector<rt::Ref<LocaleButton>> localeButtons;
  rt::Ref<rt::Text> settingPanelLocaleText;
  float moveTime = 0.3f;

  void Init();
  void OnThis(bool ins);
  void OffThis(bool ins);
  void RenewalButtons();
};

class LocaleButton : public rt::Component,
                     public rt::IPointerDownHandler,
                     public rt::IPointerUpHandler,
                     public rt::IPointerClickHandler {
  RT_COMPONENT(LocaleButton)
 public:
  rt::Ref<LocalePanel> localePanel;
  rt::Ref<rt::Image> myImg;
  rt::Ref<rt::Text> myText;
  rt::Ref<rt::RectTransform> myTextTrf;
  // Cast to rt::SystemLanguage to look up the locale.
  int targetLanguage = 23;  // system-language number; Korean

  void SetDown();
  void SetUp();
  void ClickThis();
  bool CheckTarget() const;
  void ButtonRenewal();
  rt::SpritePtr GetMyUpSprite() const;
  rt::SpritePtr GetMyDownSprite() const;

  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
  void OnPointerClick(rt::PointerEventData& e) override;
};
