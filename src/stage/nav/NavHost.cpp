/*
 * Shares one NavSystem, created on first use, and makes sure the current world ticks it before any
 * layout or scan is requested.
 */
#include "stage/nav/NavHost.h"

#include "engine/physics/physics2d.h"
#include "engine/scene/world.h"

rt::NavSystem& NavHost::Nav() {
  static rt::NavSystem nav;
  return nav;
}

uint32_t NavHost::ObstacleMask() { return rt::Layers::Mask({"Obstacle", "Wall"}); }

void NavHost::EnsureSystem() {
  static rt::World* registeredWith = nullptr;
  rt::World* w = &rt::World::Get();
  // Without this check each call would add another tick to the same world.
  if (registeredWith == w) return;
  registeredWith = w;
  Nav().SetObstacleQuery(rt::Physics2D::BlockedQuery(ObstacleMask()));
  w->AddSystem(rt::FramePhase::AfterUpdate, [] { Nav().Tick(); });
}

void NavHost::ConfigureTiles(rt::Vec2i minTile, rt::Vec2i maxTile) {
  EnsureSystem();
  rt::GridGraphSettings s;
  s.nodeSize = 18;
  // Half a node below the first centre: minTile.x -5 gives -99, so that node is centred on -90, or
  // -5 * 18.
  s.origin = {minTile.x * 18.0f - 9.0f, minTile.y * 18.0f - 9.0f};
  s.width = maxTile.x - minTile.x + 1;
  s.height = maxTile.y - minTile.y + 1;
  Nav().Graph().Configure(s);
  Nav().StartScan();
}

void NavHost::StartScan() {
  EnsureSystem();
  Nav().StartScan();
}

bool NavHost::IsScanning() { return Nav().IsScanning(); }

void NavHost::ScanNow() {
  EnsureSystem();
  Nav().Scan();
}
