#pragma once
// The random-box pictures shared by the random-box screens and the clear
// panel's reward icons.
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

struct RandomBoxSprites {
  rt::SpritePtr randomBoxDressIcon;
  rt::SpritePtr randomBoxMyRoomIcon;
  rt::SpritePtr randomBoxDressButtonUp;
  rt::SpritePtr randomBoxDressButtonDown;
  rt::SpritePtr randomBoxMyRoomButtonUp;
  rt::SpritePtr randomBoxMyRoomButtonDown;
  rt::SpritePtr randomBoxEmptyMyRoomButtonUp;
  rt::SpritePtr randomBoxEmptyMyRoomButtonDown;
  rt::SpritePtr randomBoxEmptyDressButtonUp;
  rt::SpritePtr randomBoxEmptyDressButtonDown;
  rt::SpritePtr randomBoxMyRoomQm;
  rt::SpritePtr randomBoxDressQm;

  static void RtReflect(rt::TypeBuilder<RandomBoxSprites>& b);
};
