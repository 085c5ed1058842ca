#pragma once
// Base of everything a canvas draws: a colour and whether it takes pointer hits.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {

class RectTransform;
class UiDrawList;

class Graphic : public Component {
  RT_COMPONENT(Graphic)
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // Run-time tint from buttons' colour transitions, multiplied into the colour.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  // Adds this graphic's drawing; `alpha` is the canvas groups' combined alpha.
  virtual void Populate(UiDrawList& out, float alpha) { (void)out; (void)alpha; }
  // Whether a play-area point hits this graphic (its rectangle).
  virtual bool HitTest(Vec2 playAreaPoint) const;
  // Size the graphic would like for layout, play-area units; negative = none.
  virtual Vec2 PreferredSize() { return {-1, -1}; }

  Color DrawColor(float alpha) const {
    Color c = color * tint;
    c.a *= alpha;
    return c;
  }
  void SetColor(Color c) { color = c; }
  Color GetColor() const { return color; }
  void SetAlpha(float a) { color.a = a; }
  float GetAlpha() const { return color.a; }
};

}  // namespace rt
