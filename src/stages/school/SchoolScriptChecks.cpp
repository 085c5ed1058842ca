// Walkthrough words for the school:
//   expect hero-wears TYPE ID   the hero's costume part of TYPE (hat, hairStyle,
//                               dress) draws goods ID right now (a costume
//                               cabinet's piece; the dress room's choice is
//                               `equipped`)
//   expect flask-clue PATH [L...]  the flasks' hint bars (close-up and room)
//                               stand at the answer's levels (and those are L)
//   expect pot-labels PATH [N...]  the flower pots' labels, left to right,
//                               number the answer's order (and read N)
//   expect hoop-score PATH [N]  the hoop's board is shown and its digit
//                               pictures read the code window's answer (and N)
//   expect rope-clue PATH [P...]  the rope pair has jumped the colour locker's
//                               answer, 0 white and 1 green (and that is P)
#include <cmath>
#include <string>
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/app/script.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/CustomPartChangerCollection.h"
#include "stage/hero/Hero.h"
#include "engine/anim/animator.h"
#include "stages/school/EventActionBasketBall.h"
#include "stages/school/EventActionRopeGirl.h"
#include "stages/school/PopEventSchoolFlaskEvent.h"
#include "stages/school/PopEventSchoolShoesCabinetColorPuzzle.h"
#include "stages/school/PopEventSchoolWindowPassword.h"
#include "stages/school/SchoolFlowerPlantPuzzle.h"

