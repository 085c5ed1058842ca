#include "stage/nav/PathGraphArea.h"

#include "stage/nav/NavHost.h"

RT_REGISTER(PathGraphArea) { b.Field("minTile", &PathGraphArea::minTile).Field("maxTile", &PathGraphArea::maxTile); }

void PathGraphArea::OnEnable() { NavHost::ConfigureTiles(minTile, maxTile); }
