#pragma once
// The item kinds of a stage, in order; a kind's number is its place here.
#include <vector>

#include "engine/scene/reflect.h"

class ItemInformation;

struct ItemInformationCollection {
  std::vector<rt::Ref<ItemInformation>> itemInformations;

  // Numbers the kinds 0, 1, 2, ...
  void Init();
  // The kind numbered `index`, or null when out of range.
  ItemInformation* Get(int index) const;
  int Count() const { return static_cast<int>(itemInformations.size()); }

  static void RtReflect(rt::TypeBuilder<ItemInformationCollection>& b);
};
