#pragma once
// The tennis girl on the sports field: a tennis ball and a racket net, in
// either order; with both she serves and the ball breaks the storeroom wall.
#include <string>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Animator;
class ParticleEmitter;
class SpriteRenderer;
}  // namespace rt
class FieldSpBubbleJump;
class ItemInformation;

class EventActionTennisGirl : public EventAction, public InitFace {
  RT_COMPONENT(EventActionTennisGirl)
 public:
  BoolStageSaver isTennisBallOn{"isTennisGirlHaveBall", false};
  BoolStageSaver isTennisRacketNetOn{"isTennisGirlHaveRacketNet", false};
  DialogueSet2 tennisGirlDialogueSet;
  DialogueSet2 tennisGirlClearDialogueSet;
  // Said when she has one of the two (at the hand-over and at later taps), so
  // the player knows the first one counted.
  DialogueSet2 hasBallDialogueSet;
  DialogueSet2 hasNetDialogueSet;
  // Said once the wall is broken: the hole shows far from her, and without
  // a line players missed what the serve did.
  DialogueSet2 wallBrokenDialogueSet;
  rt::Ref<rt::GameObject> bodyBallObj;
  rt::Ref<rt::SpriteRenderer> racketRen;
  rt::SpritePtr racketNetOnSprite;
  rt::SpritePtr racketNetOffSprite;
  rt::Ref<rt::GameObject> fieldBallObj;
  rt::Ref<rt::GameObject> fieldBall2dTrf;
  rt::Ref<rt::GameObject> fieldBallYTrf;
  rt::Ref<rt::SpriteRenderer> fieldBallRen;  // not read
  rt::Ref<ItemInformation> tennisBallItem;
  rt::Ref<ItemInformation> racketNetItem;
  rt::Ref<rt::GameObject> visualTrf;
  rt::Ref<rt::Animator> tennisGirlAnim;
  rt::Vec2 start2D{185, 13};
  float startHeight = 12;
  float jumpValue = 55;
  rt::Vec2 end2D{182, 64};
  float endHeight = 18;
  rt::Ref<rt::GameObject> wallObj;
  rt::Ref<rt::ParticleEmitter> breakParticleSystem;
  rt::Ref<rt::ParticleEmitter> subBreakParticleSystem;
  rt::Ref<rt::ParticleEmitter> dustParticle;
  rt::AudioClipRef racketHitClip;
  rt::AudioClipRef wallBreakClip;
  rt::Ref<FieldSpBubbleJump> fieldSpBubbleJump;
  std::string lockStr = "TennisShootAnimation";

  void StartEventAction() override;
  void DoInit() override;
  bool GetClear();
  void SetTennisBallOn(bool b);
  void SetTennisRacketNetOn(bool b);
  void ClearCheck();
  // Her line for one of the two given; false when she has none or both.
  bool SayHalfLine();
  void SetClear(bool b);
  void ParticleComplete(rt::ParticleEmitter* p);
  void HintTriggerPassCheckTennisClear();
  void OnDisable() override;

 private:
  rt::Routine TennisGirlShootAnimation();
  void Trigger(const char* name);
  bool lockHeld_ = false;
};
