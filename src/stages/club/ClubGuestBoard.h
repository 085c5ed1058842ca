#pragma once
// The guest board at the kitchen hatch: guest pieces jump between squares;
// with every guest on its own square the banner sweeps, the hatch doors slide
// open and the kiwi floor rises.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/loc/localized_string.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class AudioSourcePool;
class PopEvent;
class PopEventClubPuzzleGuest;
class PopEventClubPuzzleGuestSquare;

// Loops a pooled clip with a fade in and out over fullTime and hands the source
// back to its pool when the fade-out has ended.
AudioSourcePool* ClubPlayFadeLoop(const rt::AudioClipRef& clip, float fullTime, float fadeTime);

class SquareBlueArrow : public rt::Component {
  RT_COMPONENT(SquareBlueArrow)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::SpriteRenderer> myRen;

  void OnEnable() override;
  void DoFadeOutPlay(float fadeTime);
};

class PopEventClubPuzzleGuestChar : public rt::Component {
  RT_COMPONENT(PopEventClubPuzzleGuestChar)
 public:
  rt::Ref<PopEventClubPuzzleGuest> popEventClubPuzzleGuest;
  int myIndex = 0;
  IntStageSaver mySquareIndexSaver{"mySquareIndexSaver", 0};
  int startSquareIndex = 0;  // the square a fresh stage puts it on
  int answerIndex = 0;
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<rt::GameObject> sgTrf;
  rt::Ref<rt::GameObject> targetedObj;
  bool isJumping = false;
  bool playingJump = false;
  float jumpTime = 0.4f;
  static constexpr float kHeldLift = 6;  // picture's height while picked up

  void Init();
  PopEventClubPuzzleGuestSquare* GetMySquare();
  void SetTargetOn(bool b);
  void ClickThis();
  void PlayJump(float delay);
  void JumpingUp(float delay);
  void JumpingDown();
  void StopJump() { playingJump = false; }
};

class PopEventClubPuzzleGuestSquare : public rt::Component {
  RT_COMPONENT(PopEventClubPuzzleGuestSquare)
 public:
  rt::Ref<PopEventClubPuzzleGuest> popEventClubPuzzleGuest;
  rt::Ref<SquareBlueArrow> myArrow;
  int myIndex = 0;

  void Init() {}
  void ClickThis();
  void SetArrowActive(bool b);
  bool IsArrowShown();
};

class PopEventClubPuzzleGuest : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventClubPuzzleGuest)
 public:
  enum class PanState { Idle = 0, CharSelected = 1, AnimaionPlaying = 2 };

  rt::Ref<PopEvent> myPopEvent;
  BoolStageSaver isClearSaver{"isPuzzleGuestClearSaver", false};
  std::vector<rt::Ref<PopEventClubPuzzleGuestSquare>> squares;
  std::vector<rt::Ref<PopEventClubPuzzleGuestChar>> chars;
  PanState nowPanState = PanState::Idle;
  rt::Ref<PopEventClubPuzzleGuestChar> targetGuestChar;
  std::string selectLockReason = "SelectTileAnimation";
  rt::Ref<rt::GameObject> doorCoverTrf;
  float doorOpenSpeed = 15;
  float doorLeftClosePosi = -6;
  float doorLeftOpenPosi = -16;
  rt::Ref<rt::GameObject> doorLeftTrf;
  float doorRightClosePosi = 5;
  float doorRightOpenPosi = 15;
  rt::Ref<rt::GameObject> doorRightTrf;
  float kiwiUpSpeed = 15;
  rt::Ref<rt::GameObject> kiwiGroundTrf;
  float downValue = -12;
  float upValue = 0;
  std::string kiwiOnAnimationLock = "kiwiOnAnimationLock";
  rt::Vec2 stageClearStartPosition{-118, 4};
  rt::Vec2 stageClearCenterPosition{0, 4};
  rt::Vec2 stageClearEndPosition{118, 4};
  rt::Ref<rt::GameObject> stageClearObj;
  rt::AudioClipRef clearClip;
  rt::AudioClipRef doorOpenClip;
  rt::AudioClipRef groundMoveClip;

  void DoInit() override;
  void SetClear(bool b);
  bool CheckClear();
  void SetCharSelectMode(PopEventClubPuzzleGuestChar* targetChar);
  void CancleSelectMode();
  void SelectTile(PopEventClubPuzzleGuestSquare* targetSquare, PopEventClubPuzzleGuestChar* jumpingChar);
  rt::RoutineHandle PlayKiwiOnAnimation();
  // The first pickup in an opening says how to put the figure down.
  rt::LocalizedString pickedUpText;
  // A free box tapped with no figure held says to pick one first.
  rt::LocalizedString chooseFirstText;
  // Where the board's notices start, above the notices' usual height: clear of
  // the close-up's frame, which the wide line used to cross.
  float noticeFromY = 38;
  // Said on the first opening in a play while unsolved: the layout is shown
  // somewhere, so the board is not solved by guessing.
  DialogueSet2 firstOpenDialogue;
  void SayFirstOpen();
  void TellPickedUp();
  void TellChooseFirst();
  void ClickDebugButton();
  bool IsSolved() { return isClearSaver.GetValue(); }

 private:
  rt::Routine KiwiOnRoutine();
  bool toldPickedUp_ = false;
  bool saidFirstOpen_ = false;
};
