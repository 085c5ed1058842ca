/*
 * Judges the order in which the pots are watered and offers the butterfly once it is right. A
 * pot's tap reaches PlantTouched, which pushes the pot's index into the base class's password if
 * the can is in hand, and otherwise answers with a line. Wet soil is not stored: ShowWatered works
 * it out from the latest pushes and the answer. ClearAnimation plays the bloom and then shows the
 * pickup, while SolveAction shows it at once.
 */
#include "stages/school/SchoolFlowerPlantPuzzle.h"

#include <algorithm>

#include "stage/items/ItemInformation.h"
#include "core/LocaleUtils.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/dialogue/DialougeStatic.h"
#include "stage/hud/UIManager.h"
#include "stage/items/ItemManager.h"
#include "stage/touch/TouchThing.h"
#include "stages/school/PopEventSchoolDoodle.h"
#include "stages/school/SchoolFlowerButterfly.h"
#include "stages/school/SchoolFlowerPlant.h"
#include "stages/school/SchoolFlowerWateringCan.h"

RT_REGISTER(SchoolFlowerPlantPuzzle) {
  b.Base<InputArrayPassword>();
  b.Check([](const SchoolFlowerPlantPuzzle& p, std::string& why) {
    // A negative length is taken as 0; cast directly, -1 would become a huge size and let any
    // number of labels pass.
    if (p.orderTexts.size() > static_cast<size_t>(std::max(p.passwordLength, 0))) {
      why = "orderTexts: more labels (" + std::to_string(p.orderTexts.size()) + ") than places in the order (" +
            std::to_string(p.passwordLength) + ")";
      return false;
    }
    // Pots count from 0, so with five pots the valid numbers are 0 to 4.
    for (int v : p.staticPassword)
      if (v < 0 || v >= static_cast<int>(p.schoolFlowerPlants.size())) {
        why = "staticPassword: pot " + std::to_string(v) + " is not one of the " +
              std::to_string(p.schoolFlowerPlants.size()) + " pots";
        return false;
      }
    return true;
  });
  RT_FIELD(isBloomSaver);
  RT_FIELD(lastClickInex);
  RT_FIELD(butterFlyGetItem);
  RT_FIELD(butterflyOnOffer);
  RT_FIELD(schoolFlowerButterfly);
  RT_FIELD(schoolFlowerWateringCan);
  RT_FIELD(wateringCanItemInfo);
  RT_FIELD(emptyCanItemInfo);
  RT_FIELD(emptyCanDialogueSet);
  RT_FIELD(orderTexts);
  RT_FIELD(numberSprites);
  RT_FIELD(schoolFlowerPlants);
  RT_FIELD(flowerPlantClearLockStr);
  RT_FIELD(growUpClip);
  RT_FIELD(plantDialougeSet);
  RT_FIELD(flowerPlantDialougeSet);
  RT_FIELD(plantDrawing);
  RT_FIELD(otherPlantDialogueSet);
}

void SchoolFlowerPlantPuzzle::DoInit() {
  // Stopping the routines can cut ClearAnimation off before it lifts its UI lock, so the lock is
  // lifted here as well.
  StopAllRoutines();
  if (UIManager* ui = UIManager::Instance()) ui->RemoveAllLockReason(flowerPlantClearLockStr);
  if (saver_support::IsResetRequested()) {
    isBloomSaver.SetDefault();
    lastClickInex.SetDefault();
  }
  for (size_t i = 0; i < schoolFlowerPlants.size(); ++i)
    if (SchoolFlowerPlant* p = schoolFlowerPlants[i].Get()) p->myIndex = static_cast<int>(i);
  // Hidden before the base init, so that a pickup shown by a SolveAction during it is not switched
  // off again.
  if (butterflyOnOffer) butterflyOnOffer->SetActive(false);
  InputArrayPassword::DoInit();
  // Each pot shows its place in the order.
  for (size_t j = 0; j < orderTexts.size() && j < answerSavers.size(); ++j) {
    // j is the place in the order and the stored value is the pot. With the answer 2, 0, 1, pot 2
    // gets the first number sprite, pot 0 the second and pot 1 the third.
    int pot = answerSavers[j].GetValue();
    if (pot < 0 || pot >= static_cast<int>(orderTexts.size()) || !orderTexts[pot]) continue;
    if (j < numberSprites.size()) orderTexts[pot]->sprite = numberSprites[j];
  }
  for (auto& p : schoolFlowerPlants)
    if (p) p->Init();
  // Comes after the base init because it reads the stored pushes and answer; false keeps it free
  // of sound and lines.
  ShowWatered(false);
}

