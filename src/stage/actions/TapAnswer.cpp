#include "stage/actions/TapAnswer.h"

#include <cstring>
#include <map>
#include <vector>

#include "core/DialogueSet2.h"
#include "core/LocaleUtils.h"
#include "core/SoundManager.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/audio/audio.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stage/popups/PopEvent.h"

namespace tap_answer {

struct Watch {
  bool on = false;
  bool withItem = false;
  bool inPopUp = false;
  uint64_t serial = 0;
  TapAnswer::Marks start;
  rt::Ref<rt::GameObject> subject;  // the tapped thing, or the close-up's window
  rt::Ref<PopEvent> popUp;          // the close-up pressed in
  rt::Ref<rt::GameObject> tapped;   // what the tap landed on (for the log)
  uint64_t subjectLook = 0;
  bool startedSomething = false;  // code run for the tap set something going
  // A press in a close-up: what its handlers set going is read around them.
  bool inDispatch = false;
  TapAnswer::Starts dispatchStart;
  uint64_t dispatchLook = 0;
  // A press in a close-up: its handlers looked at the held item (only then
  // was the item used), and the finger has come up.
  uint64_t dispatchHeldLooks = 0;
  bool heldLooked = false;
  bool released = false;
};

Watch gWatch;
// The thing whose tap last got an answer, and when (unscaled seconds): a tap
// again while that answer still plays (a bubble, a shake) is no silent tap.
rt::Ref<rt::GameObject> gLastAnswered;
double gLastAnsweredAt = -1e9;
constexpr double kStillAnsweringSeconds = 1.5;
uint64_t gSerial = 0;
uint64_t gShown = 0;
uint64_t gRefused = 0;

// Counters of what a stretch of code set going.
struct Effects {
  uint64_t dialogues = 0, items = 0, popups = 0, sounds = 0;
  TapAnswer::Starts starts;
  bool operator==(const Effects&) const = default;
};
Effects EffectsNow();
Effects Minus(const Effects& a, const Effects& b) {
  return {a.dialogues - b.dialogues,
          a.items - b.items,
          a.popups - b.popups,
          a.sounds - b.sounds,
          {a.starts.routines - b.starts.routines, a.starts.tweens - b.starts.tweens, a.starts.delayed - b.starts.delayed,
           a.starts.animators - b.starts.animators}};
}
Effects Plus(const Effects& a, const Effects& b) {
  return {a.dialogues + b.dialogues,
          a.items + b.items,
          a.popups + b.popups,
          a.sounds + b.sounds,
          {a.starts.routines + b.starts.routines, a.starts.tweens + b.starts.tweens, a.starts.delayed + b.starts.delayed,
           a.starts.animators + b.starts.animators}};
}

// A held-item use being run: what plain descriptions set going in it.
struct ItemUse {
  bool on = false;
  int descriptions = 0;
  Effects described;  // the descriptions' own effects
  Effects start;      // read when the stretch began
  bool other = false; // something besides descriptions answered
  bool allSeen = true; // every description had been shown before
};
ItemUse gUse;

// What a bare tap on a room thing said last (its entries), by the thing's path.
std::map<std::string, std::vector<std::string>> gBareLines;
// Descriptions shown so far (their entries): the first showing tells the
// player something (a note's words), only a repeat is refused.
std::set<std::vector<std::string>> gSeenDescriptions;
const int gRoutineOwner = 0;  // the key the watch routine runs under
// Past this a press held down on a close-up part is no tap to answer.
constexpr float kLongestPressSeconds = 10.0f;

void HashBytes(uint64_t& h, const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
}
template <typename T>
void HashValue(uint64_t& h, const T& v) {
  HashBytes(h, &v, sizeof v);
}
void HashColor(uint64_t& h, const rt::Color& c) {
  HashValue(h, c.r);
  HashValue(h, c.g);
  HashValue(h, c.b);
  HashValue(h, c.a);
}
void HashPlace(uint64_t& h, const rt::Component* c) {
  rt::Vec3 p = c->transform().Position();
  HashValue(h, p.x);
  HashValue(h, p.y);
  HashValue(h, c->gameObject()->ActiveInHierarchy());
  HashValue(h, c->Enabled());
}

void HashLook(uint64_t& h, rt::SpriteRenderer* r) {
  HashPlace(h, r);
  const void* sprite = r->sprite.get();
  HashValue(h, sprite);
  HashColor(h, r->color);
  HashValue(h, r->flipX);
  HashValue(h, r->flipY);
}
void HashLook(uint64_t& h, rt::Image* img) {
  HashPlace(h, img);
  const void* sprite = img->sprite.get();
  HashValue(h, sprite);
  HashColor(h, img->color);
}
void HashLook(uint64_t& h, rt::Text* t) {
  HashPlace(h, t);
  const std::string& s = t->GetText();
  HashBytes(h, s.data(), s.size());
  HashColor(h, t->color);
}

template <typename T>
void HashAll(uint64_t& h, rt::GameObject* root) {
  std::vector<T*> list = root ? root->GetComponentsInChildren<T>(true) : rt::World::Get().FindAllOfType<T>(true);
  for (T* c : list) HashLook(h, c);
}

bool Locked(const TapAnswer::Marks& m, bool inPopUp) {
  if (!m.allLocks.empty()) return true;
  UIManager* ui = UIManager::Instance();
  for (const std::string& reason : m.heroLocks)
    if (!(inPopUp && ui && reason == ui->popStr)) return true;
  return false;
}

DialogueTextPanel* Panel() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->dialogueTextPanel.Get() : nullptr;
}

