#pragma once
// The boot scene's loading object: loads "_Intro" and "_Title" behind a
// progress bar, starts the managers, applies the saved language, opens the
// door picture and hands over to the title screen.
#include <memory>

#include "engine/loc/locale.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
struct SceneLoadOp;
class SpriteRenderer;
class Animator;
class Image;
}  // namespace rt

class FirstLoadingScene : public rt::Component {
  RT_COMPONENT(FirstLoadingScene)
 public:
  rt::Ref<rt::SpriteRenderer> fadeRen;
  // The black cover as a screen image over the boot canvas (a world sprite is
  // drawn under every canvas); used with or instead of fadeRen.
  rt::Ref<rt::Image> fadeImg;
  rt::Ref<rt::GameObject> tmpCamObj;
  rt::Ref<rt::Animator> doorAnim;
  rt::Ref<rt::Image> doorImg;
  rt::SpritePtr doorCloseSprite;
  rt::SpritePtr doorShakeSprite;
  rt::Ref<rt::Image> barContentsImg;
  // Set while the boot runs, so the store is not flushed half-way through it.
  bool isFirstLoading = false;
  bool canShake = true;
  bool isOpen = false;
  bool isShakePlaying = false;

  // Boot state (run time).
  std::shared_ptr<rt::SceneLoadOp> sceneLoadOp;
  float firstShare = 0.7f;
  float secondShare = 0.3f;
  // The bar's fill amount (also kept without a bar image).
  float barFill = 0;
  bool bootDone = false;

  void PlayCantOpen();
  rt::Routine DoorCantOpenAction();
  // Scene-bound form of DoorCantOpenAction.
  void StartDoorCantOpenAction();
  rt::Routine BootRoutine();

  // The device's language (the platform's language tag; English when unknown).
  static rt::SystemLanguage DeviceLanguage();

  void Awake() override;
  void Start() override;

 private:
  rt::TweenHandle BarTween(float v);
  void SetBarFill(float v);
  float FadeAlpha() const;
  void SetFadeAlpha(float a);
  // The wood-door hit (tap) or open sound.
  void PlayDoorSound(bool hit);
  rt::TweenHandle barTween_;
};
