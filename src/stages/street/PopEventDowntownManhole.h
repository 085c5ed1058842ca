/*
 * Declares a lock whose digits pick rows of graphics, with each row serving both a button and a
 * lantern. The manhole builds on InputArrayPassword and overrides its start and its solving, while
 * the buttons reach back to it through a reference that its DoInit fills in.
 */
#pragma once
// The manhole's colour code: one button per lantern, each stepping through
// the colours; the lanterns over the street show the answer left to right.
// Right, the cover slides aside in the close-up and in the street.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class Light2D;
class SpriteRenderer;
}  // namespace rt
class ButtonObject;
class PopEventDowntownManholeButton;
class PopEventItem;
class StageStoreGetMoney;

class PopEventDowntownManhole : public InputArrayPassword {
  RT_COMPONENT(PopEventDowntownManhole)
 public:
  // The row's place in the list is the digit it stands for, so reordering the rows changes the
  // colours of a code already saved.
  struct PasswordInformation {
    rt::SpritePtr upSprite;
    rt::SpritePtr downSprite;
    rt::Color lightColor = rt::Color::White();
    rt::SpritePtr lightSprite;
    static void RtReflect(rt::TypeBuilder<PasswordInformation>& b);
  };
  // The lantern at place i shows answer digit i.
  struct DowntownLight {
    rt::Ref<rt::SpriteRenderer> lightRen;
    rt::Ref<rt::Light2D> lightSprite;
    void SetGraphic(const PasswordInformation& row);
    static void RtReflect(rt::TypeBuilder<DowntownLight>& b);
  };

  // Order matters: a button's place here becomes its myIndex and so selects the digit it steps.
  std::vector<rt::Ref<PopEventDowntownManholeButton>> popEventDowntownManholeButtons;
  std::vector<PasswordInformation> passwordInformations;
  std::vector<DowntownLight> downtownLights;
  rt::Ref<rt::GameObject> contentsObj;
  rt::Ref<rt::GameObject> maholeCoverTrf;
  // Both open positions are local, one for the cover in the close-up and one for the cover in the
  // street.
  rt::Vec3 coverOpenPosition{77, 1, 0};
  rt::Vec3 coverOpenFieldPosition{12, 0, 0};
  rt::Ref<rt::GameObject> fieldCoverTrf;
  rt::AudioClipRef openClip;
  std::string lockReason = "lockReason";
  rt::Ref<StageStoreGetMoney> maholeMoney;
  rt::Ref<PopEventItem> maholeLetterItem;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  // The pointer leads into passwordInformations and holds only while that list is unchanged; test
  // it for null.
  const PasswordInformation* Row(int digit) const;
  bool IsMoneyAndLetterGot();
  void HintTriggerPassCheckGetMoneyAndLetter();

 private:
  void PlaceOpen();
  rt::Routine OpenRoutine();
};

class PopEventDowntownManholeButton : public rt::Component {
  RT_COMPONENT(PopEventDowntownManholeButton)
 public:
  rt::Ref<ButtonObject> buttonObject;
  rt::Ref<PopEventDowntownManhole> popEventDowntownManhole;
  // Until DoInit numbers the buttons, each one points at digit 0.
  int myIndex = 0;  // assigned at start

  void ClickThis();
  void RenewalButton();
  void Init() { RenewalButton(); }
};
