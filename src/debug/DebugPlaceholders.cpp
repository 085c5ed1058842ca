/*
 * Registers four component types without reflected fields or methods.
 */
#include "debug/DebugPlaceholders.h"

RT_REGISTER(GoodsBuildMaker) {}
RT_REGISTER(TestGoodsPartChange) {}
RT_REGISTER(TestPartChange) {}
RT_REGISTER(TestSkinChange) {}
