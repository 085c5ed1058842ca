/*
 * Passes a press on one note to the shared board and draws the note from the board's saved input.
 * The board sets myIndex in its DoInit, and its ClickNote calls Renewal once the value has
 * changed.
 */
#include "stages/school/SchoolPopEventDeskPostItOne.h"

#include "engine/render/sprite_renderer.h"
#include "stages/school/SchoolPopEventDeskPostIts.h"

RT_REGISTER(SchoolPopEventDeskPostItOne) {
  RT_FIELD(schoolPopEventDeskPostIts);
  RT_FIELD(myRen);
  RT_FIELD(myFieldRen);
  RT_METHOD(ClickThis);
}

void SchoolPopEventDeskPostItOne::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

void SchoolPopEventDeskPostItOne::ClickThis() {
  if (auto* p = schoolPopEventDeskPostIts.Get()) p->ClickNote(myIndex);
}

void SchoolPopEventDeskPostItOne::Renewal() {
  auto* p = schoolPopEventDeskPostIts.Get();
  // An index without a saver leaves both pictures as they are.
  if (!p || myIndex < 0 || myIndex >= static_cast<int>(p->passwordSavers.size())) return;
  const auto* info = p->InfoOf(p->passwordSavers[myIndex].GetValue());
  if (!info) return;
  if (myRen) myRen->sprite = info->mySprite;
  if (myFieldRen) myFieldRen->sprite = info->myFieldSprite;
}
