// The walkthrough checks of the yard's clues: hoop-score reads the board's
// digit pictures against the code window's answer, rope-clue the pair's
// jumps against the colour locker's; each names what is wrong when they
// differ (a board drawn from a stale answer, a digit picture that is no
// digit, a girl who cannot jump, a clue wired to the wrong lock).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SchoolStageTestWorld.h"
#include "engine/anim/animator.h"
#include "engine/app/script.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "stages/school/EventActionBasketBall.h"
#include "stages/school/EventActionRopeGirl.h"
#include "stages/school/PopEventSchoolShoesCabinetColorPuzzle.h"
#include "stages/school/PopEventSchoolWindowPassword.h"

namespace {

// Declares a jumpTrigger parameter but no state that answers it, so a girl given this controller
// accepts the trigger and stays in Idle. That is enough where the jumps are judged by their
// pattern and not by the animation.
constexpr const char* kJumper = R"({
  "format": 1, "default": "Idle",
  "parameters": {"jumpTrigger": "trigger"},
  "states": [{"name": "Idle", "frames": ["art/demo#hero/idle0"], "fps": 1, "loop": true}]
})";
// The same controller without jumpTrigger. That missing parameter is the sole difference, so the
// "cannot jump" message can come from nothing else.
constexpr const char* kStander = R"({
  "format": 1, "default": "Idle",
  "states": [{"name": "Idle", "frames": ["art/demo#hero/idle0"], "fps": 1, "loop": true}]
})";

// The builders share gm->isReset: Window and Locker set it true before their DoInit, Hoop sets it
// false. A hoop therefore needs its window built first, and each builder sets the flag itself
// instead of relying on what the last one left.
class YardClueChecksTest : public SchoolStageTestWorld {
 protected:
  // A sprite with a name and nothing else; the name is what the check quotes when a picture is no
  // digit.
  static rt::SpritePtr Pic(const std::string& name) {
    auto s = std::make_shared<rt::Sprite>();
    s->name = name;
    return s;
  }
  static rt::SpritePtr Digit(int d) { return Pic("art/school_out#digit/" + std::to_string(d)); }
  // Runs one check, its name in words[0] and its arguments after it. A filled result is the
  // failure message; an empty string means that the check passed.
  std::string Check(const std::vector<std::string>& words) {
    rt::ScriptRunner runner;
    rt::CheckResult r = runner.Evaluate(words);
    return r ? *r : std::string();
  }
  // The answer needs three entries from 0 to 9 to agree with the length and kinds set here. The
  // name doubles as saveId, so two windows in one test need different names.
  PopEventSchoolWindowPassword* Window(const std::string& name, std::vector<int> answer) {
    auto* w = MakeObj(name)->AddComponent<PopEventSchoolWindowPassword>();
    w->saveId = name;
    w->passwordLength = 3;
    w->passwordKindsLength = 10;
    w->staticPassword = answer;
    w->leftWindowTrf = MakeObj(name + "Left");
    w->rightWindowTrf = MakeObj(name + "Right");
    gm->isReset = true;  // a fresh lock takes its answer
    w->DoInit();
    return w;
  }
  // The length follows the answer, and with two kinds each entry is 0 or 1. The default of -1 is
  // neither, so no place starts out already matching.
  PopEventSchoolShoesCabinetColorPuzzle* Locker(const std::string& name, std::vector<int> answer) {
    auto* l = MakeObj(name)->AddComponent<PopEventSchoolShoesCabinetColorPuzzle>();
    l->saveId = name;
    l->passwordLength = static_cast<int>(answer.size());
    l->passwordKindsLength = 2;
    l->defaultPassword = std::vector<int>(answer.size(), -1);
    l->staticPassword = answer;
    gm->isReset = true;
    l->DoInit();
    return l;
  }
  // A hoop after its goal, its board drawn from `window`'s answer.
  EventActionBasketBall* Hoop(const std::string& name, InputArrayPassword* window) {
    auto* hoop = MakeObj(name)->AddComponent<EventActionBasketBall>();
    hoop->isGoalSaver = BoolStageSaver(name + ".isGoal", true);
    hoop->windowPassword = window;
    // The board starts inactive, so a passing check also shows that DoInit turned it on.
    hoop->scoreText = MakeObj("Board", hoop->gameObject(), false)->AddComponent<rt::SpriteRenderer>();
    hoop->scoreText->sprite = Pic("art/school_out#scoreboard/board");
    for (int i = 0; i < 3; ++i) {
      auto* d = MakeObj("D" + std::to_string(i), hoop->scoreText->gameObject())->AddComponent<rt::SpriteRenderer>();
      // Every place starts as 0, so a board reading 864 can only have been drawn by DoInit from
      // the window's answer.
      d->sprite = Digit(0);
      hoop->scoreDigits.emplace_back(d);
    }
    // Index d holds the picture of digit d, so an answer entry can pick its picture directly.
    for (int d = 0; d < 10; ++d) hoop->digitSprites.push_back(Digit(d));
    gm->isReset = false;  // restored after its goal
    hoop->DoInit();
    return hoop;
  }
  // White always gets the jumping controller and only green's can be swapped. The locker comes in
  // as the base type, which lets a case wire in a lock of the wrong kind.
  EventActionRopeGirl* Pair(const std::string& name, InputArrayPassword* locker, const char* greenController = kJumper) {
    auto* pair = MakeObj(name)->AddComponent<EventActionRopeGirl>();
    pair->colorPuzzle = locker;
    pair->touchCol = pair->gameObject()->AddComponent<rt::BoxCollider2D>();
    const char* controllers[2] = {kJumper, greenController};
    for (int g = 0; g < 2; ++g) {
      auto* girlAnim = MakeObj(g ? "Green" : "White", pair->gameObject())->AddComponent<rt::Animator>();
      std::vector<std::string> errors;
      girlAnim->SetController(rt::AnimatorController::Parse(controllers[g], "test", &errors));
      (g ? pair->greenAnim : pair->whiteAnim) = girlAnim;
    }
    return pair;
  }
};

