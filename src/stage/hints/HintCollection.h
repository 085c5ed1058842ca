#pragma once
// A stage's hints in the order of its progress; the one shown is the first
// not yet passed among those not held back.
#include <vector>

#include "engine/scene/reflect.h"

class HintInformation;

class HintCollection : public rt::Component {
  RT_COMPONENT(HintCollection)
 public:
  std::vector<rt::Ref<HintInformation>> hintInformations;

  HintInformation* GetTargetHint();
};
