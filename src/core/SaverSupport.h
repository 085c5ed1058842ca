#pragma once
// What every per-stage saver asks: the current stage id and the stage key.
#include <string>

#include "core/DataManager.h"
#include "core/GameManager.h"

namespace saver_support {

inline const std::string& NowStageId() {
  static const std::string none;
  GameManager* gm = GameManager::Instance();
  return gm ? gm->nowStageId : none;
}

inline bool IsResetRequested() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->isReset;
}

// The per-stage key of a tag; without a store, the tag alone (nothing is written then).
inline std::string StageKey(const std::string& tag) {
  DataManager* dm = DataManager::Instance();
  return dm ? dm->GetStageSaveTag(tag) : tag;
}

// The per-stage key of placed object number `num`'s value `saveId`.
inline std::string ObjectKey(int num, const std::string& saveId) {
  return StageKey("Object.[" + std::to_string(num) + "]" + saveId);
}

}  // namespace saver_support
