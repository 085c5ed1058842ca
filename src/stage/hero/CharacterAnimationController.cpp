/*
 * Turns a walking direction or a look target into one of four hero poses, and keeps the face, the
 * item in his hands and his drawing order in step with it. Direction calls end in SetVisualV2,
 * which writes the animator's two direction floats, mirrors the figure for right and places the
 * held item by lastV2. Equipping goes through SetEquipItemInformation, which swaps the hands
 * object and then places it the same way. Each frame LateUpdate rebuilds the face from the body's
 * picture and sorts the hero among overlapping room pieces. The sorting remembers what it wrote
 * last, so it can tell its own raise from an order set elsewhere.
 */
#include "stage/hero/CharacterAnimationController.h"

#include <algorithm>
#include <limits>

#include "core/DataDictionary.h"
#include "core/IdObject.h"
#include "core/PoolObjectBase.h"
#include "core/SpriteChanger.h"
#include "core/UnitManager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/anim/animator.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"
#include "stage/layout/FieldDepthSort.h"
#include "stage/hazards/FieldTrap.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/HandsItem.h"
#include "stage/items/HaveItemInformation.h"
#include "stage/hero/Hero.h"
#include "stage/items/ItemInformation.h"
#include "stage/items/ItemManager.h"

void CharacterAnimationController::FaceStateClass::RtReflect(rt::TypeBuilder<FaceStateClass>& b) {
  RT_FIELD(faceState);
  RT_FIELD(targetSpriteCollector);
}

// The pose memory (lastVelocity, lastV2) and equipItem are not registered: they are running state,
// built up by the direction and equip calls.
RT_REGISTER(CharacterAnimationController) {
  RT_FIELD(hero);
  RT_FIELD(heroAnim);
  RT_FIELD(orderGroup);
  RT_FIELD(shaodowObj);
  RT_FIELD(angleCollection4);
  RT_FIELD(angleCollection8);
  RT_FIELD(pivot2Trf);
  RT_FIELD(myVisualRens);
  RT_FIELD(headObj);
  RT_FIELD(bodyObj);
  RT_FIELD(faceSpriteChanger);
  RT_FIELD(faceRen);
  RT_FIELD(faceStateClasses);
  RT_FIELD(itemObj);
  RT_FIELD(itemPivotTrf);
  RT_FIELD(itemVisualRen);
  RT_FIELD(itemVisualTrf);
  RT_METHOD(MoveAnimationActive);
  RT_METHOD(SetDirByIndex);
  RT_METHOD(PlayGetItemAnimation);
  RT_METHOD(PlayIdle);
  RT_METHOD(SetVisualActive);
  RT_METHOD(SetFaceNormal);
  RT_METHOD(SetFaceDead);
  RT_METHOD(SetEquipAnimation);
  RT_METHOD(LookCorOff);
}

namespace {
constexpr rt::Vec2 kDown{0, -1};
constexpr rt::Vec2 kUp{0, 1};
constexpr rt::Vec2 kRight{1, 0};
bool IsZero(rt::Vec2 v) { return v.x == 0 && v.y == 0; }
}  // namespace

rt::Vec3 CharacterAnimationController::BodyPosition() const {
  if (hero) return hero->BodyPosition();
  return transform().Position();
}

// An animator without the named parameter is left alone, so a direction can be set on a controller
// that lacks these floats.
void CharacterAnimationController::SetAnimFloat(const std::string& name, float v) {
  if (heroAnim && heroAnim->HasParameter(name)) heroAnim->SetFloat(name, v);
}

void CharacterAnimationController::MoveAnimationActive(bool b) {
  if (heroAnim && heroAnim->HasParameter(isMoveStr)) heroAnim->SetBool(isMoveStr, b);
}

// A direction that comes while he is not walking, or a zero one, is dropped, so he keeps his last
// pose when he stops.
void CharacterAnimationController::AnimSetByAngle(rt::Vec3 direction) {
  CharacterMoveController* move = hero ? hero->characterMoveController.Get() : nullptr;
  if (!move || !move->isMoving) return;
  rt::Vec2 d = direction.xy();
  if (IsZero(d)) return;
  SetVisualDir2(angleCollection4.GetVector(d), angleCollection8.GetVector(d));
}

