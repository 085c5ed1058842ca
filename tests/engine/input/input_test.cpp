/*
 * Drives the input layer the way a running game does: events are fed or injected into a queue, a
 * world frame applies them, and the polled state is then checked. Nothing fed shows up in the
 * touches or keys until the next frame, so each step is a feed, a frame and a look. Input and
 * World are shared by the whole process, so the fixture resets both around each test. The cases
 * follow touches, keys, pixel mapping, timed injections and the UI query.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"

namespace rt {
namespace {

// The timed drags below count frames at this step, such as 30 frames for 0.5 s, so changing it
// changes their expected counts.
constexpr double kDt = 1.0 / 60.0;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    Input::Reset();
    // At this size one pixel is one play area unit with no bars, so tests can feed pixels and
    // expect the same numbers as positions.
    Input::SetWindowSize(180, 320);
    Input::SetUIHitTest(nullptr);
    Input::EnsureSystem();
  }
  void TearDown() override {
    Input::Reset();
    Input::SetUIHitTest(nullptr);
    World::Get().Clear();
  }
  static void Frame() { World::Get().Frame(kDt); }
  static void Mouse(InputEvent::Type t, Vec2 px, int button = 0, bool synthetic = false) {
    InputEvent e;
    e.type = t;
    e.source = InputEvent::Source::Mouse;
    e.pixel = px;
    e.button = button;
    e.synthetic = synthetic;
    Input::Feed(e);
  }
  // The device's own finger number goes in here; Input hands out its own small fingerId, which is
  // what the tests look up.
  static void Finger(InputEvent::Type t, int64_t dev, Vec2 px) {
    InputEvent e;
    e.type = t;
    e.source = InputEvent::Source::Touch;
    e.deviceFinger = dev;
    e.pixel = px;
    Input::Feed(e);
  }
  static void Key(InputEvent::Type t, const char* name, bool repeat = false) {
    InputEvent e;
    e.type = t;
    e.key = name;
    e.repeat = repeat;
    Input::Feed(e);
  }
};

using T = InputEvent::Type;

TEST_F(InputTest, MouseIsOneFingerThroughAllPhases) {
  Mouse(T::PointerDown, {10, 20});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_TRUE(t.fromMouse);
  EXPECT_EQ(t.position, Vec2(10, 20));
  EXPECT_TRUE(Input::AnyTouchBegan());

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::AnyTouchBegan());

  Mouse(T::PointerMove, {15, 20});
  Mouse(T::PointerMove, {18, 24});
  Frame();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // The delta covers the whole frame, not the last event: both moves together go from (10, 20) to
  // (18, 24), which gives (8, 4). The start position stays at the press.
  EXPECT_EQ(t.deltaPosition, Vec2(8, 4));
  EXPECT_EQ(t.startPosition, Vec2(10, 20));

  // A move to the same place is no movement.
  Mouse(T::PointerMove, {18, 24});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Mouse(T::PointerUp, {30, 40});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  // The release carries a new position, which the ended touch takes over without a Moved frame in
  // between. An ended touch stays listed for this one frame, so callers get to see it.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 40));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSplitOverTwoFrames) {
  Mouse(T::PointerDown, {50, 50});
  Mouse(T::PointerUp, {50, 50});
  Key(T::KeyDown, "F2");  // queued behind the release: keeps its order
  // A touch has one phase per frame, so the release waits for the next frame; otherwise a quick
  // tap would never be seen as Began. Events queued behind it wait too.
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FALSE(Input::GetKeyDown("F2"));
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyDown("F2"));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, SyntheticAndNonLeftMouseEventsAreNotFingers) {
  Mouse(T::PointerDown, {5, 5}, 0, /*synthetic=*/true);  // the OS's copy of a touch
  Mouse(T::PointerDown, {5, 5}, 2);                       // right button
  Finger(T::PointerDown, 777, {5, 5});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  // Three presses were fed and one touch remains. That it is not from the mouse shows the survivor
  // is the real finger, and its id is 0 rather than the device's 777.
  EXPECT_FALSE(Input::GetTouch(0).fromMouse);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
}

