/*
 * Moves the hero's current section across a passage, by walking through its trigger or by tapping
 * it. Entering swaps if the walk target lies beyond the passage, and leaving swaps again if he
 * comes out on the other section's side. Both routes end in SwapSection, which updates the stage,
 * saves the position and starts the camera slide. The stage's section number is the shared state
 * that tells which side is current. The slide raises a flag and a blocker, and its kill hook must
 * take both down.
 */
#include "stage/layout/SectionChanger.h"

#include <algorithm>
#include <cmath>

#include "core/CameraController.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "core/MyExtensions.h"
#include "core/UnitManager.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/nav/MoveBlocker.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"
#include "stage/touch/TouchController.h"

void SectionChanger::SectionChangerPositionInformation::RtReflect(
    rt::TypeBuilder<SectionChangerPositionInformation>& b) {
  RT_FIELD(position);
  RT_FIELD(offSet);
}

RT_REGISTER(SectionChanger) {
  RT_FIELD(myRoom);
  RT_FIELD(myCol);
  RT_FIELD(myRb2d);
  RT_FIELD(sectionNumber1);
  RT_FIELD(sectionNumber2);
  RT_FIELD(secionNumber1Box);
  RT_FIELD(secionNumber2Box);
  RT_FIELD(touchObj);
  b.Check([](const SectionChanger& c, std::string& why) {
    why = "sectionNumber1 and sectionNumber2 must be two different sections (0 or more)";
    return c.sectionNumber1 >= 0 && c.sectionNumber2 >= 0 && c.sectionNumber1 != c.sectionNumber2;
  });
  // Tests the numbers against the room itself, which needs the reference to be linked; a changer
  // without a room passes.
  b.CheckLinked([](const SectionChanger& c, std::string& why) {
    const RoomInformation* room = c.myRoom.Get();
    return !room || (room->HasSection(c.sectionNumber1, "sectionNumber1", why) &&
                     room->HasSection(c.sectionNumber2, "sectionNumber2", why));
  });
  RT_METHOD(TouchSwapSection);
}

namespace {
uint32_t PlayerMask() {
  UnitManager* um = UnitManager::Instance();
  // An unset mask of 0 would match no layer, so the named layer is used instead.
  if (um && um->playerLayer) return um->playerLayer;
  return rt::Layers::Mask({"Player"});
}
int Axis(rt::Vec2i v, bool horizontal) { return horizontal ? v.x : v.y; }
float Axis(rt::Vec2 v, bool horizontal) { return horizontal ? v.x : v.y; }
}  // namespace

bool SectionChanger::IsHeroCollider(rt::Collider2D* other) {
  return other && other->gameObject()->Layer() == rt::Layers::Index("Player");
}

// The camera covers 324 units a second, but a slide takes at least 0.4 s: 18 tiles take 1 s, 10
// tiles about 0.56 s, and 5 tiles would take 0.28 s and are raised to 0.4 s.
float SectionChanger::SlideDuration(float tiles) { return std::max(0.4f, tiles * 18.0f / 324.0f); }

int SectionChanger::GetTargetSectionNumber() {
  StageInformation* stage = StageInformation::Current();
  return stage ? stage->targetSectionNumber : 0;
}

SectionInformation* SectionChanger::Section(int number) const {
  RoomInformation* room = myRoom.Get();
  return room ? room->GetSection(number) : nullptr;
}

rt::GameObject* SectionChanger::BodyObject() const {
  if (myRb2d) return myRb2d->gameObject();
  return gameObject();
}

// Puts the trigger where the current section wants it; if the passage does not border that
// section, it stays where it is.
void SectionChanger::Renewal() {
  int cur = GetTargetSectionNumber();
  if (cur == sectionNumber1)
    SetPosition(sectionNumber1, sectionNumber2);
  else if (cur == sectionNumber2)
    SetPosition(sectionNumber2, sectionNumber1);
}

bool SectionChanger::HeroInside() const {
  if (!myCol) return false;
  rt::Rect r = myCol->Bounds();
  for (rt::Collider2D* c : rt::Physics2D::OverlapBoxAll(r.Center(), {r.w, r.h}, 0, PlayerMask()))
    if (c != myCol.Get() && IsHeroCollider(c)) return true;
  return false;
}

// On the passage's line of tiles (as a walk order's target counts for
// CheckCanSwap) and within its area across it.
bool SectionChanger::OnPassage(rt::Vec2 worldPoint) {
  if (!myCol) return false;
  rt::Vec3 at = BodyObject()->transform.Position();
  rt::Vec2i here = MyExtensions::GetTilePosition({at.x, at.y});
  rt::Vec2i tile = MyExtensions::GetTilePosition(worldPoint);
  rt::Rect r = myCol->Bounds();
  // Sections side by side need the same tile column and a y within the area; sections one above
  // the other need the same row and an x within it.
  if (CheckIsHorizonGap()) return tile.x == here.x && worldPoint.y >= r.y && worldPoint.y <= r.y + r.h;
  return tile.y == here.y && worldPoint.x >= r.x && worldPoint.x <= r.x + r.w;
}

