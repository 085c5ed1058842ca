#pragma once
// The till's snack piles: a barcode scanned with the working scanner shows the
// unit price; the player enters each pile's total in thousands. Right totals
// open the first snack, with a bill inside.
#include <string>
#include <vector>

#include "core/DialogueSet2.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"
#include "engine/ui/pointer_events.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
class Text;
}  // namespace rt
class ItemInformation;
class PopEventBarcodeScanner;
class PopEventSnackZone;
class StageStoreUI;

class PopEventStoreBarcode : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(PopEventStoreBarcode)
 public:
  rt::Ref<PopEventSnackZone> popEventSnackZone;
  int index = 0;
  void ClickThis();
  void OnPointerDown(rt::PointerEventData& e) override;
};

class SnackZonePriceButton : public rt::Component, public rt::IPointerDownHandler {
  RT_COMPONENT(SnackZonePriceButton)
 public:
  int myIndex = 0;
  rt::Ref<PopEventSnackZone> popEventSnackZone;
  bool isUseTextPro = false;
  rt::Ref<rt::SpriteRenderer> myHeadNumberRen;
  std::vector<rt::Ref<rt::Text>> myTexts;

  void ClickThis();
  int GetMyNumber();
  void Renewal();
  void OnPointerDown(rt::PointerEventData& e) override;
};

class PopEventSnackZone : public InputArrayPassword {
  RT_COMPONENT(PopEventSnackZone)
 public:
  struct SnackPriceInformation {
    int count = 1;
    std::vector<int> targetPrices;
    static void RtReflect(rt::TypeBuilder<SnackPriceInformation>& b);
  };

  rt::Ref<StageStoreUI> stageStoreUI;
  std::vector<SnackPriceInformation> snackPriceInformations;
  std::vector<rt::Ref<SnackZonePriceButton>> snackZonePriceButtons;
  rt::Ref<rt::SpriteRenderer> firstPickyRen;
  rt::SpritePtr openPicky;
  rt::Ref<rt::GameObject> billOnOffer;
  rt::AudioClipRef boomClip;
  rt::AudioClipRef scannerClip;
  rt::Ref<rt::GameObject> barcodeObj;
  rt::Ref<PopEventBarcodeScanner> popEventBarcodeScanner;
  rt::Ref<ItemInformation> scannerItem;
  std::vector<rt::Ref<rt::Text>> posLedTexts;
  // The display drawn in digit pictures instead of text (a close-up has no
  // text): slots left to right, laid out before the won sign.
  std::vector<rt::Ref<rt::SpriteRenderer>> posLedDigitRens;
  rt::Ref<rt::GameObject> fieldPosLedObj;
  rt::Ref<rt::GameObject> wonSymbolTrf;
  // A barcode tapped without the scanner in hand, or with it but no battery.
  DialogueSet2 noScannerDialogue;
  DialogueSet2 noPowerDialogue;
  rt::RoutineHandle scanCor;  // run time

  // Draws of the snack totals tried before the authored answer is kept.
  static constexpr int kMaxSnackDraws = 1000;

  void DoInit() override;
  void ResetCustom() override;
  bool ResetOnce();
  int GetOnePrice(int snackIndex);
  void SolveAction(bool withAnimation) override;
  void ClickBarcode(PopEventStoreBarcode* barcode);
  rt::Routine BarcodeAnimation(rt::Ref<PopEventStoreBarcode> barcode);
  void ClickPriceButton(int index);
  void OnDisable() override;

  // Unit price in won of a pile of `count` with a total of `digit` thousands.
  static int UnitPrice(int digit, int count);
  // The draw rule on the totals (thousands) and the piles' counts.
  static bool AcceptTotals(const std::vector<int>& digits, const std::vector<int>& counts);
  // Local x of the won sign for a price shown with `characters` digits.
  static float WonSignX(int characters) { return 33.0f - 6.0f * characters; }
};
