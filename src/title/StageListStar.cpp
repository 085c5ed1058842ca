#include "title/StageListStar.h"

#include "engine/anim/animator.h"
#include "engine/ui/image.h"

RT_REGISTER(StageListStar) {
  RT_FIELD(myObj);
  RT_FIELD(myImg);
  RT_FIELD(myAnimator);
  RT_FIELD(twinkleStr);
  RT_FIELD(offStr);
}

void StageListStar::PlayState(const std::string& state) {
  rt::Animator* anim = myAnimator ? myAnimator.Get() : gameObject()->GetComponent<rt::Animator>();
  if (anim && anim->controller) anim->Play(state);
}

void StageListStar::PlayTwinkle() {
  isTwinkle = true;
  PlayState(twinkleStr);
}

void StageListStar::PlayOff() {
  isTwinkle = false;
  PlayState(offStr);
}

// An animator starts over when shown again; the star keeps the look it had.
void StageListStar::OnEnable() { PlayState(isTwinkle ? twinkleStr : offStr); }
