#pragma once
// The padlocked lower cabinet's close-up: while its padlock is shut the doors
// take no taps and the lock's wheels show; the padlock's lock and unlock
// events drive it.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

namespace rt {
class Collider2D;
class SpriteRenderer;
}  // namespace rt

class PopEventCabinetDown : public rt::Component {
  RT_COMPONENT(PopEventCabinetDown)
 public:
  std::vector<rt::Ref<rt::Collider2D>> doorColliders;
  rt::Ref<rt::GameObject> lockerTrf;  // not read
  rt::Ref<rt::GameObject> LockerRecLock;
  rt::Ref<rt::GameObject> LockerRecUnLock;
  rt::Ref<rt::SpriteRenderer> lockerRen;
  rt::SpritePtr lockSprite;
  rt::SpritePtr unlockSprite;
  rt::Ref<rt::GameObject> ropeItemObj;  // not read

  void SetLock(bool withAnimtion);
  void SetUnLock(bool withAnimtion);

 private:
  void Apply(bool locked);
};
