#pragma once
// The rope pair in the yard: their jumps spell the colour locker's answer,
// the white girl for 0 and the green girl for anything else, 0.6 s apart.
// They jump the whole code over and over while the hero is in their room,
// with a rest before each round so the first jump reads as the first.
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
class RoomInformation;

class EventActionRopeGirl : public EventAction {
  RT_COMPONENT(EventActionRopeGirl)
 public:
  // Said on the first tap (their own words, no more than the clue).
  DialogueSet2 talkDialogueSet;
  // Said on every later tap; the first line again when empty.
  DialogueSet2 againDialogueSet;
  // The colour locker (any code puzzle: its answer slots are read).
  rt::Ref<InputArrayPassword> colorPuzzle;
  rt::Ref<rt::Collider2D> touchCol;
  // The room they jump in: rounds play only while it is the current room
  // (every room stays live, so they would jump unseen and be heard elsewhere).
  // Unset: always.
  rt::Ref<RoomInformation> myRoomInformation;
  bool isPlaying = false;  // a round is under way (false during the rest)
  rt::Ref<rt::Animator> whiteAnim;
  rt::Ref<rt::Animator> greenAnim;
  std::string jumpTriggerStr = "jumpTrigger";
  rt::AudioClipRef ropeHitClip;
  // The count of the jump, shown over the girl who jumps it (1, 2, ...), so
  // the order reads as "which girl jumps when"; hidden during the rest.
  rt::Ref<rt::SpriteText> beatText;
  float beatTextHeight = 24;  // above the jumper's feet
  float hopHeight = 10;       // how high a jumper leaves the ground
  float beatSeconds = 0.6f;   // from one jump to the next
  float restSeconds = 2.4f;   // before each round: four beats, so no jump is read as part of the last round

  void StartEventAction() override;
  void PlayRopePatternAnimation();
  void PlayHitClip();
  // The jumpers of the last whole round, 0 = white, 1 = green (tests read it).
  const std::vector<int>& LastPattern() const { return pattern_; }
  // Rounds finished since the stage started (tests read it).
  int Rounds() const { return rounds_; }
  void Update() override;
  void OnDisable() override;

 private:
  rt::Routine JumpLoop();
  bool InMyRoom() const;
  void EndRound();
  void ShowBeat(rt::Animator* jumper, int beat);
  void Hop(rt::Animator* jumper);
  rt::RoutineHandle loop_;
  std::vector<int> pattern_;
  int rounds_ = 0;
  bool hasTalked_ = false;
  bool skipRest_ = false;
  rt::Vec3 rest_[2] = {};
  bool hasRest_[2] = {false, false};
};