TEST_F(InputTest, FingerIdsAreLowestFreeAndOrderIsArrival) {
  Finger(T::PointerDown, 900, {1, 1});
  Finger(T::PointerDown, 901, {2, 2});
  Mouse(T::PointerDown, {3, 3});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
  EXPECT_EQ(Input::TouchIndexOf(2), 2);

  Finger(T::PointerUp, 900, {1, 1});
  Frame();
  // The first frame still lists the lifted finger as ended; this second one drops it.
  Frame();
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::TouchIndexOf(0), -1);
  // The index moved from 2 to 1 while the id stayed 2, so code that follows a finger across frames
  // must keep the id, not the index.
  EXPECT_EQ(Input::TouchIndexOf(2), 1);
  // The freed id goes to the next new finger, which comes last in order.
  Finger(T::PointerDown, 902, {4, 4});
  Frame();
  ASSERT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
  EXPECT_EQ(Input::FindTouch(0)->position, Vec2(4, 4));
  // An index past the end gives a touch with id -1 instead of failing.
  EXPECT_EQ(Input::GetTouch(7).fingerId, -1);
}

TEST_F(InputTest, FocusLossCancelsFingersAndReleasesKeys) {
  Finger(T::PointerDown, 1, {1, 1});
  Key(T::KeyDown, "A");
  Frame();
  InputEvent e;
  e.type = T::FocusLost;
  Input::Feed(e);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // Key names ignore letter case: the press was fed as "A". Losing focus gives the key a normal up
  // frame although no KeyUp was fed.
  EXPECT_TRUE(Input::GetKeyUp("a"));
  EXPECT_FALSE(Input::GetKey("a"));
  // A release arriving after the cancel changes nothing.
  Finger(T::PointerUp, 1, {1, 1});
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
}

struct MappingCase {
  int w, h;
  Rect playRect;
  Vec2 pixel, playArea;
};

TEST_F(InputTest, LetterboxMapsPixelsToPlayArea) {
  // The scale is the smaller of width / 180 and height / 320, and the rest is split into two equal
  // bars. For 1080x2400 that is min(6, 7.5) = 6, so the play area is 1920 high with 240 above and
  // below.
  const MappingCase cases[] = {
      {180, 320, {0, 0, 180, 320}, {90, 160}, {90, 160}},
      {1080, 2400, {0, 240, 1080, 1920}, {540, 240}, {90, 0}},   // taller: bars top and bottom
      {1000, 1000, {218.75f, 0, 562.5f, 1000}, {218.75f, 1000}, {0, 320}},  // wider: bars left/right
      {360, 640, {0, 0, 360, 640}, {36, 64}, {18, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Input::SetWindowSize(c.w, c.h);
    Rect r = Input::PlayRectPixels();
    EXPECT_NEAR(r.x, c.playRect.x, 1e-3);
    EXPECT_NEAR(r.y, c.playRect.y, 1e-3);
    EXPECT_NEAR(r.w, c.playRect.w, 1e-3);
    EXPECT_NEAR(r.h, c.playRect.h, 1e-3);
    Vec2 p = Input::PixelToPlayArea(c.pixel);
    EXPECT_NEAR(p.x, c.playArea.x, 1e-3);
    EXPECT_NEAR(p.y, c.playArea.y, 1e-3);
    Vec2 back = Input::PlayAreaToPixel(p);
    // The tolerance is wider on the way back because an error in play area units is multiplied by
    // the scale, up to 6 here.
    EXPECT_NEAR(back.x, c.pixel.x, 1e-2);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-2);
  }
  // Mouse events go through the mapping.
  Input::SetWindowSize(1080, 2400);
  Mouse(T::PointerDown, {1080, 2160});
  Frame();
  // The pixel is the lower right corner of the play rectangle, 240 + 1920 = 2160 down, so it maps
  // to (180, 320). The raw pixel is kept beside the mapped position.
  EXPECT_NEAR(Input::GetTouch(0).position.x, 180, 1e-3);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 320, 1e-3);
  EXPECT_EQ(Input::GetTouch(0).pixelPosition, Vec2(1080, 2160));
}

