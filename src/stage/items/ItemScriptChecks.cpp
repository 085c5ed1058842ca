// Walkthrough expectations of the inventory, puzzles, doors, pop-ups and dialogue:
//   expect item NAME             an inventory entry of the item kind named NAME (its object's name);
//                                has-item NAME is the same
//   expect no-item NAME          no such entry
//   expect held NAME|none        the held item
//   expect solved PATH [false]   the code puzzle on object PATH is (not) solved
//   expect door PATH open|closed|locked|unlocked
//   expect pop-up PATH|none      the top pop-up is the one on PATH (none: no pop-up open)
//   expect dialogue open|closed
//   expect locker PATH locked|unlocked   a room padlock or a key-locked door
//   expect give-item NAME        a test hook, not a pure check: puts one item of the stage's kind NAME in
//                                the inventory (it stands in for a source another walkthrough plays)
#include <string>
#include <vector>

#include "engine/app/script.h"
#include "engine/scene/world.h"
#include "stage/popups/PopEventLocker.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/actions/FieldLockerEvent.h"
#include "stage/items/HaveItemInformation.h"
#include "stage/popups/InputArrayPassword.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"
#include "stage/hud/UIManager.h"
#include "stage/layout/StageInformation.h"

namespace {


// Compares the name of each kind's game object, not its item number or id, so entries of one kind
// count as the same item. An entry whose kind comes back null is passed over. The caller must have
// ruled out a null manager, since it is dereferenced at once.
bool Has(ItemManager* im, const std::string& name) {
  for (auto& h : im->haveItemInformations)
    if (ItemInformation* kind = h.GetItemInformation(); kind && kind->gameObject()->Name() == name) return true;
  return false;
}

// Returns null in two cases, no object at the path or an object without a T, and writes the reason
// to err. On success err is left untouched, so callers test the pointer and return err as their
// own failure text.
template <typename T>
T* At(const std::string& path, std::string& err) {
  rt::GameObject* go = rt::World::Get().FindByPath(path);
  if (!go) {
    err = "no object at " + path;
    return nullptr;
  }
  T* c = go->GetComponent<T>();
  if (!c) err = path + " has no such component";
  return c;
}


// The lambda is called on the spot, so the checks are registered as a side effect of initialising
// this constant. C++ fixes no order between the statics of different source files, so nothing in
// here may rely on another file's statics being ready.
const bool registeredItemScriptChecks = [] {
  // Kept in a variable because it is registered twice, as item and as has-item. As in the other
  // checks, nullopt means the expectation holds and a string is the reason it does not.
  auto item = [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("item NAME");
    ItemManager* im = ItemManager::Instance();
    if (!im) return std::string("no item manager");
    if (Has(im, a[0])) return std::nullopt;
    return im->InventoryText();
  };
  rt::ScriptRunner::AddCheck("item", item);
  rt::ScriptRunner::AddCheck("give-item", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("give-item NAME");
    ItemManager* im = ItemManager::Instance();
    StageInformation* stage = StageInformation::Current();
    if (!im || !stage) return std::string("not in a stage");
    // The first kind with a matching name is added and the search stops, so one call gives one
    // item even if two kinds share a name. The true asks for the change to be saved as well.
    for (auto& ref : stage->itemInformationCollection.itemInformations)
      if (ItemInformation* kind = ref.Get(); kind && kind->gameObject()->Name() == a[0]) {
        im->AddItemToHero(kind, true);
        return std::nullopt;
      }
    return "the stage has no item kind " + a[0];
  });
  rt::ScriptRunner::AddCheck("has-item", item);
  rt::ScriptRunner::AddCheck("no-item", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("no-item NAME");
    ItemManager* im = ItemManager::Instance();
    // A missing manager fails the check; it is not taken as proof that the item is absent.
    if (!im) return std::string("no item manager");
    if (!Has(im, a[0])) return std::nullopt;
    return im->InventoryText();
  });
  rt::ScriptRunner::AddCheck("held", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("held NAME|none");
    ItemManager* im = ItemManager::Instance();
    if (!im) return std::string("no item manager");
    ItemInformation* held = im->GetEquipItemInformation();
    // An empty hand becomes the word none, so one string comparison covers both forms of the
    // argument and the failure text.
    std::string name = held ? held->gameObject()->Name() : "none";
    if (name == a[0]) return std::nullopt;
    return "held " + name;
  });
  rt::ScriptRunner::AddCheck("solved", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.empty() || a.size() > 2) return rt::ExpectUsage("solved PATH [false]");
    std::string err;
    auto* p = At<InputArrayPassword>(a[0], err);
    if (!p) return err;
    // Only the exact word false turns the expectation round. With no second word, or any other
    // one, the puzzle has to be solved.
    bool want = a.size() == 1 || a[1] != "false";
    if (p->IsSolved() == want) return std::nullopt;
    return std::string(p->IsSolved() ? "solved" : "not solved");
  });
  rt::ScriptRunner::AddCheck("door", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2) return rt::ExpectUsage("door PATH open|closed|locked|unlocked");
    std::string err;
    auto* d = At<CabinetDoor>(a[0], err);
    if (!d) return err;
    // Open and locked are separate questions: a closed, unlocked door passes both closed and
    // unlocked. A word outside the four makes ok false, so the check fails and reports the door's
    // state as "closed, unlocked" instead of the usage text.
    bool ok = a[1] == "open" ? d->IsOpen() : a[1] == "closed" ? !d->IsOpen() : a[1] == "locked" ? d->IsLocked()
                                                                                : a[1] == "unlocked" ? !d->IsLocked()
                                                                                                     : false;
    if (ok) return std::nullopt;
    return std::string(d->IsOpen() ? "open" : "closed") + ", " + (d->IsLocked() ? "locked" : "unlocked");
  });
  rt::ScriptRunner::AddCheck("pop-up", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return rt::ExpectUsage("pop-up PATH|none");
    UIManager* ui = UIManager::Instance();
    // Without a UI manager there is no top pop-up, so none passes.
    PopEvent* top = ui ? ui->GetTopPopEvent() : nullptr;
    std::string now = top ? top->gameObject()->Path() : "none";
    // The condition picks the test: none needs an empty top, while a path needs a top pop-up. Its
    // path may match as text, or the given path may lead to the same object, which lets a
    // differently written path pass. Testing top first keeps a path that finds nothing from
    // matching a missing pop-up.
    if (a[0] == "none" ? top == nullptr : (top && (now == a[0] || top->gameObject() == rt::World::Get().FindByPath(a[0]))))
      return std::nullopt;
    return "top pop-up " + now;
  });
  rt::ScriptRunner::AddCheck("dialogue", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "open" && a[0] != "closed")) return rt::ExpectUsage("dialogue open|closed");
    UIManager* ui = UIManager::Instance();
    // With no manager or no panel the dialogue counts as closed, so closed passes there and open
    // fails.
    bool open = ui && ui->dialogueTextPanel && ui->dialogueTextPanel->isDialogueOn;
    if (open == (a[0] == "open")) return std::nullopt;
    return std::string(open ? "a dialogue is open" : "no dialogue open");
  });
  rt::ScriptRunner::AddCheck("locker", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 2 || (a[1] != "locked" && a[1] != "unlocked")) return rt::ExpectUsage("locker PATH locked|unlocked");
    rt::GameObject* go = rt::World::Get().FindByPath(a[0]);
    if (!go) return "no object at " + a[0];
    // Left without a value because each branch below either sets it or returns. The first
    // component found decides, in this order: padlock, key-locked door, pop-up locker. The door's
    // state is read from whether it is open, so it counts as locked until then.
    bool locked;
    if (auto* l = go->GetComponent<FieldLockerEvent>()) locked = l->IsLocked();
    else if (auto* d = go->GetComponent<EventActionLockDoor>()) locked = !d->IsOpen();
    else if (auto* p = go->GetComponent<PopEventLocker>()) locked = p->isLock.GetValue();
    else return a[0] + " has no padlock or locked door";
    if (locked == (a[1] == "locked")) return std::nullopt;
    return std::string(locked ? "locked" : "unlocked");
  });
  return true;
}();

}  // namespace
