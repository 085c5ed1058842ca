#pragma once
// The rice-ball order on the dish: two piles of three, bottom up; the answer
// is the order of kinds the customer's card shows. Taking a piece off a right
// stack makes it wrong again.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}  // namespace rt
class ItemStackParent;
class PopEventTableDish;

class PopEventStoreSamgimStack : public InputArrayPassword {
  RT_COMPONENT(PopEventStoreSamgimStack)
 public:
  struct SamgimStackInformation {
    rt::Color myHintColor = rt::Color::White();
    static void RtReflect(rt::TypeBuilder<SamgimStackInformation>& b);
  };

  rt::Ref<PopEventTableDish> popEventTableDish;
  std::vector<SamgimStackInformation> samgimStackInformations;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  std::vector<rt::Ref<rt::SpriteRenderer>> fieldHintRens;
  std::vector<rt::Ref<ItemStackParent>> itemStackParents;

  void DoInit() override;
  void LinkPasswordWithStackParents();
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;

  // Whether two answer rows of piles of three differ somewhere.
  static bool PilesDiffer(const std::vector<int>& answer);
};
