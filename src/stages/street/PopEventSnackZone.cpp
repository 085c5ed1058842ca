/*
 * Ties three things to one set of answer digits, the pile totals in thousands: the draw that picks
 * them, the unit prices a scan shows, and the check of what the player enters. ResetCustom redraws
 * the totals until AcceptTotals agrees. A tapped barcode goes to ClickBarcode, which divides the
 * answer by the pile's count and shows the result, while a price button raises its own entered
 * digit and has the lock checked. Index i has to mean the same pile in snackPriceInformations,
 * answerSavers and passwordSavers.
 */
#include "stages/street/PopEventSnackZone.h"

#include "stage/items/ItemInformation.h"

#include "core/SoundExtensions.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/items/ItemManager.h"
#include "stages/street/PopEventBarcodeScanner.h"
#include "stages/street/StageStoreUI.h"

RT_REGISTER(PopEventStoreBarcode) {
  RT_FIELD(popEventSnackZone);
  RT_FIELD(index);
  RT_METHOD(ClickThis);
}

void PopEventStoreBarcode::ClickThis() {
  if (popEventSnackZone) popEventSnackZone->ClickBarcode(this);
}
void PopEventStoreBarcode::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

RT_REGISTER(SnackZonePriceButton) {
  RT_FIELD(myIndex);
  RT_FIELD(popEventSnackZone);
  RT_FIELD(isUseTextPro);
  RT_FIELD(myHeadNumberRen);
  RT_FIELD(myTexts);
  RT_METHOD(ClickThis);
}

void SnackZonePriceButton::ClickThis() {
  if (popEventSnackZone) popEventSnackZone->ClickPriceButton(myIndex);
}
void SnackZonePriceButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

// Falls back to 0 when the lock is unset or the index has no saver.
int SnackZonePriceButton::GetMyNumber() {
  PopEventSnackZone* zone = popEventSnackZone.Get();
  if (!zone || myIndex < 0 || myIndex >= static_cast<int>(zone->passwordSavers.size())) return 0;
  return zone->passwordSavers[myIndex].GetValue();
}

void SnackZonePriceButton::Renewal() {
  int digit = GetMyNumber();
  if (isUseTextPro) {
    for (auto& t : myTexts)
      if (t) t->SetText(std::to_string(digit) + "000");
    return;
  }
  PopEventSnackZone* zone = popEventSnackZone.Get();
  if (myHeadNumberRen && zone && zone->stageStoreUI) myHeadNumberRen->sprite = zone->stageStoreUI->NumberSprite(digit);
}

void PopEventSnackZone::SnackPriceInformation::RtReflect(rt::TypeBuilder<SnackPriceInformation>& b) {
  RT_FIELD(count);
  RT_FIELD(targetPrices);
}

RT_REGISTER(PopEventSnackZone) {
  b.Base<InputArrayPassword>();
  RT_FIELD(stageStoreUI);
  RT_FIELD(snackPriceInformations);
  RT_FIELD(snackZonePriceButtons);
  RT_FIELD(firstPickyRen);
  RT_FIELD(openPicky);
  RT_FIELD(billOnOffer);
  RT_FIELD(boomClip);
  RT_FIELD(scannerClip);
  RT_FIELD(barcodeObj);
  RT_FIELD(popEventBarcodeScanner);
  RT_FIELD(scannerItem);
  RT_FIELD(posLedTexts);
  RT_FIELD(posLedDigitRens);
  RT_FIELD(fieldPosLedObj);
  RT_FIELD(wonSymbolTrf);
  RT_FIELD(noScannerDialogue);
  RT_FIELD(noPowerDialogue);
}

// Integer division drops the remainder: 5 thousand over 3 pieces gives 1666. A count of 0 gives 0
// instead of dividing by zero.
int PopEventSnackZone::UnitPrice(int digit, int count) { return count == 0 ? 0 : digit * 1000 / count; }

// Turns a draw down if all totals are below 4, all are equal, all unit prices are equal, or all
// unit prices are whole thousands. Totals 4 and 6 over counts 2 and 3 fail, since both units are
// 2000; totals 5 and 3 over counts 2 and 2 pass with 2500 and 1500. A pile with no count is taken
// as 0.
bool PopEventSnackZone::AcceptTotals(const std::vector<int>& digits, const std::vector<int>& counts) {
  if (digits.empty()) return false;
  bool allLow = true, allSameTotal = true, allSameUnit = true, allThousands = true;
  int unit0 = UnitPrice(digits[0], counts.empty() ? 0 : counts[0]);
  for (size_t i = 0; i < digits.size(); ++i) {
    int unit = UnitPrice(digits[i], i < counts.size() ? counts[i] : 0);
    allLow = allLow && digits[i] < 4;
    allSameTotal = allSameTotal && digits[i] == digits[0];
    allSameUnit = allSameUnit && unit == unit0;
    allThousands = allThousands && unit % 1000 == 0;
  }
  return !allLow && !allSameTotal && !allSameUnit && !allThousands;
}

void PopEventSnackZone::DoInit() {
  // Needed before the Renewal calls below, which take their digit sprites from it.
  if (!stageStoreUI) stageStoreUI = StageStoreUI::Find();
  for (size_t i = 0; i < snackZonePriceButtons.size(); ++i)
    if (snackZonePriceButtons[i]) snackZonePriceButtons[i]->myIndex = static_cast<int>(i);
  // The draw makes its own answers; the base only asks for it.
  isResetRandomAllCustom = true;
  InputArrayPassword::DoInit();
  for (auto& b : snackZonePriceButtons)
    if (b) b->Renewal();
}

