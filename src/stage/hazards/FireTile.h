#pragma once
// Fire on the floor: the hero stepping in with an unlit bomb in his hands
// lights its five-second fuse.
#include "stage/hazards/FieldTrap.h"

class FireTile : public FieldTrap {
  RT_COMPONENT(FireTile)
 public:
  rt::Ref<ItemInformation> bombItem;
  static constexpr float kFuseSeconds = 5;

  void ItemCheck(ItemInformation* held) override;
};
