/*
 * Fills the board with random digits and keeps them in a palette's second colour. That colour
 * arrives by two ways: AfterChangeColor takes the last palette of the board's own skin controller
 * when it is called, while LateUpdate follows the template's controller every frame. Where both
 * have a palette, the template's therefore wins by the end of the frame.
 */
#include "custom/BuildObjectScoreBoard.h"

#include <string>

#include "core/ColorGradation.h"
#include "engine/core/random.h"
#include "engine/render/sprite_text.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"

RT_REGISTER(BuildObjectScoreBoard) {
  RT_FIELD(myText);
  RT_FIELD(buildObjectSkinController);
  RT_METHOD(AfterChangeColor);
  RT_METHOD(SetRandomText);
}

bool BuildObjectScoreBoard::ApplyTextColor(const ColorGradation* cg) {
  rt::SpriteText* text = myText.Get();
  if (!text || !cg || cg->colors.size() < 2) return false;
  text->color = cg->colors[1];
  return true;
}

void BuildObjectScoreBoard::AfterChangeColor() {
  if (BuildObjectSkinController* skin = buildObjectSkinController.Get()) ApplyTextColor(skin->lastCG);
}

void BuildObjectScoreBoard::SetRandomText() {
  std::string digits;
  // Digits are joined as text, so leading zeros stay: draws of 0, 4 and 7 show 047.
  for (int i = 0; i < 3; ++i) digits += static_cast<char>('0' + rt::Random::Global().RangeInclusive(0, 9));
  if (rt::SpriteText* text = myText.Get()) text->text = digits;
}

// Copies share their template's sheet, so the template's last palette is the
// one on screen.
void BuildObjectScoreBoard::LateUpdate() {
  BuildObjectSkinController* skin = buildObjectSkinController.Get();
  BuildObject* bo = skin ? skin->buildObject.Get() : nullptr;
  BuildObject* tmpl = bo ? bo->Template() : nullptr;
  BuildObjectSkinController* tmplSkin = tmpl ? tmpl->buildObjectSkinController.Get() : nullptr;
  const ColorGradation* cg = tmplSkin ? tmplSkin->lastCG : nullptr;
  rt::SpriteText* text = myText.Get();
  if (!text || !cg || cg->colors.size() < 2) return;
  // Writes only on a difference, so an unchanged colour is not set again each frame.
  if (!(text->color == cg->colors[1])) text->color = cg->colors[1];
}
