#include "core/DialogueLine.h"

#include "engine/render/sprite_atlas.h"

void DialougePiece::RtReflect(rt::TypeBuilder<DialougePiece>& b) {
  b.Field("multiplePotrait", &DialougePiece::multiplePotrait)
      .Field("potraitImg", &DialougePiece::potraitImg)
      .Field("potraitImgs", &DialougePiece::potraitImgs)
      .Field("locale_str", &DialougePiece::locale_str);
}
