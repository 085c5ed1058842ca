/*
 * Reads the touch list once a frame and turns it into taps on things or walk orders for the hero.
 * Update follows at most one finger, named by moveFingerId: StartPress picks it, ContinuePress
 * steers with it and EndPress lets it go. A new touch that lands on a thing is finished at once
 * and not tracked; a press on the floor is what sets isTouching. Update and TapThingAt do nothing
 * while isOn is false.
 */
#include "stage/touch/TouchController.h"

#include <algorithm>
#include <cmath>

#include "stage/hud/UIManager.h"

#include <span>

#include "core/MyExtensions.h"
#include "core/UnitManager.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/layout/SectionChanger.h"
#include "stage/nav/MoveBlocker.h"
#include "stage/nav/MoveTargetFlag.h"
#include "stage/touch/TouchThing.h"
#include "core/PoolingManagerBase.h"
#include "stage/build/BuildTile.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildDrag.h"
#include "stage/build/GroundSpace.h"

RT_REGISTER(TouchController) {
  RT_FIELD(useNotFilter);
  RT_FIELD(pointerDebugingCheckerOn);
  RT_FIELD(touchLayerMask);
  RT_FIELD(mainCamera);
  RT_FIELD(characterMoveController);
  RT_FIELD(moveTargetFlag);
  RT_FIELD(targetDragTime);
  RT_FIELD(moveBlocker);
  RT_FIELD(tileSizeOnScreen);
  RT_FIELD(groundSpaceLayerMask);
  RT_FIELD(buildDragLayerMask);
  RT_FIELD(groundBuildLayerInformation);
  RT_FIELD(wallBuildLayerInformation);
  RT_FIELD(carpetBuildLayerInformation);
  RT_FIELD(skyBuildLayerInformation);
  RT_FIELD(buildTilePoolingManager);
  RT_METHOD(TouchMoveOff);
  RT_METHOD(BuildModeOff);
}

void TouchController::SingletonAwake() { rt::Input::EnsureSystem(); }

uint32_t TouchController::TouchMask() const { return touchLayerMask ? touchLayerMask : rt::Layers::Mask({"Touch"}); }

// The scene's own reference wins; otherwise the hero's mover is looked up on each call. Either way
// the result can be null, so callers test it.
CharacterMoveController* TouchController::Mover() const {
  return characterMoveController ? characterMoveController.Get() : Hero::GetMover();
}

// Filters the raw pixel position and converts the result to the play area. With useNotFilter the
// ready play-area position is used as it is and pixelPosition is ignored.
rt::Vec2 TouchController::TouchToWorld(rt::Vec2 pixelPosition, rt::Vec2 playAreaPosition) const {
  rt::Vec2 play = playAreaPosition;
  if (!useNotFilter) {
    rt::Vec2 px =
        MyExtensions::FilterPointerInScreen(pixelPosition, rt::Input::WindowSize(), false, pointerDebugingCheckerOn);
    play = rt::Input::PixelToPlayArea(px);
  }
  return rt::Input::PlayAreaToWorld(play);
}