std::vector<std::string> LineEntries() {
  std::vector<std::string> out;
  if (DialogueTextPanel* panel = Panel())
    for (const DialougePiece& p : panel->nowDialogueSet.dialougePieces)
      out.push_back(p.locale_str.table + "/" + p.locale_str.entry);
  return out;
}

Effects EffectsNow() {
  Effects e;
  if (DialogueTextPanel* panel = Panel()) e.dialogues = panel->playCount;
  if (UIManager* ui = UIManager::Instance()) e.popups = ui->popChangeCount;
  if (ItemManager* im = ItemManager::Instance()) e.items = im->changeCount;
  e.sounds = rt::Audio::StartCount();
  e.starts = TapAnswer::StartsNow();
  return e;
}

void BeginUse() {
  gUse = ItemUse{};
  gUse.on = true;
  gUse.start = EffectsNow();
}

// Closes a stretch of a held-item use: anything set going besides the
// descriptions marks the use as answered.
void EndStretch() {
  Effects total = Minus(EffectsNow(), gUse.start);
  if (!(total == gUse.described)) gUse.other = true;
  gUse.described = Effects{};
}

bool OnlyDescribed() { return gUse.descriptions > 0 && !gUse.other && gUse.allSeen; }

bool DialogueOn() {
  UIManager* ui = UIManager::Instance();
  DialogueTextPanel* panel = ui ? ui->dialogueTextPanel.Get() : nullptr;
  return panel && panel->isDialogueOn;
}

PopEvent* TopPopUp() {
  UIManager* ui = UIManager::Instance();
  return ui ? ui->GetTopPopEvent() : nullptr;
}

// Something a player could notice happened since the watch began.
bool Answered(const Watch& w) {
  if (w.startedSomething) return true;
  if (!(TapAnswer::Now() == w.start)) return true;
  rt::GameObject* subject = w.subject.Get();
  if (!subject) return true;  // the thing went away: that shows
  if (!subject->ActiveInHierarchy()) return true;
  return TapAnswer::LookOf(subject) != w.subjectLook;
}

void Show(bool withItem) {
  ++gShown;
  DialogueSet2 line;
  line.dialougePieces.emplace_back(
      rt::LocalizedString(LocaleUtils::DefaultTableStr, withItem ? TapAnswer::kItemNoUseKey : TapAnswer::kNothingKey));
  DialougeStatic::PlayThis(line, nullptr, true);
  if (withItem) UIManager::PlayCommonSound(&SoundManager::errorClip);
}

// Puts the refusal in place of the description already on the box; what the
// description would have run on closing still runs.
void Refuse(rt::GameObject* tapped) {
  ++gRefused;
  std::function<void()> after;
  if (DialogueTextPanel* panel = Panel()) after = std::move(panel->afterAction);
  rt::Log("TapAnswer: the held item only got the description of '{}'; it is refused",
          tapped ? tapped->Path() : std::string("?"));
  ++gShown;
  DialogueSet2 line;
  line.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, TapAnswer::kItemNoUseKey));
  DialougeStatic::PlayThis(line, std::move(after), true);
  UIManager::PlayCommonSound(&SoundManager::errorClip);
}

