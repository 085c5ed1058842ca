/*
 * Passes its tile rectangle to NavHost each time it is enabled.
 */
#include "stage/nav/PathGraphArea.h"

#include "stage/nav/NavHost.h"

RT_REGISTER(PathGraphArea) {
  RT_FIELD(minTile);
  RT_FIELD(maxTile);
}

void PathGraphArea::OnEnable() { NavHost::ConfigureTiles(minTile, maxTile); }
