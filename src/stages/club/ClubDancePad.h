#pragma once
// The dance pad's arrow buttons: each lies somewhere in the club, is picked up
// like an item and lights its arrow on the pad.
#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/loc/localized_string.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "core/Dir4.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/club/StageClub.h"

namespace rt {
class Light2D;
class SpriteRenderer;
}  // namespace rt
class ClubDdrZonePuzzle;
class StageClubUIDdrPanel;
class FieldItemIcon;
class PopEvent;

// The dance pad: sunk into the floor until every arrow button is found.
class EventActionDdr : public EventAction {
  RT_COMPONENT(EventActionDdr)
 public:
  struct DdrButtonInfo {
    int myIndex = 0;  // the value the arrow pushes into the code
    rt::Ref<rt::SpriteRenderer> clickedLed;
    rt::Color passColor = rt::Color::White();
    rt::SpritePtr sprite;
    rt::Vec3 passRotValue{0, 0, 0};
    static void RtReflect(rt::TypeBuilder<DdrButtonInfo>& b);
  };

  rt::Ref<StageClub> stageClub;
  rt::Ref<ClubDdrZonePuzzle> clubDdrZonePuzzle;
  DdrButtonInfo leftBtnInfo;
  DdrButtonInfo rightBtnInfo;
  DdrButtonInfo downBtnInfo;
  DdrButtonInfo upBtnInfo;
  bool isPlayerDdrMode = false;
  std::string lockReasonStr = "ddrHeroMove";
  std::string moveLockReasonStr = "move_ddrHeroMove";
  float moveSpeed = 36;
  float camMoveDur = 1;
  rt::Vec2 targetCamPosition{9, -29};
  bool playingJump = false;
  rt::AudioClipRef ddrClickClip;
  rt::Ref<rt::GameObject> visualTrf;
  rt::Vec3 onPosition{0, 31, 0};
  rt::Vec3 offPosition{0, 24, 0};
  ObjectsOnOffer onOnOffer;
  rt::Ref<rt::GameObject> mySg;
  rt::AudioClipRef apearClip;
  // A whole dance that missed says so (the pad shakes, the error sound, this
  // notice); the next hops are a fresh try. The code's window is untouched.
  rt::LocalizedString wrongDanceText;
  // Said when the last arrow lights and the pad rises, and when the dropped
  // key is taken: both had passed without a word.
  DialogueSet2 risenDialogue;
  DialogueSet2 keyTakenDialogue;
  int hopsSinceTry = 0;  // run time: hops since stepping on or the last miss

  void SetOn(bool isOn);
  void SayKeyTaken();
  rt::RoutineHandle PlayOnAnimation();
  void StartEventAction() override { PlayHeroInAnimation(); }
  void PlayHeroInAnimation();
  void PlayHeroOutAnimation();
  void PlayHeroJumpAnimation(Dir4 targetDir);
  void SetHeroInOrderSet(bool b);
  rt::Vec2 GetHeroInCenterPosition();
  rt::Vec2 GetHeroOutPosition();
  bool CheckDdrButttonLock() { return playingJump; }
  DdrButtonInfo* InfoOf(Dir4 dir);
  // Where a hop toward dir lands: always measured from the pad's centre.
  static rt::Vec2 LandingPoint(rt::Vec2 centre, Dir4 dir) {
    rt::Vec2 v = Dir4ToVector2(dir);
    return {centre.x + 18 * v.x, centre.y + 18 * v.y};
  }
  // Scene-bound hops (the on-screen arrows).
  void ClickButtonLeft() { PlayHeroJumpAnimation(Dir4::Left); }
  void ClickButtonRight() { PlayHeroJumpAnimation(Dir4::Right); }
  void ClickButtonDown() { PlayHeroJumpAnimation(Dir4::Down); }
  void ClickButtonUp() { PlayHeroJumpAnimation(Dir4::Up); }
  void ClickCloseButton();
  // A tap on the fallen exit key while dancing: the arrows never land on the
  // pad's centre, so the hero hops there, takes it and steps off.
  void TapKeyWhileDancing();
  // The won dance's end: steps off, or first takes the key if it was tapped
  // during the show.
  void EndDance();
  // While an arrow button's pickup scene shows the pad, a tap on the pad is
  // kept (on) and, when the scene lets go (off), played as a fresh tap.
  void KeepPadTaps(bool on);

  // The on-screen arrow pad (through the club's interface), or null.
  StageClubUIDdrPanel* Panel();

