/*
 * Registers the type with reflection and publishes no fields of its own.
 */
#include "stage/SectionChanger2.h"

RT_REGISTER(SectionChanger2) {}
