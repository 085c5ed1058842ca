/*
 * Publishes a pop-up's settings to reflection: its object, close button, background colour choice,
 * wall flag, index and camera follow. The open, close and camera methods have empty bodies.
 */
#include "stage/PopEvent.h"

RT_REGISTER(PopEvent) {
  b
      .Field("myObj", &PopEvent::myObj)
      .Field("closeButton", &PopEvent::closeButton)
      .Field("isUseCustomBackGroundColor", &PopEvent::isUseCustomBackGroundColor)
      .Field("isWall", &PopEvent::isWall)
      .Field("myIndex", &PopEvent::myIndex)
      .Field("isCamFollow", &PopEvent::isCamFollow);
}

void PopEvent::PopOn() {}
void PopEvent::PopOff() {}
void PopEvent::PopOffNoSound() {}
void PopEvent::SetCamFollow(bool /*b*/) {}