// On a staircase path (straight and diagonal steps by turns) a diagonal step
// next to the last heading keeps the current pose, so the hero does not flip
// every step.
void CharacterAnimationController::SetVisualDir2(rt::Vec2 facing, rt::Vec2 heading) {
  // The early return leaves lastVelocity as it was, so later steps are still compared with the
  // heading that last set a pose. Walking right and then up-right keeps the right pose; a
  // following step straight up has x = 0, fails this test and turns him.
  if (!IsZero(lastVelocity) && heading.x != 0 && heading.y != 0 &&
      (heading == lastVelocity || angleCollection8.CheckSide(heading, lastVelocity)))
    return;
  SetDirNear(facing, heading);
}

// Sets the pose without the hold of SetVisualDir2. lastV2 has to be stored before SetVisualV2
// runs, because the item placing at its end reads it.
void CharacterAnimationController::SetDirNear(rt::Vec2 facing, rt::Vec2 heading) {
  rt::Vec2 v = angleCollection4.GetVector(facing);
  lastVelocity = heading;
  lastV2 = v;
  SetVisualV2(v);
}

void CharacterAnimationController::SetVisualV2(rt::Vec2 v) {
  // Left and right share one pose: both send LR = -1, and for right the pivot is turned half round
  // its y axis to mirror the picture. The other directions must undo that turn, or he would stay
  // mirrored after walking right.
  if (v == kRight) {
    if (pivot2Trf) pivot2Trf->transform.SetLocalEulerAngles({0, 180, 0});
    SetAnimFloat(lrStr, -1);
  } else {
    if (pivot2Trf) {
      rt::Vec3 e = pivot2Trf->transform.LocalEulerAngles();
      if (e.x != 0 || e.y != 0 || e.z != 0) pivot2Trf->transform.SetLocalEulerAngles({0, 0, 0});
    }
    SetAnimFloat(lrStr, v.x);
  }
  SetAnimFloat(duStr, v.y);
  if (ItemManager* im = ItemManager::Instance()) ItemPositionSetting(im->GetEquipItemInformation());
}

void CharacterAnimationController::SetDirByDir4(Dir4 dir) {
  rt::Vec2 v = Dir4ToVector2(dir);
  SetDirNear(v, v);
}

void CharacterAnimationController::SetDir(Dir4 dir) {
  rt::Vec2 v = Dir4ToVector2(dir);
  // The dictionary may give its own vector for a direction; a missing entry or a zero vector falls
  // back to the plain one.
  if (DataDictionary* dd = DataDictionary::Instance()) {
    auto it = dd->dir4ToDirInfo.find(dir);
    if (it != dd->dir4ToDirInfo.end() && !IsZero(it->second.v2)) v = it->second.v2;
  }
  SetVisualDir2(v, v);
}

void CharacterAnimationController::SetDirByIndex(int dir) {
  // Checked before the cast, so an index outside 0 to 3 changes nothing.
  if (dir >= 0 && dir <= 3) SetDir(static_cast<Dir4>(dir));
}

void CharacterAnimationController::SetDir(rt::Vec2 v) { SetVisualDir2(v, v); }

void CharacterAnimationController::SetLook(rt::Vec3 worldPoint) {
  rt::Vec3 body = BodyPosition();
  rt::Vec2 v = angleCollection4.GetVector({worldPoint.x - body.x, worldPoint.y - body.y});
  SetVisualDir2(v, v);
}

rt::Routine CharacterAnimationController::LookRoutine(rt::Ref<rt::GameObject> target) {
  // The loop ends by itself when the target is destroyed, since the reference then tests false.
  while (target) {
    SetLook(target->transform.Position());
    co_await rt::Frames(1);
  }
}

void CharacterAnimationController::LookCorOn(rt::GameObject* target) {
  // The running look is stopped first, so two routines never pull the pose to different targets. A
  // null target just ends the looking.
  LookCorOff();
  if (target) lookCor = StartRoutine(LookRoutine(target));
}

