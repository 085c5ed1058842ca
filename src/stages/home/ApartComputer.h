#pragma once
// The family house's computer: nine cushions around the house, each in one of
// a few colours; the code's digit for a colour is how many cushions wear it.
// The right code opens a shop window whose buy button delivers the frying pan
// as a gift box in the room.
#include <vector>

#include "core/BoolStageSaver.h"
#include "core/DialogueSet2.h"
#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

namespace rt {
class SpriteRenderer;
class Collider2D;
}
class PopEventApartPC;

class ApartFieldCushion : public rt::Component {
  RT_COMPONENT(ApartFieldCushion)
 public:
  enum class FieldCushionType { Type45 = 0, Type180 = 1 };
  FieldCushionType myFieldCushionType = FieldCushionType::Type45;
  rt::Ref<rt::SpriteRenderer> myRen;
};
RT_ENUM_NAMES(ApartFieldCushion::FieldCushionType, "Type45", "Type180")

// A digit wheel of the computer's code.
class PopEventApartPCButton : public rt::Component {
  RT_COMPONENT(PopEventApartPCButton)
 public:
  rt::Ref<PopEventApartPC> popEventApartPC;
  rt::Ref<rt::SpriteRenderer> numberText;  // the digit shown
  int myIndex = 0;                         // set at start
  rt::Ref<rt::Collider2D> myButtonCol;
  void ClickThis();
  void Show(int digit);
};

class PopEventApartPC : public rt::Component, public InitFace {
  RT_COMPONENT(PopEventApartPC)
 public:
  struct CushionInformation {
    rt::SpritePtr fieldCushion45Sprite;
    rt::SpritePtr fieldCushion180Sprite;
    rt::SpritePtr bookShelfCushionSprite;
    static void RtReflect(rt::TypeBuilder<CushionInformation>& b);
  };
  // The bookshelf shows this cushion again, seen close.
  static constexpr int kBookshelfCushion = 3;

  std::vector<CushionInformation> cushionInformations;
  std::vector<IntStageSaver> cushionColorSavers;  // nine: the colour of each cushion
  std::vector<int> defaultCushionColors;          // the normal game's colours (the digits follow them)
  std::vector<IntStageSaver> answerSavers;        // one per colour: the digits
  std::vector<IntStageSaver> inputSavers;         // one per wheel
  BoolStageSaver isPasswordSolve{"ApartPCSolved", false};
  BoolStageSaver isFrypanBought{"ApartFrypanBought", false};
  std::vector<rt::Ref<PopEventApartPCButton>> popEventApartPCButtons;
  std::vector<rt::Ref<ApartFieldCushion>> apartFieldCushions;
  rt::Ref<rt::SpriteRenderer> bookShelfCushionRen;
  bool isRandomReset = true;
  rt::Ref<rt::GameObject> shoppingWindowTrf;
  rt::AudioClipRef windowOnClip;
  rt::Ref<rt::GameObject> giftBoxFieldObj;
  rt::Ref<rt::GameObject> soldOutNoticeObj;
  DialogueSet2 boxBuyDialouge;
  rt::AudioClipRef deliverySoundClip;
  std::vector<rt::SpritePtr> digitSprites;  // the wheels' pictures of 0..9

  void DoInit() override;
  void ClickWheel(int index);
  bool CheckSolve();
  void ShoppingWindowOn(bool withAniamtion);
  void ClickBuyButton();
  void GiftBoxOn(bool withAniamtion);
  void ShowCushions();

 private:
  rt::Routine WindowRoutine();
  rt::Routine DeliveryRoutine();
};

// The bookshelf's close-up has nothing of its own to do.
class PopEventApartBookshelf : public rt::Component {
  RT_COMPONENT(PopEventApartBookshelf)
};
