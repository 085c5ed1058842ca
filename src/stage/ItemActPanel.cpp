/*
 * Registers the item action panel's objects, positions, scale and sizes, and its build-mode
 * settings. Switching it on or off leaves isOn as loaded, and no button index leads to an action.
 */
#include "stage/ItemActPanel.h"

RT_REGISTER(ItemActPanel) {
  b
      .Field("myObj", &ItemActPanel::myObj)
      .Field("explainButtonTrf", &ItemActPanel::explainButtonTrf)
      .Field("isOn", &ItemActPanel::isOn)
      .Field("onPosition", &ItemActPanel::onPosition)
      .Field("offPosition", &ItemActPanel::offPosition)
      .Field("originScale", &ItemActPanel::originScale)
      .Field("defaultPanelSize", &ItemActPanel::defaultPanelSize)
      .Field("addPanelLength", &ItemActPanel::addPanelLength)
      .Field("buildModeButtonIndex", &ItemActPanel::buildModeButtonIndex)
      .Field("buildOffTime", &ItemActPanel::buildOffTime);
}

void ItemActPanel::Renewal(bool /*isIns*/) {}
// Does not set isOn or move the panel to onPosition, so code that reads isOn afterwards sees the
// old value.
void ItemActPanel::SetOn(bool /*ins*/) {}
void ItemActPanel::SetOff(bool /*ins*/) {}
// The index is not compared with buildModeButtonIndex or checked against a range, so -1 is
// accepted.
void ItemActPanel::DoItemAct(int /*index*/) {}
void ItemActPanel::DoExplain() {}
void ItemActPanel::PlayExplainDialogue(ItemInformation* /*item*/) {}
void ItemActPanel::PlayPop(ItemInformation* /*item*/) {}
// Neither the object nor its id number is kept, so BuildModeOff has no target to release and may
// be called first.
void ItemActPanel::BuildModeOn(BuildObject* /*targetBuild*/, int /*targetIdNumber*/) {}
void ItemActPanel::BuildModeOff() {}
// Returns 0 for each width: 100 and 300 give the same x, and offPosition is not read.
float ItemActPanel::OffX(float /*width*/) const { return 0; }