namespace school_script_checks {

std::string Row(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
  return s;
}

// The optional expected values after the path; false with `why` on a bad word.
bool ExpectedRow(const std::vector<std::string>& a, std::vector<int>& out, std::string& why) {
  for (size_t i = 1; i < a.size(); ++i) {
    try {
      out.push_back(std::stoi(a[i]));
    } catch (...) {
      why = "'" + a[i] + "' is no whole number";
      return false;
    }
  }
  return true;
}

template <class T>
T* ComponentAt(const std::string& path, const char* what, std::string& why) {
  rt::GameObject* go = rt::World::Get().FindByPath(path);
  T* c = go ? go->GetComponent<T>() : nullptr;
  if (!c) why = go ? "'" + path + "' is no " + what : "no object at '" + path + "'";
  return c;
}

std::string PathOf(const rt::Component* c) { return c ? c->gameObject()->Path() : std::string("nothing"); }

// The digit a board picture draws: its sprite is named ".../digit/N"; -1 for anything else.
int DrawnDigit(const rt::SpriteRenderer* r) {
  if (!r || !r->IsVisible() || !r->sprite) return -1;
  const std::string& name = r->sprite->name;
  size_t at = name.rfind("digit/");
  if (at == std::string::npos || at + 7 != name.size()) return -1;
  char c = name.back();
  return c >= '0' && c <= '9' ? c - '0' : -1;
}

std::string HoopScore(const std::vector<std::string>& a) {
  std::string why;
  std::vector<int> expected;
  if (!ExpectedRow(a, expected, why)) return why;
  if (expected.size() > 1) return "usage: hoop-score PATH [N]";
  auto* hoop = ComponentAt<EventActionBasketBall>(a[0], "hoop", why);
  if (!hoop) return why;
  auto* window = dynamic_cast<PopEventSchoolWindowPassword*>(hoop->windowPassword.Get());
  if (!window) return "the hoop reads " + PathOf(hoop->windowPassword.Get()) + ", no code window";
  if (window->answerSavers.size() != 3) return "the code window has " + std::to_string(window->answerSavers.size()) + " digits, not 3";
  int answer = 0;
  for (auto& d : window->answerSavers) answer = answer * 10 + d.GetValue();
  rt::SpriteRenderer* board = hoop->scoreText.Get();
  if (!board || !board->gameObject()->ActiveInHierarchy()) return "the board is not shown";
  if (hoop->scoreDigits.size() != 3) return "the board has " + std::to_string(hoop->scoreDigits.size()) + " digits, not 3";
  int shown = 0;
  for (size_t i = 0; i < 3; ++i) {
    const rt::SpriteRenderer* r = hoop->scoreDigits[i].Get();
    int d = DrawnDigit(r);
    if (d < 0) {
      std::string what = !r ? "nothing" : !r->IsVisible() ? "hidden" : r->sprite ? "'" + r->sprite->name + "'" : "no sprite";
      return "board digit " + std::to_string(i) + " draws " + what + ", no digit";
    }
    shown = shown * 10 + d;
  }
  if (shown != answer) return "the board reads " + std::to_string(shown) + " but the window's answer is " + std::to_string(answer);
  if (!expected.empty() && expected[0] != shown) return "the board and the window read " + std::to_string(shown);
  return {};
}

std::string RopeClue(const std::vector<std::string>& a) {
  std::string why;
  std::vector<int> expected;
  if (!ExpectedRow(a, expected, why)) return why;
  auto* pair = ComponentAt<EventActionRopeGirl>(a[0], "rope pair", why);
  if (!pair) return why;
  auto* locker = dynamic_cast<PopEventSchoolShoesCabinetColorPuzzle*>(pair->colorPuzzle.Get());
  if (!locker) return "the rope pair reads " + PathOf(pair->colorPuzzle.Get()) + ", no colour locker";
  // Both girls must be able to jump, or the clue is not on screen.
  const rt::Animator* girls[2] = {pair->whiteAnim.Get(), pair->greenAnim.Get()};
  for (int g = 0; g < 2; ++g)
    if (!girls[g] || !girls[g]->HasParameter(pair->jumpTriggerStr))
      return std::string(g ? "the green" : "the white") + " girl cannot jump ('" + pair->jumpTriggerStr + "')";
  if (pair->isPlaying) return std::string("the rope pair is still jumping");
  const std::vector<int>& jumped = pair->LastPattern();
  if (jumped.empty()) return std::string("the rope pair has not jumped (tap it first)");
  std::vector<int> answer;
  for (auto& c : locker->answerSavers) answer.push_back(c.GetValue() == 0 ? 0 : 1);
  if (jumped != answer) return "the pair jumped " + Row(jumped) + " but the locker's answer is " + Row(answer);
  if (!expected.empty() && expected != jumped) return "the pair and the locker read " + Row(jumped);
  return {};
}

// Both checks return an empty text when they pass.
rt::CheckResult Passed(std::string why) {
  if (why.empty()) return std::nullopt;
  return why;
}

const bool kRegistered = [] {
  rt::ScriptRunner::AddCheck("hero-wears", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return std::string("usage: hero-wears TYPE ID");
    int type = -1;
    for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t)
      if (a[0] == GoodsInformation::GoodsTypeName(static_cast<GoodsInformation::GoodsType>(t))) type = t;
    if (type < 0) return "no goods type '" + a[0] + "'";
    Hero* hero = Hero::Get();
    CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
    CustomPartChangerCollection* part =
        skin ? skin->GetCustomPartChangerCollection(static_cast<GoodsInformation::GoodsType>(type)) : nullptr;
    if (!part) return "no hero with a " + a[0] + " part";
    GoodsInformation* g = part->targetGoodsInfo.Get();
    std::string id = g ? g->myGoodsId : std::string("nothing");
    if (id == a[1]) return std::nullopt;
    return "the hero wears " + id;
  });
  rt::ScriptRunner::AddCheck("flask-clue", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.empty()) return std::string("usage: flask-clue PATH [L...]");
    std::string why;
    std::vector<int> expected;
    if (!ExpectedRow(a, expected, why)) return why;
    auto* flasks = ComponentAt<PopEventSchoolFlaskEvent>(a[0], "flask bench", why);
    if (!flasks) return why;
    std::vector<int> answer, bars, room;
    for (size_t i = 0; i < flasks->answerSavers.size(); ++i) {
      answer.push_back(flasks->answerSavers[i].GetValue());
      rt::SpriteRenderer* bar = i < flasks->hintRens.size() ? flasks->hintRens[i].Get() : nullptr;
      rt::GameObject* field = i < flasks->fieldHintTrfs.size() ? flasks->fieldHintTrfs[i].Get() : nullptr;
      bars.push_back(bar ? static_cast<int>(std::lround(bar->size.y / 23)) : -1);
      room.push_back(field ? static_cast<int>(std::lround(field->transform.LocalScale().y)) : -1);
    }
    if (bars != answer) return "close-up bars " + Row(bars) + " but the answer is " + Row(answer);
    if (room != answer) return "room bars " + Row(room) + " but the answer is " + Row(answer);
    if (!expected.empty() && expected != answer) return "the bars and the answer read " + Row(answer);
    return std::nullopt;
  });
  rt::ScriptRunner::AddCheck("pot-labels", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.empty()) return std::string("usage: pot-labels PATH [N...]");
    std::string why;
    std::vector<int> expected;
    if (!ExpectedRow(a, expected, why)) return why;
    auto* bed = ComponentAt<SchoolFlowerPlantPuzzle>(a[0], "flower bed", why);
    if (!bed) return why;
    // The number each pot's label shows (1 = the first sprite), and the one the order gives it.
    std::vector<int> shown, wanted(bed->orderTexts.size(), 0);
    for (auto& label : bed->orderTexts) {
      int n = 0;
      for (size_t k = 0; label && k < bed->numberSprites.size(); ++k)
        if (label->sprite == bed->numberSprites[k]) n = static_cast<int>(k) + 1;
      shown.push_back(n);
    }
    for (size_t j = 0; j < bed->answerSavers.size(); ++j) {
      int pot = bed->answerSavers[j].GetValue();
      if (pot >= 0 && pot < static_cast<int>(wanted.size())) wanted[static_cast<size_t>(pot)] = static_cast<int>(j) + 1;
    }
    if (shown != wanted) return "labels " + Row(shown) + " but the order gives " + Row(wanted);
    if (!expected.empty() && expected != shown) return "the labels read " + Row(shown);
    return std::nullopt;
  });
  rt::ScriptRunner::AddCheck("hoop-score", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.empty()) return std::string("usage: hoop-score PATH [N]");
    return Passed(HoopScore(a));
  });
  rt::ScriptRunner::AddCheck("rope-clue", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.empty()) return std::string("usage: rope-clue PATH [P...]");
    return Passed(RopeClue(a));
  });
  return true;
}();

}  // namespace school_script_checks
