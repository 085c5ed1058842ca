/*
 * Passes the minTile and maxTile set in the scene to NavHost whenever the component is enabled.
 */
#include "stage/PathGraphArea.h"

#include "stage/NavHost.h"

RT_REGISTER(PathGraphArea) { b.Field("minTile", &PathGraphArea::minTile).Field("maxTile", &PathGraphArea::maxTile); }

void PathGraphArea::OnEnable() { NavHost::ConfigureTiles(minTile, maxTile); }
