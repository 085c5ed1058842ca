/*
 * Registers the marker component with an empty list of reflected fields.
 */
#include "stage/layout/SectionChanger2.h"

RT_REGISTER(SectionChanger2) {}
