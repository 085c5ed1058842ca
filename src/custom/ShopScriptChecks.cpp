// Walkthrough words of the random boxes and the dress room:
//   expect gotcha closed|BoxOn|HammerAnimation|ItemOn|ItemInAnimation   the random-box panel
//   expect gotcha-item ID|none           the goods item the last box gave
//   expect colour-window open|closed     the colour window
//   expect worn-palette TYPE SLOT ID|default   the saved palette of a slot of the worn goods
//   open-boxes-until KIND...             opens boxes (box, then the progress button until the
//                                        box is back) until an item of every KIND was won:
//                                        costume, palette, furniture, paint; or `everything`:
//                                        until the every-goods message shows
//   tap-goods ID                         taps the dress room's slot or the colour window's
//                                        palette button that shows goods ID
#include <set>
#include <string>
#include <vector>

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/PoolingManagerUIBase.h"
#include "custom/ColorSetParts.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomParts.h"
#include "custom/DressRoomUI.h"
#include "custom/GotchaPanel.h"
#include "engine/app/script.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "title/TitleController.h"
#include "ui/SelectPanel.h"
#include "stage/hud/UIManager.h"

namespace shop_script_checks {

using G = GoodsInformation::GoodsType;

GotchaPanel* TheGotchaPanel() {
  TitleController* t = TitleController::Find();
  return t ? t->gotchaPanel.Get() : nullptr;
}

// Sorts goods types into the words open-boxes-until accepts; a type outside these groups gives its
// own type name. The pointer must not be null.
std::string KindOf(const GoodsInformation* g) {
  switch (g->myGoodsType) {
    case G::hairStyle:
    case G::dress:
    case G::hat: return "costume";
    case G::clothColor: return "palette";
    case G::wallObject:
    case G::groundObject:
    case G::carpet: return "furniture";
    case G::groundTile:
    case G::wallTile: return "paint";
    default: return GoodsInformation::GoodsTypeName(g->myGoodsType);
  }
}

// OpenBoxesUntil takes an open select panel after a fruitless tap as the message that every goods
// item is owned.
bool QuestionOpen() {
  UIManager* ui = UIManager::Instance();
  SelectPanel* p = ui ? ui->selectPanel.Get() : nullptr;
  return p && p->isOn;
}

std::string PathOf(rt::Component* c) { return c->gameObject()->Path(); }

// Works as a small state machine over many steps: tap the box, wait for the draw, note the item,
// then tap the progress button until the panel is back at BoxOn. A step makes at most one tap and
// then returns, which gives the panel time to react.
class OpenBoxesUntil : public rt::ScriptVerb {
 public:
  std::set<std::string> wanted;
  bool everything = false;
  int opened = 0;
  // True from the tap on the box until its outcome has been read, so each draw is counted once.
  bool tappedBox = false;
  double tapTime = -1;

  Status Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    GotchaPanel* p = TheGotchaPanel();
    if (!p || !p->isOn) {
      error = "the random-box panel is not open";
      return Status::Failed;
    }
    // Bounds the whole run, so a kind that never turns up fails the script instead of holding it
    // forever.
    if (ctx.now - ctx.started > 600) {
      error = "still opening boxes after 600 s";
      return Status::Failed;
    }
    if (tappedBox) {
      // The tap draws when the finger lifts; one that drew nothing opened the store or the message.
      if (p->gotchaState == GotchaPanel::GotchaState::BoxOn && !QuestionOpen() && ctx.now - tapTime < 0.5)
        return Status::Running;
      tappedBox = false;
      // Still at BoxOn after the wait, so the tap drew nothing. For `everything` an open message
      // is the goal; in any other case the run fails, and the message tells whether the goods or
      // the boxes ran out.
      if (p->gotchaState == GotchaPanel::GotchaState::BoxOn) {
        if (everything && QuestionOpen()) return Status::Done;
        error = QuestionOpen() ? "every goods item is owned; still wanted: " + Wanted()
                               : "no box left after " + std::to_string(opened) + "; still wanted: " + Wanted();
        return Status::Failed;
      }
      ++opened;
      // Erasing a kind that is not in the set does nothing, so repeats do no harm. With costume
      // and paint wanted, a hat counts as costume and leaves paint.
      if (p->getGoodsInfo) wanted.erase(KindOf(p->getGoodsInfo.Get()));
    }
    if (p->gotchaState != GotchaPanel::GotchaState::BoxOn) {
      if (ctx.now - tapTime < 0.05) return Status::Running;  // one tap a few frames apart
      tapTime = ctx.now;
      if (!p->progressButtonObj || !p->progressButtonObj->ActiveInHierarchy()) {
        error = "the show runs but its progress button is hidden";
        return Status::Failed;
      }
      return ctx.tap(p->progressButtonObj->Path(), error) ? Status::Running : Status::Failed;
    }
    // Reached only with the panel back at BoxOn, so the verb ends after the last show has
    // finished, not in the middle of it. With `everything`, an empty set doesn't end the run.
    if (!everything && wanted.empty()) return Status::Done;
    if (!p->randomBoxTrf) {
      error = "the panel has no box";
      return Status::Failed;
    }
    tappedBox = true;
    tapTime = ctx.now;
    return ctx.tap(PathOf(p->randomBoxTrf.Get()), error) ? Status::Running : Status::Failed;
  }

