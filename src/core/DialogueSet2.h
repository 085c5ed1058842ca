#pragma once
// A dialogue: localised lines played one after another in the dialogue box.
#include <vector>

#include "engine/scene/reflect.h"
#include "core/DialogueLine.h"

struct DialogueSet2 {
  std::vector<DialougePiece> dialougePieces;

  DialogueSet2() = default;
  // `count` new empty pieces.
  explicit DialogueSet2(int count) : dialougePieces(count > 0 ? count : 0) {}
  explicit DialogueSet2(std::vector<DialougePiece> pieces) : dialougePieces(std::move(pieces)) {}

  int Count() const { return static_cast<int>(dialougePieces.size()); }

  static void RtReflect(rt::TypeBuilder<DialogueSet2>& b);
};
