// Drawing a full screen with the software renderer: 300 sprites from a
// shared sheet (some flipped, a few layers) and 20 text labels, as a busy
// room with its interface would. Target: under 1 ms a frame in Release at 1x.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/log.h"
#include "engine/platform/graphics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace {

using namespace rt;

struct Scene {
  std::unique_ptr<GraphicsDevice> device;
  Renderer::PassId pass = 0;

  explicit Scene(int scale) {
    SetLogQuiet(true);
    World::Get().Clear();
    SortingLayers::Set({"Floor", "Default", "Front"});
    device = CreateSoftwareGraphics(180 * scale, 320 * scale);
    Renderer::Get().Init(*device);
    World::Get().CreateObject("Cam")->AddComponent<Camera>()->backgroundColor = {0.2f, 0.2f, 0.25f, 1};

    // 18 x 18 sprites cut from one sheet, like the game's art.
    auto sheet = Texture::Create("sheet", 72, 18);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 72; ++x) {
        bool edge = (x % 18) == 0 || (x % 18) == 17 || y == 0 || y == 17;
        bool hole = ((x / 3 + y / 3) % 5) == 0;  // some transparent pixels, as sprites have
        sheet->SetPixel(x, y, hole ? Color::Clear() : edge ? Color(0.1f, 0.1f, 0.1f, 1) : Color(x / 72.0f, y / 18.0f, 0.5f, 1));
      }
    sheet->Apply();
    SpritePtr frames[4];
    for (int i = 0; i < 4; ++i) frames[i] = Sprite::Create(sheet, {float(i * 18), 0, 18, 18});

    // 10 x 18 cells cover the screen (180 sprites of floor), the rest on top.
    int n = 0;
    for (int row = 0; row < 18; ++row)
      for (int col = 0; col < 10; ++col, ++n) {
        GameObject* go = World::Get().CreateObject("Floor" + std::to_string(n));
        go->transform.SetPosition({-81.0f + col * 18, -151.0f + row * 18, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = frames[n % 4];
        r->sortingLayerName = "Floor";
      }
    for (int i = 0; i < 120; ++i, ++n) {
      GameObject* go = World::Get().CreateObject("Thing" + std::to_string(i));
      go->transform.SetPosition({-80.0f + (i * 37) % 160, -150.0f + (i * 53) % 300, 0});
      auto* r = go->AddComponent<SpriteRenderer>();
      r->sprite = frames[i % 4];
      r->flipX = i % 3 == 0;
      r->sortingOrder = i % 7;
      r->sortingLayerName = i % 10 == 0 ? "Front" : "Default";
      if (i % 5 == 0) r->color = {1, 1, 1, 0.7f};
    }

    pass = Renderer::Get().AddOverlayPass([](DrawContext& ctx) {
      for (int i = 0; i < 20; ++i)
        ctx.DrawText(i % 2 ? "Item 12 / 코인 300" : "Stage 3", {4.0f + (i % 2) * 90, 4.0f + i * 15.5f}, 8,
                     {1, 1, 1, 1});
    });
    Renderer::Get().DrawFrame();  // warm the text cache and uploads
  }
  ~Scene() {
    Renderer::Get().RemoveOverlayPass(pass);
    World::Get().Clear();
    Renderer::Get().Shutdown();
    device.reset();
    SortingLayers::Reset();
  }
};

void BM_FullScreen(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  Renderer::Get().SetPixelPerfectWorld(state.range(1) != 0);
  for (auto _ : state) {
    Renderer::Get().DrawFrame();
    Renderer::Get().Present();
  }
  state.counters["quads"] = Renderer::Get().LastFrame().quads;
  Renderer::Get().SetPixelPerfectWorld(false);
}
// Args: window scale (1 = 180 x 320, 3 = 540 x 960), pixel-perfect world.
BENCHMARK(BM_FullScreen)->Args({1, 0})->Args({3, 0})->Args({3, 1})->Unit(benchmark::kMicrosecond);

// The sort alone, to see what the draw costs on top.
void BM_SortOnly(benchmark::State& state) {
  Scene scene(1);
  for (auto _ : state) benchmark::DoNotOptimize(Renderer::Get().SortedRenderers());
}
BENCHMARK(BM_SortOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
