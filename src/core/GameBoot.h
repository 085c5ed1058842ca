#pragma once
// What the executable calls: boot, every frame, pause, restart and exit.
#include <optional>
#include <string>

namespace rt { class App; }

// Loads "_Boot".
void GameBootOnStart(rt::App& app);
// Every frame: with --stage ID, once the boot has reached the title, loads that
// stage through GameManager::LoadStage. Only the boot's first stage: when any
// stage has opened meanwhile (a script's request too), it asks for nothing, so
// going back to the title keeps the title up.
void GameBootTick(rt::App& app);
// The application went to the background: flush the store (once the boot is done).
void GameBootOnPause(rt::App& app);
// The boot has finished, no scene change is running and the title is the active scene.
bool GameBootReachedTitle();
// The script's `restart`: flush, drop every object and boot again.
void GameBootRestart(rt::App& app);
// Flushes the store and, with --dump-store FILE, writes it there as JSON.
void GameBootOnExit(rt::App& app);
// A stored value as text for `expect store KEY VALUE`: ints and floats in
// decimal, texts as they are, flags "true"/"false", 2D vectors "x,y".
// nullopt when the key is not stored.
std::optional<std::string> GameBootStoreValue(const std::string& key);