// Handles a tap while the hero already stands in the passage, where no new enter event would start
// the swap. Returns true when a passage took the tap, and only the first match is used.
bool SectionChanger::TapOnPassage(rt::Vec2 worldPoint) {
  StageInformation* stage = StageInformation::Current();
  RoomInformation* room = stage ? stage->targetRoomInformation.Get() : nullptr;
  CharacterMoveController* mc = Hero::GetMover();
  // Only where the walk order would be taken.
  if (!room || !mc || mc->moveLockReason.IsLock() || mc->myTileHeight > 0) return false;
  int now = stage->targetSectionNumber;
  for (const rt::Ref<SectionChanger>& ref : room->sectionChangers) {
    SectionChanger* pass = ref.Get();
    // A passage whose slide is still running is passed over, so repeated taps cannot flip the
    // section back and forth.
    if (!pass || !pass->IsActiveAndEnabled() || pass->sectionChangeAnimtionPlaying) continue;
    if (now != pass->sectionNumber1 && now != pass->sectionNumber2) continue;
    if (!pass->OnPassage(worldPoint) || !pass->HeroInside()) continue;
    // Saves the hero's tile position before the swap, as the enter trigger does.
    if (DataManager* dm = DataManager::Instance()) {
      rt::Vec2 p = MyExtensions::GetTilizedWorldPosition(mc->BodyPosition());
      dm->SetHeroPosition({p.x, p.y, 0});
    }
    pass->TouchSwapSection();
    return true;
  }
  return false;
}

void SectionChanger::SetPosition(int inSection, int outSection) {
  (void)outSection;
  // The box belongs to the section the hero is in, so the trigger can sit differently for each
  // direction of crossing.
  const SectionChangerPositionInformation& box = inSection == sectionNumber1 ? secionNumber1Box : secionNumber2Box;
  rt::Vec3 origin = myRoom ? myRoom->OriginPosition() : rt::Vec3{};
  rt::Vec2 p{origin.x + box.position.x, origin.y + box.position.y};
  // With a rigidbody the move goes through physics; otherwise the transform is set directly and
  // takes the room's z.
  if (myRb2d)
    myRb2d->SetPosition(p);
  else
    BodyObject()->transform.SetPosition({p.x, p.y, origin.z});
  if (!myCol) return;
  myCol->offset = box.offSet;
  // Bounds are read only after the position and offset are set, so the overlap tests the new area.
  rt::Rect r = myCol->Bounds();
  bool heroInside = false;
  for (rt::Collider2D* c : rt::Physics2D::OverlapBoxAll(r.Center(), {r.w, r.h}, 0, PlayerMask()))
    if (c != myCol.Get()) heroInside = true;
  // The area may have moved off the hero, so the touch object is hidden when he is no longer
  // within it.
  if (!heroInside && touchObj) touchObj->SetActive(false);
}

bool SectionChanger::CheckIsHorizonGap() {
  SectionInformation* a = Section(sectionNumber1);
  SectionInformation* b = Section(sectionNumber2);
  // Differing camera x means the sections count as side by side, even if their y differs too; a
  // missing section gives false.
  return a && b && a->camPivot.x != b->camPivot.x;
}

bool SectionChanger::CheckCanSwap() {
  CharacterMoveController* mc = Hero::GetMover();
  if (!mc) return false;
  rt::Vec2i target = MyExtensions::GetTilePosition(mc->lastTargetPosition);
  rt::Vec3 at = BodyObject()->transform.Position();
  rt::Vec2i here = MyExtensions::GetTilePosition({at.x, at.y});
  if (target.x == here.x) return true;
  bool curIs1 = GetTargetSectionNumber() == sectionNumber1;
  SectionInformation* cur = Section(curIs1 ? sectionNumber1 : sectionNumber2);
  SectionInformation* other = Section(curIs1 ? sectionNumber2 : sectionNumber1);
  if (!cur || !other) return false;
  bool h = CheckIsHorizonGap();
  // The walk target must lie past the passage toward the other section. With camera x 0 here, 10
  // there and the passage on column 5, target 7 swaps and target 4 does not; coming back, the
  // target must be below 5.
  if (Axis(cur->camPivot, h) <= Axis(other->camPivot, h)) return Axis(target, h) > Axis(here, h);
  return Axis(target, h) < Axis(here, h);
}

// Compares where the hero came out with where the other section lies, which also undoes a swap
// when he turns back inside the passage.
void SectionChanger::CheckExitSwap() {
  int now = GetTargetSectionNumber();
  if (now != sectionNumber1 && now != sectionNumber2) return;
  SectionInformation* cur = Section(now);
  SectionInformation* other = Section(now == sectionNumber1 ? sectionNumber2 : sectionNumber1);
  CharacterMoveController* mc = Hero::GetMover();
  if (!cur || !other || !mc) return;
  bool h = CheckIsHorizonGap();
  int d = Axis(cur->camPivot, h) - Axis(other->camPivot, h);
  rt::Vec3 at = BodyObject()->transform.Position();
  float ahead = Axis(rt::Vec2{at.x, at.y}, h) - Axis(mc->BodyPosition(), h);
  // With the current section at camera x 10 and the other at 0, d is 10. Passage x 90 and hero x
  // 80 make ahead 10, so he is on the other section's side and the swap runs.
  if (ahead > 0 ? d > 0 : d < 0) SwapSection();
}

