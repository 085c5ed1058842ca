#pragma once
// The game's one grid pathfinding facility, ticked once a frame after Update.
// Obstacles are the colliders on the "Obstacle" and "Wall" layers (triggers
// never block).
#include <cstdint>

#include "engine/nav/nav_system.h"

class NavHost {
 public:
  static rt::NavSystem& Nav();
  // Registers the per-frame tick with the current world, once.
  static void EnsureSystem();
  static uint32_t ObstacleMask();
  // Lays out a graph of 18-unit nodes whose centres are the tiles
  // minTile..maxTile (inclusive) and starts a scan.
  static void ConfigureTiles(rt::Vec2i minTile, rt::Vec2i maxTile);
  // Rescans on the next tick (scene changes do this after loading).
  static void StartScan();
  static bool IsScanning();
  // Rescans at once.
  static void ScanNow();
};