bool PopEventSnackZone::ResetOnce() {
  rt::Random& random = DrawRandom();
  for (size_t i = 0; i < snackPriceInformations.size() && i < answerSavers.size(); ++i) {
    const auto& prices = snackPriceInformations[i].targetPrices;
    // Earlier piles may already have new answers at this point; ResetCustom then ends its loop and
    // goes to the authored answer.
    if (prices.empty()) return false;
    // Prices are listed in won but the lock holds thousands, so 7000 is stored as 7.
    answerSavers[i].SetValue(prices[random.Range(0, static_cast<int>(prices.size()))] / 1000);
  }
  return true;
}

void PopEventSnackZone::ResetCustom() {
  std::vector<int> counts;
  for (auto& s : snackPriceInformations) counts.push_back(s.count);
  for (int draw = 0; draw < kMaxSnackDraws; ++draw) {
    if (!ResetOnce()) break;
    std::vector<int> digits;
    for (auto& s : answerSavers) digits.push_back(s.GetValue());
    if (AcceptTotals(digits, counts)) return;
  }
  // Price lists that cannot pass: keep the authored answer.
  rt::LogError("PopEventSnackZone '{}': no acceptable snack totals in {} draws; using the fixed answer", saveId,
               kMaxSnackDraws);
  WriteStaticAnswer();
}

// Works from the answer, not from the entered digits, so a scan shows the same price whatever the
// player has entered. An answer of 6 with 4 pieces gives 1500.
int PopEventSnackZone::GetOnePrice(int snackIndex) {
  if (snackIndex < 0 || snackIndex >= static_cast<int>(answerSavers.size()) ||
      snackIndex >= static_cast<int>(snackPriceInformations.size()))
    return 0;
  return UnitPrice(answerSavers[snackIndex].GetValue(), snackPriceInformations[snackIndex].count);
}

void PopEventSnackZone::SolveAction(bool withAnimation) {
  if (firstPickyRen && openPicky) firstPickyRen->sprite = openPicky;
  if (billOnOffer) billOnOffer->SetActive(true);
  if (withAnimation) SoundExtensions::FilterPlay(boomClip);
}

void PopEventSnackZone::ClickBarcode(PopEventStoreBarcode* barcode) {
  ItemManager* im = ItemManager::Instance();
  if (!barcode || !im) return;
  const DialogueSet2* refused = nullptr;
  // The scanner in hand is tested first, so the missing power is mentioned only to a player who
  // holds it.
  if (!scannerItem || im->GetEquipItemInformation() != scannerItem.Get())
    refused = &noScannerDialogue;
  else if (!popEventBarcodeScanner || !popEventBarcodeScanner->isBatteryOn.GetValue())
    refused = &noPowerDialogue;
  if (refused) {
    if (refused->Count() > 0) DialougeStatic::PlayThis(*refused, nullptr, false);
    return;
  }
  std::string price = std::to_string(GetOnePrice(barcode->index));
  for (auto& t : posLedTexts)
    if (t) t->SetText(price);
  if (fieldPosLedObj) fieldPosLedObj->SetActive(true);
  // Longer prices push the sign to the left: 4 digits give 33 - 24 = 9.
  float signX = WonSignX(static_cast<int>(price.size()));
  if (wonSymbolTrf) {
    rt::Vec3 p = wonSymbolTrf->transform.LocalPosition();
    wonSymbolTrf->transform.SetLocalPosition({signX, 43, p.z});
  }
  int n = static_cast<int>(price.size());
  for (int k = 0; k < static_cast<int>(posLedDigitRens.size()); ++k) {
    rt::SpriteRenderer* r = posLedDigitRens[k].Get();
    if (!r) continue;
    bool used = k < n;
    r->gameObject()->SetActive(used);
    if (!used) continue;
    if (stageStoreUI) r->sprite = stageStoreUI->NumberSprite(price[k] - '0');
    rt::Vec3 p = r->gameObject()->transform.LocalPosition();
    // Digits stand 9 apart and end just left of the sign; for 1500 the sign is at 9 and the digits
    // at -27, -18, -9 and 0.
    r->gameObject()->transform.SetLocalPosition({signX - 9.0f * (n - k), 43, p.z});
  }
  // Two blinks running at once would switch the same marker on and off against each other.
  if (scanCor.IsRunning()) scanCor.Stop();
  scanCor = StartRoutine(BarcodeAnimation(rt::Ref<PopEventStoreBarcode>(barcode)));
}

rt::Routine PopEventSnackZone::BarcodeAnimation(rt::Ref<PopEventStoreBarcode> barcode) {
  SoundExtensions::FilterPlay(scannerClip);
  if (!barcodeObj) co_return;
  if (barcode) {
    rt::Vec3 at = barcode->gameObject()->transform.Position();
    rt::Vec3 p = barcodeObj->transform.Position();
    barcodeObj->transform.SetPosition({at.x, at.y, p.z});
  }
  for (int i = 0; i < 2; ++i) {
    barcodeObj->SetActive(true);
    co_await rt::Seconds(0.2f);
    barcodeObj->SetActive(false);
    if (i == 0) co_await rt::Seconds(0.2f);
  }
}

void PopEventSnackZone::ClickPriceButton(int index) {
  if (IsSolved() || index < 0 || index >= static_cast<int>(passwordSavers.size())) return;
  // Wraps from 9 back to 0.
  passwordSavers[index].SetValue((passwordSavers[index].GetValue() + 1) % 10);
  CheckAndSolveAndReward(true);
  if (index < static_cast<int>(snackZonePriceButtons.size()) && snackZonePriceButtons[index])
    snackZonePriceButtons[index]->Renewal();
}

void PopEventSnackZone::OnDisable() {
  // Hides the marker even when the component is disabled in the middle of a blink.
  if (barcodeObj) barcodeObj->SetActive(false);
}
