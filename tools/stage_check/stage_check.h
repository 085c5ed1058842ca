#pragma once
// The stage check: what a scene or prefab needs beyond loading cleanly, so a
// stage's faults show before anyone plays it. Each problem names the file (the
// scene, or the room's map for what the map placed) and the object path.
//
// Over every scene and prefab:
// - it loads: types, fields, referenced objects and bound methods exist;
// - every sprite, sound, song, tile and animation it names exists;
// - every string key it names has English and Korean text;
// - saver names are unique (and, on what rooms place, not left empty);
// - each tappable object's touch area covers most of its picture and its
//   picture most of its touch area;
// - prefab parameters name objects and components the prefab has.
// Over scenes also:
// - every item has a source (a pickup or an event that gives it) and a use
//   (a lock, slot, recipe or build action);
// - every locked thing has an opener (a key item, or something that unlocks it).
#include <string>
#include <vector>

namespace stagecheck {

struct Problem {
  std::string file;
  std::string path;  // object path; empty for the file as a whole
  std::string message;
  std::string ToString() const { return file + ": " + (path.empty() ? "" : path + ": ") + message; }
};

// assets/scenes/<name>.json
std::vector<Problem> CheckScene(const std::string& name);
// assets/prefabs/<name>.json, placed alone.
std::vector<Problem> CheckPrefab(const std::string& name);
// Every scene and every prefab.
std::vector<Problem> CheckAll();

}  // namespace stagecheck
