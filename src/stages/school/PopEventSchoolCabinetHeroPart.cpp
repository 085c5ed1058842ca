/*
 * Joins a costume cabinet's pop-up to a camera zoom on the hero and keeps its pieces in step with
 * the saved choice. DoInit hooks the open and close actions, then refreshes the pieces and dresses
 * the hero in the saved one. TryZoomIn and TryZoomOut guard the real moves through isZoomIn, so a
 * zoom out runs only after a zoom in has stored the camera's place in originPosition.
 */
#include "stages/school/PopEventSchoolCabinetHeroPart.h"

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "engine/motion/motion.h"
#include "engine/render/sorting.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/hero/CharacterAnimationController.h"
#include "stage/hero/Hero.h"
#include "stage/popups/PopEvent.h"
#include "stages/school/PopEventSchoolCabinetHeroPartObject.h"
#include "stages/school/SchoolHeroinePassword.h"

RT_REGISTER(PopEventSchoolCabinetHeroPart) {
  RT_FIELD(schoolHeroinePassword);
  RT_FIELD(myPopEvent);
  RT_FIELD(myGoodsPartType);
  RT_FIELD(popEventSchoolCabinetHeroPartObjects);
  RT_FIELD(camMoveTime);
  RT_FIELD(myCabinetDoor);
  RT_METHOD(RenewalAll);
  RT_METHOD(TryZoomIn);
  RT_METHOD(TryZoomOut);
}

void PopEventSchoolCabinetHeroPart::DoInit() {
  // The outfit code runs this; a second run (the start list too) adds nothing.
  if (PopEvent* pop = myPopEvent.Get(); pop && !actionsAdded_) {
    actionsAdded_ = true;
    rt::Ref<PopEventSchoolCabinetHeroPart> self(this);
    pop->staticOpenAction.Add([self] { if (self) self->TryZoomIn(); }, this);
    pop->staticCloseAction.Add([self] { if (self) self->TryZoomOut(); }, this);
  }
  IntStageSaver* worn = GetEquipPartSaver();
  for (size_t i = 0; i < popEventSchoolCabinetHeroPartObjects.size(); ++i)
    if (PopEventSchoolCabinetHeroPartObject* piece = popEventSchoolCabinetHeroPartObjects[i].Get()) {
      piece->myIndex = static_cast<int>(i);
      piece->Renewal();
      // Puts the saved piece back on the hero at start; with no saver linked he keeps what he
      // wears.
      if (worn && piece->myPartIndex == worn->GetValue()) piece->EquipThisPart();
    }
}

void PopEventSchoolCabinetHeroPart::RenewalAll() {
  for (auto& p : popEventSchoolCabinetHeroPartObjects)
    if (PopEventSchoolCabinetHeroPartObject* piece = p.Get()) piece->Renewal();
}

IntStageSaver* PopEventSchoolCabinetHeroPart::GetEquipPartSaver() {
  SchoolHeroinePassword* pw = schoolHeroinePassword.Get();
  return pw ? pw->GetPasswordSaverByGoodsPart(myGoodsPartType) : nullptr;
}

rt::Vec2 PopEventSchoolCabinetHeroPart::GetDressModeCamPosition() {
  Hero* hero = Hero::Get();
  rt::Vec3 p = hero ? hero->BodyPosition() : rt::Vec3{};
  // A hero at (100, 50) sends the camera to (109, 6).
  return {p.x + kDressCamRight, p.y - kDressCamDown};
}

void PopEventSchoolCabinetHeroPart::TryZoomIn() {
  if (isZoomIn) return;
  PopEvent* pop = myPopEvent.Get();
  CabinetDoor* door = myCabinetDoor.Get();
  // A shut door leaves isZoomIn false, so a later call can still zoom in once the door is open.
  if (!pop || !pop->isOn || !door || !door->isOpenSaver.GetValue()) return;
  ZoomIn();
}

void PopEventSchoolCabinetHeroPart::ZoomIn() {
  isZoomIn = true;
  GameManager* gm = GameManager::Instance();
  CameraController* cam = gm ? gm->cameraController.Get() : nullptr;
  if (rt::GameObject* rig = cam ? (cam->myTrf ? cam->myTrf.Get() : cam->gameObject()) : nullptr) {
    rt::Vec3 p = rig->transform.Position();
    // Read before the move starts, because ZoomOut brings the camera back to this point.
    originPosition = {p.x, p.y};
    rt::Vec2 to = GetDressModeCamPosition();
    rt::DOMove(rig, {to.x, to.y, 0}, camMoveTime);
  }
  if (Hero* hero = Hero::Get())
    if (CharacterAnimationController* looks = hero->characterAnimationController.Get()) looks->SetDir(Dir4::Down);
  LiftHeroOverDim(true);
  // The half scale offsets the zoom of 2 (0.5 * 2 = 1); both run for camMoveTime, so change them
  // together.
  rt::DOScale(gameObject(), 0.5f, camMoveTime);
  if (cam) cam->DoSetZoom(kZoom, camMoveTime, rt::Ease::OutQuad);
}

void PopEventSchoolCabinetHeroPart::TryZoomOut() {
  // Without this check, closing a pop-up that never zoomed would send the camera to the unset
  // originPosition, (0, 0).
  if (isZoomIn) ZoomOut();
}

void PopEventSchoolCabinetHeroPart::ZoomOut() {
  isZoomIn = false;
  LiftHeroOverDim(false);
  GameManager* gm = GameManager::Instance();
  CameraController* cam = gm ? gm->cameraController.Get() : nullptr;
  if (rt::GameObject* rig = cam ? (cam->myTrf ? cam->myTrf.Get() : cam->gameObject()) : nullptr)
    rt::DOMove(rig, {originPosition.x, originPosition.y, 0}, camMoveTime).SetEase(rt::Ease::OutQuad);
  rt::DOScale(gameObject(), 1.0f, camMoveTime);
  if (cam) cam->DoSetZoom(1, camMoveTime, rt::Ease::OutQuad);
}

// A set order sticks (the depth sort only moves the hero while at 0); back to
// 0 he sorts against the room again.
void PopEventSchoolCabinetHeroPart::LiftHeroOverDim(bool on) {
  // Lowering a hero who was not lifted leaves his order alone. The flag changes only once the
  // sorting group is found, so a lift that found no group can be tried again.
  if (on == heroLifted_) return;
  Hero* hero = Hero::Get();
  CharacterAnimationController* looks = hero ? hero->characterAnimationController.Get() : nullptr;
  rt::SortingGroup* group = looks ? looks->orderGroup.Get() : nullptr;
  if (!group) return;
  heroLifted_ = on;
  group->sortingOrder = on ? kHeroOverDimOrder : 0;
}
