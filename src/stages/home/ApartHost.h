#pragma once
// Sequences that hold a lock run on the hub when there is one: a close-up
// closed midway would otherwise stop them and keep the lock for ever.
#include "engine/scene/game_object.h"
#include <string>
#include <utility>

#include "core/GameManager.h"
#include "stage/hud/UIManager.h"

namespace apart {
inline rt::Component* SequenceHost(rt::Component* self) {
  UIManager* ui = UIManager::Instance();
  return ui && ui->IsActiveAndEnabled() ? static_cast<rt::Component*>(ui) : self;
}
// Holds a global lock reason for as long as it lives: a sequence that ends
// early (stopped, or its stage gone) still lets input back in.
class HeldLock {
 public:
  explicit HeldLock(std::string reason) : reason_(std::move(reason)) {
    if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(reason_);
  }
  ~HeldLock() {
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(reason_);
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

 private:
  std::string reason_;
};

// The stage started afresh (reset, or always in speed-run).
inline bool IsFreshStart() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}
}  // namespace apart
