#include "stages/school/EventActionRopeGirl.h"

#include "core/SoundExtensions.h"
#include "stage/dialogue/DialougeStatic.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_text.h"
#include "stage/popups/InputArrayPassword.h"

RT_REGISTER(EventActionRopeGirl) {
  b.Base<EventAction>();
  RT_FIELD(colorPuzzle);
  RT_FIELD(touchCol);
  RT_FIELD(whiteAnim);
  RT_FIELD(greenAnim);
  RT_FIELD(jumpTriggerStr);
  RT_FIELD(ropeHitClip);
  RT_FIELD(talkDialogueSet);
  RT_FIELD(beatText);
  RT_FIELD(beatTextHeight);
  RT_FIELD(beatTextLean);
  RT_FIELD(whiteBeatColor);
  RT_FIELD(greenBeatColor);
  RT_FIELD(hopHeight);
  RT_FIELD(jumpScale);
  RT_METHOD(StartEventAction);
  RT_METHOD(PlayHitClip);
}

// The line first, the jumps after it closes: a tap that closes the line must
// not cut the clue short. Later taps replay the jumps without the line.
void EventActionRopeGirl::StartEventAction() {
  if (isPlaying) return;
  if (hasTalked_ || talkDialogueSet.Count() == 0) {
    PlayRopePatternAnimation();
    return;
  }
  // A line closed some other way (a scene change) loses its after-action;
  // the next tap then plays the jumps, so the pair never stays silent.
  hasTalked_ = true;
  rt::Ref<EventActionRopeGirl> self(this);
  DialougeStatic::PlayThis(talkDialogueSet, [self] {
    if (self && !self->isPlaying && self->gameObject()->ActiveInHierarchy()) self->PlayRopePatternAnimation();
  }, true);
}

void EventActionRopeGirl::PlayRopePatternAnimation() { StartRoutine(RopePatternAnimation()); }

void EventActionRopeGirl::PlayHitClip() { SoundExtensions::FilterPlay(ropeHitClip); }

rt::Routine EventActionRopeGirl::RopePatternAnimation() {
  if (touchCol) touchCol->SetEnabled(false);
  isPlaying = true;
  pattern_.clear();
  InputArrayPassword* code = colorPuzzle.Get();
  size_t n = code ? code->answerSavers.size() : 0;
  for (size_t i = 0; i < n; ++i) {
    bool white = code->answerSavers[i].GetValue() == 0;
    pattern_.push_back(white ? 0 : 1);
    rt::Animator* jumper = white ? whiteAnim.Get() : greenAnim.Get();
    SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
    if (jumper && jumper->HasParameter(jumpTriggerStr)) jumper->SetTrigger(jumpTriggerStr);
    Hop(jumper);
    ShowBeat(jumper, static_cast<int>(i) + 1);
    co_await rt::Seconds(kBeatSeconds);
  }
  ShowBeat(nullptr, 0);
  isPlaying = false;
  if (touchCol) touchCol->SetEnabled(true);
}

// A hop the size of the girl's head, so the jumper reads from across the yard.
void EventActionRopeGirl::Hop(rt::Animator* jumper) {
  if (!jumper || hopHeight <= 0) return;
  rt::GameObject* go = jumper->gameObject();
  int which = jumper == greenAnim.Get() ? 1 : 0;
  if (!hasRest_[which]) {
    rest_[which] = go->transform.LocalPosition();
    restScale_[which] = go->transform.LocalScale();
    hasRest_[which] = true;
  }
  rt::KillTweensOf(go);
  go->transform.SetLocalPosition(rest_[which]);
  go->transform.SetLocalScale(restScale_[which]);
  rt::DOLocalJump(go, rest_[which], hopHeight, 1, 0.45f);
  if (jumpScale != 1) {
    rt::Vec3 big{restScale_[which].x * jumpScale, restScale_[which].y * jumpScale, restScale_[which].z};
    rt::DOScale(go, big, 0.1f);
    rt::DOScale(go, restScale_[which], 0.1f).SetDelay(0.35f);
  }
}

void EventActionRopeGirl::ShowBeat(rt::Animator* jumper, int beat) {
  rt::SpriteText* text = beatText.Get();
  if (!text) return;
  if (!jumper || beat <= 0) {
    text->gameObject()->SetActive(false);
    return;
  }
  rt::Vec3 feet = jumper->gameObject()->transform.Position();
  rt::Vec3 middle = gameObject()->transform.Position();
  rt::Vec3 at = text->gameObject()->transform.Position();
  float x = middle.x + (feet.x - middle.x) * beatTextLean;
  text->gameObject()->transform.SetPosition({x, feet.y + beatTextHeight, at.z});
  text->color = jumper == greenAnim.Get() ? greenBeatColor : whiteBeatColor;
  text->text = std::to_string(beat);
  text->gameObject()->SetActive(true);
}

// Hidden mid-pattern (a scene change): the pair takes taps again next time.
void EventActionRopeGirl::OnDisable() {
  ShowBeat(nullptr, 0);
  rt::Animator* girls[2] = {whiteAnim.Get(), greenAnim.Get()};
  for (int g = 0; g < 2; ++g) {
    if (!girls[g] || !hasRest_[g]) continue;
    rt::KillTweensOf(girls[g]->gameObject());
    girls[g]->gameObject()->transform.SetLocalPosition(rest_[g]);
    girls[g]->gameObject()->transform.SetLocalScale(restScale_[g]);
  }
  if (!isPlaying) return;
  isPlaying = false;
  if (touchCol) touchCol->SetEnabled(true);
}
