#pragma once
// Shared helpers: grid and screen constants (18-unit tiles on a 180 x 320 play
// area), world/tile conversions, touch clamping, random draws, setters, texts.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace rt {
class Image;
class Text;
class SpriteRenderer;
class LayoutGroup;
}  // namespace rt

class MyExtensions {
 public:
  static constexpr int tileSize = 18;
  static constexpr rt::Vec2 tilePivot{-9, -9};
  static constexpr rt::Vec2 cameraPivot{-9, 0};
  static constexpr rt::Vec2 targetResolution{180, 320};

  // The play rectangle in screen pixels, computed on the first clamped touch.
  static float x0, xL, y0, yL;
  static bool isPointerInit;

  // ----- world and grid -----
  static rt::Vec2i GetTilePosition(rt::Vec2 p);
  static rt::Vec2 GetTilePositionToWorldPosition(rt::Vec2i tile);
  static rt::Vec2 GetTilizedWorldPosition(rt::Vec2 p);
  static float Vector2ToDegree(rt::Vec2 v);  // [0, 360)
  static rt::Vec2 RadianToVector2(float r);
  static rt::Vec2 DegreeToVector2(float d);
  static rt::Vec3 GetV3Z0(rt::Vec3 v) { return {v.x, v.y, 0}; }

  // ----- random -----
  static bool GetPercentBool(float p);
  // targetLength distinct indexes of 0..fullLength-1, in draw order.
  static std::vector<int> GetRandomIndexes(int fullLength, int targetLength);

  // ----- placement -----
  static void SetPositionX(rt::GameObject* go, float x);
  static void SetPositionY(rt::GameObject* go, float y);
  static void SetLocalPositionX(rt::GameObject* go, float x);
  static void SetLocalPositionY(rt::GameObject* go, float y);
  static void SetZ(rt::GameObject* go, float z);
  static void SetActive(const std::vector<rt::GameObject*>& objects, bool b);
  static void SetDirty2(const void*) {}

  // Opacity only; the colour stays.
  static void SetAlpha(rt::Image* img, float a);
  static void SetAlpha(rt::Text* text, float a);
  static void SetAlpha(rt::SpriteRenderer* ren, float a);
  static void SetAlpha(const std::vector<rt::Image*>& imgs, float a);
  static void SetAlpha(const std::vector<rt::SpriteRenderer*>& rens, float a);
  // Lays the group's children out again now.
  static void layoutRefresh(rt::LayoutGroup* group);
  // Counts an int from `from` to `to` into the text (at once when they differ by less than 2).
  static rt::TweenHandle SetTweenText(rt::Text* text, int from, int to, float dur);

  // ----- touch -----
  // Clamps a screen-pixel point one pixel inside the play rectangle.
  static rt::Vec2 FilterPointerInScreen(rt::Vec2 p);
  // The same with an explicit screen size (the first call fixes the rectangle).
  static rt::Vec2 FilterPointerInScreen(rt::Vec2 p, rt::Vec2i screenPx, bool useNotFilter, bool debugLog);
  static bool CheckPointerInWorld(rt::Vec2) { return true; }

  // ----- text -----
  static std::string GetTimerStringSeconds(float seconds);
  // True when the last character is a Hangul syllable with a final consonant.
  static bool CheckWordHaveBotChim(std::string_view word);
};
