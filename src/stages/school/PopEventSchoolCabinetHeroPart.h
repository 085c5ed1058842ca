#pragma once
// One costume cabinet of the drama room (hats, hair styles or dresses): a
// piece per candidate; the piece the hero wears is hidden. While its door is
// open the close-up zooms the camera onto the hero so the outfit shows.
#include <vector>

#include "core/GoodsInformation.h"
#include "core/IntStageSaver.h"
#include "engine/core/math.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class CabinetDoor;
class PopEvent;
class PopEventSchoolCabinetHeroPartObject;
class SchoolHeroinePassword;

class PopEventSchoolCabinetHeroPart : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventSchoolCabinetHeroPart)
 public:
  rt::Ref<SchoolHeroinePassword> schoolHeroinePassword;
  rt::Ref<PopEvent> myPopEvent;
  GoodsInformation::GoodsType myGoodsPartType = GoodsInformation::GoodsType::hat;
  std::vector<rt::Ref<PopEventSchoolCabinetHeroPartObject>> popEventSchoolCabinetHeroPartObjects;
  float camMoveTime = 0.6f;
  rt::Ref<CabinetDoor> myCabinetDoor;
  rt::Vec2 originPosition{0, 0};  // run time
  bool isZoomIn = false;          // run time

  static constexpr float kZoom = 2;
  static constexpr float kDressCamRight = 9;  // half a tile
  static constexpr float kDressCamDown = 44;
  // While zoomed in the hero is drawn over the close-up's dimming (and under
  // the close-up itself), so the piece just put on shows in its own colours.
  static constexpr int kHeroOverDimOrder = 950;

  void DoInit() override;
  void RenewalAll();
  void TryZoomIn();
  void ZoomIn();
  void TryZoomOut();
  void ZoomOut();
  IntStageSaver* GetEquipPartSaver();
  rt::Vec2 GetDressModeCamPosition();

 private:
  void LiftHeroOverDim(bool on);
  bool actionsAdded_ = false;
  bool heroLifted_ = false;
};
