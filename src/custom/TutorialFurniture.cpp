#include "custom/TutorialFurniture.h"

RT_REGISTER(TutorialFurniture) {
  b.Field("isSeeTutorialFurnitureSaver", &TutorialFurniture::isSeeTutorialFurnitureSaver)
      .Field("panelObj", &TutorialFurniture::panelObj)
      .Method("ClickYesButton", &TutorialFurniture::ClickYesButton);
}

void TutorialFurniture::OnTutorialPanel() {}
void TutorialFurniture::ClickYesButton() {}
