#pragma once
// The mini room's colour box: a row of colour buttons, each stepping through
// the colours on a tap. The garments in the room show the answer, one garment
// per button in the same order; when every button shows its garment's colour
// the box's lid opens. The garments follow the answer, so a fresh speed-run
// draw always matches what the room shows.
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class ButtonObject;
class CabinetDoor;

class ColorBox : public InputArrayPassword {
  RT_COMPONENT(ColorBox)
 public:
  struct ColorBoxButtonInformation {
    int myIndex = 0;  // numbered at start: the colour's value
    rt::SpritePtr upSprite;
    rt::SpritePtr downSprite;
    rt::SpritePtr clothSprite;        // the garment in this colour, close up
    rt::SpritePtr groundClothSprite;  // the garment in this colour, on the floor
    static void RtReflect(rt::TypeBuilder<ColorBoxButtonInformation>& b);
  };

  std::vector<ColorBoxButtonInformation> colorBoxButtonInformations;
  std::vector<rt::Ref<rt::SpriteRenderer>> clothesEventRen;
  std::vector<rt::Ref<rt::SpriteRenderer>> clothesGroundRen;
  std::vector<rt::Ref<ButtonObject>> myButtonObjects;
  rt::Ref<CabinetDoor> lockDoor;

  void DoInit() override;
  void ClickButton(int index);
  void SetButtonColor(int index, int color);
  void SolveAction(bool withAnimation) override;

 private:
  const ColorBoxButtonInformation* Colour(int color) const;
};
