/*
 * Registers the fields of one dialogue line with the engine's reflection.
 */
#include "core/DialogueLine.h"

#include "engine/render/sprite_atlas.h"

void DialougePiece::RtReflect(rt::TypeBuilder<DialougePiece>& b) {
  RT_FIELD(multiplePotrait);
  RT_FIELD(potraitImg);
  RT_FIELD(potraitImgs);
  RT_FIELD(locale_str);
}
