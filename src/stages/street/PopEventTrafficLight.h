#pragma once
// The pedestrian light's control box: 16 LEDs flipped red / green by taps.
// The right figure turns the light green and starts the girl's crossing. In a
// speed run the answer is one of the preset figures, chosen by a saved index
// that the answer and the hint dots follow on every load.
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class ButtonObject;
class PopEventTrafficLightLedButton;
class StageDowntown;

class PopEventTrafficLight : public InputArrayPassword {
  RT_COMPONENT(PopEventTrafficLight)
 public:
  struct TrafficLightAnswer {
    struct TrafficLightAnswerLine {
      bool dot0 = false, dot1 = false, dot2 = false, dot3 = false;
      static void RtReflect(rt::TypeBuilder<TrafficLightAnswerLine>& b);
    };
    std::vector<TrafficLightAnswerLine> TrafficLightAnswerLines{4};
    std::vector<int> answerArray = std::vector<int>(16, 0);
    // The four lines flattened, line by line, dot0 to dot3 (1 for a set dot).
    void SetAnswerArray();
    static void RtReflect(rt::TypeBuilder<TrafficLightAnswer>& b);
  };

  std::vector<rt::Ref<PopEventTrafficLightLedButton>> popEventTrafficLightLedButtons;
  rt::SpritePtr redUp, redDown, greenUp, greenDown;
  rt::Color dColor{0, 1, 0, 1};  // hint colour for a 0 of the pattern
  rt::Color cColor{1, 0, 0, 1};  // hint colour for a 1
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintFieldRens;
  IntStageSaver targetAnswerIndex{"trafficTargetAnswerIndex", 0};
  std::vector<TrafficLightAnswer> trafficLightAnswers;
  rt::Ref<StageDowntown> stageDowntown;

  void DoInit() override;
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void SetAnswers();
  // The preset the saved index names, or null.
  const TrafficLightAnswer* TargetAnswer();
};

class PopEventTrafficLightLedButton : public rt::Component {
  RT_COMPONENT(PopEventTrafficLightLedButton)
 public:
  rt::Ref<ButtonObject> buttonObject;
  rt::Ref<PopEventTrafficLight> popEventTrafficLight;
  int myIndex = 0;  // assigned at start

  void ClickThis();
  void RenewalGraphic();
  void SetRedGraphic();
  void SetGreenGraphic();
  void Init() { RenewalGraphic(); }
};
