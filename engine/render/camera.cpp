/*
 * Tracks live cameras in a shared list that the constructor joins and the destructor leaves, and
 * picks the main one from it.
 */
#include "engine/render/camera.h"

#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/scene/world.h"

namespace rt {

namespace {
std::vector<Camera*>& Cameras() {
  // Never freed, so a camera destroyed during program exit can still remove itself.
  static auto* v = new std::vector<Camera*>();
  return *v;
}
}  // namespace

Camera::Camera() : creation_(NextRenderCreationIndex()) { Cameras().push_back(this); }
Camera::~Camera() { std::erase(Cameras(), this); }

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Cameras()) {
    if (!c->IsActiveAndEnabled()) continue;
    // The lowest depth wins, so -1 beats 0; on a tie the earlier created camera does, whatever the
    // list order.
    if (!best || c->depth < best->depth || (c->depth == best->depth && c->creation_ < best->creation_)) best = c;
  }
  return best;
}

CameraView Camera::View() const {
  CameraView v;
  v.center = gameObject() ? transform().Position().xy() : Vec2{};
  v.halfHeight = HalfHeight();
  return v;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 pixel) const { return ScreenToWorldPoint(pixel, Renderer::Get().View()); }
Vec2 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, Renderer::Get().View()); }

RT_REGISTER(Camera) {
  RT_FIELD(orthographicSize);
  RT_FIELD(zoom);
  RT_FIELD(backgroundColor);
  RT_FIELD(depth);
}

}  // namespace rt
