/*
 * Registers the four fields of AngleInformation and gives the collection's functions fixed
 * results: lookups return null, CheckSide returns false, and the vector and factory functions
 * return default values.
 */
#include "stage/AngleCollection.h"

void AngleCollection::AngleInformation::RtReflect(rt::TypeBuilder<AngleCollection::AngleInformation>& b) {
  b
      .Field("myVector", &AngleCollection::AngleInformation::myVector)
      .Field("centerAngle", &AngleCollection::AngleInformation::centerAngle)
      .Field("angleSize", &AngleCollection::AngleInformation::angleSize)
      .Field("sideAngleIndexes", &AngleCollection::AngleInformation::sideAngleIndexes);
}

// The collection registers no fields of its own; the cast only marks the parameter as used.
void AngleCollection::RtReflect(rt::TypeBuilder<AngleCollection>& b) { (void)b; }

// The result is null for every angle, so callers must test it before use.
AngleCollection::AngleInformation* AngleCollection::GetPressedButtonByAngle(float /*angle*/) { return nullptr; }
AngleCollection::AngleInformation* AngleCollection::GetPressedButtonByAngle(rt::Vec2 /*v*/) { return nullptr; }
AngleCollection::AngleInformation* AngleCollection::GetPressedButtonByV2(rt::Vec2 /*v*/) { return nullptr; }
rt::Vec2 AngleCollection::GetVector(rt::Vec2 /*v*/) { return {}; }
bool AngleCollection::CheckSide(rt::Vec2 /*a*/, rt::Vec2 /*b*/) { return false; }
void AngleCollection::ButtonAnglesInit() {}
AngleCollection AngleCollection::Make4() { return {}; }
AngleCollection AngleCollection::Make8() { return {}; }
