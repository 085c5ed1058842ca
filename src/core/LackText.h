#pragma once
// A pooled floating notice: rises 48 units while it fades out, then goes back
// to its pool. Notices taken together stay stacked in the order they were taken.
#include <vector>

#include "core/PoolObjectBase.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class LackText : public PoolObjectBase {
  RT_COMPONENT(LackText)
 public:
  rt::Ref<rt::RectTransform> myRtf;       // its layout node
  rt::Ref<rt::Text> myText;               // set by the caller before DoFadeUp
  rt::Ref<rt::CanvasGroup> myCg;          // group transparency
  std::vector<rt::Ref<rt::Text>> outLines;  // texts whose outline colour fades with the notice

  // Rises from `fromY` (its pool's own height at 0) to 48 above it.
  void DoFadeUp(float fadeTime, float fromY = 0);
  // Notices float over close-up art: the text gets a plate in its outline's
  // colour, wraps inside the screen and never drops a wrapped line.
  void MakeReadable();
  static constexpr float kScreenMargin = 4;  // play-area units kept free at each side
  // Alpha of one or every outline colour; red, green and blue stay.
  void SetOutLineAlpha(rt::Text* outline, float alpha);
  void SetOutLineAlpha(float alpha);
  void DisableObject() override;

  // The node that stacks and rises (its layout node, else its own object).
  rt::GameObject* Node() const { return myRtf ? myRtf->gameObject() : gameObject(); }
  float Alpha() const { return myCg ? myCg->alpha : 1.0f; }
  float RiseY() const;
};
