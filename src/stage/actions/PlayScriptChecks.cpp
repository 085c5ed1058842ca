// Walkthrough verbs that read as play, each done as a player would do it:
//   take PATH                tap a pickup (in a room or a close-up); holds once its item is
//                            in the inventory
//   use ITEM on PATH         hold ITEM from the bar (unless held already), then tap PATH
//   enter-code PATH DIGITS   on the open code lock PATH, tap each digit's button until it
//                            shows its digit (left to right): enter-code .../SafePop 275
//   next-line                wait until the dialogue's line is fully shown, tap the box,
//                            hold once the dialogue moved on (next line, or closed)
// Every tap is aimed at what is drawn and checked like `tap`.
#include <memory>
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/app/tap_target.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/items/HaveItemInformation.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/popups/InputArrayPassword.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/items/ItemSlot.h"
#include "stage/items/ItemUI.h"
#include "stage/popups/PopEventSampleSafeCode.h"
#include "stage/hud/UIManager.h"

namespace {

using VerbStatus = rt::ScriptVerb::Status;

// How long a verb waits for the game before it fails (game seconds).
constexpr double kWalkSeconds = 10;   // the hero walks to what was tapped
constexpr double kReactSeconds = 1;   // a button or the bar answers a tap
constexpr double kReadSeconds = 30;   // a dialogue line types itself out

int CountOf(ItemManager* im, const std::string& name) {
  int n = 0;
  for (auto& h : im->haveItemInformations)
    if (ItemInformation* kind = h.GetItemInformation(); kind && kind->gameObject()->Name() == name) ++n;
  return n;
}

ItemInformation* KindInInventory(ItemManager* im, const std::string& name) {
  for (auto& h : im->haveItemInformations)
    if (ItemInformation* kind = h.GetItemInformation(); kind && kind->gameObject()->Name() == name) return kind;
  return nullptr;
}


std::string HeldName(ItemManager* im) {
  ItemInformation* held = im->GetEquipItemInformation();
  return held ? held->gameObject()->Name() : "none";
}

class Take : public rt::ScriptVerb {
 public:
  std::string path, item;
  int before = 0;
  bool tapped = false;
  VerbStatus Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    ItemManager* im = ItemManager::Instance();
    if (!im) {
      error = "no item manager (not in a stage?)";
      return VerbStatus::Failed;
    }
    if (!tapped) {
      tapped = true;
      before = CountOf(im, item);
      return ctx.tap(path, error) ? VerbStatus::Running : VerbStatus::Failed;
    }
    if (CountOf(im, item) > before) return VerbStatus::Done;
    if (ctx.now - ctx.started > kWalkSeconds) {
      error = "'" + item + "' did not arrive within " + std::to_string(static_cast<int>(kWalkSeconds)) + " s (" +
              im->InventoryText() + ")";
      return VerbStatus::Failed;
    }
    return VerbStatus::Running;
  }
};

class Use : public rt::ScriptVerb {
 public:
  std::string item, path;
  int phase = 0;  // 0: hold it, 1: wait until held, 2: tap the target
  double phaseStart = 0;
  int pageDir = 1;
  int pageTurns = 0;
  VerbStatus Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    ItemManager* im = ItemManager::Instance();
    if (!im) {
      error = "no item manager (not in a stage?)";
      return VerbStatus::Failed;
    }
    if (phase == 0) {
      ItemInformation* kind = KindInInventory(im, item);
      if (!kind) {
        error = "no '" + item + "' to use (" + im->InventoryText() + ")";
        return VerbStatus::Failed;
      }
      if (HeldName(im) == item) {
        phase = 2;
      } else {
        UIManager* ui = UIManager::Instance();
        ItemUI* bar = im->itemUI ? im->itemUI.Get() : ui ? ui->itemUI.Get() : nullptr;
        ItemSlot* slot = bar ? bar->GetItemSlotByItemInformation(kind) : nullptr;
        if (!slot && bar) {
          // Not on this page: turn the bar's pages with its arrows, as a player does,
          // forwards to the last page and then back.
          rt::GameObject* after = bar->AfterButton ? bar->AfterButton.Get() : nullptr;
          rt::GameObject* before = bar->BeforeButton ? bar->BeforeButton.Get() : nullptr;
          if (pageDir > 0 && !(after && after->ActiveInHierarchy())) pageDir = -1;
          rt::GameObject* arrow = pageDir > 0 ? after : before;
          if (arrow && arrow->ActiveInHierarchy() && pageTurns < 2 * bar->fullPageLength + 2) {
            ++pageTurns;
            return ctx.tap(arrow->Path(), error) ? VerbStatus::Running : VerbStatus::Failed;
          }
        }
        if (!slot) {
          error = "'" + item + "' is not shown on any page of the item bar";
          return VerbStatus::Failed;
        }
        phase = 1;
        phaseStart = ctx.now;
        return ctx.tap(slot->gameObject()->Path(), error) ? VerbStatus::Running : VerbStatus::Failed;
      }
    }
    if (phase == 1) {
      if (HeldName(im) != item) {
        if (ctx.now - phaseStart <= kReactSeconds) return VerbStatus::Running;
        error = "tapping its slot did not hold '" + item + "' (held: " + HeldName(im) + ")";
        return VerbStatus::Failed;
      }
      phase = 2;
    }
    if (!ctx.tap(path, error)) return VerbStatus::Failed;
    return VerbStatus::Done;
  }
};