void CharacterAnimationController::LookCorOff() {
  if (lookCor) lookCor.Stop();
  lookCor = {};
}

void CharacterAnimationController::PlayGetItemAnimation() {
  SetVisualDir2(kDown, kDown);
  if (heroAnim) heroAnim->Play("GetItem");
  ItemObjectActive(false);
}

void CharacterAnimationController::PlayIdle() {
  if (heroAnim) heroAnim->Play("Idle");
  ItemObjectActive(true);
}

void CharacterAnimationController::ItemObjectActive(bool b) {
  if (!itemObj) return;
  if (!b) {
    itemObj->SetActive(false);
    return;
  }
  // Showing depends on an equipped item, so PlayIdle after a pose does not bring up empty hands;
  // hiding above needs no such check.
  ItemManager* im = ItemManager::Instance();
  if (im && im->GetEquipItemInformation()) itemObj->SetActive(true);
}

void CharacterAnimationController::SetVisualActive(bool b) {
  if (shaodowObj) shaodowObj->SetActive(b);
  if (headObj) headObj->SetActive(b);
  if (bodyObj) bodyObj->SetActive(b);
}

void CharacterAnimationController::SetFace(FaceState state) {
  if (faceStateClasses.empty()) {
    nowFaceState = state;
    return;
  }
  // A state without an entry falls back to the first one, and nowFaceState then records the face
  // really picked, not the one asked for.
  const FaceStateClass* pick = &faceStateClasses.front();
  for (auto& f : faceStateClasses)
    if (f.faceState == state) {
      pick = &f;
      break;
    }
  nowFaceState = pick->faceState;
  if (SpriteChanger* changer = faceSpriteChanger.Get()) {
    SpriteCollector list;
    list.sprites = pick->targetSpriteCollector;
    changer->mySpriteCollector = list;
    ShowFace();
    return;
  }
  // Without a changer the face picture shows the first frame of the list.
  if (faceRen && !pick->targetSpriteCollector.empty()) faceRen->sprite = pick->targetSpriteCollector.front();
}

void CharacterAnimationController::LateUpdate() {
  ShowFace();
  SortAgainstRoom();
}

// Example with base 0 and feet at y 100: a piece at y 120 with order 3 is behind, one at y 80 with
// order 5 is in front, so he gets 3 + 1 = 4. Were the front piece at order 4, no order would fit
// between them and he would stay at 0. A piece at y 100.5 counts for neither side. A base other
// than 0 is returned untouched.
int CharacterAnimationController::DepthOrder(int baseOrder, float feetY, const std::vector<DepthNeighbour>& overlapping) {
  if (baseOrder != 0) return baseOrder;
  constexpr float kSameRow = 1;  // pieces on his own row keep their place
  int behind = std::numeric_limits<int>::min(), front = std::numeric_limits<int>::max();
  for (const DepthNeighbour& n : overlapping) {
    if (n.y > feetY + kSameRow) behind = std::max(behind, n.order);
    else if (n.y < feetY - kSameRow) front = std::min(front, n.order);
  }
  if (behind == std::numeric_limits<int>::min() || behind < baseOrder) return baseOrder;
  int want = behind + 1;
  return want < front ? want : baseOrder;
}

int CharacterAnimationController::BaseSortingOrder() const {
  const rt::SortingGroup* g = orderGroup.Get();
  if (!g) return 0;
  // While the group still holds the order written last, that value is the depth raise and the
  // remembered base is the true one. Any other value was set from elsewhere and becomes the new
  // base: after a raise from 0 to 4, reading 4 gives 0, but reading 20 gives 20.
  return depthWritten_ && g->sortingOrder == depthWrittenOrder_ ? depthBaseOrder_ : g->sortingOrder;
}

