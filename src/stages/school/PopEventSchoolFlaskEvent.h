#pragma once
// The lab's flask bench: a row of flasks with liquid levels and a spoid that
// carries one level at a time. Each flask's level is an input slot; when every
// flask stands at its hint bar's height the flask cabinet opens.
#include <deque>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class CabinetDoor;
class ItemInformation;
class PopEventSchoolFlask;
class PopEventSchoolSpoid;

class PopEventSchoolFlaskEvent : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolFlaskEvent)
 public:
  std::vector<rt::Ref<PopEventSchoolFlask>> popEventSchoolFlasks;
  rt::Ref<PopEventSchoolSpoid> popEventSchoolSpoid;
  rt::Ref<ItemInformation> spoidItemInformation;
  BoolStageSaver isSpoidOnSaver{"isSpoidOnSaver", false};
  std::vector<float> fieldFlaskLevelHeights;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  std::vector<rt::Ref<rt::GameObject>> fieldHintTrfs;
  rt::Ref<CabinetDoor> cabinetDoor;
  rt::AudioClipRef openClip;
  // Said when a flask is tapped before the spoid is placed (every tap answers).
  DialogueSet2 noSpoidDialogueSet;
  // Said as the last pour opens the cabinet (the cabinet is not in the close-up).
  DialogueSet2 solvedDialogueSet;
  // Said at a tap on the bench's shut doors once the spoid is in place (before
  // that the doors say what the flasks do: a tool is missing).
  DialogueSet2 benchDialogueSet;
  rt::AudioClipRef solvedClip;

  // Taps made while a draw or pour plays, played in order as each one ends
  // (a fast player taps before the spoid is back up).
  std::deque<int> queuedFlaskTaps;
  static constexpr size_t kMaxQueuedTaps = 4;
  // Run time: a queued tap is being played (its tap sound played when it was made).
  bool isPlayingQueuedTap = false;

  void DoInit() override;
  // A speed-run draw keeps the start levels' total (so it can be reached) and
  // differs from the start.
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void SetSpoidOn(bool b);
  void CompleteIfPlaying();
  bool CheckIsLock();
  // A tap on the bench under the flasks.
  void ClickBench();

  // The flask the spoid works over, clamped to the bench (with a log line).
  int SpoidFlaskIndex();
  // Sum of the start levels the scene sets.
  int StartTotal() const;
  // Opens the cabinet once the levels match, whichever routine got them there.
  void SolveIfComplete();
  bool AnyFillPlaying() const;
  // False when the queue is full (the tap is refused).
  bool QueueTap(int flaskIndex);
  // Plays the oldest queued tap, if any.
  void PlayNextQueuedTap();
};
