#pragma once
// A saved pile of item objects in a pop-up: a tap stacks the held item on top,
// a tap on a piece takes it back and the pieces above fall down. A copy pile
// elsewhere can mirror it.
#include <string>
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;
class ItemStackElement;

class ItemStackParent : public rt::Component, public InitFace {
  RT_COMPONENT(ItemStackParent)
 public:
  bool isCopyStack = false;
  std::vector<rt::Ref<ItemStackElement>> itemStackElementDic;  // one template per kind
  rt::Ref<rt::GameObject> myTrf;                               // base point
  rt::Ref<ItemStackParent> myCopyStack;
  std::string id = "stack???";
  int stackLength = 3;
  std::vector<IntStageSaver> stackSavers;                    // run time
  std::vector<rt::Ref<ItemStackElement>> pushedStackElements;  // run time
  std::vector<int> defaultStacks;
  bool useFallAnimation = true;
  rt::Vec2 fallStartPosition{0, 27};
  float fallSpeed = 160;
  bool isActive = true;
  rt::SceneAction stackUpEvent;
  rt::SceneAction inactiveTapEvent;  // a tap while taps are ignored: the scene answers it

  void DoInit() override;
  void StackLoad();
  void ClickToStackUp();
  void PushItem(ItemStackElement* kind);
  void PopItem(ItemStackElement* tagetPushedElement);
  void MakeVisualElement(int place);
  bool CheckFull();
  ItemStackElement* GetItemStackElementByItemInformation(ItemInformation* item) const;
  rt::Vec2 GetZeroPosition() const;
  void PasteToCopy();
  void ClearAll();
  void SetActive(bool b) { isActive = b; }

  // The press on a shown piece.
  void ElementPressed(ItemStackElement* e);
  // Kind number in a place, -1 when empty (or out of range).
  int KindAt(int place);
  rt::Vec2 TargetPositionOf(int place) const;

  void Update() override;

 private:
  bool ValidKind(int kind) const { return kind >= 0 && kind < static_cast<int>(itemStackElementDic.size()); }
  void MakePlaceSavers();
  void EnsurePools();
  bool copySaversMade_ = false;
};
