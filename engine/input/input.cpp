/*
 * Turns queued pointer and key events into a per-frame snapshot that game code reads. Feed and the
 * Inject calls only add to a queue or gesture list (the mouse position alone changes at once);
 * Update clears last frame's edges, advances gestures, applies events in order and copies the
 * fingers to the public touch list. An event that would hide a state the game has not yet seen
 * stays at the front of the queue and holds back those behind it until the next Update. Everything
 * lives in one State object without a lock.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <set>

#include "engine/scene/world.h"

namespace rt {

namespace {

constexpr float kPlayW = kPlayWidth;
constexpr float kPlayH = kPlayHeight;

// Who owns a finger: the mouse, a device finger, or an injected gesture.
struct PointerKey {
  // The id only tells sources of one kind apart; equal ids of different kinds are different
  // fingers, so a gesture never collides with a device touch.
  enum class Kind { Mouse, Device, Injected } kind = Kind::Mouse;
  int64_t id = 0;
  bool operator==(const PointerKey&) const = default;
};

// Both positions are fixed when the event is queued, so a window resize before the next Update
// does not shift it.
struct Pending {
  InputEvent::Type type;
  PointerKey key;
  Vec2 position;  // play area
  Vec2 pixel;
  std::string keyName;  // normalised
};

struct Finger {
  Touch touch;
  PointerKey key;
};

struct Gesture {
  enum class Kind { Tap, Drag } kind = Kind::Tap;
  int64_t id = 0;
  Vec2 from, to;
  float seconds = 0, hold = 0;
  float elapsed = 0;
  int stage = 0;  // 0 not down, 1 moving, 2 holding, 3 done
  float held = 0;
};

struct State {
  std::vector<Finger> fingers;
  std::vector<Touch> touches;  // mirror of fingers for the public view
  std::deque<Pending> queue;
  // held lasts from press to release; down and up are edges, emptied at the start of each Update.
  std::set<std::string> held, down, up;
  bool backDown = false;
  bool anyBegan = false;
  bool mouseKnown = false;
  Vec2 mousePosition;
  std::vector<Gesture> gestures;
  int64_t nextGesture = 1;

  int windowW = static_cast<int>(kPlayW), windowH = static_cast<int>(kPlayH);
  Letterbox box = Letterbox::Fit(static_cast<int>(kPlayW), static_cast<int>(kPlayH));

  std::function<bool(Vec2)> uiHitTest;
  std::function<bool(int)> uiPressTest;
  std::function<Vec2(Vec2)> toWorld, toPlayArea;
};

State& S() {
  static State s;
  return s;
}

std::string Normalise(std::string_view name) {
  std::string s(name);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool IsBackKey(const std::string& normalised) { return normalised == "escape" || normalised == "ac back"; }

// Reuses the smallest gap: with ids 0 and 2 in use it returns 1. A finger in its Ended frame still
// occupies its id.
int LowestFreeId() {
  auto& f = S().fingers;
  for (int id = 0;; ++id) {
    bool used = std::any_of(f.begin(), f.end(), [id](const Finger& x) { return x.touch.fingerId == id; });
    if (!used) return id;
  }
}

// The pointer goes into the fingers vector, so it is good only until a finger is added or erased.
Finger* FindFinger(const PointerKey& k) {
  for (auto& f : S().fingers)
    if (f.key == k) return &f;
  return nullptr;
}

void Push(InputEvent::Type type, PointerKey key, Vec2 position) {
  S().queue.push_back({type, key, position, Input::PlayAreaToPixel(position), {}});
}

// Advances injected gestures by one frame; they queue ordinary pointer events.
void StepGestures(float dt) {
  auto& s = S();
  for (Gesture& g : s.gestures) {
    PointerKey key{PointerKey::Kind::Injected, g.id};
    switch (g.stage) {
      case 0:
        Push(InputEvent::Type::PointerDown, key, g.from);
        g.stage = g.kind == Gesture::Kind::Tap ? 2 : 1;
        break;
      case 1: {
        g.elapsed += dt;
        // Clamped so the last move lands on the end point: with 0.1 seconds and frames of 0.04, t
        // runs 0.4, 0.8, 1. Zero seconds jumps there in one move.
        float t = g.seconds <= 0 ? 1.0f : std::min(1.0f, g.elapsed / g.seconds);
        Push(InputEvent::Type::PointerMove, key, Vec2::Lerp(g.from, g.to, t));
        if (t >= 1.0f) g.stage = 2;
        break;
      }
      case 2:
        // The small margin absorbs rounding in the summed frame times, which could otherwise cost
        // an extra frame. A tap has no hold and lifts one step after its press.
        if (g.held + 1e-6f < g.hold) {
          g.held += dt;
          break;
        }
        Push(InputEvent::Type::PointerUp, key, g.kind == Gesture::Kind::Tap ? g.from : g.to);
        g.stage = 3;
        break;
      default:
        break;
    }
  }
  // The finger outlives its gesture by a frame, which is why InjectionIdle checks the fingers as
  // well.
  std::erase_if(s.gestures, [](const Gesture& g) { return g.stage >= 3; });
}

// Applies one queued event. Returns false when it must wait for the next
// frame (a release of a finger that began this frame, a key released in the
// frame it went down); the events after it wait as well, keeping their order.
bool Apply(const Pending& e) {
  auto& s = S();
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerDown: {
      Finger* f = FindFinger(e.key);
      if (f) {
        // The same source again: only valid once its previous finger has gone.
        if (f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return false;
        return true;  // a duplicate press of a held pointer
      }
      Finger nf;
      nf.key = e.key;
      nf.touch.fingerId = LowestFreeId();
      nf.touch.phase = TouchPhase::Began;
      nf.touch.position = nf.touch.startPosition = e.position;
      nf.touch.pixelPosition = e.pixel;
      nf.touch.startTime = World::Get().time.unscaledTime;
      nf.touch.fromMouse = e.key.kind == PointerKey::Kind::Mouse;
      s.fingers.push_back(nf);
      s.anyBegan = true;
      return true;
    }
    case T::PointerMove: {
      Finger* f = FindFinger(e.key);
      if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
      if (!(e.position == f->touch.position)) {
        // Added up because several moves can arrive in one frame: x going 10, 12, 15 gives a delta
        // of 5.
        f->touch.deltaPosition += e.position - f->touch.position;
        f->touch.position = e.position;
        f->touch.pixelPosition = e.pixel;
        // A move in the first frame updates the position but must not overwrite Began, or the game
        // would miss the press.
        if (f->touch.phase != TouchPhase::Began) f->touch.phase = TouchPhase::Moved;
      }
      return true;
    }
    case T::PointerUp:
    case T::PointerCancel: {
      Finger* f = FindFinger(e.key);
      if (!f || f->touch.phase == TouchPhase::Ended || f->touch.phase == TouchPhase::Canceled) return true;
      // Waits in the queue; the next Update sets the finger to Stationary, and the retry then
      // passes.
      if (f->touch.phase == TouchPhase::Began) return false;
      f->touch.deltaPosition += e.position - f->touch.position;
      f->touch.position = e.position;
      f->touch.pixelPosition = e.pixel;
      f->touch.phase = e.type == T::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
      return true;
    }
    case T::KeyDown: {
      if (s.up.count(e.keyName)) return false;  // pressed again in the frame it was released
      if (s.held.count(e.keyName)) return true;
      s.held.insert(e.keyName);
      s.down.insert(e.keyName);
      if (IsBackKey(e.keyName)) s.backDown = true;
      return true;
    }
    case T::KeyUp: {
      if (!s.held.count(e.keyName)) return true;
      if (s.down.count(e.keyName)) return false;
      s.held.erase(e.keyName);
      s.up.insert(e.keyName);
      return true;
    }
    case T::Back:
      s.backDown = true;
      return true;
    case T::FocusLost:
      for (auto& f : s.fingers)
        if (f.touch.phase != TouchPhase::Ended && f.touch.phase != TouchPhase::Canceled) {
          // Fingers already canceled in this pass stay so; the retry in the next Update finds them
          // erased and cancels the rest.
          if (f.touch.phase == TouchPhase::Began) return false;
          f.touch.phase = TouchPhase::Canceled;
        }
      for (auto& k : s.held)
        if (!s.down.count(k)) s.up.insert(k);
      std::erase_if(s.held, [&](const std::string& k) { return !s.down.count(k); });
      return true;
  }
  return true;
}

}  // namespace

void Input::EnsureSystem() {
  static World* registered = nullptr;
  // Remembers the world by address, so a second call for the same world adds no second system,
  // which would run Update twice a frame.
  if (registered == &World::Get()) return;
  registered = &World::Get();
  World::Get().AddSystem(FramePhase::PreUpdate, [] { Input::Update(); }, kSystemOrder);
}

void Input::Update() {
  auto& s = S();
  // Fingers that ended last frame are gone; the rest start the frame still.
  std::erase_if(s.fingers, [](const Finger& f) {
    return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled;
  });
  // Phases must be reset before the queue runs, because Apply reads Began as a press made in this
  // frame.
  for (auto& f : s.fingers) {
    f.touch.phase = TouchPhase::Stationary;
    f.touch.deltaPosition = {};
  }
  s.down.clear();
  s.up.clear();
  s.backDown = false;
  s.anyBegan = false;

  // Runs before the queue is drained, so a gesture's event can take effect in this same frame,
  // after the platform events already waiting.
  StepGestures(World::Get().time.unscaledDeltaTime);

  while (!s.queue.empty()) {
    if (!Apply(s.queue.front())) break;
    s.queue.pop_front();
  }

  // Rebuilt last, so Touches and FindTouch show a settled frame; pointers to its elements do not
  // survive this.
  s.touches.clear();
  for (auto& f : s.fingers) s.touches.push_back(f.touch);
}

// Window size, UI tests, camera mapping and the system registration stay in place.
void Input::Reset() {
  auto& s = S();
  s.fingers.clear();
  s.touches.clear();
  s.queue.clear();
  s.held.clear();
  s.down.clear();
  s.up.clear();
  s.backDown = s.anyBegan = s.mouseKnown = false;
  s.gestures.clear();
}

void Input::Feed(const InputEvent& e) {
  EnsureSystem();
  if (e.synthetic) return;
  auto& s = S();
  using T = InputEvent::Type;
  Pending p{e.type, {}, PixelToPlayArea(e.pixel), e.pixel, {}};
  switch (e.type) {
    case T::PointerDown:
    case T::PointerMove:
    case T::PointerUp:
    case T::PointerCancel:
      if (e.source == InputEvent::Source::Mouse) {
        // Taken before the button filter and outside the queue, so hovering and the other buttons
        // also move the pointer, at once.
        s.mouseKnown = true;
        s.mousePosition = p.position;
        if (e.button != 0) return;
        p.key = {PointerKey::Kind::Mouse, 0};
      } else {
        p.key = {PointerKey::Kind::Device, e.deviceFinger};
      }
      break;
    case T::KeyDown:
    case T::KeyUp:
      if (e.repeat) return;
      p.keyName = Normalise(e.key);
      break;
    case T::Back:
    case T::FocusLost:
      break;
  }
  s.queue.push_back(std::move(p));
}

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
const std::vector<Touch>& Input::Touches() { return S().touches; }
Touch Input::GetTouch(int index) {
  auto& t = S().touches;
  return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const Touch* Input::FindTouch(int fingerId) {
  for (auto& t : S().touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}
// The index shifts when an earlier finger goes, so keep the fingerId across frames and look the
// index up anew.
int Input::TouchIndexOf(int fingerId) {
  auto& t = S().touches;
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].fingerId == fingerId) return static_cast<int>(i);
  return -1;
}
bool Input::AnyTouchBegan() { return S().anyBegan; }
bool Input::MousePosition(Vec2& out) {
  if (!S().mouseKnown) return false;
  out = S().mousePosition;
  return true;
}

bool Input::BackDown() { return S().backDown; }
bool Input::GetKeyDown(std::string_view name) { return S().down.count(Normalise(name)) > 0; }
bool Input::GetKey(std::string_view name) { return S().held.count(Normalise(name)) > 0; }
bool Input::GetKeyUp(std::string_view name) { return S().up.count(Normalise(name)) > 0; }

bool Input::IsPointerOverUI(int fingerId) {
  if (fingerId < 0) {
    Vec2 p;
    return MousePosition(p) && IsPointOverUI(p);
  }
  const Touch* t = FindTouch(fingerId);
  if (!t) return false;
  // When the press test says no, the position test still decides, so a finger that slides onto UI
  // also counts.
  if (S().uiPressTest && S().uiPressTest(fingerId)) return true;
  return IsPointOverUI(t->position);
}
bool Input::IsPointOverUI(Vec2 p) { return S().uiHitTest && S().uiHitTest(p); }
void Input::SetUIHitTest(std::function<bool(Vec2)> test) { S().uiHitTest = std::move(test); }
void Input::SetUIPressTest(std::function<bool(int)> test) { S().uiPressTest = std::move(test); }

void Input::SetWindowSize(int w, int h) {
  auto& s = S();
  // The same floor as in Letterbox::Fit, so WindowSize and the letterbox agree; a zero size would
  // give a zero scale, which PixelToPlay divides by.
  s.windowW = std::max(1, w);
  s.windowH = std::max(1, h);
  s.box = Letterbox::Fit(s.windowW, s.windowH);
}
Vec2i Input::WindowSize() { return {S().windowW, S().windowH}; }
Rect Input::PlayRectPixels() { return S().box.play; }
const Letterbox& Input::WindowLetterbox() { return S().box; }
Vec2 Input::PixelToPlayArea(Vec2 px) {
  return S().box.PixelToPlay(px);
}
Vec2 Input::PlayAreaToPixel(Vec2 p) {
  return S().box.PlayToPixel(p);
}
Vec2 Input::PlayAreaToWorld(Vec2 p) {
  if (S().toWorld) return S().toWorld(p);
  // Moves the origin to the centre and flips y: (90, 160) becomes (0, 0), and the top-left (0, 0)
  // becomes (-90, 160).
  return {p.x - kPlayW * 0.5f, kPlayH * 0.5f - p.y};
}
Vec2 Input::WorldToPlayArea(Vec2 w) {
  if (S().toPlayArea) return S().toPlayArea(w);
  return {w.x + kPlayW * 0.5f, kPlayH * 0.5f - w.y};
}
// Install the two as inverses of each other; an empty function brings back the centred default for
// that direction.
void Input::SetCameraMapping(std::function<Vec2(Vec2)> toWorld, std::function<Vec2(Vec2)> toPlayArea) {
  S().toWorld = std::move(toWorld);
  S().toPlayArea = std::move(toPlayArea);
}

void Input::InjectPointer(Vec2 p) {
  EnsureSystem();
  S().mouseKnown = true;
  S().mousePosition = p;
}

void Input::InjectTap(Vec2 p) {
  EnsureSystem();
  Gesture g;
  g.kind = Gesture::Kind::Tap;
  g.id = S().nextGesture++;
  g.from = g.to = p;
  S().gestures.push_back(g);
}

void Input::InjectDrag(Vec2 from, Vec2 to, float seconds, float holdSeconds) {
  EnsureSystem();
  Gesture g;
  g.kind = Gesture::Kind::Drag;
  g.id = S().nextGesture++;
  g.from = from;
  g.to = to;
  g.seconds = std::max(0.0f, seconds);
  g.hold = std::max(0.0f, holdSeconds);
  S().gestures.push_back(g);
}

void Input::InjectBack() {
  EnsureSystem();
  S().queue.push_back({InputEvent::Type::Back, {}, {}, {}, {}});
}

void Input::InjectKey(std::string name) {
  EnsureSystem();
  std::string k = Normalise(name);
  // The release waits a frame by itself: a key never goes down and up in one frame.
  S().queue.push_back({InputEvent::Type::KeyDown, {}, {}, {}, k});
  S().queue.push_back({InputEvent::Type::KeyUp, {}, {}, {}, k});
}

// Waiting Back and key events are not counted, only gestures and their fingers.
bool Input::InjectionIdle() {
  auto& s = S();
  if (!s.gestures.empty()) return false;
  for (auto& f : s.fingers)
    if (f.key.kind == PointerKey::Kind::Injected) return false;
  return true;
}

}  // namespace rt
