/*
 * Provides asset lookup and the wall clock, both with a replaceable source. The functions in
 * assets forward to one installed AssetSource, and a folder source is created on first use if
 * there is none. Clock::Now takes the injected function or the system clock and adds the
 * accumulated shift, and LocalTimeOfDay then applies the UTC offset. Shared state sits in
 * function-local statics, so it exists by the time it is first used, whatever order the program's
 * globals are built in.
 */
#include "engine/core/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace rt {

namespace {
// Asset paths stay inside the asset folder: relative, no "..", no NUL. An
// absolute path would replace the root when joined.
bool InsideRoot(const std::string& path) {
  // The test for ".." looks at plain text, so a name like "a..b.png" is refused too.
  return !path.empty() && path[0] != '/' && path[0] != '\\' && path.find("..") == std::string::npos &&
         path.find('\0') == std::string::npos;
}
}  // namespace

std::optional<std::string> FolderAssetSource::Read(const std::string& path) {
  if (!InsideRoot(path)) return std::nullopt;
  std::error_code ec;
  // With the error code overload, a missing file gives false instead of throwing.
  if (!fs::is_regular_file(fs::path(root_) / path, ec)) return std::nullopt;  // a folder reads as nothing
  // Binary mode keeps the bytes as stored, without line-ending translation.
  std::ifstream in(fs::path(root_) / path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool FolderAssetSource::Exists(const std::string& path) {
  if (!InsideRoot(path)) return false;
  std::error_code ec;
  return fs::is_regular_file(fs::path(root_) / path, ec);
}

std::vector<std::string> FolderAssetSource::List(const std::string& dir, const std::string& suffix) {
  std::vector<std::string> out;
  // An empty dir means the whole root; it needs its own test because InsideRoot refuses empty
  // paths.
  if (!dir.empty() && !InsideRoot(dir)) return out;
  fs::path base = fs::path(root_) / dir;
  std::error_code ec;
  if (!fs::is_directory(base, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_regular_file()) continue;
    // Paths are relative to the root, not to dir, so a result can be passed straight to Read.
    std::string rel = fs::relative(it->path(), root_, ec).generic_string();
    // The size test must come first: the subtraction is unsigned and would wrap for names shorter
    // than the suffix.
    if (rel.size() >= suffix.size() && rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(rel);
  }
  // Directory iteration has no specified order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

namespace assets {
namespace {
std::unique_ptr<AssetSource>& Slot() {
  static std::unique_ptr<AssetSource> s;
  return s;
}
}  // namespace

// The old source is destroyed here, so a reference from Source() must not be kept across this
// call. Installing null makes the next Source() build the default again.
void SetSource(std::unique_ptr<AssetSource> source) { Slot() = std::move(source); }

AssetSource& Source() {
  if (!Slot()) Slot() = std::make_unique<FolderAssetSource>(FindDefaultRoot());
  return *Slot();
}

std::optional<std::string> Read(const std::string& path) { return Source().Read(path); }
bool Exists(const std::string& path) { return Source().Exists(path); }
std::vector<std::string> List(const std::string& dir, const std::string& suffix) { return Source().List(dir, suffix); }

std::string FindDefaultRoot() {
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("TILESCAPE_ASSETS"); env && *env) return env;
  std::error_code ec;
  if (fs::is_directory("assets", ec)) return "assets";
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // Tries each folder upwards, stopping before the filesystem root: for /opt/game/bin/app these
    // are /opt/game/bin/assets, /opt/game/assets and /opt/assets.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
      if (fs::is_directory(p / "assets", ec)) return (p / "assets").string();
  }
#ifdef TS_SOURCE_DIR
  return std::string(TS_SOURCE_DIR) + "/assets";
#else
  return "assets";
#endif
}
}  // namespace assets

namespace {
std::function<Clock::TimePoint()>& ClockSource() {
  static std::function<Clock::TimePoint()> f;
  return f;
}
}  // namespace

namespace {
double& ClockShiftSeconds() {
  static double s = 0;
  return s;
}
}  // namespace

Clock::TimePoint Clock::Now() {
  TimePoint t = ClockSource() ? ClockSource()() : std::chrono::system_clock::now();
  // The shift is kept as fractional seconds and cut to the clock's own tick only here.
  return t + std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(ClockShiftSeconds()));
}
// Shifts add up: 60 and then -20 leaves the clock 40 seconds ahead.
void Clock::Shift(double seconds) { ClockShiftSeconds() += seconds; }
void Clock::ResetShift() { ClockShiftSeconds() = 0; }
void Clock::Set(std::function<TimePoint()> source) { ClockSource() = std::move(source); }

namespace {
std::optional<int>& ClockUtcOffset() {
  static std::optional<int> o;
  return o;
}
}  // namespace

void Clock::SetUtcOffset(std::optional<int> seconds) { ClockUtcOffset() = seconds; }

int Clock::UtcOffsetSeconds(TimePoint t) {
  // A set offset applies to every time point, so daylight saving no longer plays a part.
  if (ClockUtcOffset()) return *ClockUtcOffset();
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  if (!localtime_r(&tt, &tm)) return 0;
  return static_cast<int>(tm.tm_gmtoff);
}

Clock::TimeOfDay Clock::TimeOfDayAt(TimePoint t, int utcOffsetSeconds) {
  // Whole seconds since the epoch, floored, so times before 1970 wrap the same way.
  auto secs = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count() + utcOffsetSeconds;
  constexpr long long kDay = 24 * 3600;
  // The % operator keeps the sign of its left side, hence the added day: -1 becomes 86399, which
  // is 23:59:59.
  long long inDay = ((secs % kDay) + kDay) % kDay;
  TimeOfDay out;
  out.hour = static_cast<int>(inDay / 3600);
  out.minute = static_cast<int>(inDay / 60 % 60);
  out.second = static_cast<int>(inDay % 60);
  return out;
}

Clock::TimeOfDay Clock::LocalTimeOfDay() {
  // Now() is read once so that the offset and the time of day belong to the same instant.
  TimePoint t = Now();
  return TimeOfDayAt(t, UtcOffsetSeconds(t));
}

std::string Clock::ToIso(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

std::optional<Clock::TimePoint> Clock::FromIso(const std::string& s) {
  std::tm tm{};
  int y, mo, d, h, mi, se;
  char z = 0;
  // All seven fields must match, including the final letter, so a time with a numeric offset or
  // without the Z is refused.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &se, &z) != 7 || z != 'Z')
    return std::nullopt;
  // Second 60 passes, as in a leap second, and timegm carries it over: 23:59:60 becomes 00:00:00
  // of the next day.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 60) return std::nullopt;
  // The tm struct counts years from 1900 and months from 0, so 2026-12 is stored as 126 and 11.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = se;
  // timegm reads the fields as UTC; mktime would apply the device's time zone and shift the
  // result.
  return std::chrono::system_clock::from_time_t(timegm(&tm));
}

}  // namespace rt
