#pragma once
// The drawing system. Each frame (FramePhase::Render) it clears the window
// (bars black), fills the play area with the main camera's background,
// draws every visible world renderer in sorted order clipped to the play
// area, then runs the overlay passes (the UI canvas) in their order.
//
// Draw order of world renderers (deterministic):
//   1. sorting layer order (SortingLayers),
//   2. sortingOrder within the layer,
//   3. sorting groups: a SortingGroup sorts as one item at its own layer and
//      order; the renderers below it sort among themselves inside it (nests),
//   4. ties: when SortByY is on, higher world y first (further back); then
//      higher z first; then creation order (scene file order).
//
// Use from the main loop:
//   auto platform = rt::Platform::CreateNull(opts);   // or CreateSdl
//   rt::Renderer::Get().Init(*platform);
//   loop { World::Get().Frame(dt); rt::Renderer::Get().Present(); }
//   rt::Renderer::Get().SaveScreenshot("out.png");
//   rt::Renderer::Get().Shutdown();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/graphics.h"
#include "engine/render/draw_context.h"
#include "engine/render/text.h"
#include "engine/render/view.h"

namespace rt {

class Platform;
class RendererComponent;
class Camera;

struct FrameStats {
  int renderers = 0;  // world renderers drawn
  int quads = 0;      // quads sent to the device (world + overlays)
  int culled = 0;     // quads skipped as off-screen
};

class Renderer {
 public:
  static Renderer& Get();

  // Draws through the platform's device and follows its window size.
  bool Init(Platform& platform);
  // Draws through `device` (tests, benchmarks). The device must outlive Shutdown.
  bool Init(GraphicsDevice& device);
  // Releases device textures and cached text; textures keep their CPU pixels.
  void Shutdown();
  bool IsReady() const { return device_ != nullptr; }
  GraphicsDevice* Device() const { return device_; }
  Platform* GetPlatform() const { return platform_; }

  // Letterbox of the current output size.
  const Letterbox& View() const { return letterbox_; }
  // The main camera's view, or the default (centred on the origin, half height 160).
  CameraView WorldView() const;

  // Draws world and overlays into the back buffer (the Render system calls
  // this once a frame). Does nothing before Init.
  void DrawFrame();
  // Shows the drawn frame.
  void Present();
  // Writes the last drawn frame's play area as PNG, 180 x 320 times the
  // largest whole scale that fits the window (at least 1).
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr);
  // The same pixels in memory (RGBA8, top row first).
  bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);

  // Passes drawn after the world, lowest order first (equal orders: added first).
  using PassId = int;
  PassId AddOverlayPass(std::function<void(DrawContext&)> pass, int order = 0);
  void RemoveOverlayPass(PassId id);
  // Asked once a frame before the world is drawn: true when an overlay will
  // cover the whole play area with something opaque (a boot backdrop, a black
  // cover), so the world under it is not drawn at all.
  void SetWorldCoveredQuery(std::function<bool()> query) { worldCovered_ = std::move(query); }

  // World renderers in draw order (visible ones only).
  std::vector<RendererComponent*> SortedRenderers() const;
  void SetSortByY(bool on) { sortByY_ = on; }
  bool SortByY() const { return sortByY_; }

  // Pixel-perfect world: the world is drawn at the play area's own 180 x 320
  // (one pixel per unit at zoom 1) and scaled up once; overlays and text stay
  // at window resolution. Every art pixel then has the same size on screen,
  // and software drawing at large windows costs what it costs at 1x.
  void SetPixelPerfectWorld(bool on);
  bool PixelPerfectWorld() const { return pixelPerfect_; }
  // Off: the Render system draws nothing (headless runs that save no frame);
  // SaveScreenshot still draws the frame it saves.
  void SetAutoDraw(bool on) { autoDraw_ = on; }
  bool AutoDraw() const { return autoDraw_; }

  TextCache& Text() { return text_; }
  const FrameStats& LastFrame() const { return stats_; }
  int64_t FramesDrawn() const { return framesDrawn_; }

  // Registers the Render system with the current world (Init does it).
  void EnsureSystem();
  static constexpr int kSystemOrder = 0;

 private:
  struct Pass {
    PassId id;
    int order;
    std::function<void(DrawContext&)> fn;
  };
  void UpdateLetterbox();
  GraphicsDevice* device_ = nullptr;
  Platform* platform_ = nullptr;
  Letterbox letterbox_;
  TextCache text_;
  std::vector<Pass> passes_;
  std::function<bool()> worldCovered_;
  PassId nextPass_ = 1;
  bool sortByY_ = false;
  bool pixelPerfect_ = false;
  bool autoDraw_ = true;
  GpuTexture worldTarget_ = 0;
  void DrawWorld(DrawContext& ctx, const CameraView& view);
  void ReleaseTargets();
  bool frameOpen_ = false;  // drawn, not yet presented
  FrameStats stats_;
  int64_t framesDrawn_ = 0;
};

}  // namespace rt