void SectionChanger::SwapSection() {
  StageInformation* stage = StageInformation::Current();
  if (!stage) return;
  // Both ends are fixed from the number read here, before SetSectionNumber changes it; a section
  // outside this pair leaves everything untouched.
  int now = GetTargetSectionNumber();
  int from, to;
  if (now == sectionNumber1) {
    from = sectionNumber1;
    to = sectionNumber2;
  } else if (now == sectionNumber2) {
    from = sectionNumber2;
    to = sectionNumber1;
  } else {
    return;
  }
  stage->SetSectionNumber(to);
  stage->SaveRoomPosition(myRoom.Get(), to);
  PlaySectionChangeAnimation(from, to);
}

void SectionChanger::TouchSwapSection() {
  // The guard is only here: SwapSection itself does not look at the flag, so the walking triggers
  // can still swap during a slide.
  if (!sectionChangeAnimtionPlaying) SwapSection();
}

void SectionChanger::PlaySectionChangeAnimation(int inSection, int outSection) {
  SectionInformation* from = Section(inSection);
  SectionInformation* to = Section(outSection);
  if (!from || !to) return;
  float dx = static_cast<float>(to->camPivot.x - from->camPivot.x);
  float dy = static_cast<float>(to->camPivot.y - from->camPivot.y);
  float length = std::sqrt(dx * dx + dy * dy);
  // Two sections with the same pivot would give length 0, so the direction falls back to zero
  // instead of dividing by it.
  rt::Vec2 n = length > 0 ? rt::Vec2{dx / length, dy / length} : rt::Vec2{0, 0};
  if (CharacterMoveController* mc = Hero::GetMover()) mc->FaceNear(n);
  rt::Vec3 camTo = to->GetCameraPosition();
  CameraController* cam = CameraController::Current();
  rt::GameObject* rig = cam ? cam->Rig() : nullptr;
  // A slide still running ends first, so its kill hook (clearing the flag,
  // taking the blocker away) runs before this slide sets them.
  if (rig) rt::KillTweensOf(rig);
  sectionChangeAnimtionPlaying = true;
  // The blocker stands one section back from the new camera position, 180 units across or 320 up
  // and down: moving right to camera x 360 puts it at x 180.
  float k = n.x != 0 ? -180.0f : -320.0f;
  TouchController* touch = TouchController::Instance();
  rt::Ref<MoveBlocker> blocker(touch ? touch->moveBlocker.Get() : nullptr);
  if (blocker) blocker->MoveBlockerOn({camTo.x + n.x * k, camTo.y + n.y * k});
  // The hook may run after this object or the blocker is gone, so it holds references it can test
  // instead of plain pointers.
  rt::Ref<SectionChanger> self(this);
  // Runs on completion and on any kill (a newer slide, leaving the stage):
  // a blocker left standing would wall the hero in.
  auto done = [self, blocker] {
    if (self) self->sectionChangeAnimtionPlaying = false;
    if (blocker) blocker->MoveBlockerOff();
  };
  // With no camera rig there is no tween to end, so the clean-up runs at once and the flag and
  // blocker do not stay on.
  if (!rig) {
    done();
    return;
  }
  // The pivot distance is in tiles, which is the unit SlideDuration expects.
  rt::DOMove(rig, camTo, SlideDuration(length)).SetEase(rt::Ease::OutQuad).OnKill(done);
}

void SectionChanger::OnTriggerEnter2D(rt::Collider2D* other) {
  // The touch object reacts to any collider; the layer test below limits only the section change.
  if (touchObj) touchObj->SetActive(true);
  if (!IsHeroCollider(other)) return;
  CharacterMoveController* mc = Hero::GetMover();
  // Entering with a walk target short of the passage's far side changes nothing yet; the exit
  // check still decides when he leaves.
  if (!mc || mc->isLoadInit || !CheckCanSwap()) return;
  if (DataManager* dm = DataManager::Instance()) {
    rt::Vec2 p = MyExtensions::GetTilizedWorldPosition(mc->BodyPosition());
    dm->SetHeroPosition({p.x, p.y, 0});
  }
  SwapSection();
}

void SectionChanger::OnTriggerExit2D(rt::Collider2D* other) {
  if (touchObj) touchObj->SetActive(false);
  if (!IsHeroCollider(other)) return;
  CharacterMoveController* mc = Hero::GetMover();
  // No swap while isLoadInit is set, the same condition as on entering.
  if (!mc || mc->isLoadInit) return;
  CheckExitSwap();
}
