/*
 * Runs a set of two-state lamps as a password puzzle on top of InputArrayPassword. A tap flips one
 * saved value between 0 and 1, redraws that lamp and has the base class check the whole input.
 * With random passwords on, the preset named by a saved index is copied into the answer and the
 * hint dots at each init. Solving changes the sign in StageDowntown, either at once or with its
 * animation.
 */
#include "stages/street/PopEventTrafficLight.h"

#include "core/GameManager.h"
#include "core/SaverSupport.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "stage/touch/ButtonObject.h"
#include "stages/street/StageDowntown.h"

RT_REGISTER(PopEventTrafficLight) {
  b.Base<InputArrayPassword>();
  RT_FIELD(popEventTrafficLightLedButtons);
  RT_FIELD(redUp);
  RT_FIELD(redDown);
  RT_FIELD(greenUp);
  RT_FIELD(greenDown);
  RT_FIELD(dColor);
  RT_FIELD(cColor);
  RT_FIELD(hintRens);
  RT_FIELD(hintFieldRens);
  RT_FIELD(targetAnswerIndex);
  RT_FIELD(trafficLightAnswers);
  RT_FIELD(stageDowntown);
  RT_METHOD(SetAnswers);
}

void PopEventTrafficLight::TrafficLightAnswer::TrafficLightAnswerLine::RtReflect(
    rt::TypeBuilder<TrafficLightAnswerLine>& b) {
  RT_FIELD(dot0);
  RT_FIELD(dot1);
  RT_FIELD(dot2);
  RT_FIELD(dot3);
}

void PopEventTrafficLight::TrafficLightAnswer::RtReflect(rt::TypeBuilder<TrafficLightAnswer>& b) {
  RT_FIELD(TrafficLightAnswerLines);
  RT_FIELD(answerArray);
}

RT_REGISTER(PopEventTrafficLightLedButton) {
  RT_FIELD(buttonObject);
  RT_FIELD(popEventTrafficLight);
  RT_METHOD(ClickThis);
}

void PopEventTrafficLight::TrafficLightAnswer::SetAnswerArray() {
  // The array starts with 16 zeros and this may run again, so without clearing the new values
  // would land behind the old ones.
  answerArray.clear();
  // With four dots to a line, dot2 of the second line lands at index 1 * 4 + 2 = 6.
  for (const auto& l : TrafficLightAnswerLines)
    for (bool d : {l.dot0, l.dot1, l.dot2, l.dot3}) answerArray.push_back(d ? 1 : 0);
}

void PopEventTrafficLight::SetAnswers() {
  for (auto& a : trafficLightAnswers) a.SetAnswerArray();
}

const PopEventTrafficLight::TrafficLightAnswer* PopEventTrafficLight::TargetAnswer() {
  int i = targetAnswerIndex.GetValue();
  // The saved index can outlive a change in the number of presets; with three of them only 0 to 2
  // pass.
  if (i < 0 || i >= static_cast<int>(trafficLightAnswers.size())) return nullptr;
  return &trafficLightAnswers[static_cast<size_t>(i)];
}

void PopEventTrafficLight::ResetCustom() {
  int n = static_cast<int>(trafficLightAnswers.size());
  // Only the index is chosen here; DoInit copies the pattern. With no presets 0 is stored, which
  // TargetAnswer turns into null.
  targetAnswerIndex.SetValue(n > 0 ? DrawRandom().Range(0, n) : 0);
}

void PopEventTrafficLight::DoInit() {
  // The presets are written as lines; their flat form is what is compared.
  SetAnswers();
  // The default goes in before the base init and the lookup below; set later, it would undo an
  // index chosen in between.
  if (saver_support::IsResetRequested()) targetAnswerIndex.SetDefault();
  InputArrayPassword::DoInit();
  GameManager* gm = GameManager::Instance();
  if (gm && gm->IsMakeRandomPassword()) {
    // Every load, not only a fresh one: answer and dots follow the saved index.
    if (const TrafficLightAnswer* a = TargetAnswer()) {
      // Stops at the shorter of the two lists, so a preset of another size cannot run past either
      // end.
      for (size_t i = 0; i < answerSavers.size() && i < a->answerArray.size(); ++i) answerSavers[i].SetValue(a->answerArray[i]);
      for (auto* dots : {&hintRens, &hintFieldRens})
        for (size_t i = 0; i < dots->size() && i < a->answerArray.size(); ++i)
          if (rt::SpriteRenderer* r = (*dots)[i].Get()) r->color = a->answerArray[i] == 1 ? cColor : dColor;
    }
  }
  for (size_t i = 0; i < popEventTrafficLightLedButtons.size(); ++i)
    if (PopEventTrafficLightLedButton* led = popEventTrafficLightLedButtons[i].Get()) {
      // Index and owner must be set before Init, which draws the lamp from
      // passwordSavers[myIndex]; with the default 0 each lamp would show the first value.
      led->myIndex = static_cast<int>(i);
      led->popEventTrafficLight = this;
      led->Init();
    }
  // Only the unsolved look is set here; the green one goes through SolveAction.
  if (!IsSolved())
    if (StageDowntown* stage = stageDowntown.Get()) stage->SetTrafficSignChange(false);
}

void PopEventTrafficLight::SolveAction(bool withAnimation) {
  StageDowntown* stage = stageDowntown.Get();
  if (!stage) return;
  if (withAnimation) stage->PlayTrafficSignChangeAnimation();
  else stage->SetTrafficSignChange(true);
}

void PopEventTrafficLightLedButton::ClickThis() {
  PopEventTrafficLight* light = popEventTrafficLight.Get();
  // Once solved, the lamps no longer react, so the right pattern stays in the savers.
  if (!light || light->IsSolved()) return;
  if (myIndex < 0 || myIndex >= static_cast<int>(light->passwordSavers.size())) return;
  IntStageSaver& s = light->passwordSavers[static_cast<size_t>(myIndex)];
  s.SetValue(s.GetValue() == 0 ? 1 : 0);
  // Redrawn before the check, so the tap that solves the puzzle also shows its new colour.
  RenewalGraphic();
  light->CheckAndSolveAndReward(true);
}

void PopEventTrafficLightLedButton::RenewalGraphic() {
  PopEventTrafficLight* light = popEventTrafficLight.Get();
  if (!light || myIndex < 0 || myIndex >= static_cast<int>(light->passwordSavers.size())) return;
  // Exactly 1 is green; any other saved value is drawn red.
  if (light->passwordSavers[static_cast<size_t>(myIndex)].GetValue() == 1) SetGreenGraphic();
  else SetRedGraphic();
}

namespace {
void DowntownLedShow(ButtonObject* b, const rt::SpritePtr& up, const rt::SpritePtr& down) {
  if (!b) return;
  b->upSprite = up;
  b->downSprite = down;
  // The two fields alone do not touch the renderer, so the visible sprite is changed here as well.
  if (b->myRen) b->myRen->sprite = up;
}
}  // namespace

void PopEventTrafficLightLedButton::SetRedGraphic() {
  PopEventTrafficLight* light = popEventTrafficLight.Get();
  if (light) DowntownLedShow(buttonObject.Get(), light->redUp, light->redDown);
}

void PopEventTrafficLightLedButton::SetGreenGraphic() {
  PopEventTrafficLight* light = popEventTrafficLight.Get();
  if (light) DowntownLedShow(buttonObject.Get(), light->greenUp, light->greenDown);
}