TouchThing* TouchController::GetTouching(rt::Vec2 worldPoint) {
  // An open close-up covers the room: what lies behind it takes no tap.
  if (UIManager* ui = UIManager::Instance(); ui && ui->GetTopPopEvent()) return nullptr;
  // Stands in with room for 21 hits while there is no UnitManager to lend its shared tmpColliders.
  // Both queries below write to the same buffer, so the first hits are gone once the second has
  // run.
  std::array<rt::Collider2D*, 21> local{};
  UnitManager* um = UnitManager::Instance();
  std::span<rt::Collider2D*> buffer =
      um ? std::span<rt::Collider2D*>(um->tmpColliders) : std::span<rt::Collider2D*>(local);
  int n = rt::Physics2D::OverlapPointAll(worldPoint, buffer, TouchMask());
  for (int i = 0; i < n; ++i)
    if (TouchThing* t = buffer[static_cast<size_t>(i)]->gameObject()->GetComponent<TouchThing>()) return t;
  // A fingertip is wider than a small thing's tap area: a tap that just
  // misses one is meant for it, not for the floor beside it (which would
  // only walk the hero there). The nearest thing within the slop wins.
  n = rt::Physics2D::OverlapCircleAll(worldPoint, kTapSlop, buffer, TouchMask());
  TouchThing* best = nullptr;
  float bestDistance = 0;
  for (int i = 0; i < n; ++i) {
    rt::Collider2D* c = buffer[static_cast<size_t>(i)];
    TouchThing* t = c->gameObject()->GetComponent<TouchThing>();
    if (!t) continue;
    rt::Rect r = c->Bounds();
    // Distance from the point to the collider's bounding box, 0 on an axis where the point lies
    // within it. For a box from x 10 to 14 and a point at x 17, dx is 3; with dy 4 the distance is
    // 5.
    float dx = std::max({r.x - worldPoint.x, 0.0f, worldPoint.x - (r.x + r.w)});
    float dy = std::max({r.y - worldPoint.y, 0.0f, worldPoint.y - (r.y + r.h)});
    float d = std::sqrt(dx * dx + dy * dy);
    // The strict comparison keeps the earlier hit when two things are equally near.
    if (!best || d < bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  return best;
}

// True means a thing was found, not that it reacted: DoTouch may still drop the tap, for instance
// under a move lock.
bool TouchController::TapThingAt(rt::Vec2 playAreaPoint) {
  if (!isOn || isTouching || isBuildModeOn) return false;
  rt::Vec2 world = rt::Input::PlayAreaToWorld(playAreaPoint);
  TouchThing* thing = GetTouching(world);
  if (!thing) return false;
  thing->DoTouch({world.x, world.y, 0});
  return true;
}

int TouchController::GetTouchIndexByFingerId(int fingerId) const { return rt::Input::TouchIndexOf(fingerId); }

rt::Event<>::Id TouchController::TouchActionAdd(std::function<void()> fn, const void* owner) {
  return touchAction.Add(std::move(fn), owner);
}
void TouchController::TouchActionRemove(rt::Event<>::Id id) { touchAction.Remove(id); }
void TouchController::TouchActionRemove(const void* owner) { touchAction.RemoveOwner(owner); }

void TouchController::Update() {
  if (!isOn) return;
  if (rt::Input::AnyTouchBegan()) touchAction.Invoke();

  if (isTouching) {
    const auto& touches = rt::Input::Touches();
    if (touches.empty()) {
      // No finger left to read a release position from.
      EndPress(false);
      return;
    }
    const rt::Touch* mine = rt::Input::FindTouch(moveFingerId);
    if (!mine) {
      // The finger vanished while others stay down: end as a release
      // without the release tap, so the next press is seen again.
      EndPress(false);
    } else if (mine->phase == rt::TouchPhase::Ended) {
      EndPress(true);
    } else if (mine->phase == rt::TouchPhase::Canceled) {
      EndPress(false);
    } else {
      ContinuePress();
      return;
    }
    // The press ended this frame: a touch that began in the same frame (a
    // quick tap on the next thing as the last finger lifts, say right after
    // a close-up's cross) is no longer behind a tracked press, so it is
    // looked at now rather than lost.
  }

  int count = rt::Input::TouchCount();
  for (int i = 0; i < count; ++i) {
    if (rt::Input::GetTouch(i).phase != rt::TouchPhase::Began) continue;
    // A tap on a thing leaves isTouching false, so other touches that began in this frame still
    // get their turn; the first floor press ends the search.
    StartPress(i);
    if (isTouching) break;
  }
}

void TouchController::StartPress(int touchIndex) {
  rt::Touch t = rt::Input::GetTouch(touchIndex);
  rt::Vec2 px = useNotFilter ? t.pixelPosition
                             : MyExtensions::FilterPointerInScreen(t.pixelPosition, rt::Input::WindowSize(), false,
                                                                   pointerDebugingCheckerOn);
  // The finger is tested by its id and again at its filtered position, since filtering can move
  // the point. A hit on either leaves the touch to the UI, with no press started.
  if (rt::Input::IsPointerOverUI(t.fingerId) || rt::Input::IsPointOverUI(rt::Input::PixelToPlayArea(px))) return;
  moveFingerId = t.fingerId;
  rt::Vec2 world = TouchToWorld(t.pixelPosition, t.position);
  if (TouchThing* thing = GetTouching(world)) {
    thing->DoTouch({world.x, world.y, 0});
    return;
  }
  isTouching = true;
  isDragging = false;
  dragTimer = 0;
  firstTilePosition = MyExtensions::GetTilePosition(world);
  // Counts this frame towards dragTimer and fills lastFingerWorld_, so a position is on hand even
  // if the press ends on the next frame.
  ContinuePress();
  SectionChanger::TapOnPassage(world);
  if (CharacterMoveController* mover = Mover())
    mover->SearchPathAndMove(MyExtensions::GetTilePositionToWorldPosition(firstTilePosition), nullptr, nullptr,
                             nullptr, false);
}

void TouchController::ContinuePress() {
  const rt::Touch* t = rt::Input::FindTouch(moveFingerId);
  if (!t) return;
  dragTimer += rt::Time::deltaTime();
  rt::Vec2 world = TouchToWorld(t->pixelPosition, t->position);
  // Kept for EndPress, which falls back on it when the finger is no longer in the touch list.
  lastFingerWorld_ = world;
  rt::Vec2i tile = MyExtensions::GetTilePosition(world);
  if (!isDragging) {
    // The time runs from the start of the press, not from leaving the tile. With 0.5 s, a finger
    // that rests 0.6 s and then crosses to another tile drags at once, while one that crosses
    // after 0.2 s waits another 0.3 s. Once dragging, this test is skipped, so returning to the
    // first tile also steers the hero.
    if (tile == firstTilePosition || dragTimer < targetDragTime) return;
    isDragging = true;
  }
  if (MoveTargetFlag* flag = moveTargetFlag.Get()) flag->SetActive(false);
  if (CharacterMoveController* mover = Mover())
    mover->SearchPathAndMove(MyExtensions::GetTilePositionToWorldPosition(tile), nullptr, nullptr, nullptr, false);
}

void TouchController::EndPress(bool haveFinger) {
  bool wasDragging = isDragging;
  // Cleared before the tap below, so whatever that tap sets off finds no press in progress.
  isTouching = false;
  // Only a drag acts on release: a plain press already gave its walk order in StartPress. Without
  // a usable finger the drag ends with neither a tap nor a flag.
  if (wasDragging && haveFinger) {
    rt::Vec2 world = lastFingerWorld_;
    if (const rt::Touch* t = rt::Input::FindTouch(moveFingerId)) world = TouchToWorld(t->pixelPosition, t->position);
    if (TouchThing* thing = GetTouching(world)) thing->DoTouch({world.x, world.y, 0});
    else if (CharacterMoveController* mover = Mover()) mover->FlagOnLast();
  }
  // Reset last, because FindTouch above still needs the id.
  moveFingerId = -1;
}

void TouchController::TouchMoveOff() { EndPress(true); }

