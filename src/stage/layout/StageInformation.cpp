/*
 * Starts a stage and keeps track of the room and section being shown. StageStart prepares the
 * collections, rooms and savers, then takes one of two routes: LoadFirst writes the authored state
 * to the save, LoadLoad restores what was saved. Both routes go through SetTargetRoomInformation,
 * which saves the place, updates the section and moves the camera. The remaining methods answer
 * questions about sections, stars and rewards from that state and from flags kept in DataManager.
 */
#include "stage/layout/StageInformation.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/SaverSupport.h"
#include "core/UnitManager.h"
#include "stage/hints/HintCollection.h"
#include "debug/DebugItemAddPanel.h"
#include "debug/DebugPanel.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "services/MyAdManager.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/hud/UIManager.h"
#include "ui/CoinTextPanel.h"

#include "core/SoundManager.h"
#include "stage/build/BuildObject.h"

void StageInformation::RewardInformation::RtReflect(rt::TypeBuilder<RewardInformation>& b) {
  RT_FIELD(targetClearTime);
  RT_FIELD(rewardGoodsInformations);
}

RT_REGISTER(StageInformation) {
  // LoadFirst falls back on room 0 when no start room is set, so an empty list would leave it
  // without a room.
  b.Check([](const StageInformation& s, std::string& why) {
     why = "roomInformations: a stage needs at least one room";
     return !s.roomInformations.empty();
   });
  RT_FIELD(itemInformationCollection);
  RT_FIELD(buildObjectCollection);
  RT_FIELD(roomInformations);
  RT_FIELD(startInformation);
  RT_FIELD(initFaces);
  RT_FIELD(exceptionInitFaces);
  RT_FIELD(rewardInformation);
  RT_FIELD(hintCollection);
  RT_FIELD(topIdNumber);
  b.CheckLinked([](const StageInformation& s, std::string& why) {
    // A fresh stage starts in startRoom (or the first room) at startSectionIndex.
    const StartInformation& start = s.startInformation;
    const RoomInformation* room = start.startRoom ? start.startRoom.Get() : s.GetRoom(0);
    // With no room to look at there is nothing to compare, so the check passes. Otherwise
    // HasSection supplies the reason, and the prefix below tells which record it belongs to.
    if (!room || room->HasSection(start.startSectionIndex, "startSectionIndex", why)) return true;
    why = "startInformation: " + why;
    return false;
  });
  RT_METHOD(LoadFirst);
  RT_METHOD(LoadLoad);
  RT_METHOD(FindInitFaces);
  RT_METHOD(SetGetMoneyReward);
  RT_METHOD(SetGetAdMoneyReward);
}

void StageInformation::Start() { StageStart(); }

void StageInformation::StageStart() {
  // The flag is set before any work, so a second call returns at once, even one made from inside
  // the sequence.
  if (isStarted) return;
  isStarted = true;
  itemInformationCollection.Init();
  buildObjectCollection.Init();
  for (size_t i = 0; i < roomInformations.size(); ++i)
    if (RoomInformation* room = roomInformations[i].Get()) room->Init(static_cast<int>(i));

  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // Registered before the item savers, init components and loading run, so that Current() gives
  // them this stage and not merely the first one found in the world.
  gm->targetStageInformation = this;

  // A speed run starts afresh whatever the save says. In other modes the saved flag decides unless
  // a reset was already requested; it defaults to true, so a stage without a save takes the
  // LoadFirst route.
  if (gm->playMode == GameManager::PlayMode::SpeedRun) {
    gm->isReset = true;
  } else if (!gm->isReset) {
    DataManager* dm = DataManager::Instance();
    if (!dm || dm->GetBool(dm->GetStageSaveTag(isDoResetStr), true)) gm->isReset = true;
  }

  for (auto& item : itemInformationCollection.itemInformations)
    if (ItemInformation* info = item.Get()) info->InitGotSaver();

  // Copy first: an init may add components that collect themselves.
  std::vector<InitFaceRef> faces = initFaces;
  for (const InitFaceRef& ref : faces)
    if (InitFace* face = ref.Get()) face->DoInit();

  // The save name has to be set before the load below, because LoadFirst writes a value through
  // this saver.
  if (ItemManager* im = ItemManager::Instance()) im->equipIntSaver.SetSaveName();

  if (gm->isReset) LoadFirst();
  else LoadLoad();

  // Invoked after loading, so handlers find the room, hero and items already in place.
  afterInitActions.Invoke();

  if (UIManager* ui = UIManager::Instance())
    if (CoinTextPanel* coins = ui->coinTextPanel.Get()) coins->SetActive(false);

  if (gm->isDebugMode) {
    if (DebugItemAddPanel* items = DebugItemAddPanel::Instance()) items->SetButtons();
    if (DebugPanel* panel = DebugPanel::Instance()) panel->SetDebugStage();
  }

  // The request is used up here. It stays set through the load and the init actions, and the next
  // stage start decides anew.
  gm->isReset = false;
  TryShowInterstitial();
}

