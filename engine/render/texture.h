#pragma once
// Textures: an RGBA8 CPU copy (always kept; the game recolours pixels) and a
// device copy uploaded on demand. Pixel coordinates follow the world's axes:
// x from the left, y from the BOTTOM row. Storage is top row first, as the
// device wants it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/graphics.h"

namespace rt {

// What the pixels claim to be. Storage is RGBA8 whatever the label says;
// the label exists because recolouring code refuses compressed formats.
enum class TextureFormat { RGBA32, ARGB32, RGB24, Alpha8, RFloat, RGB9e5Float, RGBAFloat, RGFloat, DXT1, DXT5, ETC2_RGBA8 };
const char* TextureFormatName(TextureFormat f);

class Texture {
 public:
  // Transparent pixels.
  Texture(std::string name, int width, int height);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(std::string name, int width, int height);
  // `rgba` is width * height * 4 bytes, top row first.
  static std::shared_ptr<Texture> FromRgba(std::string name, int width, int height, const uint8_t* rgba);

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  void SetFormat(TextureFormat f) { format_ = f; }
  // A non-readable texture refuses GetPixel/SetPixel (logs once) but still draws.
  bool IsReadable() const { return readable_; }
  void SetReadable(bool r) { readable_ = r; }

  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Out-of-range coordinates read as clear and are ignored on write.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  uint32_t GetPixel32(int x, int y) const;  // 0xRRGGBBAA
  void SetPixel32(int x, int y, uint32_t rgba);
  // Whole-texture access (top row first); call Apply after writing.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  std::vector<uint8_t>& MutablePixels() { return pixels_; }

  // Palette index of each pixel when the texture came from pixel art (255 = none).
  bool HasPaletteIndices() const { return !indices_.empty(); }
  uint8_t PaletteIndex(int x, int y) const;
  void SetPaletteIndices(std::vector<uint8_t> topRowFirst);
  // Pixels (x, y from the bottom) carrying `index`, in row order from the bottom.
  std::vector<Vec2i> PixelsWithIndex(uint8_t index) const;

  // Sends the CPU pixels to the device before the next draw.
  void Apply();
  int ApplyCount() const { return applyCount_; }
  uint64_t Version() const { return version_; }

  // Device side (the renderer's business).
  GpuTexture DeviceTexture(GraphicsDevice& device);
  void ReleaseDevice();
  // Drops every texture's handle on `device` without calling it (device going away).
  static void ForgetDevice(GraphicsDevice* device);
  static size_t LiveCount();

 private:
  size_t Offset(int x, int y) const { return (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4; }
  bool CheckReadable() const;
  std::string name_;
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool readable_ = true;
  mutable bool warnedUnreadable_ = false;
  std::vector<uint8_t> pixels_;
  std::vector<uint8_t> indices_;
  uint64_t version_ = 1;
  int applyCount_ = 0;
  GraphicsDevice* device_ = nullptr;
  GpuTexture gpu_ = 0;
  uint64_t uploaded_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace rt
