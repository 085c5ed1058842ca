/*
 * Toggles the circle on one written answer and stores it as 0 or 1 in the puzzle's input at
 * myIndex. A tap with the red pencil saves the flip, shows it and then has the puzzle check its
 * answers. SetCircleState redraws the circle from the saved input, which the puzzle asks for at
 * start and from its open action.
 */
#include "stages/school/SchoolPopEventPaperEquation.h"

#include "core/SoundExtensions.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "stages/school/SchoolPopEventPaperPuzzle2.h"
#include "stages/school/SchoolPopHelpers.h"

RT_REGISTER(SchoolPopEventPaperEquation) {
  RT_FIELD(schoolPopEventPaperPuzzle);
  RT_FIELD(answerRen);
  RT_FIELD(answerAnim);
  RT_FIELD(drawClip);
  RT_FIELD(eraseClip);
  RT_FIELD(circleObj);
  RT_METHOD(ClickThis);
}

void SchoolPopEventPaperEquation::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

bool SchoolPopEventPaperEquation::IsCircled() {
  SchoolPopEventPaperPuzzle2* p = schoolPopEventPaperPuzzle.Get();
  // A missing puzzle or an index out of range reads as not circled.
  return p && myIndex >= 0 && myIndex < static_cast<int>(p->passwordSavers.size()) &&
         p->passwordSavers[myIndex].GetValue() == 1;
}

void SchoolPopEventPaperEquation::ClickThis() {
  SchoolPopEventPaperPuzzle2* p = schoolPopEventPaperPuzzle.Get();
  if (!p || p->IsSolved()) return;
  if (!school_pop::Holds(p->redpencilItem)) {
    p->refuseEvent.Invoke();
    return;
  }
  if (myIndex < 0 || myIndex >= static_cast<int>(p->passwordSavers.size())) return;
  // Keeps the state from before the tap: if it was circled, 0 is saved, the circle is hidden and
  // eraseClip plays.
  const bool circled = IsCircled();
  p->passwordSavers[myIndex].SetValue(circled ? 0 : 1);
  if (answerAnim) answerAnim->SetBool("isCircleOn", !circled);
  school_pop::Show(circleObj, !circled);
  SoundExtensions::PopPlay(circled ? eraseClip : drawClip);
  p->CheckAndSolveAndReward(true);
  // A solved puzzle returned at the top, so being solved here means this very tap did it.
  if (p->IsSolved())
    if (ItemManager* im = ItemManager::Instance()) im->EquipItemFadeUpAnimation(gameObject()->transform.Position());
}

void SchoolPopEventPaperEquation::SetCircleOn(bool b) {
  if (answerAnim) {
    // Jumps straight to the state; the bool is set to match because ClickThis drives the animator
    // by it alone.
    answerAnim->Play(b ? "ExamCircleIdle" : "ExamCircleTp");
    answerAnim->SetBool("isCircleOn", b);
  }
  school_pop::Show(circleObj, b);
}

void SchoolPopEventPaperEquation::SetCircleState() { SetCircleOn(IsCircled()); }
