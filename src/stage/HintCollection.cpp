/*
 * Registers HintCollection as a component and adds no fields, base or methods to it.
 */
#include "stage/HintCollection.h"

RT_REGISTER(HintCollection) {}