TEST_F(YardClueChecksTest, HoopScoreReadsTheDrawnDigitsAgainstTheWindow) {
  struct Case {
    const char* what;
    // Runs after the board is drawn; null leaves the hoop as built.
    std::function<void(EventActionBasketBall*, PopEventSchoolWindowPassword*)> change;
    std::vector<std::string> extra;  // words after the path
    std::string found;               // empty: the check passes
  };
  // The board starts as 8 6 4. Putting a 2 in place 1 makes it read 824 against 864; setting
  // answer entry 0 to 5 leaves the board at 864 against 564.
  const Case cases[] = {
      {"as drawn", nullptr, {}, ""},
      {"and the number named", nullptr, {"864"}, ""},
      {"another number named", nullptr, {"528"}, "the board and the window read 864"},
      {"board hidden", [](auto* h, auto*) { h->SetScoreShown(false); }, {}, "the board is not shown"},
      {"a digit picture changed", [](auto* h, auto*) { h->scoreDigits[1]->sprite = Digit(2); }, {},
       "the board reads 824 but the window's answer is 864"},
      {"the answer changed after drawing", [](auto*, auto* w) { w->answerSavers[0].SetValue(5); }, {},
       "the board reads 864 but the window's answer is 564"},
      {"a picture that is no digit", [](auto* h, auto*) { h->scoreDigits[2]->sprite = Pic("art/school_out#hoop/hoop"); },
       {}, "board digit 2 draws 'art/school_out#hoop/hoop', no digit"},
      {"a digit switched off", [](auto* h, auto*) { h->scoreDigits[0]->SetEnabled(false); }, {},
       "board digit 0 draws hidden, no digit"},
      {"wired to another lock", [this](auto* h, auto*) { h->windowPassword = Locker("OtherLock", {0, 1, 1}); }, {},
       "no code window"},
      {"a bad number", nullptr, {"eight"}, "'eight' is no whole number"},
  };
  // Numbers the cases so that each has its own object paths and save ids; the objects of earlier
  // cases are not removed here.
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string id = "Yard" + std::to_string(k++);
    auto* window = Window(id + "Window", {8, 6, 4});
    auto* hoop = Hoop(id + "Hoop", window);
    // Proves the starting point before anything is changed; without it a board that was never
    // drawn could pass for the fault a case sets up.
    ASSERT_EQ(hoop->ShownScore(), 864);
    if (c.change) c.change(hoop, window);
    std::vector<std::string> words = {"hoop-score", hoop->gameObject()->Path()};
    words.insert(words.end(), c.extra.begin(), c.extra.end());
    std::string found = Check(words);
    // Any message contains the empty string, so a passing case needs an exact comparison, while a
    // failing one only looks for its part of the message.
    if (c.found.empty()) EXPECT_EQ(found, "");
    else EXPECT_NE(found.find(c.found), std::string::npos) << found;
  }
  EXPECT_NE(Check({"hoop-score", "NoSuchHoop"}).find("no object at 'NoSuchHoop'"), std::string::npos);
}

