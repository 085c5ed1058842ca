#pragma once
// The dialogue box at the bottom of the screen: types each line at 32
// characters a second; a tap finishes the line, the next tap moves on. Also
// owns the full-screen fade cover of scripted scenes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"
#include "core/DialogueSet2.h"

namespace rt {
class Text;
class Image;
class RectTransform;
}  // namespace rt

class ItemSlot;
class PopEvent;

class DialogueTextPanel : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(DialogueTextPanel)
 public:
  enum class DialogueTextPanelState { Playing = 0, Stop = 1 };

  rt::Ref<rt::Text> myText;
  std::string fullStrBuilder;
  std::string tpStart = "<color=#00000000>";
  std::string tpEnd = "</color>";
  float characterPerSeconds = 32;
  rt::RoutineHandle textCor;
  int dialogueIndex = 0;
  std::function<void()> afterAction;
  bool isDialogueOn = false;
  std::function<void()> touchThisAction;
  DialogueSet2 nowDialogueSet;
  bool moveLock = false;
  std::string dialougeMoveLockStr = "dialougeMoveLock";
  rt::Ref<rt::GameObject> dialogueEndObj;
  float dotGap = 0.5f;
  rt::RoutineHandle dialogueDotAnimationCor;
  std::string targetString;
  DialogueTextPanelState dialogueTextPanelState = DialogueTextPanelState::Stop;
  rt::Ref<rt::GameObject> portraitObj;
  rt::Ref<rt::RectTransform> portraitBaseTrf;
  rt::Ref<rt::RectTransform> portraitCoverTrf;
  rt::Ref<rt::Image> portraitImg;
  std::vector<rt::Ref<rt::Image>> portraitImgs;
  rt::Vec2 basicScale{27, 23};
  rt::Vec2 upScale{18, 0};
  bool isFadeOut = false;
  rt::Ref<rt::Image> dialogueFadeImg;
  rt::Ref<rt::GameObject> myObj;  // the box shown and hidden (own object when unset)
  uint64_t playCount = 0;         // run time: dialogues started so far

  void PlayDialogue(const DialogueSet2& dialougeSet, std::function<void()> afterAction, bool isMoveLock);
  void TouchThis();
  void PlayNext2();
  void DialogueOff();
  void SetTextPanel();
  void SetTextPanel(int targetCharLength);
  void DialogueDotAnimationSetActive(bool b);
  rt::TweenHandle DialougeFadeOut(float dur);
  rt::TweenHandle DialougeFadeIn(float dur);
  void DialougeFadeOutIns();

  // The line with its first `n` 16-bit units shown and the rest transparent.
  static std::string TypedText(const std::string& line, int n, const std::string& tpStart, const std::string& tpEnd);
  // The line's length in 16-bit text units.
  static int Utf16Length(const std::string& line);

  void Awake() override;
  // A press anywhere on the box (its full-screen tap zone is a child) is a tap.
  void OnPointerDown(rt::PointerEventData& e) override;

 private:
  struct Waiting {
    DialogueSet2 set;
    std::function<void()> after;
    bool isMoveLock = false;
  };
  std::vector<Waiting> waiting_;  // lines played while a line someone waits on was open
  rt::Routine TypeRoutine(int pieceIndex);
  rt::Routine DotRoutine();
  void StartPiece(int pieceIndex);
  void FinishLine();
  void SetPortraits(const DialougePiece& piece);
  rt::GameObject* BoxObj() const { return myObj ? myObj.Get() : gameObject(); }
  // The inventory slot a press at this point would reach past the box, or null.
  // UI hits under a point, top first, leaving out the line's own box.
  std::vector<rt::GameObject*> HitsOutsideBox(rt::Vec2 playAreaPoint) const;
  ItemSlot* SlotUnder(rt::Vec2 playAreaPoint) const;
  // Hands the press to the part of this close-up under it, if any.
  void PressPartUnder(rt::PointerEventData& e, PopEvent* pop);
  // The point lies on the line's box or the band behind it (not the rest of
  // the screen-wide tap zone).
  bool OnLineBox(rt::Vec2 playAreaPoint) const;
  // A press at this point would reach the (unlocked) pause button past the box.
  bool PauseButtonUnder(rt::Vec2 playAreaPoint) const;
};

RT_ENUM_NAMES(DialogueTextPanel::DialogueTextPanelState, "Playing", "Stop")