  // The set keeps the words sorted, so paint and costume read "costume paint". An empty set, as
  // with `everything` alone, reads "nothing".
  std::string Wanted() const {
    std::string s;
    for (const auto& w : wanted) s += (s.empty() ? "" : " ") + w;
    return s.empty() ? "nothing" : s;
  }
};

// Finds the first popped button of type T that shows this id. The cast passes over empty entries
// and other types, and inactive buttons are skipped. T needs a myGoodsId; the extra `template` is
// required because the type of b depends on T.
template <typename T>
rt::RectTransform* ShownButton(PoolingManagerUIBase* pool, const std::string& id) {
  if (!pool) return nullptr;
  for (auto& ref : pool->popList)
    if (auto* b = dynamic_cast<T*>(ref.Get()))
      if (b->myGoodsId == id && b->Obj()->ActiveInHierarchy()) return b->Trf()->template GetComponent<rt::RectTransform>();
  return nullptr;
}

// Finishes in the step that taps and doesn't wait for the effect. An id that isn't on show fails
// at once, without a retry.
class TapGoods : public rt::ScriptVerb {
 public:
  std::string id;
  Status Step(rt::ScriptVerbContext& ctx, std::string& error) override {
    TitleController* t = TitleController::Find();
    DressRoomUI* dress = t ? t->dressRoomUI.Get() : nullptr;
    rt::RectTransform* r = nullptr;
    if (dress && dress->colorSetWindow && dress->colorSetWindow->isOn)
      r = ShownButton<ColorGoodsButton>(dress->colorSetWindow->buttonPoolingManager.Get(), id);
    // The colour window goes first while it is on; the dress room's slots are searched only if it
    // gave no match.
    if (!r && dress) r = ShownButton<SkinCollectionSlot>(dress->skinButtonPoolingManager.Get(), id);
    if (!r) {
      error = "no slot or palette button shows '" + id + "'";
      return Status::Failed;
    }
    rt::Vec2 at = r->PlayAreaCenter();
    ctx.tapAt(at.x, at.y);
    return Status::Done;
  }
};

