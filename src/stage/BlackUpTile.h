#pragma once
// Black-edge neighbour-rule tile: differently drawn black-edge tiles of one
// group join into one seamless area.
#include "engine/scene/reflect.h"

class BlackUpTile {
 public:
  enum class SibingGroup { BlackUp = 0 };
  SibingGroup sibingGroup = SibingGroup::BlackUp;

  // What a neighbour cell holds, as the rule test sees it.
  struct Neighbour {
    const BlackUpTile* blackUp = nullptr;  // the neighbour as a black-edge tile (after override lookup)
    bool empty = true;
    bool sameTileAsRule = false;           // the neighbour is the very tile the rule names
  };
  enum class RuleCell { This, NotThis, Other };

  // The neighbour test of one rule cell. `standard` is the facility's own
  // result, used for cells that are neither "this" nor "not this".
  bool RuleMatch(RuleCell rule, const Neighbour& n, bool standard) const;

  static void RtReflect(rt::TypeBuilder<BlackUpTile>& b);
};

RT_ENUM_NAMES(BlackUpTile::SibingGroup, "BlackUp")
