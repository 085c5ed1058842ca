#pragma once
// The bar's drink machine: coloured buttons type a running code (the latest
// presses); each drink behind the glass drops for its own code, once. The dots
// on a drink's price tag show its code in the buttons' colours.
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/loc/localized_string.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"
#include "stage/popups/PopEventObjectPair.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;
class PopEventVendingMachine;

class PopEventVendingMachineButton : public rt::Component {
  RT_COMPONENT(PopEventVendingMachineButton)
 public:
  rt::Ref<PopEventVendingMachine> popEventVendingMachine;
  int myIndex = 0;
  rt::Color myColor{1, 1, 1, 1};

  float pressDip = 2;      // units the button sinks when pressed
  float pressDur = 0.18f;  // back up and back to its colour
  void Init() {}
  void ClickThis();
  void ShowPress();

 private:
  bool hasRest_ = false;
  rt::Vec3 rest_{};
  rt::Color restColor_{1, 1, 1, 1};
};

class PopEventVendingMachine : public InputArrayPassword {
  RT_COMPONENT(PopEventVendingMachine)
 public:
  struct AnswerInformation {
    rt::Ref<PopEventVendingMachine> popEventVendingMachine;
    std::string drinkId = "???";
    BoolStageSaver isSolve;
    rt::Ref<ItemInformation> myItem;
    std::vector<int> answerValues;
    std::vector<int> staticAnswerValues;
    std::vector<IntStageSaver> answerSavers;
    float downValue = -61;
    rt::Ref<rt::GameObject> targetDrinkTrf;
    rt::Ref<rt::SpriteRenderer> drinkRen;
    PopEventObjectPair myDirnkObj;
    std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
    std::vector<rt::Ref<rt::SpriteRenderer>> fieldHintRens;

    void Init();
    void SetAnswerSavers();
    // Answer slots 0..n-1 equal the machine's input slots 0..n-1.
    bool MatchesInput();
    static void RtReflect(rt::TypeBuilder<AnswerInformation>& b);
  };

  std::vector<rt::Ref<PopEventVendingMachineButton>> buttons;
  std::vector<AnswerInformation> answerInformations;
  rt::AudioClipRef fallClip;
  rt::AudioClipRef dropClip;
  // Said after every full code's worth of presses that served nothing: a
  // wrong code did nothing at all, and read as a dead machine.
  rt::LocalizedString nothingText;
  float noticeFromY = 38;  // above the close-up's frame

  void DoInit() override;
  bool CheckPasswordButtons();  // true when a drink is served
  void SolveAction(bool withAnimation) override;
  void PushButton(int index);
  bool IsDropping() const { return dropping_ > 0; }
  // Hint trigger: passed once every drink has dropped.
  void CheckAllDrinksServed();

 private:
  rt::Routine ServeRoutine(size_t drink);
  int dropping_ = 0;
  int pressesSinceServe_ = 0;
};