TEST_F(InputTest, CameraMappingDefaultsToCentredViewAndCanBeReplaced) {
  EXPECT_EQ(Input::PlayAreaToWorld({90, 160}), Vec2(0, 0));
  // World y points up and its origin is the centre of the view, while play area y points down from
  // the top left. The corner is therefore 90 left of the centre and 160 above it.
  EXPECT_EQ(Input::PlayAreaToWorld({0, 0}), Vec2(-90, 160));
  EXPECT_EQ(Input::WorldToPlayArea({-90, 160}), Vec2(0, 0));
  Input::SetCameraMapping([](Vec2 p) { return p * 2.0f; }, [](Vec2 w) { return w * 0.5f; });
  EXPECT_EQ(Input::PlayAreaToWorld({1, 2}), Vec2(2, 4));
  EXPECT_EQ(Input::WorldToPlayArea({2, 4}), Vec2(1, 2));
  // The fixture does not call SetCameraMapping itself, so a test that installs functions takes
  // them out again.
  Input::SetCameraMapping(nullptr, nullptr);
}

TEST_F(InputTest, BackKeyIsDownOncePerPress) {
  std::vector<bool> seen;
  Key(T::KeyDown, "Escape");
  Frame();
  seen.push_back(Input::BackDown());
  Key(T::KeyDown, "Escape", /*repeat=*/true);
  Frame();
  seen.push_back(Input::BackDown());
  Key(T::KeyDown, "Escape");  // held: a second down without an up is not a press
  Frame();
  seen.push_back(Input::BackDown());
  Key(T::KeyUp, "Escape");
  Frame();
  seen.push_back(Input::BackDown());
  Key(T::KeyDown, "Escape");
  Frame();
  seen.push_back(Input::BackDown());
  Frame();
  seen.push_back(Input::BackDown());
  // Only the first and fifth frames count as presses, because a down needs the key to be up
  // beforehand. The fourth frame is the release, which is no press either.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false, true, false}));

  // The device back button and the injected back press.
  InputEvent e;
  e.type = T::Back;
  Input::Feed(e);
  Frame();
  EXPECT_TRUE(Input::BackDown());
  Frame();
  EXPECT_FALSE(Input::BackDown());
  Input::InjectBack();
  Frame();
  EXPECT_TRUE(Input::BackDown());
  Frame();
  EXPECT_FALSE(Input::BackDown());
  // No release was fed for Escape after its last down, yet this press counts: a held key does not
  // block a different back key.
  Key(T::KeyDown, "AC Back");
  Frame();
  EXPECT_TRUE(Input::BackDown());
}

TEST_F(InputTest, DebugKeysDownHeldUp) {
  Key(T::KeyDown, "F1");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("f1"));
  EXPECT_TRUE(Input::GetKey("F1"));
  EXPECT_FALSE(Input::GetKeyUp("F1"));
  EXPECT_FALSE(Input::BackDown());
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("F1"));
  // GetKeyDown and GetKeyUp hold for a single frame, while GetKey lasts from the press frame until
  // the release frame, where it is already false.
  EXPECT_TRUE(Input::GetKey("F1"));
  Key(T::KeyUp, "F1");
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("F1"));
  EXPECT_FALSE(Input::GetKey("F1"));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp("F1"));

  // An injected key is down one frame and up the next.
  Input::InjectKey("D");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("d"));
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("d"));
  EXPECT_FALSE(Input::GetKey("d"));
}

TEST_F(InputTest, InjectedTapIsBeganThenEnded) {
  Input::InjectTap({90, 100});
  // Injection is busy from the call on, before any frame has run, so a script can wait on it right
  // away.
  EXPECT_FALSE(Input::InjectionIdle());
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(90, 100));
  EXPECT_FALSE(Input::GetTouch(0).fromMouse);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(90, 100));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::InjectionIdle());
}

