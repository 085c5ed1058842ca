#pragma once
// The rope pair in the yard: their jumps spell the colour locker's answer,
// the white girl for 0 and the green girl for anything else, 0.6 s apart.
#include <string>
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

namespace rt {
class Animator;
class Collider2D;
class SpriteText;
}  // namespace rt
class InputArrayPassword;

class EventActionRopeGirl : public EventAction {
  RT_COMPONENT(EventActionRopeGirl)
 public:
  // One jump and its count: long enough to read each count when watched once.
  static constexpr float kBeatSeconds = 1.0f;
  // Said as they start jumping (their own words, no more than the clue).
  DialogueSet2 talkDialogueSet;
  // The colour locker (any code puzzle: its answer slots are read).
  rt::Ref<InputArrayPassword> colorPuzzle;
  rt::Ref<rt::Collider2D> touchCol;
  bool isPlaying = false;
  rt::Ref<rt::Animator> whiteAnim;
  rt::Ref<rt::Animator> greenAnim;
  std::string jumpTriggerStr = "jumpTrigger";
  rt::AudioClipRef ropeHitClip;
  // The count of the jump (1, 2, ...), drawn between the girls and leaning
  // towards the one who jumps it, in her colour, so the order reads as "which
  // girl jumps when"; hidden between patterns. Above them is the wall and
  // below the green girl the hoop, so the middle is the one clear place.
  rt::Ref<rt::SpriteText> beatText;
  float beatTextHeight = 24;  // above the jumper's feet
  float beatTextLean = 1;     // 0 = the pair's middle, 1 = over the jumper
  rt::Color whiteBeatColor = rt::Color::White();
  rt::Color greenBeatColor = rt::Color::White();
  float hopHeight = 10;       // how high a jumper leaves the ground
  // The jumper grows this much while in the air, so the one who jumps stands
  // out from the one who waits (4/3 keeps the pixels square on screen).
  float jumpScale = 1;

  void StartEventAction() override;
  void PlayRopePatternAnimation();
  void PlayHitClip();
  // The jumpers in order, 0 = white, 1 = green (tests read it).
  const std::vector<int>& LastPattern() const { return pattern_; }
  void OnDisable() override;

 private:
  rt::Routine RopePatternAnimation();
  void ShowBeat(rt::Animator* jumper, int beat);
  void Hop(rt::Animator* jumper);
  std::vector<int> pattern_;
  bool hasTalked_ = false;
  rt::Vec3 rest_[2] = {};
  rt::Vec3 restScale_[2] = {};
  bool hasRest_[2] = {false, false};
};
