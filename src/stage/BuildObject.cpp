/*
 * Registers BuildObject without fields and gives its two methods bodies that leave the object
 * untouched.
 */
#include "stage/BuildObject.h"

RT_REGISTER(BuildObject) {}

// The pivot is ignored, so (3, 4) and (0, 0) both give (0, 0). Adding the result to a tile leaves
// that tile where it was.
rt::Vec2i BuildObject::CheckPivotDir(rt::Vec2i) const { return {0, 0}; }

void BuildObject::RemoveObject() {}
