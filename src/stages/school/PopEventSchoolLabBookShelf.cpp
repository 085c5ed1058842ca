/*
 * Runs the swapping puzzle: it sets up the numbers and places of the books, turns taps into a
 * selection or a swap, tests the zone sums and plays the solved sequence. DoInit must run first,
 * as it gives the books and zones their shelf pointer and index and makes the savers. A tap enters
 * through ClickBook; a second tapped book leads to DoSwap, which saves both new places, checks the
 * sums and then starts the two flights. The saved places thus run ahead of the screen while
 * isSwapping is set. Selecting, swapping and the solved sequence hold the close-up's lock under
 * separate reasons.
 */
#include "stages/school/PopEventSchoolLabBookShelf.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/SaverSupport.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/core/log.h"
#include "engine/motion/motion.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_text.h"
#include "engine/tween/ease.h"
#include "stage/hud/UIManager.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/PopEventSchoolLabBook.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(PopEventSchoolLabBookShelf) {
  RT_FIELD(myPopEvnent);
  RT_FIELD(bookToLeftSprite);
  RT_FIELD(bookToCenterSprite);
  RT_FIELD(bookToRightSprite);
  RT_FIELD(trueColor);
  RT_FIELD(falseColor);
  RT_FIELD(popEventSchoolLabBooks);
  RT_FIELD(popEventSchoolLabBookZones);
  RT_FIELD(startBookNumbers);
  RT_FIELD(isSolveSaver);
  RT_FIELD(labelText);
  RT_FIELD(bookshelf);
  RT_FIELD(fireplace);
  RT_FIELD(bookShelfTrf);
  RT_FIELD(fieldBookShelfTrf);
  RT_FIELD(moveAnimationCurve);
  RT_FIELD(answerClip);
  RT_FIELD(dragClip);
  RT_FIELD(hookClip);
  RT_FIELD(overSortingOrder);
  RT_FIELD(centerZone);
  RT_FIELD(closeUpSlide);
  RT_FIELD(booksTrf);
  RT_FIELD(popEventResetButton);
  RT_METHOD(ClickResetButton);
}

namespace school_shelf {
// A curve needs two keys, so a shorter list gives in-out without a log line; keys that Make
// refuses give the same ease with an error.
rt::EaseSpec CurveEase(const std::vector<rt::Vec2>& keys) {
  if (keys.size() < 2) return rt::Ease::InOutQuad;
  std::vector<std::pair<float, float>> k;
  for (auto& v : keys) k.emplace_back(v.x, v.y);
  std::string error;
  auto curve = rt::EaseCurve::Make(k, rt::CurveTangents::Smooth, &error);
  if (!curve) {
    rt::LogError("PopEventSchoolLabBookShelf: moveAnimationCurve: {}; using in-out", error);
    return rt::Ease::InOutQuad;
  }
  return *curve;
}

// Fades every picture and number under `root` to nothing over `seconds`.
rt::TweenHandle FadeOutUnder(rt::GameObject* root, float seconds) {
  struct Faded {
    std::vector<rt::Ref<rt::SpriteRenderer>> rens;
    std::vector<float> renAlpha;
    std::vector<rt::Ref<rt::SpriteText>> texts;
    std::vector<float> textAlpha;
  };
  // The tween goes on after this function returns, so its setter shares ownership of the lists.
  auto faded = std::make_shared<Faded>();
  for (rt::SpriteRenderer* r : root->GetComponentsInChildren<rt::SpriteRenderer>(true)) {
    faded->rens.emplace_back(r);
    faded->renAlpha.push_back(r->color.a);
  }
  for (rt::SpriteText* t : root->GetComponentsInChildren<rt::SpriteText>(true)) {
    faded->texts.emplace_back(t);
    faded->textAlpha.push_back(t->color.a);
  }
  // The tween runs a plain fraction from 0 to 1 and scales the alpha recorded at the start. A
  // picture that began at 0.5 stands at 0.25 when f is 0.5, so faint parts keep their proportion
  // to the others.
  return rt::DOValue(root, [] { return 0.0f; },
                     [faded](float f) {
                       for (size_t i = 0; i < faded->rens.size(); ++i)
                         if (faded->rens[i]) faded->rens[i]->color.a = faded->renAlpha[i] * (1 - f);
                       for (size_t i = 0; i < faded->texts.size(); ++i)
                         if (faded->texts[i]) faded->texts[i]->color.a = faded->textAlpha[i] * (1 - f);
                     },
                     1.0f, seconds)
      .SetEase(rt::Ease::InQuad);
}
}  // namespace school_shelf

