#pragma once
// One short line from the string table in the dialogue box, for answers the
// school's classes give in code (a solved close-up, a use that worked).
#include <string>

namespace school_lines {
// Plays the line under `key` with the tap sound; the hero waits while it shows.
void Say(const std::string& key);
}  // namespace school_lines
