#pragma once
// Holds a global lock reason for as long as it lives, so a street sequence
// that ends early (stopped, or its stage gone) still lets input back in.
// Host() is where such sequences run: the hub when there is one, since a
// close-up closed midway would otherwise stop them.
#include <string>
#include <utility>

#include "engine/scene/game_object.h"
#include "stage/hud/UIManager.h"

class StreetHeldLock {
 public:
  explicit StreetHeldLock(std::string reason) : reason_(std::move(reason)) {
    if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(reason_);
  }
  ~StreetHeldLock() {
    if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(reason_);
  }
  StreetHeldLock(const StreetHeldLock&) = delete;
  StreetHeldLock& operator=(const StreetHeldLock&) = delete;

  static rt::Component* Host(rt::Component* self) {
    UIManager* ui = UIManager::Instance();
    return ui && ui->IsActiveAndEnabled() ? static_cast<rt::Component*>(ui) : self;
  }

 private:
  std::string reason_;
};

// Lifts a pop-up close-lock reason taken earlier when it goes out of scope,
// so a sequence stopped midway cannot leave close-ups shut for good.
class StreetCloseLockRelease {
 public:
  explicit StreetCloseLockRelease(std::string reason) : reason_(std::move(reason)) {}
  ~StreetCloseLockRelease() {
    if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.RemoveLockReason(reason_);
  }
  StreetCloseLockRelease(const StreetCloseLockRelease&) = delete;
  StreetCloseLockRelease& operator=(const StreetCloseLockRelease&) = delete;

 private:
  std::string reason_;
};
