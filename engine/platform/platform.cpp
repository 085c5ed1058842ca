/*
 * Holds what the platforms share: the event queue, save folder creation, and the cutting of locale
 * names down to language codes.
 */
#include "engine/platform/platform.h"

#include <cctype>
#include <filesystem>

#include "engine/core/log.h"

namespace rt {

std::string Platform::PrepareSaveFolder(std::string dir) {
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Only logged: the caller still gets the path and meets the failure when it writes.
  if (ec) LogError("platform: cannot make the save folder {}: {}", dir, ec.message());
  return dir;
}

std::vector<PlatformEvent> Platform::TakeEvents() {
  std::vector<PlatformEvent> out;
  out.swap(queue_);
  return out;
}

void Platform::PushEvent(PlatformEvent e) {
  // Stays set after TakeEvents has emptied the queue.
  if (e.type == PlatformEvent::Type::Quit) quitRequested_ = true;
  queue_.push_back(std::move(e));
}

std::string LanguageFromLocale(const std::string& locale) {
  std::string lang;
  for (char c : locale) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    // std::tolower is undefined for negative values, hence the cast.
    lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (lang.empty() || lang == "c" || lang == "posix") return "en";
  return lang;
}

}  // namespace rt
