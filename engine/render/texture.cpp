/*
 * Keeps an image in main memory and copies it to a graphics device on demand. Pixel writes touch
 * only the memory buffer; Apply raises the version, and the next DeviceTexture call uploads if
 * that version is not the one already sent. Each texture registers itself in a global set, through
 * which ForgetDevice reaches all those that hold handles of a departing device.
 */
#include "engine/render/texture.h"

#include <cmath>
#include <cstring>
#include <unordered_set>

#include "engine/core/log.h"

namespace rt {

namespace {
// Clamping keeps out-of-range colours from wrapping round in the byte; 0.5 becomes 127.5 and
// rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
// Never destroyed: textures held by other statics may die after it otherwise.
std::unordered_set<Texture*>& Live() {
  static auto* s = new std::unordered_set<Texture*>();
  return *s;
}
}  // namespace

const char* TextureFormatName(TextureFormat f) {
  switch (f) {
    case TextureFormat::RGBA32: return "RGBA32";
    case TextureFormat::ARGB32: return "ARGB32";
    case TextureFormat::RGB24: return "RGB24";
    case TextureFormat::Alpha8: return "Alpha8";
    case TextureFormat::RFloat: return "RFloat";
    case TextureFormat::RGB9e5Float: return "RGB9e5Float";
    case TextureFormat::RGBAFloat: return "RGBAFloat";
    case TextureFormat::RGFloat: return "RGFloat";
    case TextureFormat::DXT1: return "DXT1";
    case TextureFormat::DXT5: return "DXT5";
    case TextureFormat::ETC2_RGBA8: return "ETC2_RGBA8";
  }
  return "Unknown";
}

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(0, width)), height_(std::max(0, height)) {
  // Negative sizes have become 0 by now, which gives an empty buffer. The cast makes the product
  // size_t, so large sizes do not overflow int.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  Live().insert(this);
}

Texture::~Texture() {
  ReleaseDevice();
  Live().erase(this);
}

// Only clears the handles and never calls the device. Textures on another device keep theirs.
void Texture::ForgetDevice(GraphicsDevice* device) {
  for (Texture* t : Live())
    if (t->device_ == device) {
      t->device_ = nullptr;
      t->gpu_ = 0;
      t->uploaded_ = 0;
    }
}

size_t Texture::LiveCount() { return Live().size(); }

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height) {
  return std::make_shared<Texture>(std::move(name), width, height);
}

std::shared_ptr<Texture> Texture::FromRgba(std::string name, int width, int height, const uint8_t* rgba) {
  auto t = Create(std::move(name), width, height);
  // `rgba` must hold width * height * 4 bytes; null leaves the image fully transparent.
  if (rgba && !t->pixels_.empty()) std::memcpy(t->pixels_.data(), rgba, t->pixels_.size());
  return t;
}

bool Texture::CheckReadable() const {
  if (readable_) return true;
  if (!warnedUnreadable_) {
    warnedUnreadable_ = true;
    LogError("texture {} is not readable: pixel access refused", name_);
  }
  return false;
}

Color Texture::GetPixel(int x, int y) const {
  // Bounds come first, so a position outside the image never triggers the unreadable warning.
  if (!InBounds(x, y) || !CheckReadable()) return Color::Clear();
  const uint8_t* p = &pixels_[Offset(x, y)];
  return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (!InBounds(x, y) || !CheckReadable()) return;
  uint8_t* p = &pixels_[Offset(x, y)];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

uint32_t Texture::GetPixel32(int x, int y) const {
  if (!InBounds(x, y) || !CheckReadable()) return 0;
  const uint8_t* p = &pixels_[Offset(x, y)];
  // Red ends up in the highest byte: 255, 128, 0, 255 gives 0xFF8000FF.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void Texture::SetPixel32(int x, int y, uint32_t rgba) {
  if (!InBounds(x, y) || !CheckReadable()) return;
  uint8_t* p = &pixels_[Offset(x, y)];
  p[0] = uint8_t(rgba >> 24);
  p[1] = uint8_t(rgba >> 16);
  p[2] = uint8_t(rgba >> 8);
  p[3] = uint8_t(rgba);
}

uint8_t Texture::PaletteIndex(int x, int y) const {
  if (!InBounds(x, y) || indices_.empty()) return 255;
  // y counts from the bottom but the map is stored top row first: in an image 4 high, y 0 reads
  // stored row 3.
  return indices_[static_cast<size_t>(height_ - 1 - y) * width_ + x];
}

void Texture::SetPaletteIndices(std::vector<uint8_t> topRowFirst) {
  // A map of the wrong size is refused and the old one kept, because PaletteIndex checks only for
  // an empty map before indexing.
  if (topRowFirst.size() != static_cast<size_t>(width_) * height_) {
    LogError("texture {}: palette index map has the wrong size", name_);
    return;
  }
  indices_ = std::move(topRowFirst);
}

std::vector<Vec2i> Texture::PixelsWithIndex(uint8_t index) const {
  std::vector<Vec2i> out;
  if (indices_.empty()) return out;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (PaletteIndex(x, y) == index) out.push_back({x, y});
  return out;
}

void Texture::Apply() {
  ++version_;
  ++applyCount_;
}

GpuTexture Texture::DeviceTexture(GraphicsDevice& device) {
  if (width_ <= 0 || height_ <= 0) return 0;
  if (device_ != &device) {
    // A texture lives on one device at a time. This destroys the copy through the old device,
    // which must still exist unless ForgetDevice has cleared it.
    ReleaseDevice();
    device_ = &device;
  }
  if (!gpu_) {
    gpu_ = device.CreateTexture(width_, height_);
    // The new device texture has received no pixels yet, so the record of the last upload is
    // reset.
    uploaded_ = 0;
  }
  if (gpu_ && uploaded_ != version_) {
    device.UpdateTexture(gpu_, pixels_.data());
    uploaded_ = version_;
  }
  return gpu_;
}

void Texture::ReleaseDevice() {
  if (device_ && gpu_) device_->DestroyTexture(gpu_);
  device_ = nullptr;
  gpu_ = 0;
  uploaded_ = 0;
}

}  // namespace rt
