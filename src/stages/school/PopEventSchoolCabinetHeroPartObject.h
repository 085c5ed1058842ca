#pragma once
// One candidate's piece in a costume cabinet: a tap dresses the hero in it and
// records it as the cabinet's input.
#include "engine/scene/reflect.h"
#include "stages/school/EventRenSet.h"
#include "stages/school/SchoolHeroinePassword.h"

namespace rt {
class Collider2D;
}
struct CustomPartChangerCollection;
class PopEventSchoolCabinetHeroPart;

class PopEventSchoolCabinetHeroPartObject : public rt::Component {
  RT_COMPONENT(PopEventSchoolCabinetHeroPartObject)
 public:
  int myIndex = 0;      // set at start; not read
  int myPartIndex = 0;  // the candidate whose piece this is
  rt::Ref<PopEventSchoolCabinetHeroPart> popEventSchoolCabinetHeroPart;
  EventRenSet eventRenSet;
  rt::Ref<rt::Collider2D> myCol;

  void ClickThis();
  void Renewal();
  void EquipThisPart();
  SchoolHeroinePassword::PartSpriteSet* GetMyPartSpriteSet();
  bool ChechThisEquip();
  void SetActive(bool b);
  CustomPartChangerCollection* GetHeroCollection();
};