// Null for an index out of range and also for an empty entry, so a caller has to test the result.
PopEventSchoolLabBookZone* PopEventSchoolLabBookShelf::Zone(int index) {
  if (index < 0 || index >= static_cast<int>(popEventSchoolLabBookZones.size())) return nullptr;
  return popEventSchoolLabBookZones[index].Get();
}

// The pointer goes into the zone's own vector, so it must not be kept across a change to that
// vector.
const PopEventSchoolLabBookZone::BookSetInformation* PopEventSchoolLabBookShelf::GetBookSetInformation(
    int bookZoneIndex, int positionIndex) {
  PopEventSchoolLabBookZone* z = Zone(bookZoneIndex);
  if (!z || positionIndex < 0 || positionIndex >= static_cast<int>(z->bookSetInformations.size())) return nullptr;
  return &z->bookSetInformations[positionIndex];
}

// A place that does not exist reads as the zero vector, and in SlotSorting as order 0.
rt::Vec3 PopEventSchoolLabBookShelf::SlotPosition(int z, int p) {
  auto* info = GetBookSetInformation(z, p);
  return info ? info->targetPosition : rt::Vec3{};
}

int PopEventSchoolLabBookShelf::SlotSorting(int z, int p) {
  auto* info = GetBookSetInformation(z, p);
  return info ? info->targetSortingNumber : 0;
}

// Takes the numbers in book order, three to a zone, which matches the default places. A group of
// 4, 8 and 9 gives 21 and ends the search with true. The g + 2 bound leaves out an incomplete last
// group.
bool PopEventSchoolLabBookShelf::SomeZoneSolved(const std::vector<int>& numbers) const {
  for (size_t g = 0; g + 2 < numbers.size(); g += 3)
    if (numbers[g] + numbers[g + 1] + numbers[g + 2] == answerNumber) return true;
  return false;
}

// Redraws until no zone is solved at the start. The draws are capped, because some sets of numbers
// might not allow such an order and the loop would then not end.
std::vector<int> PopEventSchoolLabBookShelf::DrawStartNumbers() {
  const int n = static_cast<int>(startBookNumbers.size());
  for (int draw = 0; draw < kMaxStartDraws; ++draw) {
    std::vector<int> order = school_pop::RandomIndexes(n, n);
    std::vector<int> numbers;
    for (int i : order) numbers.push_back(startBookNumbers[i]);
    if (!SomeZoneSolved(numbers)) return numbers;
  }
  // Numbers that always give a solved zone: try the fixed start and the sorted orders.
  std::vector<int> fixed = startBookNumbers;
  // Sorting changes which numbers share a zone. The numbers 1 to 12 in rising order give sums of
  // 6, 15, 24 and 33, so with an answer of 21 that order would be accepted.
  std::vector<int> up = startBookNumbers;
  std::sort(up.begin(), up.end());
  std::vector<int> down(up.rbegin(), up.rend());
  for (const auto* c : {&fixed, &up, &down}) {
    if (SomeZoneSolved(*c)) continue;
    rt::LogWarning("PopEventSchoolLabBookShelf: no shuffled start in {} draws leaves every zone unsolved; "
                   "using a fixed order",
                   kMaxStartDraws);
    return *c;
  }
  rt::LogError("PopEventSchoolLabBookShelf: the book numbers give a solved zone in every order tried; "
               "using the fixed start");
  return fixed;
}

