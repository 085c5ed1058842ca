#pragma once
// The pencil case on the desk: its button opens the lid once every hollow
// holds its piece; before that it does nothing.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/reflect.h"

class CabinetDoor;
class SchoolPopEventPencilCaseDeskPieceSlot;

class SchoolPopEventDeskPencilCase : public rt::Component {
  RT_COMPONENT(SchoolPopEventDeskPencilCase)
 public:
  std::vector<rt::Ref<SchoolPopEventPencilCaseDeskPieceSlot>> slots;
  rt::Ref<CabinetDoor> cabinetDoor;
  rt::AudioClipRef openClip;
  // Said when the button is pressed while a hollow is still empty.
  rt::SceneAction refuseEvent;

  void ClickPecncilCaseButton();
};
