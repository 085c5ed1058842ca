/*
 * Runs a looping demonstration in which a finger drags a copy of a placed piece to the trash can.
 * Opening the panel locks the UI, picks the target piece and starts a routine that repeats the
 * drag until the panel closes. The real piece is only hidden and shown, while a pooled ghost does
 * the travelling. Closing can interrupt a drag at any wait, so it puts back by itself everything a
 * drag may have changed: the lock, the finger, the piece, the ghost and the can.
 */
#include "custom/TutorialFurniture.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/PoolingManagerBase.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "core/UnitManager.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomTrashCan.h"
#include "custom/MyRoomUi.h"
#include "engine/anim/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/camera.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "stage/build/BuildObject.h"
#include "stage/hud/UIManager.h"

// The ghost is drawn above the room and its markers.
static const bool kTutorialFurnitureLayers = [] {
  // Runs once during static initialisation. Set receives the whole list, so the present names are
  // read first and "UI" goes at the end, leaving their order unchanged.
  if (!rt::SortingLayers::Exists("UI")) {
    std::vector<std::string> names = rt::SortingLayers::Names();
    names.push_back("UI");
    rt::SortingLayers::Set(names);
  }
  return true;
}();

RT_REGISTER(TutorialFurnitureFinger) {
  RT_FIELD(myObj);
  RT_FIELD(myTrf);
  RT_FIELD(myRen);
  RT_FIELD(myAnim);
}

RT_REGISTER(TutorialFurniture) {
  RT_FIELD(tutorialFinger);
  RT_FIELD(tutorialTrashCan);
  RT_FIELD(panelObj);
  RT_FIELD(isSeeTutorialFurnitureSaver);
  RT_METHOD(ClickYesButton);
  RT_METHOD(OnTutorialPanel);
}

BuildObject* TutorialFurniture::TargetBuildObject() const { return targetBuildObject.Get(); }
BuildObject* TutorialFurniture::GhostBuildObject() const { return ghostBuildObject.Get(); }

// The old key is looked up at most once per component. When it holds true, the value is copied to
// the new saver, and later calls return at the first test.
bool TutorialFurniture::IsSeen() {
  if (isSeeTutorialFurnitureSaver.GetValue()) return true;
  if (oldKeyChecked) return false;
  oldKeyChecked = true;
  DataManager* dm = DataManager::Instance();
  if (dm && dm->GetBool(kOldSeenKey, false)) {
    isSeeTutorialFurnitureSaver.SetValue(true);
    return true;
  }
  return false;
}

// Walks buildObjects from the back, so the newest entry whose goods type matches the open tab
// wins. Returns null when no tab is open or no piece matches; the panel then opens without a
// demonstration.
BuildObject* TutorialFurniture::FindLastBuildObject() {
  UnitManager* um = UnitManager::Instance();
  DataDictionary* dd = DataDictionary::Instance();
  MyRoomUi* ui = rt::World::Get().FindFirstOfType<MyRoomUi>(true);
  MyRoomCategoryButton* tab = ui ? ui->targetRoomCategoryButton.Get() : nullptr;
  if (!um || !dd || !tab) return nullptr;
  for (auto it = um->buildObjects.rbegin(); it != um->buildObjects.rend(); ++it) {
    BuildObject* bo = it->Get();
    if (!bo) continue;
    // Goods are looked up by the template, not by the placed copy.
    GoodsInformation* g = dd->GetGoodsOfBuildTemplate(bo->Template()->gameObject());
    if (g && g->myGoodsType == tab->myGoodsType) return bo;
  }
  return nullptr;
}

void TutorialFurniture::SetTargetBuildVisual(bool b) {
  if (BuildObject* t = targetBuildObject.Get()) t->SetVisualActiveReal(b);
}

void TutorialFurniture::DisableGhost() {
  BuildObject* ghost = ghostBuildObject.Get();
  if (!ghost) return;
  // The move tween has to end before the object returns to its pool, or it would go on moving a
  // piece that may already be in use again.
  rt::KillTweensOf(ghost->gameObject());
  BuildObject* tmpl = ghost->Template();
  ghost->DisableObject();
  // DragToTrash overwrote the sorting of this pooled object. Copying the template's values back
  // keeps its next user from being drawn on the "UI" layer.
  if (ghost->orderGroup && tmpl && tmpl->orderGroup) {
    ghost->orderGroup->sortingLayerName = tmpl->orderGroup->sortingLayerName;
    ghost->orderGroup->sortingOrder = tmpl->orderGroup->sortingOrder;
  }
  ghostBuildObject = nullptr;
}

void TutorialFurniture::OnTutorialPanel() {
  // A second call while open does nothing, so the lock reason is not added twice and the recorded
  // visibility is not overwritten in the middle of a drag.
  if (isOn) return;
  isOn = true;
  if (panelObj) panelObj->SetActive(true);
  if (UIManager* ui = UIManager::Instance()) ui->AddAllLockReason(lockStr);
  if (TutorialFurnitureFinger* f = tutorialFinger.Get()) {
    if (f->myAnim) f->myAnim->ResetTrigger("DoClick");
    f->Obj()->SetActive(true);
  }
  targetBuildObject = FindLastBuildObject();
  // A tile-type piece shows its painted tiles, not its pictures: that is its look to give back.
  BuildObject* t = targetBuildObject.Get();
  targetWasVisible = true;
  // The first renderer that exists decides for the whole piece; with none, the piece counts as
  // visible.
  if (t)
    for (auto& r : t->myRens)
      if (r) {
        targetWasVisible = r->Enabled();
        break;
      }
  runsDone = 0;
  StopRoutine(demoCor);
  demoCor = StartRoutine(Demonstration());
}