// Returns how many of the latest pushes agree with the start of the answer. With the answer 2, 0,
// 1 and the pushes 1, 2, 0, all three fail, but the last two match the first two, so the result is
// 2.
int SchoolFlowerPlantPuzzle::MatchedSteps(const std::vector<int>& pushes, const std::vector<int>& answer) {
  int n = static_cast<int>(std::min(pushes.size(), answer.size()));
  // The longest run is tried first, so the first match is the furthest progress.
  for (int k = n; k > 0; --k) {
    bool same = true;
    // A negative answer value matches nothing, not even an equal push.
    for (int i = 0; i < k && same; ++i) same = pushes[pushes.size() - k + i] == answer[i] && answer[i] >= 0;
    if (same) return k;
  }
  return 0;
}

// A pot is wet if it is among the last k pushes, k being the matched steps. In the example of
// MatchedSteps, pots 2 and 0 are wet and pot 1 is dry. Once solved, every pot is wet, including
// pots the order does not use.
bool SchoolFlowerPlantPuzzle::IsPotWet(int index) {
  if (IsSolved()) return true;
  std::vector<int> pushes, answer;
  for (auto& s : passwordSavers) pushes.push_back(s.GetValue());
  for (auto& s : answerSavers) answer.push_back(s.GetValue());
  int k = MatchedSteps(pushes, answer);
  for (int i = 0; i < k; ++i)
    if (pushes[pushes.size() - k + i] == index) return true;
  return false;
}

void SchoolFlowerPlantPuzzle::ShowWatered(bool justWatered) {
  bool anyWet = false;
  for (size_t i = 0; i < schoolFlowerPlants.size(); ++i)
    if (SchoolFlowerPlant* p = schoolFlowerPlants[i].Get()) {
      bool wet = IsPotWet(static_cast<int>(i));
      anyWet = anyWet || wet;
      p->SetWet(wet);
    }
  if (!justWatered || IsSolved()) return;
  // A wrong pot can itself begin the order again. With the answer 2, 0, 1 and the pushes 2, 0, 2,
  // pot 2 stays wet, so this sounds like a normal pour; the error is kept for when no pot is wet.
  if (anyWet) {
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  // The water soaked away: the wet pots dried, so the player sees the order restart.
  SoundExtensions::PlayCommon(&SoundManager::errorClip);
  DialogueSet2 wrong;
  wrong.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "school_flowerBed_wrong"));
  // A player who tried the desk drawing's numbers hears why they do not fit.
  if (DrawingSeen())
    for (auto& piece : otherPlantDialogueSet.dialougePieces) wrong.dialougePieces.push_back(piece);
  DialougeStatic::PlayThis(wrong, nullptr, true);
}

bool SchoolFlowerPlantPuzzle::IsButterflyTaken() {
  EventActionGetItem* get = butterFlyGetItem.Get();
  return get && get->CheckIsGet();
}

// Limits the stored index to the pots there are: with five pots, a stored 7 becomes 4. The
// corrected value is written back, so the warning does not repeat at each call. With no pots it
// returns 0, which is not a usable index, so a caller must test for an empty list.
int SchoolFlowerPlantPuzzle::LastPotIndex() {
  int stored = lastClickInex.GetValue();
  if (schoolFlowerPlants.empty()) return 0;
  int last = static_cast<int>(schoolFlowerPlants.size()) - 1;
  int clamped = std::clamp(stored, 0, last);
  if (clamped != stored) {
    rt::LogWarning("SchoolFlowerPlantPuzzle '{}': stored last pot {} outside 0 to {}; using {}", saveId, stored, last,
                   clamped);
    lastClickInex.SetValue(clamped);
  }
  return clamped;
}

// The pickup stands at the last pot watered; once taken it never comes back.
void SchoolFlowerPlantPuzzle::ShowButterfly() {
  if (!butterflyOnOffer || IsButterflyTaken()) return;
  if (!schoolFlowerPlants.empty())
    if (SchoolFlowerPlant* pot = schoolFlowerPlants[LastPotIndex()].Get())
      butterflyOnOffer->transform.SetPosition(pot->gameObject()->transform.Position());
  butterflyOnOffer->SetActive(true);
}

