/*
 * Exposes the panel's object and its title question text to reflection; the click, refresh and
 * enable handlers have empty bodies.
 */
#include "stage/PausePanel.h"

RT_REGISTER(PausePanel) {
  b
      .Field("myObj", &PausePanel::myObj)
      .Field("locale_AskGoToTitle", &PausePanel::locale_AskGoToTitle);
}

void PausePanel::ClickBackButton() {}
void PausePanel::ClickRefreshButton() {}
void PausePanel::Refresh() {}
void PausePanel::OnEnable() {}
