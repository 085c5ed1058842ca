/*
 * Checks the platform that runs without a display: events are pushed by hand, the window is just a
 * size, and opened URLs are recorded. Each test creates its own platform from options and reads
 * the effects back through the same interface. The last test covers the function that turns a
 * locale name into a language code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace rt {
namespace {

PlatformOptions Headless(int w = 180, int h = 320) {
  PlatformOptions o;
  o.width = w;
  o.height = h;
  return o;
}

TEST(NullPlatformTest, EventsQueueInOrderAndQuitIsRemembered) {
  auto p = Platform::CreateNull(Headless());
  EXPECT_TRUE(p->IsHeadless());
  PlatformEvent down;
  down.type = PlatformEvent::Type::MouseDown;
  down.pixel = {10, 20};
  PlatformEvent key;
  key.type = PlatformEvent::Type::KeyDown;
  key.key = "Escape";
  p->PushEvent(down);
  p->PushEvent(key);
  p->PumpEvents();
  auto events = p->TakeEvents();
  // An ASSERT, because the lines below index into the list.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PlatformEvent::Type::MouseDown);
  EXPECT_EQ(events[0].pixel, (Vec2{10, 20}));
  EXPECT_EQ(events[1].key, "Escape");
  // Taking the events empties the queue.
  EXPECT_TRUE(p->TakeEvents().empty());
  EXPECT_FALSE(p->QuitRequested());
  PlatformEvent quit;
  quit.type = PlatformEvent::Type::Quit;
  p->PushEvent(quit);
  // Known without pumping or taking the event first.
  EXPECT_TRUE(p->QuitRequested());
}

TEST(NullPlatformTest, ResizingTheVirtualWindowResizesTheDrawingSurface) {
  auto p = Platform::CreateNull(Headless(540, 960));
  EXPECT_EQ(p->WindowSize(), (Vec2i{540, 960}));
  EXPECT_EQ(p->Graphics().OutputSize(), (Vec2i{540, 960}));
  p->SetWindowSize(1920, 1080);
  EXPECT_EQ(p->Graphics().OutputSize(), (Vec2i{1920, 1080}));
  auto events = p->TakeEvents();
  // Exactly one event: creating the window queued none, and the resize queued one.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, PlatformEvent::Type::WindowResized);
  EXPECT_EQ(events[0].size, (Vec2i{1920, 1080}));
}

TEST(NullPlatformTest, LanguageSaveFolderAndUrls) {
  auto o = Headless();
  o.language = "ko_KR.UTF-8";
  auto dir = std::filesystem::temp_directory_path() / "tilescape-null-save" / "nested";
  // Two missing levels, removed beforehand, so the folder found later must have been created by
  // the platform.
  std::filesystem::remove_all(dir.parent_path());
  o.saveDir = dir.string() + "/";
  auto p = Platform::CreateNull(o);
  EXPECT_EQ(p->SystemLanguage(), "ko");
  // The trailing slash given in the options is gone.
  EXPECT_EQ(p->SaveFolder(), dir.string());
  EXPECT_TRUE(std::filesystem::is_directory(dir));
  std::filesystem::remove_all(dir.parent_path());

  // Must exist before the call whose output it captures.
  LogCapture log;
  EXPECT_TRUE(p->OpenURL("https://example.com/privacy"));
  EXPECT_EQ(p->OpenedUrls(), (std::vector<std::string>{"https://example.com/privacy"}));
  EXPECT_TRUE(log.Contains("https://example.com/privacy"));
}

TEST(NullPlatformTest, LanguageFromEnvironmentWhenNotGiven) {
  ::setenv("TILESCAPE_LANG", "ko", 1);
  // The options name no language, so the variable decides; once it is unset, the result falls back
  // to English.
  EXPECT_EQ(Platform::CreateNull(Headless())->SystemLanguage(), "ko");
  ::unsetenv("TILESCAPE_LANG");
  EXPECT_EQ(Platform::CreateNull(Headless())->SystemLanguage(), "en");
}

// Region, encoding and modifier are cut off and case is lowered. Empty, C and POSIX name no
// language and give English, while others such as ja pass through.
TEST(LanguageFromLocaleTest, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"ko-KR", "ko"}, {"ko_KR.UTF-8", "ko"}, {"EN", "en"}, {"en_US@euro", "en"},
      {"", "en"},      {"C", "en"},           {"POSIX", "en"}, {"ja", "ja"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(LanguageFromLocale(in), out) << in;
}

}  // namespace
}  // namespace rt
