/*
 * Registers a password puzzle's save id, lengths, random and repeat settings, and its default and
 * fixed passwords. The checks answer false, the pushes and resets have empty bodies, and no answer
 * is drawn or written. DrawRandom is the one method that reaches outside the class, handing out
 * the engine's global generator.
 */
#include "stage/InputArrayPassword.h"

#include "engine/core/random.h"

// Registers the nested value by itself, so a list of passwords can be loaded entry by entry.
void InputArrayPassword::PasswordValue::RtReflect(rt::TypeBuilder<InputArrayPassword::PasswordValue>& b) {
  b
      .Field("thisPassword", &InputArrayPassword::PasswordValue::thisPassword);
}

RT_REGISTER(InputArrayPassword) {
  b
      .Field("saveId", &InputArrayPassword::saveId)
      .Field("passwordKindsLength", &InputArrayPassword::passwordKindsLength)
      .Field("passwordLength", &InputArrayPassword::passwordLength)
      .Field("isResetRandom", &InputArrayPassword::isResetRandom)
      .Field("isElementStatic", &InputArrayPassword::isElementStatic)
      .Field("staticElements", &InputArrayPassword::staticElements)
      .Field("isResetRandomAllCustom", &InputArrayPassword::isResetRandomAllCustom)
      .Field("isReduplication", &InputArrayPassword::isReduplication)
      .Field("minVarious", &InputArrayPassword::minVarious)
      .Field("minPasswordValue", &InputArrayPassword::minPasswordValue)
      .Field("defaultPassword", &InputArrayPassword::defaultPassword)
      .Field("staticPassword", &InputArrayPassword::staticPassword);
}

// Answers false without comparing, even when both sides are empty, so two empty passwords do not
// count as the same.
bool InputArrayPassword::PasswordValue::CheckSame(const std::vector<IntStageSaver>& /*answerSavers*/) const { return false; }
void InputArrayPassword::DoInit() {}
bool InputArrayPassword::CheckPassword() { return false; }
bool InputArrayPassword::CheckAndSolve() { return false; }
// Gives false with or without animation and does not go through CheckAndSolve, so no reward
// follows from this call.
bool InputArrayPassword::CheckAndSolveAndReward(bool /*withAnimation*/) { return false; }
bool InputArrayPassword::CheckPasswordCustomAnswer(const std::vector<int>& /*customAnswers*/) { return false; }
// Takes a non-const reference, unlike the overload for plain ints, so a temporary list of savers
// cannot be passed here.
bool InputArrayPassword::CheckPasswordCustomAnswer(std::vector<IntStageSaver>& /*customAnswers*/) { return false; }
bool InputArrayPassword::CheckAnswerFrontZero() { return false; }
// Returns 0 without adding to a saver, and the index is not checked; calling it twice gives 0
// twice.
int InputArrayPassword::PlusSaverOneValue(int /*index*/) { return 0; }
void InputArrayPassword::PushPassword(int /*index*/) {}
void InputArrayPassword::SetNotOverlapDefaultInput() {}
void InputArrayPassword::DoResetAnswerPassword() {}
// The reference is to the generator shared across the program, so each draw also moves the
// sequence on for its other users.
rt::Random& InputArrayPassword::DrawRandom() { return rt::Random::Global(); }
// The pointer is not kept. After SetDrawRandom(&r), DrawRandom still returns the global generator,
// and r may be destroyed at once.
void InputArrayPassword::SetDrawRandom(rt::Random* /*random*/) {}
// Answers false whatever the settings hold, so a caller that asks first will not draw.
bool InputArrayPassword::CanDrawAnswer() const { return false; }
void InputArrayPassword::WriteStaticAnswer() {}
