/*
 * Derives a code from cushion colours and compares it with digits set on wheels. On a reset DoInit
 * first writes the colours and the digits counted from them, then draws everything from the
 * savers, so a loaded game takes the same path without the writing. A wheel tap goes through
 * ClickWheel to CheckSolve and, on a match, to ShoppingWindowOn; buying goes on to GiftBoxOn.
 * Those last two take a flag: true for the player's own action, false when DoInit restores a state
 * already reached.
 */
#include "stages/home/ApartComputer.h"

#include <string>

#include "core/GameManager.h"
#include "core/SoundExtensions.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/home/ApartRules.h"

RT_REGISTER(ApartFieldCushion) {
  RT_FIELD(myFieldCushionType);
  RT_FIELD(myRen);
}

RT_REGISTER(PopEventApartPCButton) {
  RT_FIELD(popEventApartPC);
  RT_FIELD(numberText);
  RT_FIELD(myButtonCol);
  RT_METHOD(ClickThis);
}

void PopEventApartPC::CushionInformation::RtReflect(rt::TypeBuilder<CushionInformation>& b) {
  RT_FIELD(fieldCushion45Sprite);
  RT_FIELD(fieldCushion180Sprite);
  RT_FIELD(bookShelfCushionSprite);
}

RT_REGISTER(PopEventApartPC) {
  // A draw that cannot succeed would spin for ever; a short table would be read past its end.
  b.Check([](const PopEventApartPC& p, std::string& why) {
     if (p.cushionColorSavers.size() != apart::kCushionCount) {
       why = "cushionColorSavers: needs exactly 9 cushions, has " + std::to_string(p.cushionColorSavers.size());
       return false;
     }
     if (p.answerSavers.empty() || p.answerSavers.size() > apart::kMaxCushionColours) {
       why = "answerSavers: 1 to 5 colours, has " + std::to_string(p.answerSavers.size());
       return false;
     }
     // A colour is used directly as an index into this table.
     if (p.cushionInformations.size() < p.answerSavers.size()) {
       why = "cushionInformations: one entry per colour (" + std::to_string(p.answerSavers.size()) + "), has " +
             std::to_string(p.cushionInformations.size());
       return false;
     }
     // Extra wheels are allowed: they turn and are saved, but CheckSolve compares only as many as
     // there are colours.
     if (p.inputSavers.size() < p.answerSavers.size()) {
       why = "inputSavers: at least one wheel per colour";
       return false;
     }
     // A colour outside the range would have no digit to be counted in. The list may be shorter
     // than the cushions, since DoInit fills the gap.
     for (int c : p.defaultCushionColors)
       if (c < 0 || c >= static_cast<int>(p.answerSavers.size())) {
         why = "defaultCushionColors: colour " + std::to_string(c) + " is not one of the " +
               std::to_string(p.answerSavers.size()) + " colours";
         return false;
       }
     // An empty list passes and simply leaves no room cushions to draw.
     if (!p.apartFieldCushions.empty() && p.apartFieldCushions.size() != p.cushionColorSavers.size()) {
       why = "apartFieldCushions: one per cushion colour saver";
       return false;
     }
     return true;
   });
  RT_FIELD(cushionInformations);
  RT_FIELD(cushionColorSavers);
  RT_FIELD(defaultCushionColors);
  RT_FIELD(answerSavers);
  RT_FIELD(inputSavers);
  RT_FIELD(isPasswordSolve);
  RT_FIELD(isFrypanBought);
  RT_FIELD(popEventApartPCButtons);
  RT_FIELD(apartFieldCushions);
  RT_FIELD(bookShelfCushionRen);
  RT_FIELD(isRandomReset);
  RT_FIELD(shoppingWindowTrf);
  RT_FIELD(windowOnClip);
  RT_FIELD(giftBoxFieldObj);
  RT_FIELD(soldOutNoticeObj);
  RT_FIELD(boxBuyDialouge);
  RT_FIELD(deliverySoundClip);
  RT_FIELD(digitSprites);
  RT_METHOD(DoInit);
  RT_METHOD(ClickWheel);
  RT_METHOD(ClickBuyButton);
}

RT_REGISTER(PopEventApartBookshelf) {}