class EnterCode : public rt::ScriptVerb {
 public:
  std::string path;
  std::vector<int> digits;
  size_t index = 0;
  int tapsOnThis = 0;
  int valueAtTap = -1;
  double tapTime = -1;
  VerbStatus Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    rt::GameObject* go = rt::World::Get().FindByPath(path);
    InputArrayPassword* lock = go ? go->GetComponent<InputArrayPassword>() : nullptr;
    if (!lock) {
      error = go ? "'" + path + "' is not a code lock" : "no object at '" + path + "'";
      return VerbStatus::Failed;
    }
    if (lock->passwordSavers.size() != digits.size()) {
      error = "the lock takes " + std::to_string(lock->passwordSavers.size()) + " digits, not " +
              std::to_string(digits.size());
      return VerbStatus::Failed;
    }
    while (index < digits.size()) {
      int now = lock->passwordSavers[index].GetValue();
      if (tapTime >= 0 && now == valueAtTap) {
        // The last tap has not shown yet.
        if (ctx.now - tapTime <= kReactSeconds) return VerbStatus::Running;
        error = "digit " + std::to_string(index) + " stayed " + std::to_string(now) + " after a tap on its button";
        return VerbStatus::Failed;
      }
      tapTime = -1;
      if (now == digits[index]) {
        if (std::string why = Shown(lock, index); !why.empty()) {
          error = why;
          return VerbStatus::Failed;
        }
        ++index;
        tapsOnThis = 0;
        continue;
      }
      // Every value of a digit comes round within its kinds.
      if (++tapsOnThis > lock->passwordKindsLength + 1) {
        error = "digit " + std::to_string(index) + " never showed " + std::to_string(digits[index]) + " (it shows " +
                std::to_string(now) + ")";
        return VerbStatus::Failed;
      }
      rt::GameObject* button = Button(lock, index);
      if (!button) {
        error = "no button for digit " + std::to_string(index) + " under '" + path + "'";
        return VerbStatus::Failed;
      }
      valueAtTap = now;
      tapTime = ctx.now;
      return ctx.tap(button->Path(), error) ? VerbStatus::Running : VerbStatus::Failed;
    }
    return VerbStatus::Done;
  }

 private:
  // The sample lock draws each digit on its button; other locks name their
  // buttons Digit0, Digit1, ...
  static rt::GameObject* Button(InputArrayPassword* lock, size_t i) {
    if (auto* s = dynamic_cast<PopEventSampleSafeCode*>(lock); s && i < s->digitRens.size() && s->digitRens[i])
      return s->digitRens[i]->gameObject();
    return lock->gameObject()->Find("Digit" + std::to_string(i));
  }
  // What the player sees must be the digit too.
  static std::string Shown(InputArrayPassword* lock, size_t i) {
    auto* s = dynamic_cast<PopEventSampleSafeCode*>(lock);
    if (!s || i >= s->digitRens.size() || !s->digitRens[i]) return "";
    int v = lock->passwordSavers[i].GetValue();
    if (v < 0 || v >= static_cast<int>(s->digitSprites.size()) || s->digitRens[i]->sprite != s->digitSprites[static_cast<size_t>(v)])
      return "digit " + std::to_string(i) + " holds " + std::to_string(v) + " but its button does not show it";
    return "";
  }
};

