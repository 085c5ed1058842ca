/*
 * Shows at most one arrow, picked by the section in view, and bobs it sideways. Each frame Update
 * settles on an index, or -1 when the room, the camera or the hero rules the arrow out, then
 * switches the arrows to match. shown_ and clock_ carry the choice and the bob's time between
 * frames, and home_ keeps the rest positions the bob is added to.
 */
#include "stages/school/SchoolFieldEdgeCue.h"

#include <cmath>

#include "core/CameraController.h"
#include "engine/scene/world.h"
#include "stage/hero/CharacterMoveController.h"
#include "stage/hero/Hero.h"
#include "stage/layout/RoomInformation.h"
#include "stage/layout/SectionInformation.h"
#include "stage/layout/StageInformation.h"

RT_REGISTER(SchoolFieldEdgeCue) {
  RT_FIELD(myRoomInformation);
  RT_FIELD(sectionCues);
  RT_FIELD(cueDirections);
  RT_FIELD(bobDistance);
  RT_FIELD(bobSeconds);
  RT_FIELD(heroClearance);
  b.Check([](const SchoolFieldEdgeCue& c, std::string& why) {
    why = "cueDirections: one direction (+1 or -1) per section cue";
    if (c.cueDirections.size() != c.sectionCues.size()) return false;
    for (int d : c.cueDirections)
      if (d != 1 && d != -1) return false;
    return true;
  });
}

// At rest: the camera rig stands on the section's camera point (a slide or
// the kick's follow moves it off).
bool SchoolFieldEdgeCue::ViewRestsOn(int section) const {
  RoomInformation* room = myRoomInformation.Get();
  SectionInformation* info = room ? room->GetSection(section) : nullptr;
  CameraController* cam = CameraController::Current();
  // Without a section or a camera the view does not count as at rest, which hides the arrow.
  if (!info || !cam) return false;
  rt::Vec3 rig = cam->Rig()->transform.Position();
  rt::Vec3 at = info->GetCameraPosition();
  // With the camera point at x 10, a rig at 10.3 rests and one at 10.5 does not.
  return std::fabs(rig.x - at.x) < 0.5f && std::fabs(rig.y - at.y) < 0.5f;
}

void SchoolFieldEdgeCue::Update() {
  // Taken before the first bob; a later reading could store a shifted position as the rest
  // position.
  if (home_.size() != sectionCues.size()) {
    home_.clear();
    for (auto& c : sectionCues) home_.push_back(c ? c->transform.LocalPosition() : rt::Vec3{});
  }
  StageInformation* stage = StageInformation::Current();
  int section = stage ? stage->targetSectionNumber : -1;
  bool inRoom = stage && myRoomInformation && stage->targetRoomInformation.Get() == myRoomInformation.Get();
  int show = inRoom && section >= 0 && section < static_cast<int>(sectionCues.size()) && ViewRestsOn(section) ? section : -1;
  // The hero standing at the arrow is at the passage already; it would only cover him.
  if (show >= 0 && sectionCues[show] && show < static_cast<int>(home_.size()))
    if (CharacterMoveController* mover = Hero::GetMover()) {
      // Measured from the rest position, not from the bobbing one, or the arrow could flicker
      // while the hero stands near the limit.
      rt::Vec3 at = sectionCues[show]->Parent() ? sectionCues[show]->Parent()->transform.Position() : rt::Vec3{};
      rt::Vec2 hero = mover->BodyPosition();
      if (std::fabs(hero.x - (at.x + home_[show].x)) < heroClearance) show = -1;
    }
  // A newly shown arrow starts its bob from rest.
  if (show != shown_) clock_ = 0;
  shown_ = show;
  clock_ += rt::Time::deltaTime();
  for (size_t i = 0; i < sectionCues.size(); ++i) {
    rt::GameObject* cue = sectionCues[i].Get();
    if (!cue) continue;
    bool on = static_cast<int>(i) == show;
    if (cue->ActiveSelf() != on) cue->SetActive(on);
    if (!on) continue;
    float period = bobSeconds > 0 ? bobSeconds : 1;
    float phase = std::fmod(clock_, period) / period;
    // Runs from 0 out to bobDistance and back in one period: with a distance of 2 it is 1 at a
    // quarter, 2 at half and 0 at the end.
    float out = bobDistance * 0.5f * (1 - std::cos(phase * 6.2831853f));
    int dir = i < cueDirections.size() ? cueDirections[i] : 1;
    rt::Vec3 p = home_[i];
    p.x += dir * out;
    cue->transform.SetLocalPosition(p);
  }
}
