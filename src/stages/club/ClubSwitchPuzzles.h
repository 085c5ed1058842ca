#pragma once
// The club's switch puzzles: a row of white push buttons (the cheese speaker,
// or in lamp mode the light desk), the fuse box that powers the toilet room,
// and the floor buttons whose coloured lights hide the gray key.
#include <vector>

#include "core/DialogueSet2.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class Light2D;
class SpriteRenderer;
class BoxCollider2D;
}  // namespace rt

// One up/down button or switch: its picture close up and in the room.
class ClubTwoStateButton : public rt::Component {
  RT_COMPONENT(ClubTwoStateButton)
 public:
  int myIndex = 0;  // numbered at start by its place in the puzzle's row
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  rt::Ref<rt::SpriteRenderer> fieldRen;
  rt::SpritePtr fieldUpSprite;
  rt::SpritePtr fieldDownSprite;
  // Any value but 0 shows the down pictures.
  void ShowValue(int value);
};

class PopEventSpeakerWhiteButtons;
class PopEventFuseBox;

class PopEventSpeakerWhiteButtonsButton : public ClubTwoStateButton {
  RT_COMPONENT(PopEventSpeakerWhiteButtonsButton)
 public:
  rt::Ref<PopEventSpeakerWhiteButtons> popEventSpeakerWhiteButtons;

  void Init() { Renewal(); }
  void Renewal();
  IntStageSaver* GetMySaver();
  void ClickThis();
};

class PopEventSpeakerWhiteButtons : public InputArrayPassword {
  RT_COMPONENT(PopEventSpeakerWhiteButtons)
 public:
  std::vector<rt::Ref<PopEventSpeakerWhiteButtonsButton>> whiteButtons;
  std::vector<rt::Ref<rt::GameObject>> hintObjs;
  std::vector<rt::Ref<rt::GameObject>> filedHintObjs;
  bool isFuseBox = false;  // lamp mode: solving lights the lamp only
  rt::Ref<rt::GameObject> cheezeOnOffer;
  rt::Ref<rt::GameObject> fieldCheezeOnOffer;
  rt::Ref<rt::GameObject> cheezeVisualTrf;
  rt::Ref<rt::GameObject> ledOn;
  rt::AudioClipRef dropHitClip;
  // Said the first time the close-up opens in a play while it is unsolved:
  // eleven bare keys read as a guessing game, not as a lock whose marks are
  // to be found elsewhere.
  DialogueSet2 firstOpenDialogue;
  // The solving press: a click, and a line naming what it gave (after the
  // cheese has landed): the drop alone went unheard behind the keys.
  rt::AudioClipRef solveClip;
  DialogueSet2 solveDialogue;
  // Said when as many keys are down as the code has, but not the right ones:
  // silent keys left a player unsure whether the code or the keyboard was wrong.
  DialogueSet2 wrongDialogue;
  // Said when the plate or the picture beside the keys is tapped (the first
  // look's lines when left empty).
  DialogueSet2 lookDialogue;
  float noticeFromY = 40;  // a key's up/down notice, above the close-up's frame

  void DoInit() override;
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void SayFirstOpen();
  void SaySolved();
  void SayLook();
  // As many keys down as the answer has, and not the answer.
  static bool FullButWrong(const std::vector<int>& input, const std::vector<int>& answer);
  void SayIfWrong();

 private:
  rt::Routine CheeseDrop();
  bool saidFirstOpen_ = false;
};

class PopEventFuseBoxSwitch : public ClubTwoStateButton {
  RT_COMPONENT(PopEventFuseBoxSwitch)
 public:
  rt::Ref<PopEventFuseBox> popEventFuseBox;

  void Init() { Renewal(); }
  void Renewal();
  IntStageSaver* GetMySaver();
  void ClickThis();
};

class PopEventFuseBox : public InputArrayPassword {
  RT_COMPONENT(PopEventFuseBox)
 public:
  std::vector<rt::Ref<PopEventFuseBoxSwitch>> switches;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  rt::SpritePtr hintUpSprite;
  rt::SpritePtr hintDownSprite;
  std::vector<rt::Ref<rt::GameObject>> ledOn;  // the lamp in the box and its copy on the wall
  // Said on the press that brings the power back and on any tap at the frozen
  // switches after it: the lamp alone is easy to miss.
  DialogueSet2 powerOnDialogue;

  void DoInit() override;
  void SetSolve(bool b);
  void SayPowerOn();
  void ResetCustom() override;
  void SolveAction(bool) override {}
};

class StageClubStageButton;

class StageClubStageButtonsPuzzle : public InputArrayPassword {
  RT_COMPONENT(StageClubStageButtonsPuzzle)
 public:
  struct LightInformation {
    rt::SpritePtr myLightSprite;
    rt::Color targetColor = rt::Color::White();
    rt::SpritePtr hintBottleSprite;
    rt::SpritePtr hintBottleFieldSprite;
    static void RtReflect(rt::TypeBuilder<LightInformation>& b);
  };

  std::vector<rt::Ref<StageClubStageButton>> stageClubStageButtons;
  std::vector<LightInformation> lightInformations;
  IntStageSaver lastClickedIndexSaver{"lastClickedIndexSaver", 0};
  std::vector<rt::Ref<rt::SpriteRenderer>> bottleHintRens;
  std::vector<rt::Ref<rt::SpriteRenderer>> bottleHintFieldRens;
  rt::AudioClipRef keyDropClip;
  // Said as the key drops out of the last light pressed: a key appearing on
  // the floor with no word was missed.
  DialogueSet2 keyDropDialogue;
  // Said at the first colour change of a play (every light still at its
  // starting colour): a light changing colour with no word gave no reason to
  // look for its colours anywhere else.
  DialogueSet2 firstChangeDialogue;
  // Once said, later steps change the light without a line to close.
  bool saidFirstChange = false;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  const LightInformation* Light(int value) const;
  bool AllAtStart();
};

class StageClubStageButton : public EventAction, public rt::TriggerListener {
  RT_COMPONENT(StageClubStageButton)
 public:
  int myIndex = 0;
  rt::Ref<StageClubStageButtonsPuzzle> stageClubStageButtonsPuzzle;
  rt::Ref<rt::GameObject> grayKeyOnOfferObj;
  rt::Ref<rt::Collider2D> touchCol;
  rt::Ref<rt::GameObject> keyVisualTrf;
  rt::AudioClipRef clickClip;
  rt::Ref<rt::SpriteRenderer> visualRen;
  rt::SpritePtr upSprite;
  rt::SpritePtr downSprite;
  rt::Ref<rt::Light2D> myLightSprite2D;
  rt::Ref<rt::SpriteRenderer> myLightRen;
  bool isDown = false;
  bool firstTouch = false;

  void StartEventAction() override;
  void Init() { RenewalLight(); }
  void RenewalLight();
  IntStageSaver* GetMySaver();
  void SetButtonDown();
  void SetButtonUp();
  rt::Routine KeyDrop();
  void OnTriggerEnter2D(rt::Collider2D* other) override;
  void OnTriggerExit2D(rt::Collider2D* other) override;
};
