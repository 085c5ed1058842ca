#pragma once
// The pose preview of the title screen: turns the hero, walks him on the
// spot and puts test items in his hands (debug mode only).
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class CharacterAnimationController;
class ItemInformation;

class DebugAnimationTestPanel : public rt::Component {
  RT_COMPONENT(DebugAnimationTestPanel)
 public:
  rt::Ref<ItemInformation> sideItemInfo;  // held sideways
  rt::Ref<ItemInformation> upItemInfo;    // held up

  static DebugAnimationTestPanel* Instance();

  void SetActive(bool b);
  void SetDefault();
  void SetDown();
  void SetUp();
  void SetLeft();
  void SetRight();
  void WalkOn();
  void WalkOff();
  void SetItemOff();
  void SetItemSide();
  void SetItemUp();
  void SetItemGet();
  CharacterAnimationController* GetAnimController() const;
  bool CheckIsDress() const;
};