// A bare-handed press on a close-up part: the one line it said is kept by
// the part's path, so the same line for a held item can be told apart.
struct BarePress {
  bool on = false;
  uint64_t played = 0;
  rt::Ref<rt::GameObject> taker;
};
BarePress gBarePress;

void NoteBarePress(rt::EventSystem::Dispatch phase, rt::GameObject* taker) {
  using D = rt::EventSystem::Dispatch;
  if (phase == D::PressBegin) {
    gBarePress = BarePress{};
    if (!taker || ItemManager::HeldItem() || !TopPopUp() || DialogueOn() || !Panel()) return;
    gBarePress.on = true;
    gBarePress.played = Panel()->playCount;
    gBarePress.taker = taker;
    return;
  }
  if (phase != D::ReleaseEnd || !gBarePress.on) return;
  gBarePress.on = false;
  rt::GameObject* part = gBarePress.taker.Get();
  if (!part || !Panel() || ItemManager::HeldItem()) return;
  if (Panel()->playCount - gBarePress.played == 1 && DialogueOn()) gBareLines[part->Path()] = LineEntries();
}

// The held item's press in a close-up said just the line a bare press on the
// same part says, and changed nothing else the player could see.
bool SameAsBarePress(const Watch& w) {
  rt::GameObject* part = w.tapped.Get();
  rt::GameObject* box = w.subject.Get();
  if (!part || !box || !Panel()) return false;
  TapAnswer::Marks now = TapAnswer::Now();
  if (now.items != w.start.items || now.popups != w.start.popups) return false;
  if (Panel()->playCount - w.start.dialogues != 1) return false;
  if (TapAnswer::LookOf(box) != w.subjectLook) return false;
  auto bare = gBareLines.find(part->Path());
  return bare != gBareLines.end() && bare->second == LineEntries();
}

void NoteAnswered(rt::GameObject* subject) {
  gLastAnswered = subject;
  gLastAnsweredAt = rt::Time::unscaledTime();
}

bool StillAnswering(rt::GameObject* subject) {
  return subject && gLastAnswered.Get() == subject &&
         rt::Time::unscaledTime() - gLastAnsweredAt < kStillAnsweringSeconds;
}

rt::Routine WatchRoutine(uint64_t serial) {
  // True once this watch is over: replaced, dropped, or answered. Answers that
  // come and go within the moment (a lock, a walk) count too.
  auto over = [serial] {
    if (!gWatch.on || gWatch.serial != serial) return true;
    if (!Answered(gWatch)) return false;
    gWatch.on = false;
    NoteAnswered(gWatch.subject.Get());
    return true;
  };
  float waited = 0;
  while (waited < TapAnswer::kWaitSeconds) {
    co_await rt::Frames(1);
    if (over()) co_return;
    waited += rt::Time::deltaTime();
  }
  // A finger still down on a close-up part: its click (and its look at the
  // held item) comes with the release.
  for (float held = 0; gWatch.on && gWatch.serial == serial && gWatch.inPopUp && !gWatch.released;) {
    if (held > kLongestPressSeconds) {
      gWatch.on = false;
      co_return;
    }
    co_await rt::Frames(1);
    if (over()) co_return;
    held += rt::Time::deltaTime();
  }
  if (!gWatch.on || gWatch.serial != serial) co_return;
  Watch w = gWatch;
  gWatch.on = false;
  if (Answered(w)) {
    NoteAnswered(w.subject.Get());
    co_return;
  }
  TapAnswer::Marks now = TapAnswer::Now();
  if (Locked(now, w.inPopUp) || DialogueOn()) co_return;
  if (w.inPopUp) {
    if (!w.popUp || TopPopUp() != w.popUp.Get()) co_return;
  } else if (TopPopUp()) {
    co_return;
  }
  if (w.withItem && !ItemManager::HeldItem()) co_return;
  if (w.inPopUp && !w.heldLooked) co_return;
  // Named in the log so the thing can be given a line of its own.
  rt::Log("TapAnswer: nothing answered a {} on '{}'; the fallback line shows", w.withItem ? "held item" : "tap",
          w.tapped ? w.tapped->Path() : std::string("?"));
  Show(w.withItem);
}

