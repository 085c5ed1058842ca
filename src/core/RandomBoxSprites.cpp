/*
 * Binds the random-box sprite slots to reflection, each under its own field entry. A picture added
 * to the struct needs a line here as well, or reflection will not know of it.
 */
#include "core/RandomBoxSprites.h"

#include "engine/render/sprite_atlas.h"

void RandomBoxSprites::RtReflect(rt::TypeBuilder<RandomBoxSprites>& b) {
  RT_FIELD(randomBoxDressIcon);
  RT_FIELD(randomBoxMyRoomIcon);
  RT_FIELD(randomBoxDressButtonUp);
  RT_FIELD(randomBoxDressButtonDown);
  RT_FIELD(randomBoxMyRoomButtonUp);
  RT_FIELD(randomBoxMyRoomButtonDown);
  RT_FIELD(randomBoxEmptyMyRoomButtonUp);
  RT_FIELD(randomBoxEmptyMyRoomButtonDown);
  RT_FIELD(randomBoxEmptyDressButtonUp);
  RT_FIELD(randomBoxEmptyDressButtonDown);
  RT_FIELD(randomBoxMyRoomQm);
  RT_FIELD(randomBoxDressQm);
}
