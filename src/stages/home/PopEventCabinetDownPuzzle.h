#pragma once
// The lower cabinet's towel stack: four towels must lie in one order, bottom
// to top; the order is painted at the bottom of the sink. The stack is the
// puzzle's input row (slot 0 = bottom, -1 = empty). Two towels start in other
// cabinets. Input comes either through a shared item stack (its change event
// bound to CheckTowelState) or through pooled towel objects (ClickBlank,
// TowelInit and the towels' own taps); the scene picks one.
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class ItemInformation;
class ItemStackParent;
class PoolingManagerBase;
class PopEventItem;
class PopEventTowel;

class PopEventCabinetDownPuzzle : public InputArrayPassword {
  RT_COMPONENT(PopEventCabinetDownPuzzle)
 public:
  struct CabinetTowelInformation {
    int myIndex = 0;  // numbered at start
    rt::Color myColor = rt::Color::White();
    rt::SpritePtr towelSprite;
    rt::SpritePtr cabinet3Sprite;
    rt::Ref<ItemInformation> myTowelItem;
    static void RtReflect(rt::TypeBuilder<CabinetTowelInformation>& b);
  };

  // A towel lying in another cabinet; which kind it is is saved.
  struct Cabinet3TowelItem {
    rt::Ref<PopEventCabinetDownPuzzle> popEventCabinetDownPuzzle;
    IntStageSaver towelIndexSaver{"towelIndexSaver", 0};
    rt::Ref<rt::SpriteRenderer> myRen;
    rt::Ref<PopEventItem> popEventItem;
    void SetItem(const CabinetTowelInformation& kind);
    void LoadItem();
    static void RtReflect(rt::TypeBuilder<Cabinet3TowelItem>& b);
  };

  std::vector<CabinetTowelInformation> cabinetTowelInformations;
  std::vector<rt::Ref<PopEventTowel>> popEventTowels;  // one place per slot
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  std::vector<rt::Ref<rt::SpriteRenderer>> fieldHintRens;
  rt::Ref<PoolingManagerBase> towelPoolManager;
  rt::Ref<ItemStackParent> towelStackParent;
  Cabinet3TowelItem downItem;
  Cabinet3TowelItem upItem;
  rt::Vec2 fallStartPosition{-44, 44};
  rt::Vec2 fallEndPosition{-44, -9};
  rt::Ref<rt::GameObject> ropeItemTrf;
  rt::Ref<rt::GameObject> ropeItemObj;
  rt::Ref<rt::GameObject> fieldRopeItemObj;
  float fallSpeed = 160;  // towels and rope, units per second; not a setting
  // Answer on the screen for a tap that changes nothing (no towel held).
  rt::SceneAction wrongItemEvent;

  void DoInit() override;
  void SolveAction(bool withAnimation) override;
  void CheckTowelState();
  void TowelInit();
  void ClickBlank();
  bool TryPushTowel();
  CabinetTowelInformation* GetTowelInfoByItemInfo(ItemInformation* item);
  // False when every slot is taken (nothing placed then).
  bool PushTowel(int kind);
  void StackRenewal();
  // A tap on the towel object in `slot` (PopEventTowel forwards here).
  void ClickTowel(PopEventTowel* towel);

  int SlotCount() const { return static_cast<int>(passwordSavers.size()); }
  int SlotValue(int slot);
  // Run time: where the rope's fall is (units per second, linear).
  bool IsRopeFalling() const { return ropeFalling_; }


 private:
  // The lists the slots and kinds index, checked once at start; false (with
  // an error naming the object) when one is too short.
  bool CheckLists();
  bool ValidKind(int kind) const { return kind >= 0 && kind < static_cast<int>(cabinetTowelInformations.size()); }
  void SetHints();
  PopEventTowel* MakeTowel(int slot, bool withAnimation);
  bool listsOk_ = true;
  bool ropeFalling_ = false;
};
