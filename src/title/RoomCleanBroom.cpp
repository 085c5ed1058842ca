#include "title/RoomCleanBroom.h"

#include "engine/ui/rect_transform.h"
#include "title/StageListButton.h"

RT_REGISTER(RoomCleanBroom) {
  b.Field("myObj", &RoomCleanBroom::myObj)
      .Field("myVisualObj", &RoomCleanBroom::myVisualObj)
      .Field("myTrf", &RoomCleanBroom::myTrf)
      .Field("myParticle", &RoomCleanBroom::myParticle)
      .Field("sweepClip", &RoomCleanBroom::sweepClip)
      .Field("inSize", &RoomCleanBroom::inSize)
      .Field("dustLifetime", &RoomCleanBroom::dustLifetime)
      .Method("MakeDust", &RoomCleanBroom::MakeDust)
      .Method("PositionChange", &RoomCleanBroom::PositionChange);
}

void RoomCleanBroom::SetActive(bool b) { isActive = b; }
void RoomCleanBroom::MakeDust() {}
void RoomCleanBroom::PositionChange() {}
int RoomCleanBroom::DustCount() const { return 0; }
rt::Routine RoomCleanBroom::HideAfterDust() { co_return; }
