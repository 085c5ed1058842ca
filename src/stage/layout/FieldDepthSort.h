#pragma once
// A room piece the hero can walk behind and in front of (free-standing
// shelves): after each frame's moves its picture sorts just above the hero
// while he stands behind it (further up the room) and just below him while
// he stands in front, so whichever is nearer covers the other. Pieces
// against the back wall do not need it.
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SortingGroup;
class SpriteRenderer;
}

class FieldDepthSort : public rt::Component {
  RT_COMPONENT(FieldDepthSort)
 public:
  // The picture to sort; its first sprite renderer below this object when unset.
  rt::Ref<rt::SpriteRenderer> myRen;
  // A piece drawn from several pictures sorts them as one: its group, when set.
  rt::Ref<rt::SortingGroup> myGroup;
  // For a piece placed by a map (no room for a group there): the piece whose
  // y counts (this object when unset) and its pictures, later ones drawn over
  // earlier ones, all on the same side of the hero.
  rt::Ref<rt::GameObject> piece;
  std::vector<rt::Ref<rt::SpriteRenderer>> rens;

  // The order for a piece standing at world y `pieceY`, the hero's body at
  // `heroY` drawn at `heroOrder`: nearer (lower y) draws over.
  static int OrderFor(float pieceY, float heroY, int heroOrder) {
    return heroY > pieceY ? heroOrder + 1 : heroOrder - 1;
  }

  // The order of picture `i` of `n` (see `rens`).
  static int OrderInList(float pieceY, float heroY, int heroOrder, int i, int n) {
    return heroY > pieceY ? heroOrder + 1 + i : heroOrder - n + i;
  }

  void LateUpdate() override;
};
