#include "core/RandomBoxSprites.h"

#include "engine/render/sprite_atlas.h"

void RandomBoxSprites::RtReflect(rt::TypeBuilder<RandomBoxSprites>& b) {
  b.Field("randomBoxDressIcon", &RandomBoxSprites::randomBoxDressIcon)
      .Field("randomBoxMyRoomIcon", &RandomBoxSprites::randomBoxMyRoomIcon)
      .Field("randomBoxDressButtonUp", &RandomBoxSprites::randomBoxDressButtonUp)
      .Field("randomBoxDressButtonDown", &RandomBoxSprites::randomBoxDressButtonDown)
      .Field("randomBoxMyRoomButtonUp", &RandomBoxSprites::randomBoxMyRoomButtonUp)
      .Field("randomBoxMyRoomButtonDown", &RandomBoxSprites::randomBoxMyRoomButtonDown)
      .Field("randomBoxEmptyMyRoomButtonUp", &RandomBoxSprites::randomBoxEmptyMyRoomButtonUp)
      .Field("randomBoxEmptyMyRoomButtonDown", &RandomBoxSprites::randomBoxEmptyMyRoomButtonDown)
      .Field("randomBoxEmptyDressButtonUp", &RandomBoxSprites::randomBoxEmptyDressButtonUp)
      .Field("randomBoxEmptyDressButtonDown", &RandomBoxSprites::randomBoxEmptyDressButtonDown)
      .Field("randomBoxMyRoomQm", &RandomBoxSprites::randomBoxMyRoomQm)
      .Field("randomBoxDressQm", &RandomBoxSprites::randomBoxDressQm);
}
