/*
 * Asks the triggers afresh on every call, skips empty references, and returns null when no hint
 * qualifies.
 */
#include "stage/hints/HintCollection.h"

#include "stage/hints/HintInformation.h"

RT_REGISTER(HintCollection) { RT_FIELD(hintInformations); }

HintInformation* HintCollection::GetTargetHint() {
  for (auto& h : hintInformations)
    if (HintInformation* hint = h.Get())
      if (!hint->passTriggerInfo.CheckTriggerOn() && hint->IsOpen()) return hint;
  return nullptr;
}
