// Expectations of the game core for walkthrough scripts:
//   expect boot-done          the boot has finished: its screen is gone and the
//                             title takes taps (use with wait-until)
//   expect lighting on|off    the darkness lighting is drawn or not
//   expect music NAME|none    the music playing ("music/title"), or none
#include <string>
#include <vector>

#include "core/FirstLoadingScene.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/audio/audio_source.h"
#include "engine/app/script.h"
#include "engine/render/lighting.h"

namespace {
const bool registeredCoreScriptChecks = [] {
  rt::ScriptRunner::AddCheck("boot-done", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (!a.empty()) return std::string("usage: boot-done");
    GameManager* gm = GameManager::Instance();
    FirstLoadingScene* boot = gm ? gm->firstLoadingScene.Get() : nullptr;
    if (boot && boot->bootDone) return std::nullopt;
    return std::string(gm ? "the boot is still running" : "no game manager yet");
  });
  rt::ScriptRunner::AddCheck("lighting", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return std::string("usage: lighting on|off");
    GameManager* gm = GameManager::Instance();
    rt::LightingSystem* l = gm ? gm->darknessLighting.Get() : nullptr;
    bool on = l && l->IsVisible();
    if (on == (a[0] == "on")) return std::nullopt;
    return std::string(l ? "lighting " : "no lighting object: lighting ") + (on ? "on" : "off");
  });
  rt::ScriptRunner::AddCheck("music", [](const std::vector<std::string>& a) -> rt::CheckResult {
    if (a.size() != 1) return std::string("usage: music NAME|none");
    SoundManager* sm = SoundManager::Instance();
    rt::AudioSource* bgm = sm ? sm->BGMAudioSource.Get() : nullptr;
    std::string now = bgm && bgm->clip && bgm->IsPlaying() ? bgm->clip->Name() : "none";
    if (now == a[0]) return std::nullopt;
    return "music " + now;
  });
  return true;
}();
}  // namespace
