/*
 * Finds the sector that holds a direction and answers with that sector's vector or its neighbours.
 * Vectors are turned into degrees first, so all lookups end in the one search by angle. That
 * search fills in the neighbour indexes on first use, which CheckSide relies on.
 */
#include "stage/layout/AngleCollection.h"

#include <algorithm>

#include "core/MyExtensions.h"

void AngleCollection::AngleInformation::RtReflect(rt::TypeBuilder<AngleInformation>& b) {
  RT_FIELD(myVector);
  RT_FIELD(centerAngle);
  RT_FIELD(angleSize);
}

void AngleCollection::RtReflect(rt::TypeBuilder<AngleCollection>& b) {
  RT_FIELD(buttonAngleInformations);
}

void AngleCollection::ButtonAnglesInit() {
  int n = static_cast<int>(buttonAngleInformations.size());
  for (int i = 0; i < n; ++i) {
    auto& s = buttonAngleInformations[i].sideAngleIndexes;
    // Adding n keeps the remainder from going negative: in a table of four, sector 0 gets 3 and 1.
    s.assign({(i - 1 + n) % n, (i + 1) % n});
  }
  isInit = true;
}

AngleCollection::AngleInformation* AngleCollection::GetPressedButtonByAngle(float angle) {
  if (buttonAngleInformations.empty()) return nullptr;
  if (!isInit) ButtonAnglesInit();
  for (auto& s : buttonAngleInformations) {
    float lo = s.Lower(), hi = s.Upper();
    // A sector entered with a negative size (lower bound above the upper one)
    // reaches past 360: the angle is raised into its range, for it and the rest.
    if (angle >= 0 && lo > hi && angle <= hi) angle += 360;
    // Both bounds are included, so on a shared edge the earlier sector wins: 45 in the Make4 table
    // gives right, not up.
    if (angle >= std::min(lo, hi) && angle <= std::max(lo, hi)) return &s;
  }
  // In the Make4 table 350 lies past the last bound, 315, and ends here as right, which is why
  // right must stay first.
  return &buttonAngleInformations.front();
}

AngleCollection::AngleInformation* AngleCollection::GetPressedButtonByAngle(rt::Vec2 v) {
  return GetPressedButtonByAngle(MyExtensions::Vector2ToDegree(v));
}

AngleCollection::AngleInformation* AngleCollection::GetPressedButtonByV2(rt::Vec2 v) { return GetPressedButtonByAngle(v); }

rt::Vec2 AngleCollection::GetVector(rt::Vec2 v) {
  AngleInformation* s = GetPressedButtonByV2(v);
  return s ? s->myVector : rt::Vec2{};
}

bool AngleCollection::CheckSide(rt::Vec2 a, rt::Vec2 b) {
  AngleInformation* sa = GetPressedButtonByV2(a);
  AngleInformation* sb = GetPressedButtonByV2(b);
  if (!sa || !sb || sa->sideAngleIndexes.size() < 2) return false;
  // The vector's storage is contiguous, so subtracting its start from the pointer gives the index.
  int ib = static_cast<int>(sb - buttonAngleInformations.data());
  return ib == sa->sideAngleIndexes[0] || ib == sa->sideAngleIndexes[1];
}

namespace {
AngleCollection Make(std::initializer_list<std::pair<rt::Vec2, float>> sectors, float size) {
  AngleCollection c;
  for (auto& [v, center] : sectors) {
    AngleCollection::AngleInformation s;
    s.myVector = v;
    s.centerAngle = center;
    s.angleSize = size;
    c.buttonAngleInformations.push_back(s);
  }
  return c;
}
}  // namespace

AngleCollection AngleCollection::Make4() {
  return Make({{{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}}, 90);
}

// The diagonals are not unit vectors: (1, 1) is about 1.41 long, and GetVector returns it as it
// stands.
AngleCollection AngleCollection::Make8() {
  return Make({{{1, 0}, 0},
               {{1, 1}, 45},
               {{0, 1}, 90},
               {{-1, 1}, 135},
               {{-1, 0}, 180},
               {{-1, -1}, 225},
               {{0, -1}, 270},
               {{1, -1}, 315}},
              45);
}
