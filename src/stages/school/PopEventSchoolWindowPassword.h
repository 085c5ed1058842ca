#pragma once
// The classroom's code window: three digit wheels; the right code slides the
// left pane over the right one. A drawn code never starts with 0.
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/school/SchoolPopHelpers.h"

namespace rt {
class SpriteRenderer;
}
class PopEventSchoolWindowPasswordButton;

class PopEventSchoolWindowPassword : public InputArrayPassword {
  RT_COMPONENT(PopEventSchoolWindowPassword)
 public:
  std::vector<rt::Ref<PopEventSchoolWindowPasswordButton>> buttons;
  rt::Ref<rt::GameObject> leftWindowTrf;
  rt::Ref<rt::GameObject> rightWindowTrf;
  rt::Ref<rt::SpriteRenderer> windowRen;
  rt::SpritePtr openSprite;
  rt::SpritePtr closeSprite;
  rt::AudioClipRef windowOpenClip;
  // The pane in the room view, placed with the pop-up's pane (optional).
  rt::Ref<rt::GameObject> fieldLeftWindowTrf;
  rt::Ref<rt::GameObject> fieldRightWindowTrf;
  // Said as the close-up opens, until a wheel is turned or the window opens:
  // from the room it reads as a plain window, not a lock.
  DialogueSet2 firstOpenDialogueSet;

  void DoInit() override;
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void ClickButton(int index);
  // A tap on a pane (its line comes from the scene): the shut pane rattles.
  void RattlePane();
  void OnEnable() override;
  void SayFirstOpen();

 private:
  bool hooked_ = false;
  bool turnedOnce_ = false;
  school_pop::DialsTurned dialsTurned_;
};
