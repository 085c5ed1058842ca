/*
 * Registers the parts of a character's picture (shadow, head, body, carried item), the last
 * movement values and the strings kept beside them. The setters for direction, face, equipment and
 * visibility have empty bodies, and the getters return default values. No call here changes
 * lastVelocity or lastV2, so whatever was loaded into them stays.
 */
#include "stage/CharacterAnimationController.h"

// The cast marks the parameter as used. The nested class registers no fields, so it adds nothing
// to what is loaded.
void CharacterAnimationController::FaceStateClass::RtReflect(rt::TypeBuilder<CharacterAnimationController::FaceStateClass>& b) { (void)b; }

RT_REGISTER(CharacterAnimationController) {
  // The strings are names in their own right: shaodowObj must keep this spelling in the
  // registration even if the member is renamed, or the field becomes known under another name.
  b
      .Field("shaodowObj", &CharacterAnimationController::shaodowObj)
      .Field("pivot2Trf", &CharacterAnimationController::pivot2Trf)
      .Field("lastVelocity", &CharacterAnimationController::lastVelocity)
      .Field("lastV2", &CharacterAnimationController::lastV2)
      .Field("headObj", &CharacterAnimationController::headObj)
      .Field("bodyObj", &CharacterAnimationController::bodyObj)
      .Field("itemObj", &CharacterAnimationController::itemObj)
      .Field("itemPivotTrf", &CharacterAnimationController::itemPivotTrf)
      .Field("itemVisualTrf", &CharacterAnimationController::itemVisualTrf)
      .Field("isMoveStr", &CharacterAnimationController::isMoveStr)
      .Field("lrStr", &CharacterAnimationController::lrStr)
      .Field("duStr", &CharacterAnimationController::duStr)
      .Field("moveStateStr", &CharacterAnimationController::moveStateStr);
}

void CharacterAnimationController::MoveAnimationActive(bool /*b*/) {}
void CharacterAnimationController::AnimSetByAngle(rt::Vec3 /*direction*/) {}
void CharacterAnimationController::SetVisualDir2(rt::Vec2 /*facing*/, rt::Vec2 /*heading*/) {}
void CharacterAnimationController::SetDirNear(rt::Vec2 /*facing*/, rt::Vec2 /*heading*/) {}
void CharacterAnimationController::SetDirByDir4(Dir4 /*dir*/) {}
// The two SetDir overloads are told apart by argument type alone. A Dir4 value picks this one and
// an rt::Vec2 the next; neither forwards to the other or to SetDirByDir4.
void CharacterAnimationController::SetDir(Dir4 /*dir*/) {}
void CharacterAnimationController::SetDir(rt::Vec2 /*v*/) {}
void CharacterAnimationController::SetLook(rt::Vec3 /*worldPoint*/) {}
// Does not start LookRoutine and keeps no target, so LookCorOff has nothing to stop and the two
// may be called in either order or repeatedly.
void CharacterAnimationController::LookCorOn(rt::GameObject* /*target*/) {}
void CharacterAnimationController::LookCorOff() {}
void CharacterAnimationController::PlayGetItemAnimation() {}
void CharacterAnimationController::PlayIdle() {}
void CharacterAnimationController::ItemObjectActive(bool /*b*/) {}
void CharacterAnimationController::SetVisualActive(bool /*b*/) {}
void CharacterAnimationController::SetFace(FaceState /*state*/) {}
void CharacterAnimationController::SetFaceNormal() {}
void CharacterAnimationController::SetFaceDead() {}
void CharacterAnimationController::SetEquipAnimation() {}
void CharacterAnimationController::SetEquipItemInformation(ItemInformation* /*item*/) {}
void CharacterAnimationController::ItemPositionSetting() {}
// Separate from the overload without arguments, which does not pass the equipped item on to this
// one. The pointer is not dereferenced, so null is accepted.
void CharacterAnimationController::ItemPositionSetting(ItemInformation* /*item*/) {}
void CharacterAnimationController::SetVisualV2(rt::Vec2 /*v*/) {}
// Gives the same default vector for each Dir4 value, so a caller cannot tell directions apart by
// the result.
rt::Vec2 CharacterAnimationController::Dir4Vector(Dir4 /*dir*/) { return {}; }
// Returns a default vector and does not read bodyObj, so the result does not follow the character
// when it moves.
rt::Vec3 CharacterAnimationController::BodyPosition() const { return {}; }
// The plain return makes this an ordinary function. A coroutine may not contain one, so a body
// that uses co_await or co_yield has to drop it.
rt::Routine CharacterAnimationController::LookRoutine(rt::Ref<rt::GameObject> /*target*/) { return {}; }