void CharacterAnimationController::SortAgainstRoom() {
  rt::SortingGroup* g = orderGroup.Get();
  if (!g) return;
  int base = BaseSortingOrder();
  std::vector<DepthNeighbour> near;
  rt::GameObject* self = g->gameObject();
  rt::Rect body{};
  bool any = false;
  // The search over the room's renderers is skipped unless he is at base order 0, on the Default
  // layer and has a visible picture. The list then stays empty and DepthOrder returns the base,
  // which also takes back an earlier raise.
  if (base == 0 && g->sortingLayerName == "Default" && self->ActiveInHierarchy()) any = rt::VisibleSpritesBounds(self, body);
  if (any) {
    // Pieces that sort themselves against the hero are left to themselves.
    std::vector<const rt::GameObject*> selfSorted;
    for (FieldDepthSort* f : rt::World::Get().FindAllOfType<FieldDepthSort>()) {
      selfSorted.push_back(f->gameObject());
      for (auto& r : f->rens)
        if (r) selfSorted.push_back(r->gameObject());
    }
    auto sortsItself = [&](rt::GameObject* go) {
      for (rt::GameObject* p = go; p; p = p->Parent())
        for (const rt::GameObject* s : selfSorted)
          if (s == p) return true;
      return false;
    };
    for (rt::RendererComponent* rc : rt::RendererComponent::All()) {
      auto* r = dynamic_cast<rt::SpriteRenderer*>(rc);
      if (!r || !r->IsVisible() || !r->sprite || r->sortingLayerName != "Default") continue;
      rt::GameObject* go = r->gameObject();
      bool mine = false;
      // Walks up the parents, so that his own body, head and held item do not count as room
      // pieces.
      for (rt::GameObject* p = go; p && !mine; p = p->Parent()) mine = p == self;
      if (mine) continue;
      // A piece drawn in a group sorts as the group.
      int order = r->sortingOrder;
      float y = r->transform().Position().y;
      // The nearest enabled group up the tree decides, for both order and place. A group on
      // another layer gets order -1, which the range test below throws out.
      for (rt::GameObject* p = go; p; p = p->Parent())
        if (rt::SortingGroup* pg = p->GetComponent<rt::SortingGroup>(); pg && pg->Enabled()) {
          order = pg->sortingOrder;
          y = p->transform.Position().y;
          if (pg->sortingLayerName != "Default") order = -1;
          break;
        }
      if (order <= 0 || order >= kDepthPieceOrders) continue;
      rt::Rect b;
      // The bounds test and the parent walk come last because they cost more than the order test.
      if (!r->WorldBounds(b) || !b.Overlaps(body) || sortsItself(go)) continue;
      near.push_back({y, order});
    }
  }
  int order = DepthOrder(base, BodyPosition().y, near);
  // Stored even when the order does not change, because BaseSortingOrder compares against these
  // values in the next frame.
  depthBaseOrder_ = base;
  depthWrittenOrder_ = order;
  depthWritten_ = true;
  if (g->sortingOrder != order) g->sortingOrder = order;
}

void CharacterAnimationController::ShowFace() {
  SpriteChanger* changer = faceSpriteChanger.Get();
  rt::SpriteRenderer* face = changer ? changer->myRen.Get() : nullptr;
  rt::SpriteRenderer* body = bodyObj ? bodyObj->GetComponent<rt::SpriteRenderer>() : nullptr;
  if (!face) return;
  if (!body || changer->mySpriteCollector.sprites.empty()) {
    face->SetEnabled(false);
    return;
  }
  // The body's picture is put in first, and Apply swaps it for the matching frame of the face
  // list. If it is still the body's picture afterwards, the list had no match.
  face->sprite = body->sprite;
  changer->Apply();
  // A body picture the list does not know (a special pose) shows no face.
  face->SetEnabled(face->sprite && face->sprite != body->sprite);
}

void CharacterAnimationController::SetFaceNormal() { SetFace(FaceState::normal); }
void CharacterAnimationController::SetFaceDead() { SetFace(FaceState::dead); }

void CharacterAnimationController::SetEquipAnimation() {
  ItemManager* im = ItemManager::Instance();
  SetEquipItemInformation(im ? im->GetEquipItemInformation() : nullptr);
}