TEST_F(YardClueChecksTest, RopeClueComparesTheJumpsWithTheColourLocker) {
  struct Case {
    const char* what;
    const char* green;
    std::function<void(EventActionRopeGirl*, PopEventSchoolShoesCabinetColorPuzzle*)> change;
    double playFor;  // seconds after the tap; < 0: never tapped
    std::vector<std::string> extra;
    std::string found;
  };
  // Five jumps and a little more.
  const double kAfter = 5 * EventActionRopeGirl::kBeatSeconds + 0.2;
  // Changes come after the jumps: with entry 2 set to 0 the locker holds 0 0 0 1 1, while the pair
  // has already jumped 0 0 1 1 1.
  const Case cases[] = {
      {"after the jumps", kJumper, nullptr, kAfter, {}, ""},
      {"and the pattern named", kJumper, nullptr, kAfter, {"0", "0", "1", "1", "1"}, ""},
      {"another pattern named", kJumper, nullptr, kAfter, {"0", "1", "0", "1", "1"}, "the pair and the locker read 0 0 1 1 1"},
      {"never tapped", kJumper, nullptr, -1, {}, "has not jumped"},
      {"mid-pattern", kJumper, nullptr, 1.0, {}, "still jumping"},
      {"the answer changed after the jumps", kJumper, [](auto*, auto* l) { l->answerSavers[2].SetValue(0); }, kAfter, {},
       "the pair jumped 0 0 1 1 1 but the locker's answer is 0 0 0 1 1"},
      {"a green girl who cannot jump", kStander, nullptr, kAfter, {}, "the green girl cannot jump"},
      {"wired to another lock", kJumper, [this](auto* p, auto*) { p->colorPuzzle = Window("OtherWindow", {1, 2, 3}); },
       kAfter, {}, "no colour locker"},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string id = "Rope" + std::to_string(k++);
    // Five entries, to match the five beats in kAfter; a longer pattern would still be running
    // when the check reads it.
    auto* locker = Locker(id + "Locker", {0, 0, 1, 1, 1});
    auto* pair = Pair(id + "Pair", locker, c.green);
    // The tap starts the jumps and Seconds plays them on, so 1.0 stops inside the pattern and a
    // negative value leaves the pair untouched.
    if (c.playFor >= 0) {
      pair->StartEventAction();
      Seconds(c.playFor);
    }
    if (c.change) c.change(pair, locker);
    std::vector<std::string> words = {"rope-clue", pair->gameObject()->Path()};
    words.insert(words.end(), c.extra.begin(), c.extra.end());
    std::string found = Check(words);
    if (c.found.empty()) EXPECT_EQ(found, "");
    else EXPECT_NE(found.find(c.found), std::string::npos) << found;
  }
}

// The ball drops through the hoop on a layer the game declares: behind the
// hoop's picture, in front of the yard's walls, and no warning.
TEST_F(YardClueChecksTest, TheBallDropsBehindTheHoopOnADeclaredLayer) {
  ItemInformation* basket = NewItem("Basket");
  auto* window = Window("DropWindow", {1, 2, 3});
  auto* hoop = Hoop("DropHoop", window);
  // Hoop() restores a hoop that has had its goal; clearing the flag lets the throw be played.
  hoop->isGoalSaver.SetValue(false);
  hoop->basketBallItem = basket;
  auto* picture = MakeObj("Picture", hoop->gameObject())->AddComponent<rt::SpriteRenderer>();
  picture->sortingOrder = 1;
  hoop->ballObj = MakeObj("Ball", hoop->gameObject(), false);
  hoop->ball2dTrf = hoop->ballObj;
  hoop->ballHeightTrf = MakeObj("Height", hoop->ballObj.Get());
  hoop->ballRen = MakeObj("BallPicture", hoop->ballHeightTrf.Get())->AddComponent<rt::SpriteRenderer>();
  // Capturing starts before the throw so that a warning from any moment of it is kept.
  rt::LogCapture log;
  Hold(basket);
  hoop->StartEventAction();
  Seconds(0.2);
  EXPECT_EQ(hoop->ballRen->sortingLayerName, "Default") << "rising in front of the hoop";
  // Half a second after the throw in all, when the ball has passed its top and is coming down.
  Seconds(0.3);
  ASSERT_EQ(hoop->ballRen->sortingLayerName, "WallObject") << "falling through it";
  EXPECT_TRUE(rt::SortingLayers::Exists("WallObject"));
  // Key turns layer and order into one comparable value; the lower one is drawn behind.
  auto ball = rt::SortingLayers::Key(hoop->ballRen->sortingLayerName, hoop->ballRen->sortingOrder);
  EXPECT_LT(ball, rt::SortingLayers::Key(picture->sortingLayerName, picture->sortingOrder));
  EXPECT_GT(ball, rt::SortingLayers::Key("Default", -5)) << "in front of the wall decor";
  // Plays the throw on well past the fall before the log is read, so later layer changes are
  // covered too.
  Seconds(3);
  for (auto& l : log.Lines()) EXPECT_EQ(l.find("sorting layer"), std::string::npos) << l;
}

}  // namespace
