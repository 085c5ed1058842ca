#pragma once
// Asset access. Game and runtime code read assets only through these calls
// (never by plain paths), so a packaged build can serve them from elsewhere.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // `path` is relative to the asset root, with '/' separators ("scenes/_Boot.json").
  virtual std::optional<std::string> Read(const std::string& path) = 0;
  // Files directly or recursively under `dir` whose names end with `suffix`, sorted.
  virtual std::vector<std::string> List(const std::string& dir, const std::string& suffix) = 0;
  // Whether `path` exists; reads it by default, sources that can ask cheaper override this.
  virtual bool Exists(const std::string& path) { return Read(path).has_value(); }
};

// Reads from a folder on disk.
class FolderAssetSource : public AssetSource {
 public:
  explicit FolderAssetSource(std::string root) : root_(std::move(root)) {}
  std::optional<std::string> Read(const std::string& path) override;
  std::vector<std::string> List(const std::string& dir, const std::string& suffix) override;
  bool Exists(const std::string& path) override;
  const std::string& Root() const { return root_; }
 private:
  std::string root_;
};

namespace assets {
// Installs the source (the runtime owns it). Default: a folder found next to
// the executable or in the working directory ("assets/").
void SetSource(std::unique_ptr<AssetSource> source);
AssetSource& Source();
std::optional<std::string> Read(const std::string& path);
bool Exists(const std::string& path);
std::vector<std::string> List(const std::string& dir, const std::string& suffix);
// Finds the assets folder: $TILESCAPE_ASSETS, then ./assets, then <exe dir>/../assets.
std::string FindDefaultRoot();
}  // namespace assets

// The device clock (wall time), injectable for tests of dated rules.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  // Overrides Now(); pass nullptr to return to the system clock.
  static void Set(std::function<TimePoint()> source);
  // Moves the device clock by `seconds` (forward or back), on top of its source;
  // the player changing the phone's time. Set() keeps the shift; ResetShift() drops it.
  static void Shift(double seconds);
  static void ResetShift();
  // ISO 8601 UTC ("2026-12-25T23:59:01Z") and back; nullopt for bad text.
  static std::string ToIso(TimePoint t);
  static std::optional<TimePoint> FromIso(const std::string& s);

  // The wall-clock time of day where the device is: Now() plus the UTC offset.
  struct TimeOfDay {
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59
  };
  static TimeOfDay LocalTimeOfDay();
  static TimeOfDay TimeOfDayAt(TimePoint t, int utcOffsetSeconds);
  // The device's offset from UTC in seconds at `t` (the platform's time zone,
  // daylight saving included) unless one was set; headless runs set 0.
  static int UtcOffsetSeconds(TimePoint t);
  static void SetUtcOffset(std::optional<int> seconds);
};

}  // namespace rt