void CharacterAnimationController::SetEquipItemInformation(ItemInformation* item) {
  // The old hands object is put away before anything else, also when the new item is null or needs
  // no object, so two are never held at once.
  if (equipItem) {
    equipItem->DisableObject();
    equipItem = nullptr;
  }
  if (!item) {
    if (itemObj) itemObj->SetActive(false);
    // MoveState is 0 for empty hands, 1 for an item held in front and 2 for one carried on top.
    SetAnimFloat(moveStateStr, 0);
    return;
  }
  if (itemObj) itemObj->SetActive(true);
  if (item->handsVisualType == ItemInformation::HandsVisualType::template_) {
    // Turned off so that the flat picture of an earlier item is not drawn along with the object.
    if (itemVisualRen) itemVisualRen->SetEnabled(false);
    if (item->itemTemplate) {
      if (auto* hands = dynamic_cast<HandsItem*>(item->itemTemplate->PopObject())) {
        rt::GameObject* go = hands->Obj();
        go->SetActive(true);
        if (itemVisualTrf) go->SetParent(itemVisualTrf.Get(), false);
        go->transform.SetLocalEulerAngles({0, 0, 0});
        go->transform.SetLocalPosition({0, 0, 0});
        equipItem = hands;
        if (hands->myIdObject) {
          ItemManager* im = ItemManager::Instance();
          HaveItemInformation* held = im ? im->GetEquipHaveItemInformation() : nullptr;
          // The object is loaded under the number of the held item, so it shows that item's own
          // saved state; -1 stands for no held item.
          hands->myIdObject->LoadAll(held ? held->myIdNumber : -1);
        }
      }
    }
    // Put in his hands while he stands in a trap (a bomb over fire): the trap
    // looks at it now, as if he had just stepped in.
    CheckTrapUnderfoot(item);
  } else if (itemVisualRen) {
    itemVisualRen->SetEnabled(true);
    itemVisualRen->sprite = item->handsVisual;
  }
  ItemPositionSetting(item);
  SetAnimFloat(moveStateStr, item->isHandsOnTop ? 2.0f : 1.0f);
}

void CharacterAnimationController::CheckTrapUnderfoot(ItemInformation* item) {
  CharacterMoveController* move = hero ? hero->characterMoveController.Get() : nullptr;
  if (!move) return;
  UnitManager* um = UnitManager::Instance();
  // An unset layer mask falls back to the layer named Trap; without a circle collider a radius of
  // 6 round the body position is used.
  uint32_t traps = um && um->trapLayers.value ? um->trapLayers.value : rt::Layers::Mask({"Trap"});
  rt::Vec2 at = move->BodyPosition();
  float radius = 6;
  if (rt::CircleCollider2D* c = dynamic_cast<rt::CircleCollider2D*>(move->myCol.Get())) {
    at = {at.x + c->offset.x, at.y + c->offset.y};
    radius = c->WorldRadius();
  }
  if (rt::Collider2D* hit = rt::Physics2D::OverlapCircle(at, radius, traps))
    if (FieldTrap* trap = hit->gameObject()->GetComponent<FieldTrap>()) trap->ItemCheck(item);
}

void CharacterAnimationController::ItemPositionSetting() {
  ItemManager* im = ItemManager::Instance();
  ItemPositionSetting(im ? im->GetEquipItemInformation() : nullptr);
}

void CharacterAnimationController::ItemPositionSetting(ItemInformation* item) {
  if (!item || !itemVisualTrf) return;
  rt::Vec3 p = item->handsOnPivot;
  // Seen from behind, the hand is on the other side, so x is negated and the item turned round: a
  // pivot of (3, 5, 0) becomes (-3, 5, 0). An item carried on top keeps its place in every pose.
  if (!item->isHandsOnTop && lastV2 == kUp) {
    itemVisualTrf->transform.SetLocalPosition({-p.x, p.y, p.z});
    itemVisualTrf->transform.SetLocalEulerAngles({0, 180, 0});
  } else {
    itemVisualTrf->transform.SetLocalPosition(p);
    itemVisualTrf->transform.SetLocalEulerAngles({0, 0, 0});
  }
}