TEST_F(InputTest, InjectedDragMovesOverItsDurationAndLiftsAtTheEnd) {
  Input::InjectDrag({0, 0}, {60, 30}, 0.5f);
  std::vector<TouchPhase> phases;
  std::vector<Vec2> positions;
  // The drag needs 32 frames: a press, 30 moves and a release. The limit of 40 ends the loop even
  // if the injection never becomes idle.
  for (int i = 0; i < 40 && !Input::InjectionIdle(); ++i) {
    Frame();
    if (Input::TouchCount() == 1) {
      phases.push_back(Input::GetTouch(0).phase);
      positions.push_back(Input::GetTouch(0).position);
    }
  }
  ASSERT_GE(phases.size(), 30u);
  EXPECT_EQ(phases.front(), TouchPhase::Began);
  EXPECT_EQ(positions.front(), Vec2(0, 0));
  EXPECT_EQ(phases.back(), TouchPhase::Ended);
  EXPECT_EQ(positions.back(), Vec2(60, 30));
  // 0.5 s at 60 frames a second: 30 frames of movement between the press and the release.
  int moved = 0;
  // Index 0 is the press and the last entry is the release, so both are left out. Entry i lies i /
  // 60 s into the drag.
  for (size_t i = 1; i + 1 < phases.size(); ++i) {
    EXPECT_EQ(phases[i], TouchPhase::Moved) << i;
    EXPECT_GT(positions[i].x, positions[i - 1].x) << i;
    moved += phases[i] == TouchPhase::Moved;
  }
  EXPECT_EQ(moved, 30);
  EXPECT_NEAR(positions[15].x, 30, 1e-3);  // halfway at 0.25 s
}

TEST_F(InputTest, InjectedDragHoldsAtTheEndBeforeLifting) {
  // The last argument is the hold in seconds, here 30 frames after about 6 frames of movement.
  Input::InjectDrag({0, 0}, {10, 0}, 0.1f, 0.5f);
  int stationaryAtEnd = 0;
  for (int i = 0; i < 60 && !Input::InjectionIdle(); ++i) {
    Frame();
    if (Input::TouchCount() && Input::GetTouch(0).phase == TouchPhase::Stationary) {
      EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 0));
      ++stationaryAtEnd;
    }
  }
  EXPECT_TRUE(Input::InjectionIdle());
  // One frame of slack either way allows for rounding when frame times are added up to 0.5 s.
  EXPECT_GE(stationaryAtEnd, 29);
  EXPECT_LE(stationaryAtEnd, 31);
}

TEST_F(InputTest, OverUIAsksTheInstalledRaycaster) {
  Mouse(T::PointerDown, {10, 10});
  Finger(T::PointerDown, 5, {100, 100});
  Frame();
  EXPECT_FALSE(Input::IsPointerOverUI(0));  // no raycaster yet
  // The test is installed after the frame and the answers change at once, so the query runs on
  // demand at the finger's current position. The mouse is finger 0 at x 10, the touch finger 1 at
  // x 100.
  Input::SetUIHitTest([](Vec2 p) { return p.x < 50; });
  EXPECT_TRUE(Input::IsPointerOverUI(0));
  EXPECT_FALSE(Input::IsPointerOverUI(1));
  EXPECT_FALSE(Input::IsPointerOverUI(9));  // no such finger
  EXPECT_TRUE(Input::IsPointerOverUI(-1));  // the mouse
  EXPECT_TRUE(Input::IsPointOverUI({49, 300}));
}

TEST_F(InputTest, ResetAndEmptyWorldAreSafe) {
  Input::InjectTap({1, 1});
  Mouse(T::PointerDown, {2, 2});
  Frame();
  // The injected tap still has its release to come and the mouse is still down. Reset drops both
  // at once, with no Ended or Canceled frame.
  Input::Reset();
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::InjectionIdle());
  World::Get().Clear();
  Frame();  // the system survives Clear and copes with nothing to do
  EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace rt
