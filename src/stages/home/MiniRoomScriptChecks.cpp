// Walkthrough words for the mini room's colour box. Colours are the box's
// colour numbers (0, 1, 2, ... in its list), read from the pictures shown:
//   expect colour-clue PATH C...     the shirts (close-up and floor) show these colours
//   expect colour-buttons PATH C...  the box's buttons show these colours
//   match-colours PATH               on the open box, taps each button until it shows
//                                    the colour of its shirt on the floor, as a player
//                                    reading the room would
#include <memory>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/touch/ButtonObject.h"
#include "stages/home/ColorBox.h"

namespace {

using Status = rt::ScriptVerb::Status;

// Fills error only when it returns null, and words a missing object differently from an object
// without a ColorBox.
ColorBox* BoxAt(const std::string& path, std::string& error) {
  rt::GameObject* go = rt::World::Get().FindByPath(path);
  ColorBox* box = go ? go->GetComponent<ColorBox>() : nullptr;
  if (!box) error = go ? "'" + path + "' is no colour box" : "no object at '" + path + "'";
  return box;
}

// The colour number whose picture (of the given kind) a renderer shows, or -1.
template <typename Pick>
int ColourShown(ColorBox* box, rt::SpriteRenderer* ren, Pick pick) {
  if (!ren) return -1;
  // An empty renderer picture never matches, or it would pass for a colour whose own picture is
  // unset. If two colours share a picture, the lower number is returned.
  for (size_t c = 0; c < box->colorBoxButtonInformations.size(); ++c)
    if (ren->sprite && ren->sprite == pick(box->colorBoxButtonInformations[c])) return static_cast<int>(c);
  return -1;
}

// Compares with upSprite only, so a button showing a separate pressed picture reads as -1 and not
// as its colour.
int ButtonColour(ColorBox* box, size_t j) {
  if (j >= box->myButtonObjects.size() || !box->myButtonObjects[j]) return -1;
  return ColourShown(box, box->myButtonObjects[j]->myRen.Get(), [](auto& c) { return c.upSprite; });
}

int GroundColour(ColorBox* box, size_t j) {
  if (j >= box->clothesGroundRen.size()) return -1;
  return ColourShown(box, box->clothesGroundRen[j].Get(), [](auto& c) { return c.groundClothSprite; });
}

int EventColour(ColorBox* box, size_t j) {
  if (j >= box->clothesEventRen.size()) return -1;
  return ColourShown(box, box->clothesEventRen[j].Get(), [](auto& c) { return c.clothSprite; });
}

std::string Row(const std::vector<int>& v) {
  std::string s;
  for (int x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
  return s;
}

// The path is a[0], so the colours start at a[1]. Whole rows are compared, so a wrong count fails
// just as a wrong colour does. Wanting 2 0 1 while the buttons show 2 1 0 returns "buttons 2 1 0";
// nullopt means the check passed.
rt::CheckResult CompareRow(const std::vector<std::string>& a, const std::vector<int>& shown, const std::string& what) {
  std::vector<int> want;
  for (size_t i = 1; i < a.size(); ++i) want.push_back(std::atoi(a[i].c_str()));
  if (want != shown) return what + " " + Row(shown);
  return std::nullopt;
}

// Works through the buttons over many Step calls, keeping its place in the fields, and makes at
// most one tap per call. If button 0 shows 0 and its floor shirt shows 2, one step taps it, a
// later one sees 1 and taps again, and the next sees 2 and moves on to button 1.
class MatchColours : public rt::ScriptVerb {
 public:
  std::string path;
  size_t index = 0;
  int tapsOnThis = 0;
  int colourAtTap = -1;
  // Negative means no tap is waiting to take effect; otherwise it is the time of the last tap.
  double tapTime = -1;
  Status Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    ColorBox* box = BoxAt(path, error);
    if (!box) return Status::Failed;
    size_t n = box->passwordSavers.size();
    // Buttons that already show the right colour are passed within a single step; the loop is left
    // early only to wait, tap or fail.
    while (index < n) {
      int want = GroundColour(box, index);
      if (want < 0) {
        error = "shirt " + std::to_string(index) + " on the floor shows no colour of the box";
        return Status::Failed;
      }
      ButtonObject* button = index < box->myButtonObjects.size() ? box->myButtonObjects[index].Get() : nullptr;
      // A pressed button shows its pressed picture until the finger lifts.
      if (button && button->isDown) {
        // The limit of 60 counts from the start of the verb, not from this button's tap, so all
        // the buttons share it.
        if (ctx.now - ctx.started <= 60) return Status::Running;
        error = "button " + std::to_string(index) + " stays pressed";
        return Status::Failed;
      }
      int now = ButtonColour(box, index);
      // The colour has not changed since the tap, so tapping again now could step the button
      // twice. It gets a time of 1 to change before the verb fails.
      if (tapTime >= 0 && now == colourAtTap) {
        if (ctx.now - tapTime <= 1) return Status::Running;
        error = "button " + std::to_string(index) + " stayed colour " + std::to_string(now) + " after a tap";
        return Status::Failed;
      }
      tapTime = -1;
      if (now == want) {
        ++index;
        tapsOnThis = 0;
        continue;
      }
      // Stops a button that never reaches its colour from being tapped forever. With three kinds,
      // four taps are allowed and the fifth try fails, while a full turn through the colours takes
      // only three.
      if (++tapsOnThis > box->passwordKindsLength + 1) {
        error = "button " + std::to_string(index) + " never showed colour " + std::to_string(want) + " (it shows " +
                std::to_string(now) + ")";
        return Status::Failed;
      }
      colourAtTap = now;
      tapTime = ctx.now;
      // A missing button reads as colour -1, which never equals a wanted colour, so it gets past
      // the comparison above and is caught here.
      if (!button) {
        error = "no button " + std::to_string(index);
        return Status::Failed;
      }
      return ctx.tap(button->gameObject()->Path(), error) ? Status::Running : Status::Failed;
    }
    return Status::Done;
  }
};

// Registers the words during static initialisation; the returned true only gives the constant a
// value.
const bool registered = [] {
  rt::ScriptRunner::AddCheck("colour-clue", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() < 2) return std::string("usage: colour-clue PATH C...");
    std::string error;
    ColorBox* box = BoxAt(a[0], error);
    if (!box) return error;
    std::vector<int> ground, event, answer;
    for (size_t j = 0; j < box->answerSavers.size(); ++j) {
      ground.push_back(GroundColour(box, j));
      event.push_back(EventColour(box, j));
      answer.push_back(box->answerSavers[j].GetValue());
    }
    // The floor, the close-up and the saved answer must agree before the script's own colours are
    // looked at, so a clue that misleads the player fails even when the floor shows the expected
    // row.
    if (ground != event) return "floor shirts " + Row(ground) + " but close-up shirts " + Row(event);
    if (ground != answer) return "shirts " + Row(ground) + " but the answer is " + Row(answer);
    return CompareRow(a, ground, "shirts");
  });
  rt::ScriptRunner::AddCheck("colour-buttons", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() < 2) return std::string("usage: colour-buttons PATH C...");
    std::string error;
    ColorBox* box = BoxAt(a[0], error);
    if (!box) return error;
    std::vector<int> shown;
    // Reads every listed button, so the script must name one colour for each of them.
    for (size_t j = 0; j < box->myButtonObjects.size(); ++j) shown.push_back(ButtonColour(box, j));
    return CompareRow(a, shown, "buttons");
  });
  rt::ScriptRunner::AddVerb("match-colours", {1, 1, {0}, "match-colours PATH"},
                            [](const std::vector<std::string>& a, std::string&) -> std::unique_ptr<rt::ScriptVerb> {
                              auto m = std::make_unique<MatchColours>();
                              m->path = a[0];
                              return m;
                            });
  return true;
}();

}  // namespace
