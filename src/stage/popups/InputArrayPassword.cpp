/*
 * Keeps a puzzle's answer, the digits entered so far and a solved flag in savers named after
 * saveId. On a reset DoInit writes the answer, either fixed or drawn at random until it passes the
 * avoid list and the custom rule; otherwise the saved answer stays. PlusSaverOneValue and
 * PushPassword change the entered digits without comparing them, so a check method has to be
 * called afterwards. DoInit must come first, since it builds the saver lists the others index.
 */
#include "stage/popups/InputArrayPassword.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

RT_REGISTER(InputArrayPassword) {
  RT_FIELD(saveId);
  RT_FIELD(passwordKindsLength);
  RT_FIELD(passwordLength);
  RT_FIELD(isResetRandom);
  RT_FIELD(isElementStatic);
  RT_FIELD(staticElements);
  RT_FIELD(isResetRandomAllCustom);
  RT_FIELD(isReduplication);
  RT_FIELD(minVarious);
  RT_FIELD(minPasswordValue);
  RT_FIELD(defaultPassword);
  RT_FIELD(staticPassword);
  RT_FIELD(avoidPasswords);
  b.Method("DoInit", &InputArrayPassword::DoInitBound);
  b.Method("PlusSaverOneValue", &InputArrayPassword::PlusSaverOneValueBound);
  RT_METHOD(PushPassword);
  b.Method("CheckAndSolveAndReward", &InputArrayPassword::CheckAndSolveAndRewardBound);
}

void InputArrayPassword::PasswordValue::RtReflect(rt::TypeBuilder<PasswordValue>& b) {
  RT_FIELD(thisPassword);
}

bool InputArrayPassword::PasswordValue::CheckSame(std::vector<IntStageSaver>& answers) const {
  // A longer entry is compared by its first digits: 1, 2, 3 matches the two-digit answer 1, 2. A
  // shorter one never matches.
  if (thisPassword.size() < answers.size()) return false;
  for (size_t i = 0; i < answers.size(); ++i)
    if (answers[i].GetValue() != thisPassword[i]) return false;
  return true;
}

namespace {
// Shared by all password objects. It is a plain pointer that is not owned here, so whoever sets it
// must keep the generator alive or set null to return to the global one.
rt::Random* g_drawRandom = nullptr;

bool IsReset() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}

bool IsSpeedRunDraw() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->IsMakeRandomPassword();
}

// k distinct values of 0 .. n - 1, drawn one after another without replacement.
std::vector<int> RandomIndexes(rt::Random& r, int n, int k) {
  std::vector<int> remaining;
  for (int i = 0; i < n; ++i) remaining.push_back(i);
  std::vector<int> out;
  for (int m = 0; m < k && !remaining.empty(); ++m) {
    // Picks a position in what remains, not a value: from 0, 1, 2, 3 position 1 gives 1, and
    // position 1 again then gives 2.
    int pick = r.Range(0, static_cast<int>(remaining.size()));
    out.push_back(remaining[pick]);
    remaining.erase(remaining.begin() + pick);
  }
  return out;
}
}  // namespace

rt::Random& InputArrayPassword::DrawRandom() { return g_drawRandom ? *g_drawRandom : rt::Random::Global(); }
void InputArrayPassword::SetDrawRandom(rt::Random* random) { g_drawRandom = random; }

// ---------- set-up ----------