class NextLine : public rt::ScriptVerb {
 public:
  int phase = 0;  // 0: wait for a fully shown line, 1: wait for it to move on
  int index = 0;
  std::string line;
  double tapTime = 0;
  VerbStatus Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    UIManager* ui = UIManager::Instance();
    DialogueTextPanel* panel = ui ? ui->dialogueTextPanel.Get() : nullptr;
    if (!panel) {
      error = "no dialogue box (not in a stage?)";
      return VerbStatus::Failed;
    }
    if (phase == 0) {
      if (!panel->isDialogueOn || panel->dialogueTextPanelState != DialogueTextPanel::DialogueTextPanelState::Stop) {
        if (ctx.now - ctx.started <= (panel->isDialogueOn ? kReadSeconds : kWalkSeconds)) return VerbStatus::Running;
        error = panel->isDialogueOn ? "the line was still being typed after " + std::to_string(int(kReadSeconds)) + " s"
                                    : "no dialogue opened within " + std::to_string(int(kWalkSeconds)) + " s";
        return VerbStatus::Failed;
      }
      // The player taps the box they read (the whole screen takes the tap).
      rt::GameObject* box = panel->gameObject()->Find("Box");
      if (!box) box = panel->gameObject();
      rt::Vec2 p;
      if (!rt::UiTapPoint(box, p)) {
        error = "the dialogue box has no rectangle";
        return VerbStatus::Failed;
      }
      rt::TapReach reach = rt::TapReachAt(p);
      rt::GameObject* r = reach.receiver;
      bool ok = false;
      for (rt::GameObject* g = r; g; g = g->Parent()) ok = ok || g == panel->gameObject();
      if (!ok) {
        error = "a tap on the dialogue box would reach " + (r ? "'" + r->Path() + "'" : std::string("nothing"));
        return VerbStatus::Failed;
      }
      index = panel->dialogueIndex;
      line = panel->targetString;
      phase = 1;
      tapTime = ctx.now;
      ctx.tapAt(p.x, p.y);
      return VerbStatus::Running;
    }
    if (!panel->isDialogueOn || panel->dialogueIndex != index || panel->targetString != line) return VerbStatus::Done;
    if (ctx.now - tapTime <= kReactSeconds) return VerbStatus::Running;
    error = "the tap did not move the dialogue on from '" + line + "'";
    return VerbStatus::Failed;
  }
};

const bool registeredPlayScriptChecks = [] {
  rt::ScriptRunner::AddVerb("take", {1, 1, {0}, "take PATH"},
                            [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<rt::ScriptVerb> {
                              rt::GameObject* go = rt::World::Get().FindByPath(a[0]);
                              // A pickup in a room, or an item lying in a close-up.
                              auto* get = go ? go->GetComponent<EventActionGetItem>() : nullptr;
                              auto* popItem = go ? go->GetComponent<PopEventItem>() : nullptr;
                              ItemInformation* kind = get ? get->targetItemInformation.Get()
                                                      : popItem ? popItem->itemInformation.Get() : nullptr;
                              if (!kind) {
                                err = go ? "'" + a[0] + "' is not a pickup" : "no object at '" + a[0] + "'";
                                return nullptr;
                              }
                              auto t = std::make_unique<Take>();
                              t->path = a[0];
                              t->item = kind->gameObject()->Name();
                              return t;
                            });
  rt::ScriptRunner::AddVerb("use", {3, 3, {2}, "use ITEM on PATH"},
                            [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<rt::ScriptVerb> {
                              if (a[1] != "on") {
                                err = "usage: use ITEM on PATH";
                                return nullptr;
                              }
                              auto u = std::make_unique<Use>();
                              u->item = a[0];
                              u->path = a[2];
                              return u;
                            });
  rt::ScriptRunner::AddVerb(
      "enter-code", {2, 2, {0}, "enter-code PATH DIGITS"},
      [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<rt::ScriptVerb> {
        auto e = std::make_unique<EnterCode>();
        e->path = a[0];
        for (char c : a[1]) {
          if (c < '0' || c > '9') {
            err = "'" + a[1] + "' is not a row of digits";
            return nullptr;
          }
          e->digits.push_back(c - '0');
        }
        return e;
      });
  rt::ScriptRunner::AddVerb("next-line", {0, 0, {}, "next-line"},
                            [](const std::vector<std::string>&, std::string&) -> std::unique_ptr<rt::ScriptVerb> {
                              return std::make_unique<NextLine>();
                            });
  return true;
}();

}  // namespace