// Overwrites the saved progress with the authored start. Clearing the IsDoReset flag makes the
// next ordinary start take the LoadLoad route.
void StageInformation::LoadFirst() {
  DataManager* dm = DataManager::Instance();
  topIdNumber.SetValue(0);
  if (dm) dm->SetBool(dm->GetStageSaveTag(isDoResetStr), false);

  const StartInformation& start = startInformation;
  RoomInformation* room = start.startRoom.Get();
  if (!room) room = GetRoom(0);
  int section = start.startSectionIndex;
  SetTargetRoomInformation(room, section, true);

  if (CharacterMoveController* mover = Hero::GetMover()) {
    SectionInformation* s = room ? room->GetSection(section) : nullptr;
    // The starting point is relative to the section's camera tile. With room origin tile (10, 0),
    // camPivot (0, 5) and starting point (2, -3) the hero lands on tile (12, 2). Without a section
    // the point is used as a global tile.
    rt::Vec2i tile = s ? s->GetGlobalTilePosition(start.startingPoint) : start.startingPoint;
    mover->Teleport(tile, true);
    mover->FaceDir4(start.startDir4);
  }

  if (ItemManager* im = ItemManager::Instance()) {
    im->equipIntSaver.SetValue(-1);
    im->SaveItems();
  }
  UnitManager* um = UnitManager::Instance();
  if (dm && um) dm->SetInt(dm->GetStageSaveTag(um->roomCountText), 0);
  // The authored build objects are written to their slots and re-created from
  // them, exactly as every later load does.
  if (um) {
    // Saving must come before the clearing, while the authored objects still exist to be written.
    buildObjectCollection.SaveFirst();
    buildObjectCollection.ClearAll();
    um->ClearAllBuild();
    um->LoadAll();
  }
}

// Restores the saved room, section and hero position. Missing values read as 0, and numbers that
// no longer fit the layout are replaced before they are used.
void StageInformation::LoadLoad() {
  DataManager* dm = DataManager::Instance();
  int roomNumber = dm ? dm->GetInt(dm->GetStageSaveTag(targetRoomNumberStr), 0) : 0;
  int section = dm ? dm->GetInt(dm->GetStageSaveTag(targetRoomSectionStr), 0) : 0;
  RoomInformation* room = GetRoom(roomNumber);
  if (!room) {
    // Saved by another layout of the scene: start over in the start room
    // rather than leave the camera and the hero nowhere.
    rt::LogWarning("stage '{}': saved room {} does not exist; using the start room", saver_support::NowStageId(), roomNumber);
    room = startInformation.startRoom ? startInformation.startRoom.Get() : GetRoom(0);
    section = startInformation.startRoom ? startInformation.startSectionIndex : 0;
  }
  // This also covers the fallback above, since the start section index is looked up in the room
  // like a saved one.
  if (room && !room->GetSection(section)) {
    rt::LogWarning("stage '{}': saved section {} of room {} does not exist; using section 0", saver_support::NowStageId(),
                   section, room->myIndex);
    section = 0;
  }
  // Saving again here stores the replaced numbers, so the next load does not meet the same
  // mismatch.
  SetTargetRoomInformation(room, section, true);

  if (CharacterMoveController* mover = Hero::GetMover()) {
    rt::Vec3 p = dm ? dm->GetHeroPosition() : rt::Vec3{};
    // The saved position is a world point, while LoadFirst passes a tile. The facing is not
    // restored; the hero looks down after every load.
    mover->Teleport(p.xy(), false);
    mover->FaceDir4(Dir4::Down);
  }
  if (ItemManager* im = ItemManager::Instance()) im->LoadItems();
  if (UnitManager* um = UnitManager::Instance()) {
    // The pieces laid out in the scene stand only as their slots say: one
    // taken away (a bomb picked up, a crate moved) must not stay behind.
    buildObjectCollection.ClearAll();
    um->LoadAll();
  }
}