void InputArrayPassword::DoInit() {
  bool reset = IsReset();
  if (passwordLength < 1) rt::LogError("InputArrayPassword '{}': passwordLength {} (needs at least 1)", saveId, passwordLength);
  int length = std::max(passwordLength, 0);
  passwordSavers.clear();

  solveSaver = BoolStageSaver(saveId + ".isSolve", false);
  if (reset) solveSaver.SetDefault();

  answerSavers.clear();
  for (int i = 0; i < length; ++i) answerSavers.emplace_back(saveId + ".answerPassword." + std::to_string(i), 0);

  if (reset) {
    // Drawing needs both the game-wide random mode and this puzzle's own flag; otherwise the fixed
    // answer is used.
    if (!IsSpeedRunDraw() || !isResetRandom) {
      WriteStaticAnswer();
    } else if (isResetRandomAllCustom) {
      ResetCustom();
    } else if (!CanDrawAnswer()) {
      WriteStaticAnswer();
    } else {
      bool accepted = false;
      for (int draw = 0; draw < kMaxAnswerDraws && !accepted; ++draw) {
        DoResetAnswerPassword();
        // Set anew for each draw, because a rejected draw leaves it false. ResetCustom runs after
        // the avoid check and its outcome is read from this flag.
        canMake = true;
        bool avoided = std::any_of(avoidPasswords.begin(), avoidPasswords.end(),
                                   [&](const PasswordValue& p) { return p.CheckSame(answerSavers); });
        if (avoided) continue;
        ResetCustom();
        accepted = canMake;
      }
      if (!accepted) {
        rt::LogError("InputArrayPassword '{}': no acceptable answer in {} draws (avoid list or custom rule too strict); "
                     "using the fixed answer",
                     saveId, kMaxAnswerDraws);
        // Replaces the last rejected draw, which is still in the answer savers.
        WriteStaticAnswer();
      }
    }
  }

  for (int i = 0; i < length; ++i) {
    passwordSavers.emplace_back(saveId + "." + std::to_string(i), 0);
    // Without a reset the digits entered earlier are kept.
    if (!reset) continue;
    if (i < static_cast<int>(defaultPassword.size())) passwordSavers.back().SetValue(defaultPassword[i]);
    else passwordSavers.back().SetDefault();
  }

  // Done last, when all savers exist. A puzzle solved before gets its solved state again without
  // animation.
  if (solveSaver.GetValue()) SolveAction(false);
}

void InputArrayPassword::WriteStaticAnswer() {
  // Stops at the shorter list, so a short staticPassword leaves the remaining places as they are.
  for (size_t i = 0; i < staticPassword.size() && i < answerSavers.size(); ++i) answerSavers[i].SetValue(staticPassword[i]);
}

// The editor limits of a random draw; without them the draw could not give an answer.
bool InputArrayPassword::CanDrawAnswer() const {
  // The number of allowed values: 10 kinds with a minimum of 1 give 9, namely 1 to 9. It plays no
  // part when the elements are static.
  int r = passwordKindsLength - minPasswordValue;
  const char* problem = nullptr;
  if (passwordLength < 1) problem = "passwordLength below 1";
  else if (isElementStatic) {
    if (static_cast<int>(staticElements.size()) < passwordLength) problem = "fewer staticElements than passwordLength";
  } else if (r < 1) {
    problem = "no values between minPasswordValue and passwordKindsLength";
  } else if (!isReduplication) {
    // Without repeats each place uses up a value, so 4 places cannot be filled from 3 values.
    if (passwordLength > r) problem = "passwordLength above the number of values (no repeats)";
  } else if (minVarious > passwordLength || minVarious > r || minVarious < 0) {
    problem = "minVarious above passwordLength or the number of values";
  }
  if (problem) rt::LogError("InputArrayPassword '{}': cannot draw an answer ({}); using the fixed answer", saveId, problem);
  return problem == nullptr;
}

// Expects CanDrawAnswer to have passed; the indexing below relies on its limits.
void InputArrayPassword::DoResetAnswerPassword() {
  rt::Random& rnd = DrawRandom();
  int length = static_cast<int>(answerSavers.size());
  int r = passwordKindsLength - minPasswordValue;
  if (isElementStatic) {
    // Shuffles just the first passwordLength elements: with 3, 5, 7, 9 and length 3 the answer is
    // some order of 3, 5, 7.
    std::vector<int> p = RandomIndexes(rnd, length, length);
    for (int i = 0; i < length; ++i) answerSavers[i].SetValue(staticElements[p[i]]);
    return;
  }
  if (!isReduplication) {
    std::vector<int> q = RandomIndexes(rnd, r, length);
    for (int i = 0; i < length && i < static_cast<int>(q.size()); ++i) answerSavers[i].SetValue(minPasswordValue + q[i]);
    return;
  }
  // Guarantees at least minVarious different digits by giving that many random places distinct
  // values; the other places may repeat anything. With a minimum of 1, positions 2, 0 and values
  // 5, 7 put 6 in place 2 and 8 in place 0.
  std::vector<int> positions = RandomIndexes(rnd, length, minVarious);
  std::vector<int> values = RandomIndexes(rnd, r, minVarious);
  for (int i = 0; i < length; ++i) {
    auto at = std::find(positions.begin(), positions.end(), i);
    int v = at != positions.end() ? values[at - positions.begin()] : rnd.Range(0, r);
    answerSavers[i].SetValue(v + minPasswordValue);
  }
}

// ---------- checks ----------

