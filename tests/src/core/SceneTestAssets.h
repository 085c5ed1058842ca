#pragma once
// Scenes given as text for one test, over the real assets for everything else.
#include <map>
#include <memory>
#include <string>

#include "engine/core/files.h"

class SceneTestAssets : public rt::AssetSource {
 public:
  // Installs itself as the asset source; the destructor puts the folder source back.
  static SceneTestAssets* Install() {
    auto src = std::make_unique<SceneTestAssets>();
    SceneTestAssets* p = src.get();
    rt::assets::SetSource(std::move(src));
    return p;
  }
  static void Uninstall() { rt::assets::SetSource(std::make_unique<rt::FolderAssetSource>(rt::assets::FindDefaultRoot())); }

  void AddScene(const std::string& name, const std::string& json) { files_["scenes/" + name + ".json"] = json; }

  std::optional<std::string> Read(const std::string& path) override {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second;
    if (path.rfind("scenes/", 0) == 0) return std::nullopt;  // only the test's own scenes
    return folder_.Read(path);
  }
  std::vector<std::string> List(const std::string& dir, const std::string& suffix) override {
    return folder_.List(dir, suffix);
  }

 private:
  std::map<std::string, std::string> files_;
  rt::FolderAssetSource folder_{rt::assets::FindDefaultRoot()};
};

// The kept managers a scene change needs: game and data managers, the camera
// rig with its black cover, the hero with its move lock, and the screen hub.
inline std::string TestIntroScene(const std::string& extraObjects = "") {
  return R"({"format": 1, "objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "cameraController": "Rig", "hero": "Hero"}]},
    {"name": "DataManager", "components": [{"type": "DataManager", "mySaveLoadType": "PlainPrefs"}]},
    {"name": "Rig", "components": [{"type": "CameraController", "myTrf": "Rig", "camTrf": "Rig/Camera",
        "myCamera": "Rig/Camera", "myFadeRenObj": "Rig/Camera/Cover", "myFadeRen": "Rig/Camera/Cover"}],
     "children": [{"name": "Camera", "components": [{"type": "Camera"}],
        "children": [{"name": "Cover", "active": false,
                      "components": [{"type": "SpriteRenderer", "color": [0, 0, 0, 0]}]}]}]},
    {"name": "Hero", "layer": "Player", "components": [
        {"type": "Hero", "characterMoveController": "Hero"},
        {"type": "CharacterMoveController", "hero": "Hero"}, {"type": "StartDontDestroy"}]},
    {"name": "UIHub", "components": [{"type": "Canvas"}, {"type": "RectTransform"},
        {"type": "UIManager", "inGamePanel": "UIHub/InGame"}],
     "children": [{"name": "InGame", "active": false, "components": [{"type": "RectTransform"}]}]})" +
         extraObjects + "]}";
}
