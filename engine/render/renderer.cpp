/*
 * Turns the live world renderers into one ordered draw list and paints it, with the overlay passes
 * on top, through a single GraphicsDevice. Init binds the device, hooks its destruction and
 * registers a render step that calls DrawFrame; Present then shows the result. DrawFrame refits
 * the letterbox first, because the world, the overlays, touch mapping and CaptureFrame all depend
 * on it. The sort tree is rebuilt for each list, so no draw order is kept between frames.
 */
#include "engine/render/renderer.h"

#include <limits>
#include <tuple>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/image_io.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sorting.h"
#include "engine/scene/world.h"

namespace rt {

Renderer& Renderer::Get() {
  static auto* r = new Renderer();  // never destroyed: textures in other statics may outlive it
  return *r;
}

bool Renderer::Init(Platform& platform) {
  bool ok = Init(platform.Graphics());
  // Set after the device overload, since that one may call Shutdown, which clears platform_.
  platform_ = &platform;
  return ok;
}

bool Renderer::Init(GraphicsDevice& device) {
  if (device_ == &device) return true;
  Shutdown();
  device_ = &device;
  text_.SetDevice(&device);
  // Shutdown does not remove this listener, so it compares pointers before touching the renderer's
  // state. When the bound device dies, handles are zeroed rather than destroyed, because there is
  // no device left to destroy them on.
  device.AddDestroyListener([](GraphicsDevice* d) {
    Texture::ForgetDevice(d);
    Renderer& r = Renderer::Get();
    if (r.device_ == d) {
      r.text_.ForgetDevice();
      r.worldTarget_ = 0;
      r.device_ = nullptr;
      r.platform_ = nullptr;
      r.frameOpen_ = false;
    }
  });
  UpdateLetterbox();
  EnsureSystem();
  Input::SetCameraMapping([](Vec2 p) { return Renderer::Get().WorldView().PlayToWorld(p); },
                          [](Vec2 w) { return Renderer::Get().WorldView().WorldToPlay(w); });
  return true;
}

void Renderer::Shutdown() {
  if (!device_) return;
  text_.SetDevice(nullptr);
  ReleaseTargets();
  GraphicsDevice* d = device_;
  device_ = nullptr;
  platform_ = nullptr;
  frameOpen_ = false;
  // Textures keep their pixels and upload again on the next device.
  Texture::ForgetDevice(d);
}

void Renderer::EnsureSystem() {
  static World* registeredWith = nullptr;
  // Init may run many times against one world; remembering the world's address keeps DrawFrame
  // from being registered, and run, twice a frame.
  if (registeredWith == &World::Get()) return;
  registeredWith = &World::Get();
  World::Get().AddSystem(FramePhase::Render, [] {
    Renderer& r = Renderer::Get();
    if (r.autoDraw_) r.DrawFrame();
  }, kSystemOrder);
}

void Renderer::SetPixelPerfectWorld(bool on) {
  if (on == pixelPerfect_) return;
  pixelPerfect_ = on;
  if (!on) ReleaseTargets();
}

void Renderer::ReleaseTargets() {
  if (device_ && worldTarget_) device_->DestroyTexture(worldTarget_);
  worldTarget_ = 0;
}

CameraView Renderer::WorldView() const {
  if (Camera* c = Camera::main()) return c->View();
  return CameraView{};
}

void Renderer::UpdateLetterbox() {
  if (!device_) return;
  Vec2i out = device_->OutputSize();
  // Until a frame has been drawn the fit is redone even for an unchanged size, so a first size
  // equal to the letterbox's initial one still reaches Input.
  if (out == letterbox_.window && framesDrawn_ > 0) return;
  letterbox_ = Letterbox::Fit(out.x, out.y);
  // Touches are mapped with the same fit.
  Input::SetWindowSize(letterbox_.window.x, letterbox_.window.y);
}

Renderer::PassId Renderer::AddOverlayPass(std::function<void(DrawContext&)> pass, int order) {
  PassId id = nextPass_++;
  passes_.push_back({id, order, std::move(pass)});
  std::stable_sort(passes_.begin(), passes_.end(), [](const Pass& a, const Pass& b) { return a.order < b.order; });
  return id;
}

void Renderer::RemoveOverlayPass(PassId id) {
  std::erase_if(passes_, [id](const Pass& p) { return p.id == id; });
}

namespace {

// One item of the sort tree: a leaf has renderer set, a group has it null and holds its members in
// children. A group's key is its own layer, order and position, so its members' keys count only
// inside it.
struct SortNode {
  int layer = 0;
  int order = 0;
  float y = 0, z = 0;
  uint64_t creation = 0;
  RendererComponent* renderer = nullptr;
  std::vector<SortNode*> children;  // groups only
};

// A disabled or dying group is passed over, so its renderers fall to the next group further up, or
// to the top level.
SortingGroup* GroupOn(GameObject* go) {
  for (auto& c : go->Components())
    if (auto* g = dynamic_cast<SortingGroup*>(c.get()); g && g->Enabled() && !g->IsDestroying()) return g;
  return nullptr;
}

}  // namespace

// Builds a tree whose roots are ungrouped renderers and outermost groups, sorts each list and
// flattens it depth first. Over-world renderers stay out of the tree and are placed between the
// two halves of the roots.
std::vector<RendererComponent*> Renderer::SortedRenderers() const {
  std::vector<RendererComponent*> visible, over;
  for (RendererComponent* r : RendererComponent::All()) {
    if (!r->gameObject() || !r->IsVisible()) continue;
    (r->DrawsOverWorld() ? over : visible).push_back(r);
  }

  // A deque keeps node addresses stable without one allocation per node.
  std::deque<SortNode> pool;
  std::vector<SortNode*> roots;
  std::unordered_map<SortingGroup*, SortNode*> groupNodes;
  // Nearest enclosing group of each object, found once per frame.
  std::unordered_map<GameObject*, SortingGroup*> nearest;
  nearest.reserve(visible.size() * 2);
  std::vector<GameObject*> walked;
  // Climbs from go to the first object that carries a group or has a cached answer, then stores
  // that answer for each object walked. After one child of P is resolved, its sibling stops at P.
  // A null answer is cached too, so ungrouped chains are not climbed again.
  auto nearestGroup = [&](GameObject* go) {
    walked.clear();
    SortingGroup* found = nullptr;
    for (GameObject* g = go; g; g = g->Parent()) {
      if (auto it = nearest.find(g); it != nearest.end()) {
        found = it->second;
        break;
      }
      walked.push_back(g);
      if ((found = GroupOn(g))) break;
    }
    for (GameObject* w : walked) nearest[w] = found;
    return found;
  };
  auto keyOf = [&](SortNode& n, const std::string& layer, int order, Transform& t) {
    std::tie(n.layer, n.order) = SortingLayers::Key(layer, order);
    Vec3 p = t.Position();
    n.y = p.y;
    n.z = p.z;
  };
  // The node list a group's members go into, making group nodes on the way.
  std::function<std::vector<SortNode*>&(SortingGroup*)> listFor = [&](SortingGroup* g) -> std::vector<SortNode*>& {
    if (!g) return roots;
    if (auto it = groupNodes.find(g); it != groupNodes.end()) return it->second->children;
    SortNode* n = &pool.emplace_back();
    keyOf(*n, g->sortingLayerName, g->sortingOrder, g->transform());
    n->creation = g->CreationIndex();
    groupNodes[g] = n;
    // The search starts at the parent because the group's own object would find g itself and put
    // the node among its own children.
    GameObject* parent = g->gameObject()->Parent();
    listFor(parent ? nearestGroup(parent) : nullptr).push_back(n);
    return n->children;
  };

  for (RendererComponent* r : visible) {
    SortNode* n = &pool.emplace_back();
    keyOf(*n, r->sortingLayerName, r->sortingOrder, r->transform());
    n->creation = r->CreationIndex();
    n->renderer = r;
    listFor(nearestGroup(r->gameObject())).push_back(n);
  }

  bool byY = sortByY_;
  auto less = [byY](const SortNode* a, const SortNode* b) {
    if (a->layer != b->layer) return a->layer < b->layer;
    if (a->order != b->order) return a->order < b->order;
    if (byY && a->y != b->y) return a->y > b->y;
    if (a->z != b->z) return a->z > b->z;
    // Renderers and groups share one creation counter, so no two nodes tie. That keeps std::sort,
    // which is not stable, repeatable although All() has no fixed order.
    return a->creation < b->creation;
  };
  std::vector<RendererComponent*> out;
  out.reserve(visible.size() + over.size());
  std::function<void(std::vector<SortNode*>&)> emit = [&](std::vector<SortNode*>& list) {
    std::sort(list.begin(), list.end(), less);
    for (SortNode* n : list) {
      if (n->renderer) out.push_back(n->renderer);
      else emit(n->children);
    }
  };
  // Top-level nodes at or above the lowest cut of the over-world renderers draw after them.
  int cut = std::numeric_limits<int>::max();
  for (RendererComponent* r : over) cut = std::min(cut, r->OverWorldBelowOrder());
  std::vector<SortNode*> above;
  // Only roots are split, by order alone and whatever their layer. A group at order 10 stays below
  // a cut of 50 even if a member has order 60. The maximum value means no cut.
  if (!over.empty() && cut != std::numeric_limits<int>::max()) {
    auto split = std::stable_partition(roots.begin(), roots.end(), [cut](const SortNode* n) { return n->order < cut; });
    above.assign(split, roots.end());
    roots.erase(split, roots.end());
  }
  emit(roots);

  std::sort(over.begin(), over.end(), [](RendererComponent* a, RendererComponent* b) {
    auto ka = SortingLayers::Key(a->sortingLayerName, a->sortingOrder);
    auto kb = SortingLayers::Key(b->sortingLayerName, b->sortingOrder);
    if (ka != kb) return ka < kb;
    return a->CreationIndex() < b->CreationIndex();
  });
  out.insert(out.end(), over.begin(), over.end());
  emit(above);
  return out;
}

void Renderer::DrawWorld(DrawContext& ctx, const CameraView& view) {
  ctx.PushClip(ctx.View().play, DrawSpace::Pixels);
  Rect viewRect = view.WorldRect();
  for (RendererComponent* r : SortedRenderers()) {
    Rect b;
    // Unknown bounds must lead to drawing, so only a renderer that reports a rectangle outside the
    // view is skipped. It counts as one culled item, however many quads it would have sent.
    if (r->WorldBounds(b) && !b.Overlaps(viewRect)) {
      ++stats_.culled;
      continue;
    }
    r->DrawWorld(ctx);
    ++stats_.renderers;
  }
  ctx.PopClip();
  stats_.quads += ctx.QuadCount();
  stats_.culled += ctx.CulledCount();
}

void Renderer::DrawFrame() {
  if (!device_) return;
  UpdateLetterbox();
  CameraView view = WorldView();
  Camera* cam = Camera::main();
  Color bg = cam ? cam->backgroundColor : Color::Black();
  stats_ = {};

  device_->BeginFrame(Color::Black());  // the bars
  // Nothing of the world would show under an opaque full-screen overlay.
  const bool covered = worldCovered_ && worldCovered_();
  // The target is made on the first uncovered frame that needs it. If the handle is still 0
  // afterwards, the last branch draws the world straight into the window's play area.
  if (pixelPerfect_ && !worldTarget_ && !covered)
    worldTarget_ = device_->CreateTarget(static_cast<int>(kPlayWidth), static_cast<int>(kPlayHeight));
  if (covered) {
    // Only the overlays are drawn.
  } else if (pixelPerfect_ && worldTarget_) {
    device_->SetTarget(worldTarget_);
    Letterbox native = Letterbox::Fit(static_cast<int>(kPlayWidth), static_cast<int>(kPlayHeight));
    DrawContext world(*this, *device_, native, view, native.window);
    world.FillRect(native.play, DrawSpace::Pixels, bg);
    DrawWorld(world, view);
    device_->SetTarget(0);
    GpuQuad q;
    q.texture = worldTarget_;
    q.src = {0, 0, kPlayWidth, kPlayHeight};
    q.dst = letterbox_.play;
    q.blend = false;
    device_->Draw(q);
    ++stats_.quads;
  } else {
    DrawContext world(*this, *device_, letterbox_, view);
    world.FillRect(letterbox_.play, DrawSpace::Pixels, bg);
    DrawWorld(world, view);
  }

  DrawContext ctx(*this, *device_, letterbox_, view);
  auto passes = passes_;  // a pass may add or remove passes
  for (Pass& p : passes) {
    if (!p.fn) continue;
    p.fn(ctx);
    ctx.ResetClips();  // a pass that forgot a pop does not clip the next one
  }
  stats_.quads += ctx.QuadCount();
  stats_.culled += ctx.CulledCount();
  text_.EndFrame();
  frameOpen_ = true;
  ++framesDrawn_;
}

void Renderer::Present() {
  if (!device_) return;
  device_->Present();
  frameOpen_ = false;
}

bool Renderer::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!device_) return false;
  // A window's back buffer is gone after it is shown: draw the same frame again.
  if (framesDrawn_ == 0 || (!frameOpen_ && !device_->KeepsFrameAfterPresent())) DrawFrame();
  std::vector<uint8_t> full;
  int fw = 0, fh = 0;
  if (!device_->ReadPixels(full, fw, fh)) return false;
  const Rect& pr = letterbox_.play;
  int x0 = std::clamp(static_cast<int>(std::lround(pr.x)), 0, fw);
  int y0 = std::clamp(static_cast<int>(std::lround(pr.y)), 0, fh);
  int x1 = std::clamp(static_cast<int>(std::lround(pr.x + pr.w)), x0, fw);
  int y1 = std::clamp(static_cast<int>(std::lround(pr.y + pr.h)), y0, fh);
  int pw = x1 - x0, ph = y1 - y0;
  if (pw <= 0 || ph <= 0) return false;
  // The small addition rescues a scale just under a whole number through float error: 2.9995 gives
  // 3. A scale of 2.5 gives 2, a 360 x 640 picture, and anything below 1 still gives 1.
  int k = std::max(1, static_cast<int>(std::floor(letterbox_.scale + 1e-3f)));
  width = static_cast<int>(kPlayWidth) * k;
  height = static_cast<int>(kPlayHeight) * k;
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  // Nearest sampling: exact copy when the play area is already a whole multiple.
  for (int oy = 0; oy < height; ++oy) {
    // Samples at output pixel centres. With 800 source rows for 640 output rows, row 0 lands on
    // 0.625, so source row 0, and row 639 on 799.375, so 799. The min guards the last row against
    // rounding.
    int sy = y0 + std::min(ph - 1, static_cast<int>((oy + 0.5) * ph / height));
    for (int ox = 0; ox < width; ++ox) {
      int sx = x0 + std::min(pw - 1, static_cast<int>((ox + 0.5) * pw / width));
      const uint8_t* s = &full[(static_cast<size_t>(sy) * fw + sx) * 4];
      uint8_t* d = &rgba[(static_cast<size_t>(oy) * width + ox) * 4];
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
      d[3] = 255;
    }
  }
  return true;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) {
  std::string err;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  bool ok = false;
  // The picture's folder is made when missing (walkthroughs write into the build folder,
  // which a fresh checkout built elsewhere does not have).
  std::error_code ec;
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // The error code overload keeps a failure to make the folder from throwing; the attempt to save
  // goes on regardless.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!device_) err = "no drawing device (renderer not started)";
  else if (!CaptureFrame(rgba, w, h)) err = "the frame cannot be read back";
  else ok = SavePng(path, rgba.data(), w, h, err);
  if (!ok) {
    LogError("screenshot {}: {}", path, err);
    if (error) *error = err;
  }
  return ok;
}

}  // namespace rt
