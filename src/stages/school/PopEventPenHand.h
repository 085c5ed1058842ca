#pragma once
// A drawing hand on the desk waits for a pen: given it, it draws its lines
// one after the other, each revealed left to right while the hand shakes
// along it. The pop-up cannot close while it draws.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/PopEventObjectPair.h"

class ItemInformation;
class PopEventPenHandScale;

class PopEventPenHand : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventPenHand)
 public:
  BoolStageSaver isDrawSaver{"isDrawSaver", false};
  rt::Ref<rt::GameObject> penHandTrf;
  rt::Ref<rt::GameObject> penHandYTrf;
  PopEventObjectPair penObj;
  rt::Vec2 originPenHandPosition{-25, -44};
  std::vector<rt::Ref<PopEventPenHandScale>> popEventPenHandScales;
  rt::Ref<ItemInformation> penItemInfo;
  std::string lockReasonStr = "Drawing";
  rt::AudioClipRef drawingClip;
  // Said when the hand is tapped without the pen (every tap gets an answer).
  rt::SceneAction refuseEvent;
  // Said as the close-up opens, until the hand or its page is tapped or the
  // diary is written: in the room the hand is small and reads as a cup.
  DialogueSet2 firstOpenDialogueSet;

  void DoInit() override;
  void SetDraw(bool isDraw);
  void ClickPenHand();
  // The page itself: blank, it points at the hand (with the pen in hand it
  // passes the pen on); written, it says so.
  void ClickDiary();
  void PlayDraw();
  rt::Routine DrawRoutine();
  rt::Routine LineRoutine(PopEventPenHandScale* line);
  rt::Routine Shake(int count, float length, float duration);
  void OnDisable() override;
  void SayFirstOpen();

 private:
  void HoldLock(bool on);
  bool lockHeld_ = false;
  bool hooked_ = false;
  bool tappedOnce_ = false;
};
