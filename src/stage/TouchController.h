#pragma once
// Turns finger touches on the play field into taps on things and walk orders:
// a new touch on a tappable thing taps it, a new touch on the floor walks the
// hero there, and a press moved to another tile and held 0.5 s becomes a
// drag that keeps steering the hero. Also hosts build mode's state.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/MySingleton.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"

class CharacterMoveController;
class MoveTargetFlag;
class MoveBlocker;
class TouchThing;
class BuildObject;
class GroundSpace;

struct Vec2iLess {
  bool operator()(const rt::Vec2i& a, const rt::Vec2i& b) const { return a.x != b.x ? a.x < b.x : a.y < b.y; }
};

class TouchController : public MySingleton<TouchController> {
  RT_COMPONENT(TouchController)
 public:
  bool useNotFilter = false;
  bool pointerDebugingCheckerOn = false;
  uint32_t touchLayerMask = 0;
  rt::Ref<rt::GameObject> mainCamera;
  rt::Ref<CharacterMoveController> characterMoveController;
  rt::Ref<MoveTargetFlag> moveTargetFlag;
  bool isTouching = false;
  bool isDragging = false;
  float dragTimer = 0;
  int moveFingerId = -1;
  float targetDragTime = 0.5f;
  bool isOn = false;
  rt::Vec2i firstTilePosition{0, 0};
  rt::Event<> touchAction;
  rt::Ref<MoveBlocker> moveBlocker;

  // Build mode's state (its operations come with build mode).
  rt::Vec2i tileSizeOnScreen{12, 20};
  uint32_t groundSpaceLayerMask = 0;
  uint32_t buildDragLayerMask = 0;
  std::map<rt::Vec2i, rt::Ref<rt::GameObject>, Vec2iLess> v2IntToFieldItemIcon;
  bool isBuildModeOn = false;
  rt::Ref<BuildObject> targetBuildObject;
  rt::Event<> uiTouchActions;
  rt::Event<> doBuildActions;
  rt::Vec2i lastTilePivot{0, 0};
  rt::Vec2i lastTargetTileSize{0, 0};
  int targetBuildPosition = 0;
  int nowTargetIdNumber = 0;
  float buildOffTime = -1;
  rt::Ref<BuildObject> ghostBuildObject;
  bool dragOn = false;
  bool isHeroMoving = false;
  rt::Vec3 originPosition;
  bool buildTouchOn = false;
  bool touchBuildDrag = false;
  std::array<rt::Collider2D*, 100> buildColliders{};
  std::vector<rt::Ref<BuildObject>> buildObjectList;
  rt::Vec2 startTouchPoint;
  rt::Vec2i startTouchPointV2Int{0, 0};
  rt::Ref<GroundSpace> firstGhostGroundSpace;
  bool isStartWithGroundSpace = false;
  std::vector<rt::Ref<rt::GameObject>> redBuildTileList;
  rt::Ref<GroundSpace> ghostGrounsSpace;
  rt::Vec3 ghostHeroStartPosition;

  void Update() override;
  void TouchMoveOff();
  // Leaves build mode (the full build mode comes with its placement rules).
  void BuildModeOff();
  rt::Event<>::Id TouchActionAdd(std::function<void()> fn, const void* owner = nullptr);
  void TouchActionRemove(rt::Event<>::Id id);
  void TouchActionRemove(const void* owner);
  TouchThing* GetTouching(rt::Vec2 worldPoint);
  int GetTouchIndexByFingerId(int fingerId) const;

  // A touch's position as a world point: clamp to the play area (unless
  // useNotFilter), then through the main camera.
  rt::Vec2 TouchToWorld(rt::Vec2 pixelPosition, rt::Vec2 playAreaPosition) const;
  // The touch layers when the scene gives none: "Touch".
  uint32_t TouchMask() const;

 protected:
  void SingletonAwake() override;

 private:
  void StartPress(int touchIndex);
  void ContinuePress();
  void EndPress(bool haveFinger);
  CharacterMoveController* Mover() const;
  rt::Vec2 lastFingerWorld_;
};