// Starts a watch; the marks and looks must be read before the tap's code ran.
void Begin(rt::GameObject* subject, rt::GameObject* tapped, PopEvent* popUp, bool withItem,
           const TapAnswer::Marks& start, uint64_t look) {
  gWatch = Watch{};
  gWatch.on = true;
  gWatch.withItem = withItem;
  gWatch.inPopUp = popUp != nullptr;
  gWatch.popUp = popUp;
  gWatch.serial = ++gSerial;
  gWatch.start = start;
  gWatch.subject = subject;
  gWatch.tapped = tapped;
  gWatch.subjectLook = look;
  rt::World::Get().routines.Start(&gRoutineOwner, WatchRoutine(gWatch.serial));
}

}  // namespace tap_answer

TapAnswer::Marks TapAnswer::Now() {
  Marks m;
  UIManager* ui = UIManager::Instance();
  if (ui) {
    if (DialogueTextPanel* panel = ui->dialogueTextPanel.Get()) m.dialogues = panel->playCount;
    m.popups = ui->popChangeCount;
    m.allLocks = ui->allLockReason.strings;
    m.allLocks.insert(ui->allLockReasonWD.strings.begin(), ui->allLockReasonWD.strings.end());
  }
  if (ItemManager* im = ItemManager::Instance()) m.items = im->changeCount;
  m.sounds = rt::Audio::StartCount();
  if (CharacterMoveController* mover = Hero::GetMover()) {
    m.heroLocks = mover->moveLockReason.strings;
    m.heroMoving = mover->isMoving;
  }
  return m;
}

TapAnswer::Starts TapAnswer::StartsNow() {
  rt::World& w = rt::World::Get();
  return {w.routines.StartedTotal(), rt::TweenManager::Current().AddedTotal(), w.delayed.ScheduledTotal(),
          rt::Animator::ChangeCount()};
}

uint64_t TapAnswer::LookOf(rt::GameObject* root) {
  uint64_t h = 14695981039346656037ull;
  tap_answer::HashAll<rt::SpriteRenderer>(h, root);
  tap_answer::HashAll<rt::Image>(h, root);
  tap_answer::HashAll<rt::Text>(h, root);
  return h;
}

void TapAnswer::RunRoomAction(rt::GameObject* object, const std::function<void()>& run) {
  Marks start = Now();
  // An arrival action runs while the walk there is ending: the hero stopping
  // right after it is no answer to the tap.
  start.heroMoving = false;
  // A tap during a sequence or a lock is the sequence's business.
  bool watch = object && !tap_answer::Locked(start, false) && !tap_answer::DialogueOn() && !tap_answer::TopPopUp();
  if (!watch) {
    if (run) run();
    return;
  }
  bool withItem = ItemManager::HeldItem() != nullptr;
  uint64_t subjectLook = LookOf(object);
  uint64_t worldLook = LookOf(nullptr);
  Starts before = StartsNow();
  rt::Ref<rt::GameObject> subject(object);
  // A tap replaces the watch of the tap before it: one line at most.
  Cancel();
  std::string path = object->Path();
  uint64_t dialoguesBefore = start.dialogues;
  if (withItem) tap_answer::BeginUse();
  if (run) run();
  bool startedSomething = !(StartsNow() == before) || LookOf(nullptr) != worldLook;
  if (withItem) {
    tap_answer::EndStretch();
    tap_answer::gUse.on = false;
  }
  if (!subject) return;
  uint64_t lines = tap_answer::Panel() ? tap_answer::Panel()->playCount - dialoguesBefore : 0;
  if (!withItem) {
    if (lines == 1 && tap_answer::DialogueOn()) tap_answer::gBareLines[path] = tap_answer::LineEntries();
  } else if (ItemManager::HeldItem() && tap_answer::DialogueOn() && Now().items == start.items &&
             Now().popups == start.popups) {
    // The plain description, or the very line a bare tap got: the item
    // changed nothing.
    bool described = tap_answer::OnlyDescribed() && LookOf(object) == subjectLook;
    auto bare = tap_answer::gBareLines.find(path);
    bool sameAsBare = tap_answer::gUse.descriptions == 0 && lines == 1 && bare != tap_answer::gBareLines.end() &&
                      bare->second == tap_answer::LineEntries();
    if (described || sameAsBare) {
      tap_answer::Refuse(object);
      tap_answer::NoteAnswered(object);
      return;
    }
  }
  if (startedSomething) {
    tap_answer::NoteAnswered(subject.Get());
    return;
  }
  if (tap_answer::StillAnswering(subject.Get())) return;
  tap_answer::Begin(subject.Get(), subject.Get(), nullptr, withItem, start, subjectLook);
}

