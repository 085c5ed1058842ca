#pragma once
// The sports field is two screens wide and the view only slides at the
// passage between them: an arrow at the edge of the view, on the passage,
// points to the part of the field not in sight. Shown while the view rests
// on a section of its room, hidden during slides and the kick's follow.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

class RoomInformation;

class SchoolFieldEdgeCue : public rt::Component {
  RT_COMPONENT(SchoolFieldEdgeCue)
 public:
  rt::Ref<RoomInformation> myRoomInformation;
  // Per section of the room: the arrow shown while the view rests there
  // (null where nothing lies beyond).
  std::vector<rt::Ref<rt::GameObject>> sectionCues;
  // Per section: the way its arrow points and bobs (+1 right, -1 left).
  std::vector<int> cueDirections;
  float bobDistance = 2;   // units towards the edge and back
  float bobSeconds = 0.8f; // one bob
  float heroClearance = 12; // hidden while the hero stands this near it (x)

  void Update() override;
  // The arrow index shown now, -1 for none (tests read it).
  int ShownCue() const { return shown_; }

 private:
  bool ViewRestsOn(int section) const;
  int shown_ = -1;
  std::vector<rt::Vec3> home_;
  float clock_ = 0;
};
