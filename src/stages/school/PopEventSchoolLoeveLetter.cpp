#include "stages/school/PopEventSchoolLoeveLetter.h"

#include "stage/popups/PopEvent.h"

RT_REGISTER(PopEventSchoolLoeveLetter) {
  RT_FIELD(popEvent);
  RT_FIELD(textObj);
}

void PopEventSchoolLoeveLetter::DoInit() {
  if (textObj) textObj->SetActive(false);
  PopEvent* pop = popEvent.Get();
  if (!pop || added_) return;
  added_ = true;
  rt::Ref<PopEventSchoolLoeveLetter> self(this);
  pop->staticOpenAction.Add(
      [self] {
        if (self && self->textObj) self->textObj->SetActive(true);
      },
      this);
  pop->staticCloseAction.Add(
      [self] {
        if (self && self->textObj) self->textObj->SetActive(false);
      },
      this);
}