// Relies on myIndex, which the computer's DoInit hands out.
void PopEventApartPCButton::ClickThis() {
  if (PopEventApartPC* pc = popEventApartPC.Get()) pc->ClickWheel(myIndex);
}

// A digit without a picture leaves the old one showing.
void PopEventApartPCButton::Show(int digit) {
  PopEventApartPC* pc = popEventApartPC.Get();
  if (!numberText || !pc || digit < 0 || digit >= static_cast<int>(pc->digitSprites.size())) return;
  numberText->sprite = pc->digitSprites[digit];
}

void PopEventApartPC::DoInit() {
  GameManager* gm = GameManager::Instance();
  bool reset = gm && gm->isReset;
  if (reset) {
    // A reset clears the player's progress in both kinds of game; only the colours and digits
    // differ below.
    isPasswordSolve.SetDefault();
    isFrypanBought.SetDefault();
    for (auto& s : inputSavers) s.SetDefault();
    if (isRandomReset && gm->IsMakeRandomPassword()) {
      for (auto& s : answerSavers) s.SetDefault();
      for (auto& s : cushionColorSavers) s.SetDefault();
      int colours = static_cast<int>(answerSavers.size());
      std::vector<int> drawn = apart::DrawCushionColours(InputArrayPassword::DrawRandom(), colours);
      // The answer is counted, not drawn on its own. Colours 0,0,1,2,2,2,1,0,2 give the digits 3,
      // 2 and 4. With nine cushions a count can't pass 9, so it fits on one wheel.
      std::vector<int> counts = apart::CountColours(drawn, colours);
      for (size_t k = 0; k < cushionColorSavers.size() && k < drawn.size(); ++k) cushionColorSavers[k].SetValue(drawn[k]);
      for (size_t c = 0; c < answerSavers.size(); ++c) answerSavers[c].SetValue(counts[c]);
    } else {
      // Normal play: the scene's own colours; the digits are their counts, so
      // the two can never disagree.
      int colours = static_cast<int>(answerSavers.size());
      std::vector<int> given(cushionColorSavers.size(), 0);
      for (size_t k = 0; k < given.size(); ++k) {
        // Cushions past the end of the list use their saver's own default: with 7 entries,
        // cushions 7 and 8 do.
        given[k] = k < defaultCushionColors.size() ? defaultCushionColors[k] : cushionColorSavers[k].DeafaultValue;
        cushionColorSavers[k].SetValue(given[k]);
      }
      std::vector<int> counts = apart::CountColours(given, colours);
      for (size_t c = 0; c < answerSavers.size(); ++c) answerSavers[c].SetValue(counts[c]);
    }
  }
  // From here on a reset and a loaded game are alike, so this must come after the savers are
  // written.
  ShowCushions();
  for (size_t i = 0; i < popEventApartPCButtons.size(); ++i) {
    PopEventApartPCButton* w = popEventApartPCButtons[i].Get();
    if (!w) continue;
    // A wheel beyond the savers gets an index too, but ClickWheel refuses it.
    w->myIndex = static_cast<int>(i);
    if (i < inputSavers.size()) w->Show(inputSavers[i].GetValue());
  }
  // Passing false brings the window and the box back without sound, dialogue or a lock on the
  // controls.
  if (isPasswordSolve.GetValue()) ShoppingWindowOn(false);
  if (isFrypanBought.GetValue()) GiftBoxOn(false);
}

void PopEventApartPC::ShowCushions() {
  // Returns null for a colour outside the table, and that cushion keeps the sprite it has.
  auto info = [&](int colour) -> const CushionInformation* {
    if (colour < 0 || colour >= static_cast<int>(cushionInformations.size())) return nullptr;
    return &cushionInformations[colour];
  };
  for (size_t k = 0; k < apartFieldCushions.size() && k < cushionColorSavers.size(); ++k) {
    ApartFieldCushion* c = apartFieldCushions[k].Get();
    const CushionInformation* ci = info(cushionColorSavers[k].GetValue());
    if (!c || !c->myRen || !ci) continue;
    c->myRen->sprite = c->myFieldCushionType == ApartFieldCushion::FieldCushionType::Type180 ? ci->fieldCushion180Sprite
                                                                                              : ci->fieldCushion45Sprite;
  }
  // The constant counts from zero, so 3 means the fourth cushion and at least four savers are
  // needed.
  if (bookShelfCushionRen && cushionColorSavers.size() > kBookshelfCushion)
    if (const CushionInformation* ci = info(cushionColorSavers[kBookshelfCushion].GetValue()))
      bookShelfCushionRen->sprite = ci->bookShelfCushionSprite;
}

