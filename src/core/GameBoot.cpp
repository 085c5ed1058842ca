#include "core/GameBoot.h"

#include "engine/app/app.h"

void GameBootOnStart(rt::App&) {}
void GameBootTick(rt::App&) {}
void GameBootOnExit(rt::App&) {}
std::optional<std::string> GameBootStoreValue(const std::string&) { return std::nullopt; }