void PopEventSchoolLabBookShelf::DoInit() {
  const bool reset = saver_support::IsResetRequested();
  const int n = static_cast<int>(popEventSchoolLabBooks.size());
  // Emptied first so that a second DoInit does not append another set. The key holds the book's
  // index, so reordering popEventSchoolLabBooks would hand saved numbers to other books.
  bookNumbersSavers.clear();
  for (int i = 0; i < n; ++i) bookNumbersSavers.emplace_back("isBookShelf.bookNumber." + std::to_string(i), 0);
  if (static_cast<int>(startBookNumbers.size()) < n)
    rt::LogError("PopEventSchoolLabBookShelf: {} start numbers for {} books; the rest start at 0",
                 startBookNumbers.size(), n);
  if (reset) {
    GameManager* gm = GameManager::Instance();
    std::vector<int> numbers = startBookNumbers;
    // A shuffle is drawn only when there is a start number for each book; a shorter list is used
    // as it stands.
    if (gm && gm->IsMakeRandomPassword() && static_cast<int>(startBookNumbers.size()) >= n) numbers = DrawStartNumbers();
    // Books past the end of the list get 0: with 10 numbers and 12 books, books 10 and 11.
    for (int i = 0; i < n; ++i) bookNumbersSavers[i].SetValue(i < static_cast<int>(numbers.size()) ? numbers[i] : 0);
    isSolveSaver.SetDefault();
  }
  isClearAnimationPlaying = false;
  isSwapSelectMode = false;
  swapCount = 0;
  for (int i = 0; i < n; ++i) {
    PopEventSchoolLabBook* b = popEventSchoolLabBooks[i].Get();
    if (!b) continue;
    b->popEventSchoolLabBookShelf = this;
    b->myIndex = i;
    // Read from the saver and not from startBookNumbers, so a shuffled start survives a reload.
    b->myNumber = bookNumbersSavers[i].GetValue();
    b->SetNumberText();
    // The savers have to be made before the reset below can put them back to their defaults.
    b->MakeSavers(i);
    if (reset) {
      b->myBookZoneSaver.SetDefault();
      b->myPositionSaver.SetDefault();
    }
    b->isSwapping = false;
    if (b->swapIconObj) b->swapIconObj->SetActive(false);
    b->SetInit();
  }
  // The zones come after the books, because a label sums the saved zones and numbers just set up
  // above.
  for (size_t z = 0; z < popEventSchoolLabBookZones.size(); ++z) {
    if (PopEventSchoolLabBookZone* zone = popEventSchoolLabBookZones[z].Get()) {
      zone->popEventSchoolLabBookShelf = this;
      zone->myIndex = static_cast<int>(z);
      zone->RenewalLabel();
    }
  }
  SetClear(isSolveSaver.GetValue());
}

void PopEventSchoolLabBookShelf::AddCloseLock(const std::string& reason) {
  if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.AddLockReason(reason);
}

void PopEventSchoolLabBookShelf::RemoveCloseLock(const std::string& reason) {
  if (UIManager* ui = UIManager::Instance()) ui->popEventCloseLockReason.RemoveLockReason(reason);
}