bool InputArrayPassword::CheckPassword() {
  // An empty answer never counts as entered correctly, nor does one whose length differs from the
  // input.
  if (answerSavers.empty() || answerSavers.size() != passwordSavers.size()) return false;
  for (size_t i = 0; i < answerSavers.size(); ++i)
    if (answerSavers[i].GetValue() != passwordSavers[i].GetValue()) return false;
  return true;
}

// Saves the solved flag without running SolveAction, unlike CheckAndSolveAndReward.
bool InputArrayPassword::CheckAndSolve() {
  if (solveSaver.GetValue()) return true;
  if (!CheckPassword()) return false;
  solveSaver.SetValue(true);
  return true;
}

bool InputArrayPassword::CheckAndSolveAndReward(bool withAnimation) {
  // Already solved reports true but does not run SolveAction a second time.
  if (solveSaver.GetValue()) return true;
  if (!CheckPassword()) return false;
  solveSaver.SetValue(true);
  SolveAction(withAnimation);
  return true;
}

// Compares as many digits as the custom answer has: input 4, 2, 7 matches 4, 2, while a custom
// answer longer than the input fails. An empty one matches.
bool InputArrayPassword::CheckPasswordCustomAnswer(const std::vector<int>& customAnswers) {
  for (size_t i = 0; i < customAnswers.size(); ++i)
    if (i >= passwordSavers.size() || passwordSavers[i].GetValue() != customAnswers[i]) return false;
  return true;
}

bool InputArrayPassword::CheckPasswordCustomAnswer(std::vector<IntStageSaver>& customAnswers) {
  for (size_t i = 0; i < customAnswers.size(); ++i)
    if (i >= passwordSavers.size() || passwordSavers[i].GetValue() != customAnswers[i].GetValue()) return false;
  return true;
}

bool InputArrayPassword::CheckAnswerFrontZero() { return !answerSavers.empty() && answerSavers[0].GetValue() == 0; }

// ---------- input ----------

int InputArrayPassword::PlusSaverOneValue(int index) {
  if (index < 0 || index >= static_cast<int>(passwordSavers.size())) {
    rt::LogError("InputArrayPassword '{}': no input digit {}", saveId, index);
    return 0;
  }
  int v = passwordSavers[index].GetValue() + 1;
  // Wraps to 0 after the last kind: with 4 kinds, 3 becomes 0.
  if (v >= passwordKindsLength) v = 0;
  passwordSavers[index].SetValue(v);
  return v;
}

void InputArrayPassword::PushPassword(int index) {
  if (passwordSavers.empty()) return;
  // Shifts the digits left and drops the oldest: 1, 2, 3 with 7 pushed becomes 2, 3, 7. Going from
  // the left reads each neighbour before it changes.
  for (size_t i = 0; i + 1 < passwordSavers.size(); ++i) passwordSavers[i].SetValue(passwordSavers[i + 1].GetValue());
  passwordSavers.back().SetValue(index);
}

// Fills the input with a random order of 0 to n-1 that is not the answer, so the puzzle does not
// start out solved.
void InputArrayPassword::SetNotOverlapDefaultInput() {
  int length = static_cast<int>(passwordSavers.size());
  if (length <= 0) return;
  auto differs = [&](const std::vector<int>& v) {
    for (int i = 0; i < length; ++i)
      if (i >= static_cast<int>(answerSavers.size()) || answerSavers[i].GetValue() != v[i]) return true;
    return false;
  };
  std::vector<int> pick;
  bool found = false;
  // One digit with the answer 0 has no differing permutation; otherwise a
  // differing one exists and a random draw finds it quickly.
  if (length > 1 || differs({0})) {
    rt::Random& rnd = DrawRandom();
    for (int tries = 0; tries < kMaxAnswerDraws && !found; ++tries) {
      pick = RandomIndexes(rnd, length, length);
      found = differs(pick);
    }
    if (!found) {  // never in practice: take the order 0..n-1, or its first two swapped
      pick.clear();
      for (int i = 0; i < length; ++i) pick.push_back(i);
      // All digits in the list differ, so swapping two of them must break a match with the answer.
      if (!differs(pick)) std::swap(pick[0], pick[1]);
    }
  } else {
    pick = {0};
  }
  // Also kept as the default, so a later reset in DoInit starts from the same digits.
  defaultPassword = pick;
  for (int i = 0; i < length; ++i) passwordSavers[i].SetValue(pick[i]);
}
