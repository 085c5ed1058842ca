/*
 * Gives UI tests a known starting state and short ways to build and drive a UI. SetUp() empties
 * the world, input and event state and installs FixedMetrics, so text sizes can be worked out by
 * hand; TearDown() clears them again. The builders create objects with a RectTransform and return
 * pointers that hold until the world is cleared, and Frame() and Tap() then move time on.
 */
#pragma once
// Shared set-up for UI tests: an empty world with one scene, a 180 x 320
// window (one pixel per unit), and helpers that build canvases and elements.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/loc/utf8.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_system.h"

namespace rt::uitest {

// Fixed-width metrics: every character is 0.5 em wide, lines are 1 em high.
class FixedMetrics : public UiTextMetrics {
 public:
  float Width(std::string_view utf8, float fontSize) override {
    float n = 0;
    // Counts characters, not bytes: NextUtf8() moves i past one character, so "가나" counts as 2 and
    // not 6.
    for (size_t i = 0; i < utf8.size();) {
      NextUtf8(utf8, i);
      n += 1;
    }
    // Eleven characters at size 10 make 55 units.
    return n * fontSize * 0.5f;
  }
  float LineHeight(float fontSize) override { return fontSize; }
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    Input::Reset();
    EventSystem::Reset();
    EventSystem::SetWorldRaycast(nullptr);
    EventSystem::SetEnabled(true);
    Input::SetWindowSize(180, 320);
    // A test may install its own camera mapping, so each one starts with none.
    Input::SetCameraMapping(nullptr, nullptr);
    SetUiTextMetrics(std::make_shared<FixedMetrics>());
    World::Get().CreateScene("UiTest");
    UiSystem::EnsureSystems();
  }
  void TearDown() override {
    World::Get().Clear();
    Input::Reset();
    EventSystem::Reset();
    EventSystem::SetWorldRaycast(nullptr);
    SetUiTextMetrics(nullptr);
  }

  // A fixed step, so 30 frames are half a second of world time.
  static void Frame() { World::Get().Frame(1.0 / 60.0); }

  static GameObject* MakeCanvas(const std::string& name, int order = 0, GameObject* parent = nullptr) {
    GameObject* go = World::Get().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    // A nested canvas is stretched over its parent. One at the top needs no values, since it
    // covers the play area whatever they are.
    if (parent) {
      rt->anchorMin = {0, 0};
      rt->anchorMax = {1, 1};
      rt->sizeDelta = {0, 0};
    }
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }

  // An element placed by its play-area rectangle (top-left, y down) under a
  // parent that covers the play area.
  static GameObject* MakeAt(GameObject* parent, const std::string& name, Rect pa) {
    GameObject* go = World::Get().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {pa.w, pa.h};
    // anchoredPosition counts y up from the top-left anchor, hence the minus: {20, 30, 40, 50} is
    // stored as position (20, -30) and size (40, 50).
    rt->anchoredPosition = {pa.x, -pa.y};
    return go;
  }

  static GameObject* MakeRect(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                              Vec2 pivot, Vec2 pos, Vec2 size) {
    GameObject* go = World::Get().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }

  // Runs two frames after queueing the tap, so callers can check its effect straight away.
  static void Tap(Vec2 p) {
    Input::InjectTap(p);
    Frame();
    Frame();
  }

  // The tolerance absorbs float rounding, and EXPECT rather than ASSERT lets one failure report
  // each wrong value.
  static void ExpectRect(const Rect& a, const Rect& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.w, b.w, eps);
    EXPECT_NEAR(a.h, b.h, eps);
  }
};

}  // namespace rt::uitest
