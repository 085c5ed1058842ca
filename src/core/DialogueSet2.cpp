/*
 * Registers the list of dialogue pieces with the engine's reflection.
 */
#include "core/DialogueSet2.h"

void DialogueSet2::RtReflect(rt::TypeBuilder<DialogueSet2>& b) {
  RT_FIELD(dialougePieces);
}
