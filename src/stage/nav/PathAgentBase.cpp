#include "stage/nav/PathAgentBase.h"

void PathAgentBase::Awake() {
  // Everything in this game runs on the main loop.
  dataVersion = OnUpgradeSerializedData(dataVersion, true);
}
