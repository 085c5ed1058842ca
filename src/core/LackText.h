#pragma once
// A pooled floating notice: rises 48 units while it fades out, then goes back
// to its pool. Notices taken together stay stacked in the order taken.
#include <string>
#include <vector>

#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

class LackText : public PoolObjectBase {
  RT_COMPONENT(LackText)
 public:
  rt::Ref<rt::GameObject> myRtf;  // its layout node (own object when unset)
  std::string myText;             // the notice's text (set by the caller before DoFadeUp)
  float myCgAlpha = 1;            // group transparency
  std::vector<rt::Color> outLines;  // outline colours

  void DoFadeUp(float fadeTime);
  void SetOutLineAlpha(rt::Color& outline, float alpha);
  void SetOutLineAlpha(float alpha);
  void DisableObject() override;

  rt::GameObject* Rtf() const { return myRtf ? myRtf.Get() : gameObject(); }

 private:
  rt::TweenHandle moveTween_, fadeTween_;
};
