/*
 * Shows the text object while its close-up is open: the popup's open and close actions set open_,
 * and LateUpdate follows changes of shownWhile in between.
 */
#include "stages/school/PopEventSchoolLoeveLetter.h"

#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventSchoolLoeveLetter) {
  RT_FIELD(popEvent);
  RT_FIELD(textObj);
  RT_FIELD(shownWhile);
}

bool PopEventSchoolLoeveLetter::WantsText() const {
  return open_ && (!shownWhile || shownWhile->ActiveSelf());
}

void PopEventSchoolLoeveLetter::LateUpdate() {
  if (textObj && textObj->ActiveSelf() != WantsText()) textObj->SetActive(WantsText());
}

void PopEventSchoolLoeveLetter::DoInit() {
  if (textObj) textObj->SetActive(false);
  PopEvent* pop = popEvent.Get();
  // added_ keeps a repeated DoInit from adding the two actions twice.
  if (!pop || added_) return;
  added_ = true;
  rt::Ref<PopEventSchoolLoeveLetter> self(this);
  pop->staticOpenAction.Add(
      [self] {
        // The popup may outlive this component, so the reference is checked first.
        if (!self) return;
        self->open_ = true;
        if (self->textObj) self->textObj->SetActive(self->WantsText());
      },
      this);
  pop->staticCloseAction.Add(
      [self] {
        if (!self) return;
        self->open_ = false;
        if (self->textObj) self->textObj->SetActive(false);
      },
      this);
}
