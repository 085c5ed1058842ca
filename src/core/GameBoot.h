#pragma once
// What the executable calls: boot, per-frame start-up options, exit.
#include <optional>
#include <string>

namespace rt { class App; }

// Loads "_Boot" and registers the per-frame GameBootTick.
void GameBootOnStart(rt::App& app);
// --stage ID: once the boot has reached the title, loads that stage (once).
// Registered by GameBootOnStart; safe to call more than once a frame.
void GameBootTick(rt::App& app);
// Flushes the store and, with --dump-store FILE, writes it there as JSON.
void GameBootOnExit(rt::App& app);
// A stored value as text (for the script runner's "expect store"); nullopt when absent.
std::optional<std::string> GameBootStoreValue(const std::string& key);
