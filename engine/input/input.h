#pragma once
// Touch, mouse and key input, sampled once a frame in FramePhase::PreUpdate.
//
// Positions are in play-area units: (0, 0) is the top-left corner of the
// 180 x 320 area, y grows downwards. The platform feeds raw events in window
// pixels; tests and the walkthrough runner inject gestures in play-area units.
//
// Phases follow the usual touch model: a finger reports Began on its first
// frame, then Moved or Stationary, and Ended (or Canceled) on its last frame.
// A press and release that arrive in the same frame are split over two
// frames so that game code always sees the Began.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/letterbox.h"

namespace rt {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // play-area units, y down
  Vec2 deltaPosition;  // movement since the previous frame
  Vec2 startPosition;  // where the finger came down
  Vec2 pixelPosition;  // window pixels (for clamping against the window)
  double startTime = 0;  // unscaled time of the press
  bool fromMouse = false;
};

// A raw event from the platform layer (or a test).
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Back, FocusLost };
  enum class Source { Mouse, Touch };
  Type type = Type::PointerMove;
  Source source = Source::Mouse;
  int64_t deviceFinger = 0;  // touch: the platform's finger id
  int button = 0;            // mouse: 0 left, 1 middle, 2 right; only the left button is a finger
  Vec2 pixel;                // window pixels, (0, 0) top-left
  std::string key;           // KeyDown / KeyUp: key name as the platform names it ("Escape", "F1", "A")
  // Set by the platform for mouse events the OS made up from touches (and
  // touches made up from the mouse): they are dropped, so one press is one finger.
  bool synthetic = false;
  bool repeat = false;  // key auto-repeat: dropped
};

class Input {
 public:
  // ----- Fingers (the mouse's left button is one finger on desktop) -----
  static int TouchCount();
  static const std::vector<Touch>& Touches();  // in order of arrival
  static Touch GetTouch(int index);            // a default Touch (id -1) when out of range
  static const Touch* FindTouch(int fingerId);
  static int TouchIndexOf(int fingerId);  // -1 when that finger is not down
  static bool AnyTouchBegan();
  // Mouse position (play-area units) even without a button held; false before any mouse event.
  static bool MousePosition(Vec2& out);

  // ----- Keys -----
  // The back key (Escape on desktop, the device back button): true in the frame it went down.
  static bool BackDown();
  // Named keys (case-insensitive: "F1", "a", "Space", "Escape"). Down/Up: this frame only.
  static bool GetKeyDown(std::string_view name);
  static bool GetKey(std::string_view name);
  static bool GetKeyUp(std::string_view name);

  // ----- Over UI -----
  // True when the finger (or, for -1, the mouse) is over a UI element that takes raycasts.
  static bool IsPointerOverUI(int fingerId = -1);
  static bool IsPointOverUI(Vec2 playAreaPoint);
  // The UI module installs its raycaster here.
  static void SetUIHitTest(std::function<bool(Vec2 playAreaPoint)> test);
  // And here what it knows of presses: a finger whose press began on UI is over
  // UI until it lifts, even when that UI closed under it (a tap that dismisses
  // a box must not also reach the world below).
  static void SetUIPressTest(std::function<bool(int fingerId)> test);

  // ----- Mapping between window pixels, the play area and the world -----
  // Letterboxes the play area into the window (bars left/right or top/bottom).
  static void SetWindowSize(int widthPx, int heightPx);
  static Vec2i WindowSize();
  static Rect PlayRectPixels();  // top-left origin, pixels
  // The whole fit of the play area into the window, as the renderer draws it.
  static const Letterbox& WindowLetterbox();
  static Vec2 PixelToPlayArea(Vec2 px);
  static Vec2 PlayAreaToPixel(Vec2 p);
  // Through the main camera. The render module installs the camera's mapping;
  // until then the view is centred on the world origin, 180 x 320 units.
  static Vec2 PlayAreaToWorld(Vec2 p);
  static Vec2 WorldToPlayArea(Vec2 world);
  static void SetCameraMapping(std::function<Vec2(Vec2)> playAreaToWorld, std::function<Vec2(Vec2)> worldToPlayArea);

  // ----- Feeding -----
  // Queues a platform event; it takes effect at the next PreUpdate.
  static void Feed(const InputEvent& e);

  // ----- Injection (tests, walkthroughs); gestures use fingers of their own -----
  static void InjectTap(Vec2 playAreaPoint);
  // Down at `from`, moves each frame to reach `to` after `seconds` (unscaled),
  // stays there `holdSeconds`, then lifts.
  static void InjectDrag(Vec2 from, Vec2 to, float seconds, float holdSeconds = 0);
  static void InjectBack();
  static void InjectKey(std::string name);  // down for one frame, up the next
  // The mouse moves there without a press (what a software cursor points at).
  static void InjectPointer(Vec2 playAreaPoint);
  // True when no injected gesture is still running.
  static bool InjectionIdle();

  // The per-frame step (registered as a PreUpdate system; exposed for tests).
  static void Update();
  // Drops every finger, key, queued event and gesture (tests call this in SetUp).
  static void Reset();
  // Registers the PreUpdate system with the current world, once.
  static void EnsureSystem();
  // PreUpdate order of the input step; the UI event step runs just after it.
  static constexpr int kSystemOrder = -100;
};

}  // namespace rt
