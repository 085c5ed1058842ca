/*
 * Keeps a costume part collection for each of four goods types and ties the hat and hair
 * collections together, so that a hat change can redraw the hair. The tie is a pair of raw
 * pointers between members of this same object, so it needs no ownership and lasts as long as the
 * component.
 */
#pragma once
// The hero's costume parts and skin colour, and the half-transparent ghost
// look used while a build object is dragged.
#include <vector>

#include "core/GoodsInformation.h"
#include "engine/scene/reflect.h"
#include "stage/hero/CustomPartChangerCollection.h"

namespace rt {
class SpriteRenderer;
}
class Hero;
class SpriteChanger;

class CharacterSkinController : public rt::Component {
  RT_COMPONENT(CharacterSkinController)
 public:
  rt::Ref<Hero> hero;
  CustomPartChangerCollection hatCustomPartChangerCollection{GoodsInformation::GoodsType::hat};
  CustomPartChangerCollection hairCustomPartChangerCollection{GoodsInformation::GoodsType::hairStyle};
  CustomPartChangerCollection headCustomPartChangerCollection{GoodsInformation::GoodsType::face};
  // The dress type is the one whose renderers stay enabled even when its goods item has no frames.
  CustomPartChangerCollection dressCustomPartChangerCollection{GoodsInformation::GoodsType::dress};
  rt::Ref<GoodsInformation> defaultSkinGoodsInfo;
  rt::Ref<GoodsInformation> targetSkinGoodsInfo;
  rt::Ref<rt::GameObject> cloakObj;
  std::vector<rt::Ref<SpriteChanger>> cloackSpriteChangers;
  std::vector<rt::Ref<rt::SpriteRenderer>> hairRens;
  bool isGhostMode = false;  // run time

  CharacterSkinController() { LinkParts(); }
  // Linking again after construction only stores the same two addresses, so the repeat changes
  // nothing when the links are already there.
  void Awake() override { LinkParts(); }

  CustomPartChangerCollection* GetCustomPartChangerCollection(GoodsInformation::GoodsType type);
  void ChangeSkinColor(GoodsInformation* skinGoods);
  void RenewalCloak(GoodsInformation* dressGoods);
  void SetGhostMode(bool b);
  void SetSpriteChangersAlpha(const std::vector<rt::Ref<SpriteChanger>>& changers, float alpha);
 private:
  // A hat covers the hair's top locks.
  void LinkParts() {
    // The hair reads the hat through a const pointer, while the hat needs a mutable one to make
    // the hair redraw.
    hairCustomPartChangerCollection.coveringHat = &hatCustomPartChangerCollection;
    hatCustomPartChangerCollection.coveredHair = &hairCustomPartChangerCollection;
  }
};