 private:
  rt::Routine KeyTakenLineRoutine();
  rt::Routine OnRoutine();
  rt::Routine HeroInRoutine();
  rt::Routine HeroOutRoutine();
  rt::Routine HopRoutine(rt::Vec2 to, Dir4 facing);
  rt::Routine JumpRoutine(Dir4 dir, bool solvedByThis, bool missedByThis);
  void PlayWrongDance();
  rt::Routine TakeKeyRoutine();
  void SetKeyTapHook(bool on);
  bool stepping_ = false;
  bool keyTapPending_ = false;  // a key tap kept through the show or the step-off
  bool padTapPending_ = false;  // a pad tap kept through an arrow's pickup scene
};

// The dance code: the last hops against the answer; solved, the floor
// twinkles and the exit key falls onto the pad.
class ClubDdrZonePuzzle : public InputArrayPassword {
  RT_COMPONENT(ClubDdrZonePuzzle)
 public:
  rt::Ref<EventActionDdr> eventActionDdr;
  rt::Ref<rt::GameObject> lastKeyOnOffer;
  rt::Ref<rt::GameObject> keyTrf;
  rt::Ref<rt::GameObject> shadowTrf;
  rt::Ref<rt::SpriteRenderer> shadowRen;
  rt::Vec2 fallStartPosition{0, 76};
  rt::Vec2 fallEndPosition{0, 0};
  rt::Ref<rt::GameObject> clearZoneObj;
  std::vector<rt::Ref<rt::GameObject>> twinkleObjs;
  std::string allLockReasonStr = "ClearAni";
  rt::AudioClipRef ddrClearClip;
  rt::AudioClipRef keyFallClip;

  void SolveAction(bool withAnimation) override;
  rt::RoutineHandle PlayClearAnimation();
  bool IsShowing() const { return showing_; }  // the won dance's show runs

 private:
  bool showing_ = false;
  rt::Routine ClearRoutine();
  rt::Routine KeyFallRoutine();
};

// The hint in the mouse hole: the four cousins hop in the answer's order.
class PopEventMouseJumpMouse : public rt::Component {
  RT_COMPONENT(PopEventMouseJumpMouse)
 public:
  rt::Ref<rt::GameObject> visualTrf;
  rt::Ref<rt::GameObject> shadowTrf;
  // Its step number in the dance, shown once it has hopped in this round.
  rt::Ref<rt::SpriteRenderer> stepRen;
  std::string doJump = "DoJump";
  std::string doIdle = "DoIdle";
  rt::RoutineHandle jumpingCor;
  bool jumping = false;
  int jumps = 0;  // run time: hops made since the last reset

  void DoReset();
  rt::RoutineHandle PlayJumpAnimation();

 private:
  rt::Routine JumpRoutine();
};

class PopEventMouseJump : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventMouseJump)
 public:
  rt::Ref<PopEvent> myPopEvent;
  std::vector<rt::Ref<PopEventMouseJumpMouse>> popEventMouseJumps;  // by arrow value
  rt::Ref<ClubDdrZonePuzzle> clubDdrZone;
  // The step numbers 1, 2, ...: a mouse hops and its number shows under it,
  // so the order reads as an order, not as the mice's places.
  std::vector<rt::SpritePtr> stepSprites;
  rt::RoutineHandle loopCor;

  void DoInit() override;
  void OnOpen();
  void OnClose();
  void HideSteps();
  void ShowStep(PopEventMouseJumpMouse* mouse, size_t step);

 private:
  rt::Routine LoopRoutine();
  int loopGeneration_ = 0;  // a loop left from an earlier opening stops at its next step
};

class EventActionDirButton : public EventAction {
  RT_COMPONENT(EventActionDirButton)
 public:
  rt::Ref<StageClub> stageClub;
  std::string buttonName = "\xEC\x95\x84\xEB\x9E\x98 \xEB\xB2\x84\xED\x8A\xBC";  // not read
  rt::LocalizedString locale_ButtonName;
  rt::Ref<rt::SpriteRenderer> myDirRen;
  rt::Ref<rt::SpriteRenderer> myShadow;
  rt::Ref<rt::SpriteRenderer> centerDirRen;
  rt::Ref<rt::Light2D> lightSprite2D;
  BoolStageSaver isGot{"DirButtonXXX.isGot", false};
  ObjectsOnOffer objectsOnOffer;  // the button's room group
  rt::Ref<FieldItemIcon> targetFieldItemIcon;
  // The pickup line; it says the button goes into the pad (it never reaches
  // the item bar). Empty: the shared got-item line.
  DialogueSet2 gotDialogue;

  void DoInit();
  void SetCenterButtonOn(bool b);
  void SetActive(bool b) { objectsOnOffer.SetActive(b); }
  void StartEventAction() override;

 private:
  rt::Routine PickupRoutine();
};
