/*
 * Adds up the numbers of the books saved in this zone and writes the sum on its label, in the
 * shelf's true or false colour. The sum is worked out anew from the shelf's book list, so the
 * shelf pointer and myIndex must be set first.
 */
#include "stages/school/PopEventSchoolLabBookZone.h"

#include <string>

#include "engine/render/sprite_text.h"
#include "stages/school/PopEventSchoolLabBook.h"
#include "stages/school/PopEventSchoolLabBookShelf.h"

RT_REGISTER(PopEventSchoolLabBookZone) {
  RT_FIELD(popEventSchoolLabBookShelf);
  RT_FIELD(myNumberText);
  RT_FIELD(bookSetInformations);
  RT_FIELD(booksParentTrf);
  RT_FIELD(isSeeRight);
}

void PopEventSchoolLabBookZone::BookSetInformation::RtReflect(rt::TypeBuilder<BookSetInformation>& b) {
  RT_FIELD(targetPosition);
  RT_FIELD(targetSortingNumber);
}

int PopEventSchoolLabBookZone::GetMyNumbers() {
  int sum = 0;
  if (PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get())
    for (auto& b : s->popEventSchoolLabBooks)
      if (b && b->ZoneIndex() == myIndex) sum += b->myNumber;
  return sum;
}

// A swap saves the new zone before the flight, so this sum lacks the arriving book until it lands:
// with 5, 7 and a 9 in flight it gives 12, while GetMyNumbers gives 21.
int PopEventSchoolLabBookZone::GetMyNowNumbers() {
  int sum = 0;
  if (PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get())
    for (auto& b : s->popEventSchoolLabBooks)
      if (b && !b->isSwapping && b->ZoneIndex() == myIndex) sum += b->myNumber;
  return sum;
}

bool PopEventSchoolLabBookZone::CheckIsAnswer(bool isNow) {
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  return s && (isNow ? GetMyNowNumbers() : GetMyNumbers()) == s->answerNumber;
}

void PopEventSchoolLabBookZone::ShowSum(int sum) {
  rt::SpriteText* t = myNumberText.Get();
  PopEventSchoolLabBookShelf* s = popEventSchoolLabBookShelf.Get();
  if (!t || !s) return;
  t->text = std::to_string(sum);
  t->color = sum == s->answerNumber ? s->trueColor : s->falseColor;
}

void PopEventSchoolLabBookZone::RenewalLabel() { ShowSum(GetMyNumbers()); }
void PopEventSchoolLabBookZone::RenewalNowLabel() { ShowSum(GetMyNowNumbers()); }
