/*
 * Registers a two-button question panel's fields and methods by name and defines its calls. No
 * call here depends on an earlier one.
 */
#include "title/SelectPanel.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

// The strings are the names that lookups see, and they are separate from the C++ identifiers. When
// renaming a member, keep its string unless the data that uses it changes too.
RT_REGISTER(SelectPanel) {
  b.Field("myUiRoot", &SelectPanel::myUiRoot)
      .Field("myObj", &SelectPanel::myObj)
      .Field("myTrf", &SelectPanel::myTrf)
      .Field("leftBtnTrf", &SelectPanel::leftBtnTrf)
      .Field("rightBtnTrf", &SelectPanel::rightBtnTrf)
      .Field("leftBtnObj", &SelectPanel::leftBtnObj)
      .Field("questionText", &SelectPanel::questionText)
      .Field("leftText", &SelectPanel::leftText)
      .Field("rightText", &SelectPanel::rightText)
      .Field("leftPosition", &SelectPanel::leftPosition)
      .Field("rightPosition", &SelectPanel::rightPosition)
      .Field("centerPosition", &SelectPanel::centerPosition)
      .Field("contentsCg", &SelectPanel::contentsCg)
      .Field("myPanelGroup", &SelectPanel::myPanelGroup)
      .Field("locale_Yes", &SelectPanel::locale_Yes)
      .Field("locale_No", &SelectPanel::locale_No)
      .Method("ClickYes", &SelectPanel::ClickYes)
      .Method("ClickNo", &SelectPanel::ClickNo)
      .Method("CloseThis", &SelectPanel::CloseThis)
      .Method("OffPanel", &SelectPanel::OffPanel)
      .Method("OffPanel2", &SelectPanel::OffPanel2);
}

// Test the result for null before opening a question through it.
SelectPanel* SelectPanel::Find() { return nullptr; }
// Both callbacks are taken by value and let go on return without being run, so nothing they
// captured is held by the panel.
void SelectPanel::OnPanel(const std::string&, std::function<void()>, std::function<void()>, bool, bool) {}
void SelectPanel::OnOneButton(const std::string&, const std::string&, std::function<void()>, bool) {}
void SelectPanel::ReOnPanel(const std::string&, std::function<void()>, std::function<void()>, bool, bool) {}
void SelectPanel::ClickYes() {}
void SelectPanel::ClickNo() {}
void SelectPanel::OffPanel() {}
// Goes through OffPanel, so a change to how the panel closes applies to both names.
void SelectPanel::CloseThis() { OffPanel(); }
void SelectPanel::OffPanel2() {}
void SelectPanel::StopTweens() {}
void SelectPanel::OpenFrame() {}
