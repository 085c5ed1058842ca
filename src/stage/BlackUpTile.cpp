/*
 * Matches tile rules by sibling group instead of by exact tile; an empty cell or one without a
 * black-edge tile counts as "not this".
 */
#include "stage/BlackUpTile.h"

void BlackUpTile::RtReflect(rt::TypeBuilder<BlackUpTile>& b) { b.Field("sibingGroup", &BlackUpTile::sibingGroup); }

bool BlackUpTile::RuleMatch(RuleCell rule, const Neighbour& n, bool standard) const {
  switch (rule) {
    case RuleCell::This:
      return n.blackUp && n.blackUp->sibingGroup == sibingGroup;
    case RuleCell::NotThis:
      return n.empty || !n.blackUp || n.blackUp->sibingGroup != sibingGroup;
    case RuleCell::Other:
    default:
      return standard;
  }
}
