#pragma once
// Black-edge neighbour-rule tile: differently drawn black-edge tiles of one
// group count as kin, so they join into one seamless dark area.
#include "engine/render/tilemap.h"
#include "engine/scene/reflect.h"

class BlackUpTile : public rt::RuleTile {
 public:
  enum class SibingGroup { BlackUp = 0 };
  SibingGroup sibingGroup = SibingGroup::BlackUp;

  // "This" matches any black-edge tile of the same group; "not this" matches
  // an empty cell, another kind of tile or another group; other codes as usual.
  bool RuleMatch(int neighbor, const rt::TileBase* other) const override;
};

RT_ENUM_NAMES(BlackUpTile::SibingGroup, "BlackUp")
