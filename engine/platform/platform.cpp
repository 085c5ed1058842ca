#include "engine/platform/platform.h"

#include <cctype>

namespace rt {

std::vector<PlatformEvent> Platform::TakeEvents() {
  std::vector<PlatformEvent> out;
  out.swap(queue_);
  return out;
}

void Platform::PushEvent(PlatformEvent e) {
  if (e.type == PlatformEvent::Type::Quit) quitRequested_ = true;
  queue_.push_back(std::move(e));
}

std::string LanguageFromLocale(const std::string& locale) {
  std::string lang;
  for (char c : locale) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (lang.empty() || lang == "c" || lang == "posix") return "en";
  return lang;
}

}  // namespace rt
