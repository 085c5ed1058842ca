#pragma once
// The love letter's shoe locker: two latches open with a tap each, then every
// tap opens the letter. The phase is saved.
#include "core/IntStageSaver.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
}
class PopEventOnner;

class PopEventSchoolShoesCabinetLoveLetter : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolShoesCabinetLoveLetter)
 public:
  enum class LoveLetterPhase { FullLock = 0, HalfLock = 1, UnLock = 2 };

  IntStageSaver loveLetterPhaseSaver{"loveLetterPhaseSaver", 0};
  rt::Ref<PopEventOnner> letterPopEventOnner;
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr fullLockSprite, halfLockSprite, unLockSprite;
  rt::Ref<rt::SpriteRenderer> fieldRen;
  rt::SpritePtr fieldFullLockSprite, fieldHalfLockSprite, fieldUnLockSprite;

  void DoInit() override;
  void ClickLetter();
  void SetVisual();
  // The saved phase; one that names no phase reads as FullLock (with a log line).
  int GetNowPhase();
  void SetNowPhase(int phase);
  void CheckPassLetterOpen();  // scene-bound custom hint check
};

RT_ENUM_NAMES(PopEventSchoolShoesCabinetLoveLetter::LoveLetterPhase, "FullLock", "HalfLock", "UnLock")