// Initialising this constant runs the lambda, which is what registers the checks and verbs; the
// value itself carries no meaning. A check returns nullopt when it holds, otherwise the text of
// the failure.
const bool registeredShopScriptChecks = [] {
  rt::ScriptRunner::AddCheck("gotcha", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: expect gotcha closed|BoxOn|HammerAnimation|ItemOn|ItemInAnimation");
    GotchaPanel* p = TheGotchaPanel();
    if (!p) return std::string("no random-box panel");
    // The state's number is the index into the list of names, so names and enumerators must keep
    // the same order.
    std::string now = p->isOn ? (*rt::EnumNames<GotchaPanel::GotchaState>::Get()).at(static_cast<size_t>(p->gotchaState))
                              : "closed";
    if (a[0] == now) return std::nullopt;
    return "the random-box panel is " + now;
  });
  rt::ScriptRunner::AddCheck("gotcha-item", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: expect gotcha-item ID|none|saved|shown");
    GotchaPanel* p = TheGotchaPanel();
    if (!p) return std::string("no random-box panel");
    std::string id = p->getGoodsInfo ? p->getGoodsInfo->myGoodsId : "none";
    GoodsInformation* g = p->getGoodsInfo.Get();
    // The words `saved` and `shown` are handled before ids are compared, so neither can be used as
    // an id here.
    if (a[0] == "saved") {
      // Whatever the draw gave is owned and marked new in the store already.
      if (!g) return std::string("no box opened yet");
      if (!g->isHaveSaver.GetValue() || !g->isNewGoodsSaver.GetValue()) return id + " is not saved as owned and new";
      return std::nullopt;
    }
    if (a[0] == "shown") {
      if (!g) return std::string("no box opened yet");
      std::string want = g->GetGoodsName();
      // A panel without a name text counts as showing an empty name.
      std::string name = p->itemNameText ? p->itemNameText->text : "";
      if (name == want) return std::nullopt;
      return "the panel names '" + name + "', the box gave " + id + " ('" + want + "')";
    }
    if (a[0] == id) return std::nullopt;
    return "the last box gave " + id;
  });
  rt::ScriptRunner::AddCheck("colour-window", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "open" && a[0] != "closed")) return std::string("usage: colour-window open|closed");
    TitleController* t = TitleController::Find();
    ColorSetWindow* w = t && t->dressRoomUI ? t->dressRoomUI->colorSetWindow.Get() : nullptr;
    if (!w) return std::string("no colour window");
    // A window that is on but not yet active in the hierarchy doesn't count as shown: `open` fails
    // with "opening", while `closed` still holds.
    bool shown = w->isOn && w->gameObject()->ActiveInHierarchy();
    if ((a[0] == "open") == shown) return std::nullopt;
    return std::string("the colour window is ") + (shown ? "open" : w->isOn ? "opening" : "closed");
  });
  rt::ScriptRunner::AddCheck("worn-palette", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 3) return std::string("usage: worn-palette TYPE SLOT ID|default");
    DataManager* dm = DataManager::Instance();
    GoodsEquipInformation* e = nullptr;
    if (dm)
      for (int t = 0; t < GoodsInformation::kGoodsTypeCount; ++t)
        if (a[0] == GoodsInformation::GoodsTypeName(static_cast<G>(t))) e = dm->GetGoodsEquipInformation(static_cast<G>(t));
    GoodsInformation* g = e ? e->GetGoodsInformation() : nullptr;
    if (!g) return "nothing worn of type '" + a[0] + "'";
    std::string id = g->GetPaletteId(std::atoi(a[1].c_str()));
    // An empty palette id means the slot has no palette of its own, which the script writes as
    // `default`.
    std::string shown = id.empty() ? "default" : id;
    if (shown == a[2]) return std::nullopt;
    return g->myGoodsId + " slot " + a[1] + " shows " + shown;
  });
  rt::ScriptRunner::AddVerb("open-boxes-until", {1, 4, {}, "open-boxes-until costume|palette|furniture|paint|everything..."},
                            [](const std::vector<std::string>& a, std::string& error) -> std::unique_ptr<rt::ScriptVerb> {
                              auto v = std::make_unique<OpenBoxesUntil>();
                              // Kinds add up and repeats collapse in the set. Beside `everything`,
                              // named kinds no longer end the run and only appear in the failure
                              // text.
                              for (const auto& k : a) {
                                if (k == "everything")
                                  v->everything = true;
                                else if (k == "costume" || k == "palette" || k == "furniture" || k == "paint")
                                  v->wanted.insert(k);
                                else {
                                  error = "unknown kind '" + k + "'";
                                  return nullptr;
                                }
                              }
                              return v;
                            });
  rt::ScriptRunner::AddVerb("tap-goods", {1, 1, {}, "tap-goods ID"},
                            [](const std::vector<std::string>& a, std::string&) -> std::unique_ptr<rt::ScriptVerb> {
                              auto v = std::make_unique<TapGoods>();
                              v->id = a[0];
                              return v;
                            });
  return true;
}();

}  // namespace shop_script_checks
