/*
 * Runs a colour code made of tappable lights and drops a key once it is solved; a separate small
 * component fades a shadow with height. The collection holds the rules and the saved values, while
 * a light knows just its index and goes through the collection to read or write its own slot. A
 * tap steps the light, saves the new colour and then asks the collection to check the code. DoInit
 * hands out the indices, so it has to run before taps can reach the right slots.
 */
#include "stages/home/SleepLights.h"

#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/tween/ease.h"
#include "stages/home/ApartRules.h"

void SleepLightCollection::SleepLightInformation::RtReflect(rt::TypeBuilder<SleepLightInformation>& b) {
  RT_FIELD(mySprite);
  RT_FIELD(fieldShoesSprite);
  RT_FIELD(popShoesSprite);
}

RT_REGISTER(SleepLightCollection) {
  b.Base<InputArrayPassword>();
  // A colour number is used directly as an index into sleepLightInformations, so the list may be
  // longer than passwordKindsLength but not shorter.
  b.Check([](const SleepLightCollection& c, std::string& why) {
    why = "sleepLightInformations: one entry per colour (" + std::to_string(c.passwordKindsLength) + "), has " +
          std::to_string(c.sleepLightInformations.size());
    return static_cast<int>(c.sleepLightInformations.size()) >= c.passwordKindsLength;
  });
  RT_FIELD(sleepLightInformations);
  RT_FIELD(sleepLights);
  RT_FIELD(fieldShoesRen);
  RT_FIELD(popShoesRen);
  RT_FIELD(redKeyOnOffer);
  RT_FIELD(redKeyXTrf);
  RT_FIELD(redKeyYTrf);
  RT_FIELD(dropClip);
}

void SleepLightCollection::DoInit() {
  for (size_t i = 0; i < sleepLightInformations.size(); ++i) sleepLightInformations[i].myIndex = static_cast<int>(i);
  // Hidden before the base DoInit, so that a SolveAction run from there would still leave the key
  // showing.
  if (redKeyOnOffer) redKeyOnOffer->SetActive(false);
  InputArrayPassword::DoInit();
  // Finds the picture set for the answer in slot i. A slot without a saver, or a value outside the
  // list, gives null, and those shoes keep the sprite they had.
  auto colour = [&](size_t i) -> const SleepLightInformation* {
    if (i >= answerSavers.size()) return nullptr;
    int v = answerSavers[i].GetValue();
    return v >= 0 && v < static_cast<int>(sleepLightInformations.size()) ? &sleepLightInformations[v] : nullptr;
  };
  for (size_t i = 0; i < fieldShoesRen.size(); ++i)
    if (auto* c = colour(i); c && fieldShoesRen[i]) fieldShoesRen[i]->sprite = c->fieldShoesSprite;
  for (size_t i = 0; i < popShoesRen.size(); ++i)
    if (auto* c = colour(i); c && popShoesRen[i]) popShoesRen[i]->sprite = c->popShoesSprite;
  for (size_t i = 0; i < sleepLights.size(); ++i) {
    SleepLight* l = sleepLights[i].Get();
    if (!l) continue;
    // The index must be set before SetSleepLight, which uses it to choose the slot it writes. Here
    // the saved value is written back unchanged while the sprite catches up with it.
    l->myIndex = static_cast<int>(i);
    if (i < passwordSavers.size()) l->SetSleepLight(passwordSavers[i].GetValue());
  }
}

// Without animation both movers go straight to the zero offset where FallRoutine ends, so either
// way the key comes to rest in the same place.
void SleepLightCollection::SolveAction(bool withAnimation) {
  if (redKeyOnOffer) redKeyOnOffer->SetActive(true);
  if (withAnimation) {
    StartRoutine(FallRoutine());
    return;
  }
  if (redKeyXTrf) redKeyXTrf->transform.SetLocalPosition({0, 0, 0});
  if (redKeyYTrf) redKeyYTrf->transform.SetLocalPosition({0, 0, 0});
}

// Splits the fall over two objects, one per axis, so the sideways motion stays even while the drop
// speeds up. The sideways move is not awaited; its 0.35 s equals the drop and the small bounce
// together, 0.25 + 0.05 + 0.05.
rt::Routine SleepLightCollection::FallRoutine() {
  rt::GameObject* x = redKeyXTrf.Get();
  rt::GameObject* y = redKeyYTrf.Get();
  if (x) x->transform.SetLocalPosition({-18, 0, 0});
  if (y) y->transform.SetLocalPosition({0, 27, 0});
  if (x) rt::DOLocalMove(x, {0, 0, 0}, 0.35f).SetEase(rt::Ease::Linear);
  if (!y) co_return;
  co_await rt::DOLocalMove(y, {0, 0, 0}, 0.25f).SetEase(rt::Ease::InQuad);
  SoundExtensions::FilterPlay(dropClip);
  co_await rt::DOLocalMoveY(y, 3, 0.05f).SetEase(rt::Ease::OutQuad);
  co_await rt::DOLocalMoveY(y, 0, 0.05f).SetEase(rt::Ease::InQuad);
}

RT_REGISTER(SleepLight) {
  b.Base<EventAction>();
  RT_FIELD(sleepLightCollection);
  RT_FIELD(myRen);
  RT_FIELD(clickAudio);
  RT_METHOD(StartEventAction);
}

void SleepLight::StartEventAction() {
  SleepLightCollection* c = sleepLightCollection.Get();
  // Once the code is solved the lights stop reacting, so the solved colours stay as they are.
  if (!c || c->IsSolved()) return;
  SoundExtensions::FilterPlay(clickAudio);
  PlusSleepLight();
  c->CheckAndSolveAndReward(true);
}

void SleepLight::PlusSleepLight() {
  SleepLightCollection* c = sleepLightCollection.Get();
  if (!c || myIndex < 0 || myIndex >= static_cast<int>(c->passwordSavers.size())) return;
  int v = c->passwordSavers[myIndex].GetValue() + 1;
  // Wraps to the first colour: with 4 kinds the values are 0 to 3, and 3 + 1 = 4 becomes 0.
  if (v > c->passwordKindsLength - 1) v = 0;
  SetSleepLight(v);
}

void SleepLight::SetSleepLight(int number) {
  SleepLightCollection* c = sleepLightCollection.Get();
  if (!c) return;
  if (myRen && number >= 0 && number < static_cast<int>(c->sleepLightInformations.size()))
    myRen->sprite = c->sleepLightInformations[number].mySprite;
  if (myIndex >= 0 && myIndex < static_cast<int>(c->passwordSavers.size())) c->passwordSavers[myIndex].SetValue(number);
}

void ShadowAlphaChanger::FadePosition::RtReflect(rt::TypeBuilder<FadePosition>& b) {
  RT_FIELD(heightValue);
  RT_FIELD(alphaVlaue);
}

RT_REGISTER(ShadowAlphaChanger) {
  RT_FIELD(parentTrf);
  RT_FIELD(shadowRen);
  RT_FIELD(zeroFadePosition);
  RT_FIELD(fullFadePosition);
}

void ShadowAlphaChanger::Update() {
  if (!parentTrf || !shadowRen) return;
  float h = parentTrf->transform.LocalPosition().y;
  // Only the alpha is replaced, so the shadow keeps its tint. The height is the parent's local y,
  // so moving whatever holds the parent does not change the fade.
  rt::Color c = shadowRen->color;
  c.a = apart::ShadowAlpha(h, zeroFadePosition.heightValue, fullFadePosition.heightValue, fullFadePosition.alphaVlaue);
  shadowRen->color = c;
}
