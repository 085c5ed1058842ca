/*
 * Answers neighbour rules by comparing sibling groups, and leaves codes other than This and
 * NotThis to the base rule tile.
 */
#include "stage/layout/BlackUpTile.h"

bool BlackUpTile::RuleMatch(int neighbor, const rt::TileBase* other) const {
  const auto* kin = dynamic_cast<const BlackUpTile*>(other);
  switch (neighbor) {
    case This: return kin && kin->sibingGroup == sibingGroup;
    case NotThis: return !kin || kin->sibingGroup != sibingGroup;
    default: return rt::RuleTile::RuleMatch(neighbor, other);
  }
}