// The room must be assigned before SetSectionNumber, which reads it to renew the passages. If the
// section does not exist, room and number are still set, but the camera stays where it was. A null
// room is not saved.
void StageInformation::SetTargetRoomInformation(RoomInformation* room, int sectionIndex, bool doSave) {
  if (doSave) SaveRoomPosition(room, sectionIndex);
  targetRoomInformation = room;
  SetSectionNumber(sectionIndex);
  SectionInformation* section = room ? room->GetSection(sectionIndex) : nullptr;
  if (!section) return;
  if (CameraController* cam = CameraController::Current()) cam->SetCameraPosition(section->GetCameraPosition());
}

void StageInformation::SetSectionNumber(int sectionIndex) {
  targetSectionNumber = sectionIndex;
  RoomInformation* room = targetRoomInformation.Get();
  if (!room) return;
  room->SectionChangerRenewal();
  // A section may name its own clip, so the music is asked for again on each section change, even
  // within one room.
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayTargetBgm();
}

void StageInformation::SaveRoomPosition(RoomInformation* room, int sectionIndex) {
  DataManager* dm = DataManager::Instance();
  if (!dm || !room) return;
  // LoadLoad passes this number to GetRoom, so myIndex has to match the room's place in
  // roomInformations. Reordering that list changes what existing saves point to.
  dm->SetInt(dm->GetStageSaveTag(targetRoomNumberStr), room->myIndex);
  dm->SetInt(dm->GetStageSaveTag(targetRoomSectionStr), sectionIndex);
}

int StageInformation::GetIdNumber() {
  // Hands out the value from before the increase: after a reset the first id is 0 and the counter
  // holds 1. The counter is a stage saver, so ids continue after a reload.
  topIdNumber.PlusValue(1);
  return topIdNumber.GetValue() - 1;
}

std::vector<SectionInformation*> StageInformation::FindBuildInRoom(BuildObject* buildObject) {
  if (!buildObject) return {};
  rt::Vec2 p = buildObject->transform().Position().xy();
  // When the object has a rigid body, its position decides the tile instead of the transform's.
  if (auto* body = buildObject->gameObject()->template GetComponent<rt::Rigidbody2D>()) p = body->Position();
  return FindBuildInRoomAtTile(MyExtensions::GetTilePosition(p));
}

// Sections may overlap, so one tile can give several results, in room order; a tile outside all
// walkable areas gives none. The pointers refer to the rooms' own section records and must not
// outlive them.
std::vector<SectionInformation*> StageInformation::FindBuildInRoomAtTile(rt::Vec2i tile) {
  std::vector<SectionInformation*> out;
  for (auto& ref : roomInformations) {
    RoomInformation* room = ref.Get();
    if (!room) continue;
    for (SectionInformation& s : room->sectionInformations)
      if (s.IsContainsBuild(tile)) out.push_back(&s);
  }
  return out;
}

// Starts from three stars and takes one off for each threshold the run exceeded. With thresholds
// 10 and 20, a time of 8 or exactly 10 gives 3, 15 gives 2 and 25 gives 1. The loop stops at the
// first threshold that was met, so the list must be in ascending order. Outside a speed run the
// result is 0.
int StageInformation::GetStageClearStar() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->playMode != GameManager::PlayMode::SpeedRun) return 0;
  int passed = 0;
  for (float t : rewardInformation.targetClearTime) {
    if (t == -1 || t >= gm->speedRunTime) break;
    ++passed;
  }
  // A table of more than three thresholds would go below no stars.
  return std::max(0, 3 - passed);
}

