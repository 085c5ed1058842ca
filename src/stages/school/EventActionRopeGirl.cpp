#include "stages/school/EventActionRopeGirl.h"

#include "core/SoundExtensions.h"
#include "stage/dialogue/DialougeStatic.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_text.h"
#include "engine/scene/world.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/popups/InputArrayPassword.h"

RT_REGISTER(EventActionRopeGirl) {
  b.Base<EventAction>();
  RT_FIELD(colorPuzzle);
  RT_FIELD(touchCol);
  RT_FIELD(myRoomInformation);
  RT_FIELD(whiteAnim);
  RT_FIELD(greenAnim);
  RT_FIELD(jumpTriggerStr);
  RT_FIELD(ropeHitClip);
  RT_FIELD(talkDialogueSet);
  RT_FIELD(againDialogueSet);
  RT_FIELD(beatText);
  RT_FIELD(beatTextHeight);
  RT_FIELD(hopHeight);
  RT_FIELD(beatSeconds);
  RT_FIELD(restSeconds);
  RT_METHOD(StartEventAction);
  RT_METHOD(PlayHitClip);
}

// A tap only talks: a jump started by a tap would read as part of the code.
void EventActionRopeGirl::StartEventAction() {
  bool again = hasTalked_ && againDialogueSet.Count() > 0;
  hasTalked_ = true;
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(again ? againDialogueSet : talkDialogueSet, nullptr, true);
}

// A round at once, the rests after it as usual.
void EventActionRopeGirl::PlayRopePatternAnimation() {
  EndRound();
  StopRoutine(loop_);
  skipRest_ = true;
  loop_ = StartRoutine(JumpLoop());
}

void EventActionRopeGirl::PlayHitClip() { SoundExtensions::FilterPlay(ropeHitClip); }

bool EventActionRopeGirl::InMyRoom() const {
  const RoomInformation* room = myRoomInformation.Get();
  if (!room) return true;
  StageInformation* stage = StageInformation::Current();
  return stage && stage->targetRoomInformation.Get() == room;
}

void EventActionRopeGirl::Update() {
  if (!loop_.IsRunning()) loop_ = StartRoutine(JumpLoop());
}

rt::Routine EventActionRopeGirl::JumpLoop() {
  for (;;) {
    while (!InMyRoom()) co_await rt::Frames(1);
    if (!skipRest_) {
      // The rest marks where the code begins; it starts over on entering the room.
      float rested = 0;
      while (rested < restSeconds && InMyRoom()) {
        co_await rt::Frames(1);
        rested += rt::Time::deltaTime();
      }
      if (!InMyRoom()) continue;
    }
    skipRest_ = false;
    InputArrayPassword* code = colorPuzzle.Get();
    size_t n = code ? code->answerSavers.size() : 0;
    if (n == 0) {
      co_await rt::Seconds(restSeconds);
      continue;
    }
    isPlaying = true;
    std::vector<int> round;
    bool left = false;
    for (size_t i = 0; i < n; ++i) {
      bool white = code->answerSavers[i].GetValue() == 0;
      round.push_back(white ? 0 : 1);
      rt::Animator* jumper = white ? whiteAnim.Get() : greenAnim.Get();
      SoundExtensions::PlayCommon(&SoundManager::jumpingUpClip);
      if (jumper && jumper->HasParameter(jumpTriggerStr)) jumper->SetTrigger(jumpTriggerStr);
      Hop(jumper);
      ShowBeat(jumper, static_cast<int>(i) + 1);
      co_await rt::Seconds(beatSeconds);
      if (!InMyRoom()) {
        left = true;
        break;
      }
    }
    EndRound();
    if (left) continue;
    pattern_ = round;
    ++rounds_;
  }
}

void EventActionRopeGirl::EndRound() {
  ShowBeat(nullptr, 0);
  isPlaying = false;
}

// A hop the size of the girl's head, so the jumper reads from across the yard.
void EventActionRopeGirl::Hop(rt::Animator* jumper) {
  if (!jumper || hopHeight <= 0) return;
  rt::GameObject* go = jumper->gameObject();
  int which = jumper == greenAnim.Get() ? 1 : 0;
  if (!hasRest_[which]) {
    rest_[which] = go->transform.LocalPosition();
    hasRest_[which] = true;
  }
  rt::KillTweensOf(go);
  go->transform.SetLocalPosition(rest_[which]);
  rt::DOLocalJump(go, rest_[which], hopHeight, 1, 0.45f);
}

void EventActionRopeGirl::ShowBeat(rt::Animator* jumper, int beat) {
  rt::SpriteText* text = beatText.Get();
  if (!text) return;
  if (!jumper || beat <= 0) {
    text->gameObject()->SetActive(false);
    return;
  }
  rt::Vec3 feet = jumper->gameObject()->transform.Position();
  rt::Vec3 at = text->gameObject()->transform.Position();
  text->gameObject()->transform.SetPosition({feet.x, feet.y + beatTextHeight, at.z});
  text->text = std::to_string(beat);
  text->gameObject()->SetActive(true);
}

// Hidden mid-round (a scene change): both stand on their places again.
void EventActionRopeGirl::OnDisable() {
  EndRound();
  rt::Animator* girls[2] = {whiteAnim.Get(), greenAnim.Get()};
  for (int g = 0; g < 2; ++g) {
    if (!girls[g] || !hasRest_[g]) continue;
    rt::KillTweensOf(girls[g]->gameObject());
    girls[g]->gameObject()->transform.SetLocalPosition(rest_[g]);
  }
}