void SchoolFlowerPlantPuzzle::SolveAction(bool) {
  // Written for whatever reads the bloom (it was only ever cleared before).
  isBloomSaver.SetValue(true);
  ShowButterfly();
}

// The cases are tried in a fixed order: pickup taken, watering can held, empty can held, then the
// plain line. A solved bed takes no more water, but until the pickup is taken it still gives the
// plain line.
void SchoolFlowerPlantPuzzle::PlantTouched(int index) {
  ItemManager* im = ItemManager::Instance();
  if (IsButterflyTaken()) {
    DialougeStatic::PlayThis(flowerPlantDialougeSet, nullptr, true);
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  SchoolFlowerWateringCan* can = schoolFlowerWateringCan.Get();
  bool holdsCan = im && wateringCanItemInfo && im->GetEquipItemInformation() == wateringCanItemInfo.Get();
  if (!IsSolved() && holdsCan && index >= 0 && index < static_cast<int>(schoolFlowerPlants.size())) {
    // Pushed before the check, so that this pour counts in it.
    PushPassword(index);
    CheckAndSolve();
    // ClearAnimation's ShowButterfly reads this later, so the pickup ends up at the pot that
    // completed the order.
    lastClickInex.SetValue(index);
    // With a can object the pour is handed over to it and nothing more is done here; without one,
    // the soil, the sound and the bloom follow at once.
    if (can) {
      if (SchoolFlowerPlant* pot = schoolFlowerPlants[index].Get())
        can->PlayWateringAnimation(pot->gameObject()->transform.Position(), pot->gameObject());
    } else {
      ShowWatered(true);
      if (IsSolved()) {
        // No can to show: the item goes and the bed blooms at once.
        im->RemoveEquipItem();
        PlayClearAnimation();
      }
    }
    return;
  }
  bool holdsEmptyCan = im && emptyCanItemInfo && im->GetEquipItemInformation() == emptyCanItemInfo.Get();
  if (!IsSolved() && holdsEmptyCan) {
    DialougeStatic::PlayThis(emptyCanDialogueSet, nullptr, true);
    SoundExtensions::PlayCommon(&SoundManager::errorClip);
    return;
  }
  // A copy, because adding the drawing's pieces to the member itself would make the line longer
  // with every tap.
  DialogueSet2 said = plantDialougeSet;
  if (!IsSolved() && DrawingSeen())
    for (auto& piece : otherPlantDialogueSet.dialougePieces) said.dialougePieces.push_back(piece);
  DialougeStatic::PlayThis(said, nullptr, true);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

// With no drawing linked, it counts as not seen and the extra lines stay out.
bool SchoolFlowerPlantPuzzle::DrawingSeen() {
  PopEventSchoolDoodle* drawing = plantDrawing.Get();
  return drawing && drawing->isErase.GetValue();
}

void SchoolFlowerPlantPuzzle::PlayClearAnimation() { StartRoutine(ClearAnimation()); }

// Holds the UI lock while the blossoms grow, then lifts it before the pickup appears. Both calls
// must use the same reason string, or the lock would stay.
rt::Routine SchoolFlowerPlantPuzzle::ClearAnimation() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->AddAllLockReason(flowerPlantClearLockStr);
  SoundExtensions::FilterPlay(growUpClip);
  for (auto& p : schoolFlowerPlants)
    if (p) p->PlayBloomAnimation();
  co_await rt::Seconds(1);
  // Fetched again because the manager from before the wait may be gone a second later.
  if (UIManager* u = UIManager::Instance()) u->RemoveAllLockReason(flowerPlantClearLockStr);
  ShowButterfly();
  if (SchoolFlowerButterfly* fly = schoolFlowerButterfly.Get())
    if (rt::SpriteRenderer* ren = fly->myRen.Get()) {
      rt::Color c = ren->color;
      // Made fully transparent first, so the butterfly fades in from nothing over one second.
      c.a = 0;
      ren->color = c;
      rt::DOFade(ren, 1, 1).SetEase(rt::Ease::Linear);
    }
}