void PopEventSchoolLabBookShelf::ClickBook(PopEventSchoolLabBook* book) {
  if (!book || IsSolved()) return;
  // A book still in flight takes the tap when it lands (the last such tap
  // only): a quick player's tap was lost.
  if (book->isSwapping && nowTargetSelectBook.Get() != book) {
    queuedBook_ = book;
    SoundExtensions::PlayCommon(&SoundManager::tapClip);
    return;
  }
  ApplyBookTap(book);
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

// Shared by direct taps and taps that waited for a landing. The first tap selects, a tap on the
// selected book cancels, and a tap on another book swaps the two.
void PopEventSchoolLabBookShelf::ApplyBookTap(PopEventSchoolLabBook* book) {
  if (!isSwapSelectMode) {
    SwapSelectModeOn(book);
  } else if (nowTargetSelectBook.Get() == book) {
    book->SwapModeTargetAnimationOff();
    SwapSelectModeOff();
  } else {
    DoSwap(book);
  }
}

void PopEventSchoolLabBookShelf::BookLanded(PopEventSchoolLabBook* book) {
  if (!book || queuedBook_.Get() != book) return;
  // Emptied before the tap is played, so one tap is not applied twice.
  queuedBook_ = rt::Ref<PopEventSchoolLabBook>();
  // Checked again here, since the swap may have solved the shelf while the tap was waiting.
  if (IsSolved() || book->isSwapping) return;
  ApplyBookTap(book);
}

void PopEventSchoolLabBookShelf::SwapSelectModeOn(PopEventSchoolLabBook* book) {
  isSwapSelectMode = true;
  AddCloseLock(swapSelectLockReason);
  nowTargetSelectBook = book;
  book->SwapModeTargetAnimationOn();
  // The icons mark the books that can be swapped right now, which leaves out the selected one and
  // those in flight.
  for (auto& b : popEventSchoolLabBooks)
    if (b && b.Get() != book && !b->isSwapping && b->swapIconObj) b->swapIconObj->SetActive(true);
}

// The selected book's own animation is not stopped here: a cancelling tap ends it with
// SwapModeTargetAnimationOff, a reset with StopTweens.
void PopEventSchoolLabBookShelf::SwapSelectModeOff() {
  isSwapSelectMode = false;
  RemoveCloseLock(swapSelectLockReason);
  for (auto& b : popEventSchoolLabBooks)
    if (b && b->swapIconObj) b->swapIconObj->SetActive(false);
}

void PopEventSchoolLabBookShelf::DoSwap(PopEventSchoolLabBook* book) {
  PopEventSchoolLabBook* selected = nowTargetSelectBook.Get();
  SwapSelectModeOff();
  if (!selected || selected == book) return;
  // Both places are read before either is written, or the second book would get back its own
  // place. With the tapped book in zone 0 slot 2 and the selected one in zone 3 slot 1, they end
  // up saved as 3/1 and 0/2.
  int aZone = book->ZoneIndex(), aSlot = book->PositionIndex();
  int bZone = selected->ZoneIndex(), bSlot = selected->PositionIndex();
  // Both books are saved in their new places before the check, so a swap cut
  // short never leaves a half-swapped shelf saved as solved.
  book->myBookZoneSaver.SetValue(bZone);
  book->myPositionSaver.SetValue(bSlot);
  selected->myBookZoneSaver.SetValue(aZone);
  selected->myPositionSaver.SetValue(aSlot);
  CheckSolve();
  if (IsSolved()) {
    // Held from here until the end of PlayClearAnimationCor, which removes it.
    AddCloseLock(clearLockReasonStr);
    if (PopEventResetButton* r = popEventResetButton.Get(); r && r->myCol) r->myCol->SetEnabled(false);
  }
  // Both are in flight before either label is renewed.
  book->isSwapping = true;
  selected->isSwapping = true;
  // The savers already hold the new places, so what is passed here is the place the book is
  // leaving.
  book->swapCor = book->StartRoutine(book->PlaySwapCor(aZone, aSlot));
  selected->swapCor = selected->StartRoutine(selected->PlaySwapCor(bZone, bSlot));
}

// Goes by the saved places, so books in flight count where they are going. A shelf without zones
// is unsolved; the loop alone would have passed it.
bool PopEventSchoolLabBookShelf::GetAllClear() {
  if (popEventSchoolLabBookZones.empty()) return false;
  for (auto& z : popEventSchoolLabBookZones)
    if (!z || !z->CheckIsAnswer(false)) return false;
  return true;
}

// Sets the saved flag and nothing else; the solved sequence is started separately through
// PlayClearAnimation.
void PopEventSchoolLabBookShelf::CheckSolve() {
  if (!IsSolved() && GetAllClear()) isSolveSaver.SetValue(true);
}

void PopEventSchoolLabBookShelf::SetLabelColor(bool isTrue) {
  if (rt::SpriteText* t = labelText.Get()) t->color = isTrue ? trueColor : falseColor;
}

// Shows the solved or unsolved state at once, without the blink and slide of
// PlayClearAnimationCor.
void PopEventSchoolLabBookShelf::SetClear(bool isClear) {
  SetLabelColor(isClear);
  fireplace.SetActive(isClear);
  bookshelf.SetActive(!isClear);
  if (isClear) {
    if (PopEventResetButton* r = popEventResetButton.Get()) r->DoFadeOut(false);
  }
}

// Counts so that overlapping flights share one lock. With two counted, the first removal leaves 1
// and keeps the lock, and the second reaches 0 and releases it.
void PopEventSchoolLabBookShelf::AddSwappingCount() {
  if (swapCount++ == 0) AddCloseLock(swappingLockReason);
}

void PopEventSchoolLabBookShelf::RemoveSwappingCount() {
  // A count below zero would make the next AddSwappingCount miss its test for 0 and take no lock.
  if (swapCount <= 0) return;
  if (--swapCount == 0) RemoveCloseLock(swappingLockReason);
}

// Safe to call for both books of the last swap: the flag lets the first call through and stays set
// until DoInit clears it.
void PopEventSchoolLabBookShelf::PlayClearAnimation() {
  if (isClearAnimationPlaying) return;
  isClearAnimationPlaying = true;
  StartRoutine(PlayClearAnimationCor());
}

rt::Routine PopEventSchoolLabBookShelf::LabelBlingAnimation() {
  std::vector<rt::SpriteText*> texts;
  for (auto& z : popEventSchoolLabBookZones)
    if (z && z->myNumberText) texts.push_back(z->myNumberText.Get());
  if (labelText) texts.push_back(labelText.Get());
  const rt::Color steps[2] = {falseColor, trueColor};
  // Six steps of 0.3 seconds make 1.8 seconds. Even steps go to falseColor and odd ones to
  // trueColor, so step 5 leaves the labels in trueColor.
  for (int k = 0; k < 6; ++k) {
    {
      rt::Color to = steps[k % 2];
      for (rt::SpriteText* t : texts) {
        rt::Ref<rt::SpriteText> ref(t);
        rt::Color from = t->color;
        rt::DOValue(t, [] { return 0.0f; },
                    [ref, from, to](float f) {
                      if (ref) ref->color = rt::Color{from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f,
                                                      from.b + (to.b - from.b) * f, from.a + (to.a - from.a) * f};
                    },
                    1.0f, 0.3f)
            .SetEase(rt::Ease::Linear);
      }
      co_await rt::Seconds(0.3f);
    }
  }
}

rt::Routine PopEventSchoolLabBookShelf::PlayClearAnimationCor() {
  SoundExtensions::PopPlay(answerClip);
  // Switched on while the shelf still covers it, so the slide has something to uncover.
  fireplace.SetActive(true);
  PopEvent* pop = myPopEvnent.Get();
  if (pop) pop->SetCamFollow(false);
  SetLabelColor(true);
  if (PopEventResetButton* r = popEventResetButton.Get()) r->DoFadeOut(true);
  co_await LabelBlingAnimation();

  SoundExtensions::PopPlay(dragClip);
  rt::EaseSpec ease = school_shelf::CurveEase(moveAnimationCurve);
  rt::Ref<PopEvent> popRef(pop);
  if (CameraController* cam = CameraController::Current()) {
    // Camera following, switched off above, comes back when the shake completes, or at once when
    // there is no camera to shake. The close-up may be gone by then, hence the checked reference.
    rt::DOShakePosition(cam->Rig(), 6, 2, 30, 90, false, true).SetEase(ease).OnComplete([popRef] {
      if (popRef) popRef->SetCamFollow(true);
    });
  } else if (pop) {
    pop->SetCamFollow(true);
  }
  // Neither the close-up nor the room has space beside the shelf: each one
  // slides a little and fades, so it never crosses the close-up's frame or
  // slides into the room's wall.
  if (rt::GameObject* fieldGo = fieldBookShelfTrf.Get()) {
    rt::DOLocalMoveX(fieldGo, fieldGo->transform.LocalPosition().x + closeUpSlide, 5).SetEase(ease);
    school_shelf::FadeOutUnder(fieldGo, 5);
  }
  if (rt::GameObject* shelfGo = bookShelfTrf.Get()) {
    rt::DOLocalMoveX(shelfGo, shelfGo->transform.LocalPosition().x + closeUpSlide, 5).SetEase(ease);
    auto fade = school_shelf::FadeOutUnder(shelfGo, 5);
    // The close-up's fade sets the length of this step; without a shelf object the same 5 seconds
    // are waited out instead.
    co_await fade;
  } else {
    co_await rt::Seconds(5);
  }

  // The shelf goes off after its fade has ended, and then the lock taken in DoSwap is released.
  bookshelf.SetActive(false);
  RemoveCloseLock(clearLockReasonStr);
}

void PopEventSchoolLabBookShelf::ClickResetButton() {
  if (IsSolved()) return;
  // A waiting tap is dropped, or a book landing after the reset would be selected by it.
  queuedBook_ = rt::Ref<PopEventSchoolLabBook>();
  if (isSwapSelectMode) {
    PopEventSchoolLabBook* selected = nowTargetSelectBook.Get();
    SwapSelectModeOff();
    if (selected) selected->StopTweens();
  }
  for (size_t i = 0; i < popEventSchoolLabBooks.size(); ++i) {
    PopEventSchoolLabBook* b = popEventSchoolLabBooks[i].Get();
    if (!b) continue;
    // The numbers come from the savers, so a reset of a shuffled shelf returns to the same shuffle
    // and draws no new one.
    b->myNumber = bookNumbersSavers[i].GetValue();
    b->myBookZoneSaver.SetDefault();
    b->myPositionSaver.SetDefault();
    b->ResetThis();
  }
  // Renewed after the book loop, as a zone's sum depends on where the whole set of books is saved.
  for (auto& z : popEventSchoolLabBookZones)
    if (z) z->RenewalLabel();
}
