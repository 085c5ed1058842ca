// The headless platform: no window and no sound device, but a real software
// renderer, so frames can still be drawn and saved.
#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace rt {

namespace {

// Stands in when SDL cannot even start a software renderer: draws nothing.
class BlankGraphics : public GraphicsDevice {
 public:
  BlankGraphics(int w, int h) : size_{w, h} {}
  Vec2i OutputSize() const override { return size_; }
  void Resize(int w, int h) override { size_ = {w, h}; }
  bool KeepsFrameAfterPresent() const override { return true; }
  GpuTexture CreateTexture(int, int) override { return next_++; }
  void UpdateTexture(GpuTexture, const uint8_t*) override {}
  void DestroyTexture(GpuTexture) override {}
  GpuTexture CreateTarget(int, int) override { return next_++; }
  void SetTarget(GpuTexture) override {}
  void BeginFrame(Color) override {}
  void SetClip(const Rect*) override {}
  void Draw(const GpuQuad&) override {}
  void FillRect(const Rect&, Color) override {}
  void Present() override {}
  bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }
  FontHandle LoadFont(std::shared_ptr<const std::string>, const std::string&) override { return 0; }
  bool MeasureText(FontHandle, int, std::string_view, int&, int&) override { return false; }
  int LineSkip(FontHandle, int px) override { return px; }
  GpuTexture RenderText(FontHandle, int, std::string_view, int, int&, int&) override { return 0; }
  GraphicsStats Stats() const override { return {}; }
 private:
  Vec2i size_;
  // Starts at 1 because 0 means no texture. Textures and targets draw from the same counter, so
  // their handles differ.
  GpuTexture next_ = 1;
};

// Ties a virtual window size to a drawing surface and a recording mixer. Events reach its queue
// only through PushEvent, which SetWindowSize calls as well.
class NullPlatform : public Platform {
 public:
  explicit NullPlatform(const PlatformOptions& o) : options_(o) {
    size_ = {std::max(1, o.width), std::max(1, o.height)};
    graphics_ = CreateSoftwareGraphics(size_.x, size_.y);
    // The fallback keeps graphics_ non-null, which Graphics() and SetWindowSize rely on when they
    // dereference it.
    if (!graphics_) {
      LogError("platform: no software renderer; headless frames will be blank");
      graphics_ = std::make_unique<BlankGraphics>(size_.x, size_.y);
    }
    audio_ = CreateNullAudio(16);
  }

  bool IsHeadless() const override { return true; }
  void PumpEvents() override {}
  Vec2i WindowSize() const override { return size_; }
  void SetWindowSize(int w, int h) override {
    size_ = {std::max(1, w), std::max(1, h)};
    // The surface is resized before the event is queued, so whoever handles the event finds the
    // new size in place. Both use the clamped size: a request for 0 x 100 becomes 1 x 100.
    graphics_->Resize(size_.x, size_.y);
    PlatformEvent e;
    e.type = PlatformEvent::Type::WindowResized;
    e.size = size_;
    PushEvent(e);
  }

  bool OpenURL(const std::string& url) override {
    // Kept for OpenedUrls, so a test can check the request although no browser opens.
    NoteUrl(url);
    Log("platform: open URL {}", url);
    return true;
  }

  std::string SystemLanguage() const override {
    // A language set in the options wins over the environment. Both go through LanguageFromLocale,
    // so "ko_KR" gives "ko", and an unset variable is passed as an empty string and gives "en".
    if (!options_.language.empty()) return LanguageFromLocale(options_.language);
    const char* env = std::getenv("TILESCAPE_LANG");
    return LanguageFromLocale(env ? env : "");
  }

  std::string SaveFolder() const override {
    std::string dir = options_.saveDir;
    if (dir.empty()) dir = (std::filesystem::temp_directory_path() / "tilescape-save").string();
    // Runs on every call, so a folder deleted in the meantime is made again.
    return PrepareSaveFolder(std::move(dir));
  }

  GraphicsDevice& Graphics() override { return *graphics_; }
  AudioOutput& Audio() override { return *audio_; }

 private:
  // A copy, because the language and save folder are read from it long after construction.
  PlatformOptions options_;
  Vec2i size_;
  std::unique_ptr<GraphicsDevice> graphics_;
  std::unique_ptr<AudioOutput> audio_;
};

}  // namespace

std::unique_ptr<Platform> Platform::CreateNull(const PlatformOptions& options) {
  return std::make_unique<NullPlatform>(options);
}

}  // namespace rt