void PopEventApartPC::ClickWheel(int index) {
  if (isPasswordSolve.GetValue() || index < 0 || index >= static_cast<int>(inputSavers.size())) return;
  // Wheels turn one way and wrap: 8 gives 9, then (9 + 1) % 10 gives 0.
  int v = (inputSavers[index].GetValue() + 1) % 10;
  inputSavers[index].SetValue(v);
  if (index < static_cast<int>(popEventApartPCButtons.size()) && popEventApartPCButtons[index])
    popEventApartPCButtons[index]->Show(v);
  // There is no confirm button; each accepted tap tests the whole code. The digit is saved above
  // because CheckSolve reads the savers.
  if (CheckSolve()) ShoppingWindowOn(true);
}

// Compares by position, so the digits 3, 2, 4 are not matched by 2, 3, 4. On success it also saves
// the solved state, which locks the wheels in ClickWheel, so it is more than a query.
bool PopEventApartPC::CheckSolve() {
  for (size_t c = 0; c < answerSavers.size(); ++c)
    if (c >= inputSavers.size() || answerSavers[c].GetValue() != inputSavers[c].GetValue()) return false;
  isPasswordSolve.SetValue(true);
  return true;
}

void PopEventApartPC::ShoppingWindowOn(bool withAniamtion) {
  // The wheels stop taking taps even when there is no window to show.
  for (auto& w : popEventApartPCButtons)
    if (w && w->myButtonCol) w->myButtonCol->SetEnabled(false);
  if (!shoppingWindowTrf) return;
  if (!withAniamtion) {
    shoppingWindowTrf->SetActive(true);
    shoppingWindowTrf->transform.SetLocalScale({1, 1, 1});
    return;
  }
  StartRoutine(WindowRoutine());
}

rt::Routine PopEventApartPC::WindowRoutine() {
  UIManager* ui = UIManager::Instance();
  // The controls are locked for the short pause before the window appears. Adding and removing
  // must use the same reason text.
  if (ui) ui->AddAllLockReason("PcWindowOn");
  co_await rt::Seconds(0.1f);
  // The manager is fetched again because it may have changed during the wait. The lock is lifted
  // before the window test, so a lost window can't leave the controls locked.
  if (ui = UIManager::Instance(); ui) ui->RemoveAllLockReason("PcWindowOn");
  if (!shoppingWindowTrf) co_return;
  shoppingWindowTrf->SetActive(true);
  // Starts at half size and grows to full size in 0.3 seconds.
  shoppingWindowTrf->transform.SetLocalScale({0.5f, 0.5f, 1});
  rt::DOScale(shoppingWindowTrf.Get(), 1.0f, 0.3f);
  SoundExtensions::FilterPlay(windowOnClip);
}

void PopEventApartPC::ClickBuyButton() {
  // A second purchase only repeats the dialogue; no second box is delivered.
  if (isFrypanBought.GetValue()) {
    DialougeStatic::PlayThis(boxBuyDialouge, nullptr, true);
    return;
  }
  GiftBoxOn(true);
  // This saved flag is what makes DoInit put the box back on a later visit.
  isFrypanBought.SetValue(true);
}

// The box and the sold-out notice appear at once, without waiting for the routine, which adds the
// sound and the dialogue.
void PopEventApartPC::GiftBoxOn(bool withAniamtion) {
  if (giftBoxFieldObj) giftBoxFieldObj->SetActive(true);
  if (soldOutNoticeObj) soldOutNoticeObj->SetActive(true);
  if (withAniamtion) StartRoutine(DeliveryRoutine());
}

rt::Routine PopEventApartPC::DeliveryRoutine() {
  SoundExtensions::FilterPlay(deliverySoundClip);
  DialougeStatic::PlayThis(boxBuyDialouge, nullptr, true);
  co_await rt::Frames(1);
  co_await rt::Until([] {
    UIManager* ui = UIManager::Instance();
    return !ui || !ui->dialogueTextPanel || !ui->dialogueTextPanel->isDialogueOn;
  });
}
