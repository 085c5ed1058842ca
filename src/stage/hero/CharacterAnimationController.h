#pragma once
// How the hero looks: facing (four poses, with a hysteresis against flicker on
// diagonal paths), poses, faces and the item shown in his hands.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "stage/layout/AngleCollection.h"
#include "core/Dir4.h"

namespace rt {
class Animator;
class SpriteRenderer;
class SortingGroup;
}  // namespace rt
class Hero;
class SpriteChanger;
class ItemInformation;
class HandsItem;

class CharacterAnimationController : public rt::Component {
  RT_COMPONENT(CharacterAnimationController)
 public:
  enum class FaceState { normal = 0, up = 1, dead = 2 };
  struct FaceStateClass {
    FaceState faceState = FaceState::normal;
    std::vector<rt::SpritePtr> targetSpriteCollector;
    static void RtReflect(rt::TypeBuilder<FaceStateClass>& b);
  };

  rt::Ref<Hero> hero;
  rt::Ref<rt::Animator> heroAnim;
  rt::Ref<rt::SortingGroup> orderGroup;
  rt::Ref<rt::GameObject> shaodowObj;
  AngleCollection angleCollection4 = AngleCollection::Make4();
  AngleCollection angleCollection8 = AngleCollection::Make8();
  rt::Ref<rt::GameObject> pivot2Trf;
  rt::Vec2 lastVelocity;
  rt::Vec2 lastV2;
  rt::RoutineHandle lookCor;
  std::vector<rt::Ref<rt::SpriteRenderer>> myVisualRens;
  rt::Ref<rt::GameObject> headObj;
  rt::Ref<rt::GameObject> bodyObj;
  // Draws the face over the head: each frame it takes the body's picture and
  // shows the current face list's frame of the same index (nothing when the
  // list is empty, as for the normal face drawn into the body).
  rt::Ref<SpriteChanger> faceSpriteChanger;
  rt::Ref<rt::SpriteRenderer> faceRen;  // shows the face while there is no sprite changer
  FaceState nowFaceState = FaceState::normal;
  std::vector<FaceStateClass> faceStateClasses;
  rt::Ref<rt::GameObject> itemObj;
  rt::Ref<rt::GameObject> itemPivotTrf;
  rt::Ref<rt::SpriteRenderer> itemVisualRen;
  rt::Ref<rt::GameObject> itemVisualTrf;
  rt::Ref<HandsItem> equipItem;

  void LateUpdate() override;

  // A room piece the hero's picture overlaps: where it stands (its picture's
  // base, or its group's) and its drawing order.
  struct DepthNeighbour {
    float y = 0;
    int order = 0;
  };
  // Pieces sort above the hero's order 0 whatever their place, so one he stands
  // in front of would hide him: while his order is 0 he draws just above every
  // overlapping piece standing further back, unless a piece standing nearer
  // overlaps him too and would then be drawn under him.
  static int DepthOrder(int baseOrder, float feetY, const std::vector<DepthNeighbour>& overlapping);
  // The order the hero's group was given by the game (jumps, pads), without
  // the depth raise.
  int BaseSortingOrder() const;
  // Room pieces up to this order take part (close-ups and effects sort higher).
  static constexpr int kDepthPieceOrders = 10;

  // The face overlay for the body's current picture (run every frame).
  void ShowFace();

  std::string isMoveStr = "isMove";
  std::string lrStr = "LR";
  std::string duStr = "DU";
  std::string moveStateStr = "MoveState";

  void MoveAnimationActive(bool b);
  void AnimSetByAngle(rt::Vec3 direction);
  void SetVisualDir2(rt::Vec2 facing, rt::Vec2 heading);
  void SetDirNear(rt::Vec2 facing, rt::Vec2 heading);
  void SetDirByDir4(Dir4 dir);
  void SetDir(Dir4 dir);
  void SetDir(rt::Vec2 v);
  void SetDirByIndex(int dir);  // scene-bound form of SetDir(Dir4)
  void SetLook(rt::Vec3 worldPoint);
  void LookCorOn(rt::GameObject* target);
  void LookCorOff();
  void PlayGetItemAnimation();
  void PlayIdle();
  void ItemObjectActive(bool b);
  void SetVisualActive(bool b);
  void SetFace(FaceState state);
  void SetFaceNormal();
  void SetFaceDead();
  void SetEquipAnimation();
  void SetEquipItemInformation(ItemInformation* item);
  // The trap under the hero (if any) looks at the item just put in his hands.
  void CheckTrapUnderfoot(ItemInformation* item);
  void ItemPositionSetting();
  void ItemPositionSetting(ItemInformation* item);
  void SetVisualV2(rt::Vec2 v);

  // The hero's body position (his body object, else his own).
  rt::Vec3 BodyPosition() const;

 private:
  void SortAgainstRoom();
  int depthWrittenOrder_ = 0;
  int depthBaseOrder_ = 0;
  bool depthWritten_ = false;
  rt::Routine LookRoutine(rt::Ref<rt::GameObject> target);
  void SetAnimFloat(const std::string& name, float v);
};

RT_ENUM_NAMES(CharacterAnimationController::FaceState, "normal", "up", "dead")
