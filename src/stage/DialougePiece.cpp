/*
 * Registers a dialogue piece's portrait and text fields, so a piece can be loaded as a value.
 */
#include "stage/DialougePiece.h"

// A static function on the type rather than RT_REGISTER, the form this code also uses for other
// plain values that are not components.
void DialougePiece::RtReflect(rt::TypeBuilder<DialougePiece>& b) {
  b
      .Field("multiplePotrait", &DialougePiece::multiplePotrait)
      .Field("locale_str", &DialougePiece::locale_str);
}

