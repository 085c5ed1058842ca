/*
 * Publishes the link between two sections to reflection: the room, the physics parts, the two
 * section numbers with their boxes, and the touch object. Its position record is a nested type
 * with a reflection function of its own. Most of the methods are empty or return a fixed value;
 * SlideDuration is the one that calculates.
 */
#include "stage/SectionChanger.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "stage/RoomInformation.h"
#include "stage/SectionInformation.h"

void SectionChanger::SectionChangerPositionInformation::RtReflect(
    rt::TypeBuilder<SectionChangerPositionInformation>& b) {
  b.Field("position", &SectionChangerPositionInformation::position)
      .Field("offSet", &SectionChangerPositionInformation::offSet);
}

RT_REGISTER(SectionChanger) {
  // The text names are independent of the member names, so renaming a member here does not rename
  // what is registered.
  b.Field("myRoom", &SectionChanger::myRoom)
      .Field("myCol", &SectionChanger::myCol)
      .Field("myRb2d", &SectionChanger::myRb2d)
      .Field("sectionNumber1", &SectionChanger::sectionNumber1)
      .Field("sectionNumber2", &SectionChanger::sectionNumber2)
      .Field("secionNumber1Box", &SectionChanger::secionNumber1Box)
      .Field("secionNumber2Box", &SectionChanger::secionNumber2Box)
      .Field("touchObj", &SectionChanger::touchObj)
      .Method("TouchSwapSection", &SectionChanger::TouchSwapSection);
}

void SectionChanger::Renewal() {}
void SectionChanger::SetPosition(int inSection, int outSection) {
  (void)inSection;
  (void)outSection;
}
// Answers false, so code that asks before swapping takes its refusal path.
bool SectionChanger::CheckCanSwap() { return false; }
void SectionChanger::CheckExitSwap() {}
void SectionChanger::SwapSection() {}
void SectionChanger::TouchSwapSection() {}
void SectionChanger::PlaySectionChangeAnimation(int inSection, int outSection) {
  (void)inSection;
  (void)outSection;
}
bool SectionChanger::CheckIsHorizonGap() { return false; }
int SectionChanger::GetTargetSectionNumber() { return 0; }
void SectionChanger::OnTriggerEnter2D(rt::Collider2D* other) { (void)other; }
void SectionChanger::OnTriggerExit2D(rt::Collider2D* other) { (void)other; }
// Gives one unit of time per 18 tiles, but not less than 0.4. Both expressions come to tiles / 18,
// so the switch falls at 7.2 tiles: 5 tiles would give about 0.28 and is raised to 0.4, while 9
// tiles gives 0.5.
float SectionChanger::SlideDuration(float tiles) { return tiles * 18.0f / 324.0f < 0.4f ? 0.4f : tiles / 18.0f; }
