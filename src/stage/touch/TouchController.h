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
#include "core/UnitManager.h"
#include "engine/ui/pointer_events.h"
#include "stage/build/BuildLayerInformation.h"
#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "engine/routine/routine.h"
#include "engine/audio/audio_clip.h"

class CharacterMoveController;
class MoveTargetFlag;
class MoveBlocker;
class TouchThing;
class BuildObject;
class GroundSpace;
class BuildTile;
class BuildDrag;
class PoolingManagerBase;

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

  // Build mode's state (its operations are in stage/build/BuildMode.cpp).
  enum class BuildDragState { none = 0, newBuild = 1, moving = 2 };
  BuildLayerInformation groundBuildLayerInformation;
  BuildLayerInformation wallBuildLayerInformation;
  BuildLayerInformation carpetBuildLayerInformation;
  BuildLayerInformation skyBuildLayerInformation;
  rt::Vec2i tileSizeOnScreen{10, 17};
  LayerMask groundSpaceLayerMask;
  LayerMask buildDragLayerMask;
  rt::Ref<PoolingManagerBase> buildTilePoolingManager;
  std::map<rt::Vec2i, rt::Ref<BuildTile>, Vec2iLess> v2IntToFieldItemIcon;
  bool isBuildModeOn = false;
  rt::Ref<BuildObject> targetBuildObject;
  std::function<void()> uiTouchActions;
  std::function<void()> doBuildActions;
  rt::Vec2i lastTilePivot{0, 0};
  rt::Vec2i lastTargetTileSize{0, 0};
  BuildLayerInformation lastBuildLayerInformation;
  UnitManager::BuildPosition targetBuildPosition = UnitManager::BuildPosition::Ground;
  int nowTargetIdNumber = 0;
  double buildOffTime = -1;
  rt::Ref<BuildObject> ghostBuildObject;
  int targetPointerId = -1;
  BuildDragState buildDragState = BuildDragState::none;
  bool dragOn = false;
  rt::Vec3 originPosition;
  bool buildTouchOn = false;
  rt::Ref<::BuildDrag> touchBuildDrag;
  std::array<rt::Collider2D*, 100> buildColliders{};
  rt::Vec2 startTouchPoint;
  rt::Vec2i startTouchPointV2Int{0, 0};
  rt::Ref<GroundSpace> firstGhostGroundSpace;
  bool isStartWithGroundSpace = false;
  std::vector<rt::Ref<BuildTile>> redBuildTileList;
  rt::Ref<GroundSpace> ghostGrounsSpace;
  rt::Vec2 ghostHeroStartPosition;
  rt::Vec2 buildPointerWorld;  // run time: where the held pointer is now

  // Build mode.
  void BuildModeOn(BuildObject* targetBuild, rt::Vec2i tilePivot, rt::Vec2i targetTileSize,
                   std::function<void()> doBuildAction, std::function<void()> uiTouchAction, int targetIdNumber);
  void SetTile();
  BuildLayerInformation GetLayerInformation(const BuildObject* buildObject) const;
  bool CheckCanBuildPoint(rt::Vec2 point) const;
  BuildTile* MakeTile(rt::Vec2i tile);
  bool CheckMakeGhost(rt::Vec2 point);
  // The tile lies in the area build mode was entered with.
  bool InBuildArea(rt::Vec2i tile) const;
  void BuildDown(rt::PointerEventData& e);
  void BuildDrag(rt::PointerEventData& e);
  void BuildUp(rt::PointerEventData& e);
  void DragStart();
  bool TryBuild(BuildObject* popBo, rt::Vec2 touchPoint);
  static void BuildLaunch(BuildObject* bo, rt::Vec3 targetPosition, bool doSave);
  static void BuildChildLaunch(GroundSpace* groundSpace, BuildObject* bo, rt::Vec2i tilePosition, bool doSave);
  ::BuildDrag* GetFrontBuildDrag(rt::Vec2 worldPosition);
  static bool CompareBuildObject(::BuildDrag* a, ::BuildDrag* b);
  static float GetBuildSortingPoint(::BuildDrag* bd);
  void ClearRedTiles();
  void BuildTouchCoverSetActive(bool b);
  bool IsCoverOn() const;
  void TrashCanOn();
  void TrashCanOff();
  void TryPlayTutorialFurniture();
  // The surface under a point on the current layer's surface mask, or null.
  GroundSpace* GroundSpaceAt(rt::Vec2 point) const;

  void Update() override;
  void TouchMoveOff();
  void BuildModeOff();
  rt::Event<>::Id TouchActionAdd(std::function<void()> fn, const void* owner = nullptr);
  void TouchActionRemove(rt::Event<>::Id id);
  void TouchActionRemove(const void* owner);
  // The thing a tap at the point is for: the first one under it, else the
  // nearest one whose tap area lies within kTapSlop units of it.
  TouchThing* GetTouching(rt::Vec2 worldPoint);
  static constexpr float kTapSlop = 5.0f;
  // A tap that reached the room past a screen element that let it through
  // (the line box's tap zone): the thing there is tapped; bare floor is left
  // alone (false), as that press was only meant to close the line. No press
  // is tracked, so it never becomes a drag.
  bool TapThingAt(rt::Vec2 playAreaPoint);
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
  rt::Routine MakeGhostCor(rt::Ref<BuildObject> popBo);
  rt::Routine MakeHeroGhostCor();
  void StopGhostRoutines();
  void GhostStep(BuildObject* ghost);
  void HeroGhostStep();
  void PlayClip(const rt::AudioClipRef& clip);
  rt::RoutineHandle ghostCor_;
  rt::RoutineHandle heroGhostCor_;
  uint64_t cancelId_ = 0;
  CharacterMoveController* Mover() const;
  rt::Vec2 lastFingerWorld_;
};
