#pragma once
// A named lock: held while at least one reason string is in the set. Holders
// add their own reason when they start and remove it when they end.
#include <set>
#include <string>

#include "core/ValueEvent.h"

struct LockReason {
  std::set<std::string> strings;
  // Raised with true after an add that leaves exactly one reason, with false
  // after a removal that leaves none (not de-duplicated: see the .cpp).
  MyBoolEvent lockEvent;

  void AddLockReason(const std::string& reason);
  void RemoveLockReason(const std::string& reason);
  void ClearLockReasons();
  bool IsLock() const { return !strings.empty(); }

  static void RtReflect(rt::TypeBuilder<LockReason>& b);
};