void TapAnswer::OnDispatch(rt::EventSystem::Dispatch phase, rt::GameObject* hit, rt::GameObject* taker) {
  using D = rt::EventSystem::Dispatch;
  // Read before this hook's own looks at the held item.
  const uint64_t heldLooks = ItemManager::heldLookCount;
  tap_answer::Watch& w = tap_answer::gWatch;
  tap_answer::NoteBarePress(phase, taker);
  if (phase == D::PressBegin) {
    PopEvent* pop = tap_answer::TopPopUp();
    if (!pop || !hit || !taker || !ItemManager::HeldItem()) return;
    rt::GameObject* box = pop->Obj();
    bool inside = false;
    for (rt::GameObject* g = taker; g; g = g->Parent())
      if (g == box) inside = true;
    if (!inside) return;
    Marks start = Now();
    if (tap_answer::Locked(start, true) || tap_answer::DialogueOn()) return;
    tap_answer::Begin(box, taker, pop, true, start, LookOf(box));
  }
  if (!w.on || !w.inPopUp) return;
  if (phase == D::PressBegin || phase == D::ReleaseBegin) {
    w.inDispatch = true;
    w.dispatchStart = StartsNow();
    w.dispatchLook = LookOf(w.subject.Get());
    if (phase == D::PressBegin) tap_answer::BeginUse();
    tap_answer::gUse.on = true;
    tap_answer::gUse.start = tap_answer::EffectsNow();
    w.dispatchHeldLooks = ItemManager::heldLookCount;
    return;
  }
  if (!w.inDispatch) return;
  w.inDispatch = false;
  if (heldLooks != w.dispatchHeldLooks) w.heldLooked = true;
  if (!(StartsNow() == w.dispatchStart)) w.startedSomething = true;
  tap_answer::EndStretch();
  tap_answer::gUse.on = false;
  if (!w.subject || LookOf(w.subject.Get()) != w.dispatchLook) tap_answer::gUse.other = true;
  if (phase != D::ReleaseEnd) return;
  w.released = true;
  // A part whose code never looked at the held item is one of the close-up's
  // own buttons: it works as it does bare-handed, and what it did (or did
  // not) do is its answer. Items are used only on parts that take them.
  if (!w.heldLooked) {
    w.on = false;
    return;
  }
  if (!ItemManager::HeldItem() || !tap_answer::DialogueOn() || tap_answer::TopPopUp() != w.popUp.Get()) return;
  if (!tap_answer::OnlyDescribed() && !tap_answer::SameAsBarePress(w)) return;
  rt::GameObject* tapped = w.tapped.Get();
  w.on = false;
  tap_answer::Refuse(tapped);
}

void TapAnswer::Describe(const std::function<void()>& show) {
  tap_answer::ItemUse& use = tap_answer::gUse;
  uint64_t played = tap_answer::Panel() ? tap_answer::Panel()->playCount : 0;
  tap_answer::Effects before = tap_answer::EffectsNow();
  if (show) show();
  bool seen = false;
  if (tap_answer::Panel() && tap_answer::Panel()->playCount != played && tap_answer::DialogueOn())
    seen = !tap_answer::gSeenDescriptions.insert(tap_answer::LineEntries()).second;
  if (!use.on) return;
  if (!seen) use.allSeen = false;
  use.described = tap_answer::Plus(use.described, tap_answer::Minus(tap_answer::EffectsNow(), before));
  ++use.descriptions;
}

uint64_t TapAnswer::RefusedCount() { return tap_answer::gRefused; }

void TapAnswer::ForgetDescriptions() {
  tap_answer::gBareLines.clear();
  tap_answer::gSeenDescriptions.clear();
}

void TapAnswer::InstallPressWatcher() {
  rt::EventSystem::SetPressWatcher([](rt::EventSystem::Dispatch phase, rt::GameObject* hit, rt::GameObject* taker) {
    OnDispatch(phase, hit, taker);
  });
}

bool TapAnswer::Pending() { return tap_answer::gWatch.on; }

void TapAnswer::Cancel() { tap_answer::gWatch.on = false; }

uint64_t TapAnswer::ShownCount() { return tap_answer::gShown; }
