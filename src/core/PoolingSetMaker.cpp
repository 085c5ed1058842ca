/*
 * Registers the marker component with the runtime; it has no fields to reflect.
 */
#include "core/PoolingSetMaker.h"

RT_REGISTER(PoolingSetMaker) {}
