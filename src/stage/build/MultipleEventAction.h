#pragma once
// An object that offers several things to do (stand on it, flip it, look
// closely, take it back): tapping it opens a bubble of icon buttons beside it.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/event.h"
#include "engine/scene/reflect.h"
#include "stage/actions/EventAction.h"

class BuildObject;
class ItemInformation;
class PopEvent;
class MultipleEventAction;

// One offered action with its icon.
class EventActionWithIcon : public EventAction {
  RT_COMPONENT(EventActionWithIcon)
 public:
  rt::SpritePtr icon;
  rt::Ref<MultipleEventAction> myMultipleEventAction;
};

class MultipleEventAction : public EventAction {
  RT_COMPONENT(MultipleEventAction)
 public:
  rt::Vec2 pivot{0, 0};  // where the bubble opens, from the object's position
  std::vector<rt::Ref<EventActionWithIcon>> eventActionWithIcons;

  void Awake() override;
  void StartEventAction() override;
  void DisableActionActive(bool b);
  rt::Vec3 GetMakePosition() const;

 private:
  rt::Event<>::Id disableId_ = 0;
};

// The hero hops onto the object (a crate, a box, a chair): from a bubble's
// icon, or as the object's own action when standing on it is all it offers.
class EventActionStepOn : public EventActionWithIcon {
  RT_COMPONENT(EventActionStepOn)
 public:
  int tileHeight = 1;
  float addHeight = 0;
  float jumpValue = 18;  // arc height of the hop
  void StartEventAction() override;
};

// Mirrors the object; the facing is kept per place and per placed object.
class EventActionFlipWithIcon : public EventActionWithIcon {
  RT_COMPONENT(EventActionFlipWithIcon)
 public:
  rt::Ref<rt::GameObject> flipTrf;
  void StartEventAction() override;
  bool GetSeeRight();
  void SetSeeRight(bool isRight);
  void ActiveEvent();
  void ClearEvent();
  // The key of the facing: per place and slot, or per child of a surface ("" when unplaced).
  std::string SeeRightKey() const;

 private:
  BuildObject* Placed() const;
  void ApplyRotation(bool isRight);
};

class EventActionPopUpWithIcon : public EventActionWithIcon {
  RT_COMPONENT(EventActionPopUpWithIcon)
 public:
  rt::Ref<PopEvent> popEvent;
  void StartEventAction() override;
};

// Takes a placed object back into the inventory.
class EventActionGetBuildItem : public EventActionWithIcon {
  RT_COMPONENT(EventActionGetBuildItem)
 public:
  rt::Ref<BuildObject> mybuildObject;
  rt::Ref<ItemInformation> targetItemInformation;
  bool isEquipDirect = false;
  void StartEventAction() override;

  // The item a placed object is taken back as (the take-back action on it), or null.
  static EventActionGetBuildItem* Of(BuildObject* bo);
  // Gives a placed object back to the hero as its item (no animation) and hands
  // the object back to its pool; false when it is no inventory piece.
  static bool ReturnToHero(BuildObject* bo);
};
