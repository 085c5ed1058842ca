#pragma once
// Scenes and prefabs as data (assets/scenes/<Name>.json, assets/prefabs/<Name>.json).
//
// Scene file:  {"format": 1, "objects": [ <object>... ]}
// Object:      {"name": "Door", "active": true, "layer": "Touch", "tag": "",
//               "position": [x, y(, z)], "rotation": z | [x, y, z], "scale": s | [x, y(, z)],
//               "components": [{"type": "TypeName", "enabled": true, "<field>": <value>, ...}],
//               "children": [ <object>... ]}
// Prefab use:  {"prefab": "Door", "name": "Door2", "position": [...],
//               "set": {"": {...root overrides...}, "Lid": {"active": false,
//                       "components": {"CabinetDoor": {"isLock": true}}}},
//               "children": [ extra children ], "into": {"Open": [ children of Open ]}}
// Room layout: {"name": "Room1", "map": "maps/room1.tmj", ...} builds the map's
//               layers and objects as the room's children (engine/scene/tiled_map.h).
// Prefab files may carry "params" and "contents" for maps; the loader skips them.
// References are object paths: "Room1/Desk" (scene, then all loaded scenes),
// "./Child", "../Sibling", "~/Part" (from the prefab instance's root).
// Keys starting with '_' are comments.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/reflect.h"
#include "engine/scene/world.h"

namespace rt {

enum class LoadMode { Single, Additive };

struct SceneLoadOp {
  std::string name;
  LoadMode mode = LoadMode::Single;
  float progress = 0;
  bool isDone = false;
  bool failed = false;
  std::string error;
  Scene* scene = nullptr;
  int stage = 0;
  std::shared_ptr<void> state;  // loader internals
};

class SceneLoader {
 public:
  // True when assets/scenes/<name>.json exists.
  static bool IsSceneInBuild(const std::string& name);
  // Loads over several frames (one stage a frame); poll the op's progress and isDone.
  static std::shared_ptr<SceneLoadOp> LoadAsync(const std::string& name, LoadMode mode = LoadMode::Single);
  // Loads at once. Returns null and sets `error` when the file is refused.
  static Scene* LoadNow(const std::string& name, LoadMode mode = LoadMode::Single, std::string* error = nullptr);
  // Loads from text (tests, tools). `file` names the source in messages.
  static Scene* LoadFromText(const std::string& sceneName, const std::string& text, const std::string& file,
                             LoadMode mode, std::string* error);
  // Checks a scene file fully (parse, types, fields, references inside it) without keeping it.
  static std::vector<std::string> Check(const std::string& name);
  // Instances assets/prefabs/<name>.json under `parent` (or at the active scene's root).
  static GameObject* InstantiatePrefab(const std::string& name, GameObject* parent = nullptr,
                                       std::string* error = nullptr);
  // Steps pending async loads; the world runs this once a frame.
  static void StepPending();
  static bool AnyPending();
};

// "line L, column C" for a byte offset into text.
std::string LineColumn(const std::string& text, size_t byteOffset);

// Bounds of what one asset file may ask for; beyond them the file is refused.
inline constexpr int kMaxJsonDepth = 256;          // nesting of JSON arrays and objects
inline constexpr int kMaxObjectDepth = 64;         // nesting of scene objects ("children")
inline constexpr size_t kMaxObjectsPerLoad = 50000;  // objects one scene or prefab load makes

// Parses an asset's JSON text. Never throws: false with `error` (with the
// place where known) for bad JSON, a number too large for a double, or JSON
// nested deeper than kMaxJsonDepth.
bool ParseAssetJson(const std::string& text, Json& out, std::string& error);

}  // namespace rt
