#include "custom/RandomBoxButton.h"

#include "custom/GotchaPanel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/UiTween.h"

RT_REGISTER(RandomBoxButton) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
}

void RandomBoxButton::OnThis(float moveTime, float delay, rt::EaseSpec ease) {
  isOn = true;
  if (myObj) myObj->SetActive(true);
  Renewal();
  UiTween::Kill(myTrf.Get());
  UiTween::AnchorY(myTrf.Get(), -24, moveTime).SetDelay(delay).SetEase(ease);
}

void RandomBoxButton::OffThis(float moveTime, float delay, rt::EaseSpec ease) {
  isOn = false;
  UiTween::Kill(myTrf.Get());
  rt::Ref<RandomBoxButton> self(this);
  UiTween::AnchorY(myTrf.Get(), 64, moveTime).SetDelay(delay).SetEase(ease).OnComplete([self] {
    if (self && !self->isOn && self->myObj) self->myObj->SetActive(false);
  });
}

void RandomBoxButton::Renewal() {
  if (numText) numText->text = std::to_string(GotchaPanel::ModeBoxCount());
}
