#include "engine/app/sound_log.h"

namespace rt {

namespace {
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}
}  // namespace

void SoundLog::Record(const std::string& clip) {
  // A long run without sound checks must not grow without end.
  if (Log().size() >= 4096) Log().erase(Log().begin(), Log().begin() + 2048);
  Log().push_back(clip);
}
const std::vector<std::string>& SoundLog::Started() { return Log(); }
void SoundLog::Clear() { Log().clear(); }
bool SoundLog::IsMusic(const std::string& clip) { return clip.rfind("music/", 0) == 0; }

}  // namespace rt
