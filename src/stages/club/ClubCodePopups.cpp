#include "stages/club/ClubCodePopups.h"

#include "core/PoolObjectBase.h"
#include "core/PoolingManagerBase.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hints/HintInformation.h"

void PopEventSpeakerCircle::SpeakerHole::RtReflect(rt::TypeBuilder<SpeakerHole>& b) {
  RT_FIELD(circleObjs);
  RT_FIELD(fieldRen);
}

void PopEventSpeakerCircle::SpeakerHole::SetGrpahic(int number) {
  for (size_t i = 0; i < circleObjs.size(); ++i)
    if (circleObjs[i]) circleObjs[i]->SetActive(static_cast<int>(i) < number);
  if (!fieldRen) return;
  fieldRen->SetEnabled(number != 0);
  fieldRen->color.a = std::clamp(number / 3.0f, 0.0f, 1.0f);
}

RT_REGISTER(PopEventSpeakerCircle) {
  b.Base<InputArrayPassword>();
  RT_FIELD(anotherSpeakerCircle);
  RT_FIELD(speakerHoles);
  RT_FIELD(dishPoolManager);
  RT_FIELD(dishBigSprite);
  RT_FIELD(dishSmallSprite);
  RT_FIELD(speakerDoor);
  RT_METHOD(ClickButton);
  RT_METHOD(CheckSpeakerPuzzleClear);
}

void PopEventSpeakerCircle::DoInit() {
  InputArrayPassword::DoInit();
  MakeDishHint();
  for (size_t i = 0; i < speakerHoles.size() && i < passwordSavers.size(); ++i)
    speakerHoles[i].SetGrpahic(passwordSavers[i].GetValue());
}

void PopEventSpeakerCircle::ResetCustom() {
  PopEventSpeakerCircle* twin = anotherSpeakerCircle.Get();
  // A twin that has not drawn yet is not compared: only the second to start checks.
  if (!twin || twin->answerSavers.empty()) return;
  bool same = twin->answerSavers.size() == answerSavers.size();
  for (size_t i = 0; same && i < answerSavers.size(); ++i) same = answerSavers[i].GetValue() == twin->answerSavers[i].GetValue();
  if (same) canMake = false;
}

void PopEventSpeakerCircle::MakeDishHint() {
  PoolingManagerBase* pool = dishPoolManager.Get();
  if (!pool || answerSavers.size() < 2) return;
  pool->ClearPopList();
  int big = answerSavers[0].GetValue();
  int small = answerSavers[1].GetValue();
  auto place = [&](const rt::SpritePtr& sprite, float y, int order) {
    PoolObjectBase* dish = pool->PopObject();
    if (!dish) return;
    dish->gameObject()->SetActive(true);
    dish->transform().SetLocalPosition({0, y, 0});
    if (auto* r = dish->gameObject()->GetComponent<rt::SpriteRenderer>()) {
      r->sprite = sprite;
      r->sortingOrder = order;
    }
  };
  // Stacked tight (each plate's rim on the one below), big ones at the bottom,
  // so the pile reads as a stack whose plates can be counted by their rims.
  for (int i = 0; i < big; ++i) place(dishBigSprite, 3.0f * i, i);
  for (int i = 0; i < small; ++i) place(dishSmallSprite, 3.0f * (big + i), big + i);
}

bool PopEventSpeakerCircle::BothRight() {
  PopEventSpeakerCircle* twin = anotherSpeakerCircle.Get();
  return CheckPassword() && twin && twin->CheckPassword();
}

void PopEventSpeakerCircle::ClickButton(int targetIndex) {
  if (IsSolved() || targetIndex < 0 || targetIndex >= static_cast<int>(passwordSavers.size())) return;
  int v = PlusSaverOneValue(targetIndex);
  if (targetIndex < static_cast<int>(speakerHoles.size())) speakerHoles[static_cast<size_t>(targetIndex)].SetGrpahic(v);
  if (!BothRight()) return;
  solveSaver.SetValue(true);
  anotherSpeakerCircle->solveSaver.SetValue(true);
  if (speakerDoor) speakerDoor->PlayOpenDelay(0.1f);
}

void PopEventSpeakerCircle::CheckSpeakerPuzzleClear() { HintInformation::HintTriggerInformation::Answer(BothRight()); }
