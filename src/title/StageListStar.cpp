#include "title/StageListStar.h"

#include "engine/anim/animator.h"
#include "engine/ui/image.h"

RT_REGISTER(StageListStar) {
  b.Field("myObj", &StageListStar::myObj)
      .Field("myImg", &StageListStar::myImg)
      .Field("myAnimator", &StageListStar::myAnimator)
      .Field("twinkleStr", &StageListStar::twinkleStr)
      .Field("offStr", &StageListStar::offStr);
}

void StageListStar::PlayTwinkle() { isTwinkle = true; }
void StageListStar::PlayOff() { isTwinkle = false; }
void StageListStar::OnEnable() {}
void StageListStar::PlayState(const std::string&) {}
