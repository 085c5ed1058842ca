#pragma once
// Base of the combination puzzles: a row of input digits changed by buttons in
// a pop-up, a hidden answer row of the same length and a solved flag, all in
// per-stage savers. A fresh stage writes the answer anew (the fixed one, or a
// random draw in speed-run).
#include <string>
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/IntStageSaver.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class Random;
}

class InputArrayPassword : public rt::Component, public InitFace {
  RT_COMPONENT(InputArrayPassword)
 public:
  struct PasswordValue {
    std::vector<int> thisPassword;
    // Every answer digit equals the value at the same place.
    bool CheckSame(std::vector<IntStageSaver>& answerSavers) const;
    static void RtReflect(rt::TypeBuilder<PasswordValue>& b);
  };

  std::string saveId = "InputArrayPassword";
  int passwordKindsLength = 4;
  int passwordLength = 4;
  bool isResetRandom = false;
  bool isElementStatic = false;
  std::vector<int> staticElements;
  bool isResetRandomAllCustom = false;
  bool isReduplication = false;
  int minVarious = 3;
  int minPasswordValue = 0;
  std::vector<IntStageSaver> answerSavers;    // built by DoInit
  std::vector<IntStageSaver> passwordSavers;  // built by DoInit
  std::vector<int> defaultPassword;
  std::vector<int> staticPassword;
  std::vector<PasswordValue> avoidPasswords;
  bool canMake = true;  // run time: ResetCustom clears it to reject a draw
  BoolStageSaver solveSaver;  // built by DoInit

  // Draws of a speed-run answer before DoInit gives up and keeps a fallback.
  static constexpr int kMaxAnswerDraws = 1000;

  void DoInit() override;
  virtual void ResetCustom() {}
  virtual void SolveAction(bool withAnimation) = 0;

  bool CheckPassword();
  bool CheckAndSolve();
  bool CheckAndSolveAndReward(bool withAnimation);
  bool CheckPasswordCustomAnswer(const std::vector<int>& customAnswers);
  bool CheckPasswordCustomAnswer(std::vector<IntStageSaver>& customAnswers);
  bool CheckAnswerFrontZero();
  int PlusSaverOneValue(int index);
  void PushPassword(int index);
  void SetNotOverlapDefaultInput();
  // One random answer under the draw rules, written into the answer savers.
  void DoResetAnswerPassword();

  bool IsSolved() { return solveSaver.GetValue(); }
  // Scene-bound forms (buttons take at most one argument and return nothing).
  void DoInitBound() { DoInit(); }
  void PlusSaverOneValueBound(int index) { PlusSaverOneValue(index); }
  void CheckAndSolveAndRewardBound(bool withAnimation) { CheckAndSolveAndReward(withAnimation); }
  // The random source of the draws (the global one unless a test sets another).
  static rt::Random& DrawRandom();
  static void SetDrawRandom(rt::Random* random);

 protected:
  // False (with a log line naming the puzzle) when the draw rules cannot be met.
  bool CanDrawAnswer() const;
  void WriteStaticAnswer();
};
