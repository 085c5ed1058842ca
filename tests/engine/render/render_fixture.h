/*
 * Gives render tests an empty world, default sorting layers and a 180 x 320 software device whose
 * pixels can be read back. A test adds objects, calls Draw and compares single pixels with the
 * colour constants. World, SortingLayers and Renderer are shared singletons, so SetUp and TearDown
 * reset them around each test.
 */
#pragma once
// A headless world with a software drawing device, for render tests.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/media/pixel_art.h"
#include "engine/platform/graphics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace rt {
// gtest finds this by argument-dependent lookup, so it must stay in namespace rt beside Rgba8. The
// int casts keep the bytes from printing as characters.
inline void PrintTo(const Rgba8& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace rt

namespace rt::test {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Clear();
    SortingLayers::Reset();
    Open(180, 320);
  }
  void TearDown() override {
    World::Get().Clear();
    // The renderer was initialised with a reference to the device, so it shuts down before the
    // device is destroyed.
    Renderer::Get().Shutdown();
    device_.reset();
    Renderer::Get().SetSortByY(false);
  }
  void Open(int w, int h) {
    // Also lets a test reopen at another size: assigning device_ destroys the old device, so the
    // renderer must let go of it first.
    Renderer::Get().Shutdown();
    device_ = CreateSoftwareGraphics(w, h);
    ASSERT_TRUE(device_);
    Renderer::Get().Init(*device_);
  }

  // A solid w x h sprite, pivot at the centre.
  static SpritePtr Solid(Color c, int w = 18, int h = 18, std::string name = "solid") {
    auto t = Texture::Create(name, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    t->Apply();
    return Sprite::Create(t, {0, 0, float(w), float(h)}, {0.5f, 0.5f}, 1, name);
  }

  SpriteRenderer* AddSprite(const std::string& name, SpritePtr s, Vec3 pos, GameObject* parent = nullptr) {
    GameObject* go = World::Get().CreateObject(name, parent);
    go->transform.SetLocalPosition(pos);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = std::move(s);
    return r;
  }

  // Draws a frame and reads the whole output back.
  struct Frame {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    Rgba8 At(int x, int y) const {
      // Rows are stored top first with four bytes per pixel: At(10, 2) at width 180 starts at byte
      // (2 * 180 + 10) * 4 = 1480. x and y must lie inside the frame.
      const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
      return {p[0], p[1], p[2], p[3]};
    }
  };
  Frame Draw() {
    Renderer::Get().DrawFrame();
    Renderer::Get().Present();
    Frame f;
    EXPECT_TRUE(device_->ReadPixels(f.rgba, f.w, f.h));
    return f;
  }

  std::unique_ptr<GraphicsDevice> device_;
};

inline constexpr Rgba8 kRed{255, 0, 0, 255};
inline constexpr Rgba8 kBlue{0, 0, 255, 255};
inline constexpr Rgba8 kBlack{0, 0, 0, 255};
inline constexpr Rgba8 kWhite{255, 255, 255, 255};

}  // namespace rt::test
