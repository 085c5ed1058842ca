/*
 * Gets a ladder onto one marked tile, by a tap on the mark or through build mode. A tap goes from
 * StartEventAction to PlaceHeldLadder, which opens build mode and feeds it a press on that tile.
 * Update works beside this every frame: it switches the tap area and sends the hero off the tile
 * when placing starts. All of these paths take the tile from CrossTile.
 */
#include "stages/school/SchoolChalkCross.h"

#include "core/MyExtensions.h"
#include "core/SoundManager.h"
#include "core/UnitManager.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "stage/actions/EventObject.h"
#include "stage/build/BuildObject.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemActPanel.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/touch/TouchController.h"
#include "stages/school/EventActionSchoolLadderClimb.h"
#include "stages/school/SchoolLadderSpotCue.h"
#include "stages/school/SchoolRooftopPlusBuild.h"

RT_REGISTER(SchoolChalkCross) {
  b.Base<EventAction>();
  RT_FIELD(ladderItemInfo);
  RT_FIELD(ladderSpotCue);
  RT_FIELD(schoolRooftopPlusBuild);
  RT_FIELD(touchCol);
  RT_FIELD(markDialogueSet);
  RT_METHOD(StartEventAction);
}

namespace {
ItemActPanel* Panel() { return rt::World::Get().FindFirstOfType<ItemActPanel>(true); }

// The held item's build action, or -1.
int BuildActIndex() {
  ItemInformation* held = ItemManager::HeldItem();
  if (!held) return -1;
  for (size_t i = 0; i < held->itemActInformations.size(); ++i)
    if (held->itemActInformations[i].myItemActType == ItemActInformation::ItemActType::Build) return static_cast<int>(i);
  return -1;
}

rt::Vec2i HeroTile() {
  CharacterMoveController* mover = Hero::GetMover();
  // With no hero body the result is a tile far outside any map, so the comparison with CrossTile
  // fails.
  if (!mover || !mover->myRb2d) return {INT32_MIN, INT32_MIN};
  return MyExtensions::GetTilePosition(mover->myRb2d->Position());
}
}  // namespace

rt::Vec2i SchoolChalkCross::CrossTile() const {
  rt::Vec3 p = gameObject()->transform.Position();
  return MyExtensions::GetTilePosition(rt::Vec2{p.x, p.y});
}

bool SchoolChalkCross::LadderOnCross() const {
  UnitManager* um = UnitManager::Instance();
  if (!um) return false;
  rt::Vec2i cross = CrossTile();
  for (auto& ref : um->buildObjects) {
    BuildObject* bo = ref.Get();
    // Inactive build objects do not count as standing on the cross.
    if (!bo || !bo->gameObject()->ActiveInHierarchy()) continue;
    auto* climb = bo->gameObject()->GetComponentInChildren<EventActionSchoolLadderClimb>(true);
    if (climb && climb->GetLadderTilePosition() == cross) return true;
  }
  return false;
}

void SchoolChalkCross::StartEventAction() {
  ItemManager* im = ItemManager::Instance();
  bool holdsLadder = im && ladderItemInfo && im->GetEquipItemInformation() == ladderItemInfo.Get();
  // The mark's line is also the answer when build mode could not be opened.
  if (holdsLadder && PlaceHeldLadder()) return;
  DialougeStatic::PlayThis(markDialogueSet, nullptr, true);
  UIManager::PlayCommonSound(&SoundManager::tapClip);
}

// True means that build mode was opened and the tap is used up, even if the ladder was refused.
// False means nothing was tried, so the caller still has to answer the tap.
bool SchoolChalkCross::PlaceHeldLadder() {
  ItemActPanel* panel = Panel();
  TouchController* tc = TouchController::Instance();
  int act = BuildActIndex();
  if (!panel || !tc || act < 0 || tc->isBuildModeOn) return false;
  panel->DoItemAct(act);
  if (!tc->isBuildModeOn) return false;
  // Switched off here and not left to the next Update, because the press follows in this same call
  // and the tap area would refuse the ladder.
  SetTapArea(false);
  rt::Vec2 at = MyExtensions::GetTilePositionToWorldPosition(CrossTile());
  rt::PointerEventData e;
  e.pointerId = 0;
  e.worldPosition = at;
  e.pressPosition = at;
  // Down and up at the same point make a plain tap on the tile.
  tc->BuildDown(e);
  tc->BuildUp(e);
  if (!tc->isBuildModeOn) return true;
  // Refused (something stands there): the grid stays closed, as before the tap.
  panel->BuildModeOff();
  return true;
}

void SchoolChalkCross::SetTapArea(bool on) {
  rt::Collider2D* col = touchCol.Get();
  if (col && col->Enabled() != on) col->SetEnabled(on);
}

// Closes build mode, walks the hero to the first reach point and opens the mode again on arrival.
// If there is no such point, build mode stays open as it is.
void SchoolChalkCross::StepAsideAndReopen() {
  CharacterMoveController* mover = Hero::GetMover();
  EventObject* eo = eventObject.Get();
  ItemActPanel* panel = Panel();
  if (!mover || !eo || !panel) return;
  std::vector<rt::Vec2> beside = eo->GetReachPoints();
  if (beside.empty()) return;
  // Looked up before the walk, while the ladder is known to be in hand.
  int act = BuildActIndex();
  panel->BuildModeOff();
  rt::Ref<ItemInformation> ladder = ladderItemInfo;
  mover->SearchPathAndMove(beside.front(), nullptr, [act, ladder] {
    ItemManager* im = ItemManager::Instance();
    // The player may change items during the walk; act is an index into the ladder's own actions
    // and means nothing for another item.
    if (!im || !ladder || im->GetEquipItemInformation() != ladder.Get()) return;
    TouchController* tc = TouchController::Instance();
    if (ItemActPanel* p = Panel(); p && tc && !tc->isBuildModeOn) p->DoItemAct(act);
  }, nullptr, true);
}

void SchoolChalkCross::Update() {
  TouchController* tc = TouchController::Instance();
  // Off while build mode is on too: a tap area on the tile would refuse the
  // ladder, so the grid is drawn again without it.
  bool buildOn = tc && tc->isBuildModeOn;
  rt::Collider2D* col = touchCol.Get();
  // Read before SetTapArea changes it, so the grid is redrawn only in the frame where the tap area
  // goes off, not in each frame of build mode.
  bool wasOn = col && col->Enabled();
  SetTapArea(!buildOn && !LadderOnCross());
  if (buildOn && wasOn) tc->SetTile();
  SchoolLadderSpotCue* cue = ladderSpotCue.Get();
  SchoolRooftopPlusBuild* roof = schoolRooftopPlusBuild.Get();
  bool placing = cue && cue->PlacingLadder() && !(roof && roof->isOnRooftop.GetValue());
  // Only the change from not placing to placing counts, so the hero is not sent off again while
  // the mode stays open.
  bool started = placing && !wasPlacing_;
  wasPlacing_ = placing;
  if (started && HeroTile() == CrossTile()) StepAsideAndReopen();
}
