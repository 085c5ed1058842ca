#pragma once
// Sequences that hold a lock run on the hub when there is one: a close-up
// closed midway would otherwise stop them and keep the lock for ever.
#include "engine/scene/game_object.h"
#include "core/GameManager.h"
#include "stage/hud/UIManager.h"

namespace apart {
inline rt::Component* SequenceHost(rt::Component* self) {
  UIManager* ui = UIManager::Instance();
  return ui && ui->IsActiveAndEnabled() ? static_cast<rt::Component*>(ui) : self;
}
// The stage started afresh (reset, or always in speed-run).
inline bool IsFreshStart() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}
}  // namespace apart
