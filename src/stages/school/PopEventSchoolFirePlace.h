#pragma once
// The lab's fireplace behind the book shelf. Wood, paper and a match make the
// lasting fire; a match with one fuel only gives a small fire that dies in
// two seconds unless the missing fuel goes in meanwhile.
#include <string>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"
#include "stage/popups/PopEventObjectPair.h"
#include "stage/popups/PopSoundLoopOnOffer.h"

namespace rt {
class SpriteRenderer;
}
class AudioSourcePool;
class EventActionSchoolChimney;
class ItemInformation;
class Oddments;
class PopEvent;

class PopEventSchoolFirePlace : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolFirePlace)
 public:
  rt::Ref<PopEvent> myPopEvent;
  BoolStageSaver isWoodOn{"isWoodOn", false};
  BoolStageSaver isPaperOn{"isPaperOn", false};
  BoolStageSaver isFireOn{"isFireOn", false};
  PopEventObjectPair paperObject;
  PopEventObjectPair woodObject;
  rt::Ref<rt::SpriteRenderer> ledBlackCover1;
  rt::Ref<rt::SpriteRenderer> ledBlackCover2;
  rt::Ref<rt::SpriteRenderer> fireBlackCover;
  rt::Ref<Oddments> fireLittle;
  rt::Ref<Oddments> fireMiddle;
  rt::Ref<Oddments> fireBig;
  rt::Ref<rt::GameObject> fieldFireObj;
  rt::Ref<EventActionSchoolChimney> eventActionSchoolChimney;
  rt::Ref<ItemInformation> woodItem;
  rt::Ref<ItemInformation> paperItem;
  rt::Ref<ItemInformation> matchItem;
  std::string fireLockStr = "fireLock";
  bool isFireFade = false;
  rt::RoutineHandle fireFadeCor;
  rt::Ref<Oddments> nowfireOdd;
  rt::Ref<AudioSourcePool> fadeSource;
  PopSoundLoopOnOffer fireSoundLoopOnOffer;
  // Said when a tap on the hearth changes nothing (empty hands, a match with no fuel, a wrong item).
  DialogueSet2 idleDialogueSet;

  void DoInit() override;
  void ClickFirePlace();
  void SetWoodActive(bool b);
  void SetPaperActive(bool b);
  void SetFullFireActive(bool b);
  void StopFireFade();
  void TryReviveFire();
  // A hide (a scene change) never leaves the close lock held.
  void OnDisable() override;

 private:
  rt::Routine FireFade(Oddments* fire);
  void StartFireFade(const rt::Ref<Oddments>& fire);
  void LightBigFire();
  void SayIdle();
  void SayFuelIn(const char* alone);
  bool hooked_ = false;
  bool lockHeld_ = false;
};
