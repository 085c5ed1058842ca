/*
 * Registers the component with the scene system without listing any fields.
 */
#include "core/MakeChildsInMask.h"

RT_REGISTER(MakeChildsInMask) {}
