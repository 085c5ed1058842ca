/*
 * Puts the held glass into the desk holder once, saves that, and shows the empty or filled look to
 * match.
 */
#include "stages/school/PopEventSchoolDeskGlass.h"

#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolDeskGlass) {
  RT_FIELD(isGlassOn);
  RT_FIELD(glassItemInfo);
  RT_FIELD(glassOffObj);
  RT_FIELD(glassOnObj);
  RT_FIELD(fieldGlassObj);
  RT_FIELD(refuseEvent);
  RT_METHOD(ClickThis);
}

void PopEventSchoolDeskGlass::DoInit() {
  if (saver_support::IsResetRequested()) isGlassOn.SetDefault();
  SetGlassActive(isGlassOn.GetValue());
}

void PopEventSchoolDeskGlass::SetGlassActive(bool on) {
  school_pop::Show(glassOffObj, !on);
  school_pop::Show(glassOnObj, on);
  school_pop::Show(fieldGlassObj, on);
}

void PopEventSchoolDeskGlass::ClickThis() {
  // A filled holder ignores taps, so no second item is used up.
  if (isGlassOn.GetValue()) return;
  if (!school_pop::Holds(glassItemInfo)) {
    refuseEvent.Invoke();
    return;
  }
  // RemoveEquipItem names no item; the Holds check above is what ties it to the glass.
  if (ItemManager* im = ItemManager::Instance()) im->RemoveEquipItem();
  isGlassOn.SetValue(true);
  SetGlassActive(true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}
