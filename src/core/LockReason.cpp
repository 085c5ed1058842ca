#include "core/LockReason.h"

// The event marks edges but is deliberately not de-duplicated: adding the only
// reason again raises true again, and removing from an empty set raises false
// again. Covers that listen to it simply re-apply their state.
void LockReason::AddLockReason(const std::string& reason) {
  strings.insert(reason);
  if (strings.size() == 1) lockEvent.Invoke(true);
}

void LockReason::RemoveLockReason(const std::string& reason) {
  strings.erase(reason);
  if (strings.empty()) lockEvent.Invoke(false);
}

void LockReason::ClearLockReasons() {
  strings.clear();
  lockEvent.Invoke(false);
}

void LockReason::RtReflect(rt::TypeBuilder<LockReason>& b) { RT_FIELD(lockEvent); }