rt::Routine TutorialFurniture::Demonstration() {
  if (!targetBuildObject) co_return;
  // The condition is tested between runs only. Closing in the middle of a run relies on
  // StopRoutine in OffTutorialPanel.
  while (isOn && targetBuildObject) {
    co_await DragToTrash();
    ++runsDone;
  }
}

// Converts the can's centre from play area to world coordinates and aims 48 units below it: a
// centre at (100, 20) gives (100, -28). Without a can or camera the result is (0, -48).
rt::Vec3 TutorialFurniture::TrashTarget() const {
  rt::Vec2 world{0, 0};
  if (MyRoomTrashCan* can = tutorialTrashCan.Get()) {
    rt::RectTransform* r = can->myTrf ? can->myTrf.Get() : can->gameObject()->GetComponent<rt::RectTransform>();
    rt::Camera* cam = rt::Camera::main();
    if (r && cam) world = cam->PlayAreaToWorld(r->PlayAreaCenter());
  }
  return {world.x, world.y - 48, 0};
}

rt::Routine TutorialFurniture::DragToTrash() {
  BuildObject* target = targetBuildObject.Get();
  TutorialFurnitureFinger* finger = tutorialFinger.Get();
  if (!target || !finger) co_return;
  rt::Vec2 at = target->BodyPosition();
  // The previous run left the piece hidden, so each run starts by showing it again.
  target->SetVisualActiveReal(true);
  target->gameObject()->SetActive(true);
  if (finger->myAnim) finger->myAnim->Play("Idle");
  finger->Trf()->transform.SetPosition({at.x, at.y, 0});
  co_await rt::Seconds(0.5f);

  if (finger->myAnim) finger->myAnim->SetTrigger("DoClick");
  co_await rt::Seconds(0.5f);

  MyRoomTrashCan* can = tutorialTrashCan.Get();
  if (can) can->DoOn(false);
  // Fetched again because the piece may have gone during the two waits above.
  target = targetBuildObject.Get();
  if (!target) co_return;
  target->SetVisualActiveReal(false);
  // The ghost is a bare copy: activated by hand, never launched, so it is
  // neither registered nor saved and paints no tiles.
  BuildObject* ghost = target->PopObject<BuildObject>();
  if (ghost) {
    ghostBuildObject = ghost;
    ghost->transform().SetPosition({at.x, at.y, 0});
    ghost->SetGhostMode();
    ghost->SetVisualActiveReal(true);
    ghost->gameObject()->SetActive(true);
    if (ghost->orderGroup) {
      ghost->orderGroup->sortingLayerName = "UI";
      ghost->orderGroup->sortingOrder = kGhostOrder;
    }
  }
  rt::Vec3 to = TrashTarget();
  // Ghost and finger share start, goal, speed and easing, so they travel together and awaiting the
  // finger's tween covers both. The speed is in units per second: at 150, a path of 300 units
  // takes 2 seconds.
  if (ghost) rt::DOMove(ghost->gameObject(), to, tutorialFingerSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);
  co_await rt::DOMove(finger->Trf(), to, tutorialFingerSpeed).SetSpeedBased().SetEase(rt::Ease::Linear);

  if (can) can->CoverOpen();
  co_await rt::Seconds(0.5f);

  if (finger->myAnim) finger->myAnim->Play("Idle");
  if (can) {
    can->DoOff(false);
    can->CoverClose();
  }
  DisableGhost();
  co_await rt::Seconds(0.5f);
}

void TutorialFurniture::OffTutorialPanel() {
  isOn = false;
  // Stopped first, so that no further step of the drag can undo the restoring below.
  StopRoutine(demoCor);
  if (TutorialFurnitureFinger* f = tutorialFinger.Get()) {
    rt::KillTweensOf(f->Trf());
    f->Obj()->SetActive(false);
  }
  if (panelObj) panelObj->SetActive(false);
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(lockStr);
  // A drag cut short leaves the piece hidden; this gives back the visibility recorded on opening.
  // It needs targetBuildObject, which is therefore cleared last.
  SetTargetBuildVisual(targetWasVisible);
  DisableGhost();
  if (MyRoomTrashCan* can = tutorialTrashCan.Get()) {
    can->DoOff(true);
    can->CoverClose();
  }
  targetBuildObject = nullptr;
}

void TutorialFurniture::ClickYesButton() {
  if (!isOn) return;
  // Only confirming marks the tutorial as seen; OffTutorialPanel alone leaves the flag unchanged.
  isSeeTutorialFurnitureSaver.SetValue(true);
  OffTutorialPanel();
  SoundExtensions::PlayCommon(&SoundManager::pushButtonClip);
}
