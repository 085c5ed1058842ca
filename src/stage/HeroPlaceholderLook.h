#pragma once
// A stand-in picture for the hero until his full looks are on him: shows the
// frame of the way he faces ("<spriteBase>down", "up", "left", "right").
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class CharacterMoveController;
namespace rt {
class SpriteRenderer;
}

class HeroPlaceholderLook : public rt::Component {
  RT_COMPONENT(HeroPlaceholderLook)
 public:
  rt::Ref<CharacterMoveController> mover;
  std::string spriteBase = "art/stage_hero#";

  void LateUpdate() override;

 private:
  std::string shown_;
};