// Collects the rewards that the star count allows and that were not taken yet. The pointers refer
// to entries of rewardGoodsInformations, so changing that list makes them invalid.
std::vector<RewardGoodsInformation*> StageInformation::GetTargetRewardList() {
  std::vector<RewardGoodsInformation*> out;
  int stars = GetStageClearStar();
  for (RewardGoodsInformation& r : rewardInformation.rewardGoodsInformations) {
    if (stars < r.getLevel || r.CheckIsGot()) continue;
    if (r.isHaveGetRequire) {
      // The event has no return value, so a handler answers by setting requireFilter to true. It
      // is cleared before each call to keep one reward's answer from counting for the next; with
      // no answer the reward is left out.
      requireFilter = false;
      r.requireEvent.Invoke(r.goodsInformation.Get());
      if (!requireFilter) continue;
    }
    out.push_back(&r);
  }
  return out;
}

bool StageInformation::CheckGetMoneyReward() {
  DataManager* dm = DataManager::Instance();
  // The key is the stage id plus the tag, such as Tutorial.GetMoneyRewardAlready. Without a data
  // manager the reward counts as not taken.
  return dm && dm->GetBool(saver_support::NowStageId() + getMoneyRewardTag, false);
}

void StageInformation::SetGetMoneyReward() {
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(saver_support::NowStageId() + getMoneyRewardTag, true);
}

bool StageInformation::CheckGetAdMoneyReward() {
  DataManager* dm = DataManager::Instance();
  // This tag has no leading dot, so the key reads TutorialGetAdMoneyRewardAlready. Changing its
  // spelling would lose the flags already saved.
  return dm && dm->GetBool(saver_support::NowStageId() + getAdMoneyRewardTag, false);
}

void StageInformation::SetGetAdMoneyReward() {
  if (DataManager* dm = DataManager::Instance()) dm->SetBool(saver_support::NowStageId() + getAdMoneyRewardTag, true);
}

void StageInformation::TryShowInterstitial() {
  std::string id = saver_support::NowStageId();
  if (id == "Tutorial" || id == "MiniRoom") return;
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  // Despite the key's name, true means that the stage has been started before. The flag is set
  // before the ad manager is looked up, so the single attempt per stage is used up even when there
  // is no manager.
  std::string key = "Stage." + id + ".isFirstPlay";
  if (dm->GetBool(key, false)) return;
  dm->SetBool(key, true);
  if (MyAdManager* ads = MyAdManager::Instance()) ads->TryShowInterstitial();
}

void StageInformation::FindInitFaces() {
  initFaces.clear();
  rt::Scene* scene = gameObject() ? gameObject()->GetScene() : rt::World::Get().ActiveScene();
  for (rt::Component* c : rt::World::Get().FindAllOfType<rt::Component>(true)) {
    // InitFace is not searchable as a component type here, so every component is tested by a cast.
    // Without a scene to compare with, components of all scenes are accepted.
    if (!dynamic_cast<InitFace*>(c) || (scene && c->gameObject()->GetScene() != scene)) continue;
    InitFaceRef ref(c);
    if (std::find(exceptionInitFaces.begin(), exceptionInitFaces.end(), ref) != exceptionInitFaces.end()) continue;
    initFaces.push_back(ref);
  }
}

// Gives null for an index out of range and also for a listed reference that no longer resolves, so
// callers test just the result.
RoomInformation* StageInformation::GetRoom(int index) const {
  if (index < 0 || index >= static_cast<int>(roomInformations.size())) return nullptr;
  return roomInformations[static_cast<size_t>(index)].Get();
}

StageInformation* StageInformation::Current() {
  GameManager* gm = GameManager::Instance();
  if (gm && gm->targetStageInformation) return gm->targetStageInformation.Get();
  return rt::World::Get().FindFirstOfType<StageInformation>();
}
