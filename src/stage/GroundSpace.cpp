/*
 * Registers GroundSpace without fields and answers tile queries with an empty list.
 */
#include "stage/GroundSpace.h"

RT_REGISTER(GroundSpace) {}

// The tile is ignored and the vector is empty, so a loop over it runs zero times; test it before
// calling front().
std::vector<rt::Vec2i> GroundSpace::GetV2Array(rt::Vec2i) const { return {}; }
