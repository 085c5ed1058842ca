/*
 * Places one strand of lace between two eyelets and has a second pooled strand draw the same
 * stretch on the card. SetLine works from the eyelets' world positions, while SetMiniLine needs
 * only their rows. Both choose a picture by how many rows the strand crosses and mirror it when it
 * runs the other way.
 */
#include "stages/school/SchoolPopEventShoesLine.h"

#include <cstdlib>

#include "core/PoolingManagerBase.h"
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "stages/school/SchoolPopEventShoesHoleButton.h"
#include "stages/school/SchoolPopEventShoesPuzzle.h"

RT_REGISTER(SchoolPopEventShoesLine) {
  b.Base<PoolObjectBase>();
  RT_FIELD(myRen);
  RT_FIELD(myAnim);
  RT_FIELD(schoolPopEventShoesPuzzle);
  RT_FIELD(downColor);
}

void SchoolPopEventShoesLine::SetLine(SchoolPopEventShoesHoleButton* start, SchoolPopEventShoesHoleButton* end,
                                      int index) {
  SchoolPopEventShoesPuzzle* p = schoolPopEventShoesPuzzle.Get();
  if (!p || !start || !end) return;
  Obj()->SetActive(true);
  SchoolPopEventShoesHoleButton* left = start->GetIsRightButton() ? end : start;
  SchoolPopEventShoesHoleButton* right = left == start ? end : start;
  // With three eyelets a side, eyelets 1 and 5 lie in rows 1 and 2, so entry 1 of the pictures is
  // used.
  const int d = std::abs(start->GetMyLineIndex() - end->GetMyLineIndex());
  const SchoolPopEventShoesPuzzle::LineInformation* info =
      d < static_cast<int>(p->uplineInformations.size()) ? &p->uplineInformations[d] : nullptr;
  if (info && myAnim && info->runtimeAniCon) myAnim->SetController(info->runtimeAniCon);
  if (info && myRen && !info->runtimeAniCon) myRen->sprite = info->mySprite;
  rt::Vec2 pivot = info ? info->pivotPosition : rt::Vec2{27, 0};
  rt::Vec3 base = left->Trf()->transform.Position();
  rt::GameObject* go = Trf();
  // Rows count from the top, so here the strand rises to the right: the picture is turned about y
  // and its vertical offset changes sign.
  if (left->GetMyLineIndex() > right->GetMyLineIndex()) {
    go->transform.SetPosition({base.x + pivot.x, base.y - pivot.y, go->transform.Position().z});
    go->transform.SetLocalEulerAngles({0, 180, 0});
  } else {
    go->transform.SetPosition({base.x + pivot.x, base.y + pivot.y, go->transform.Position().z});
  }
  if (!myRen) return;
  const bool behind = !start->GetIsRightButton();
  if (behind) {
    myRen->color = downColor;
    // Kept apart from the renderer's colour because PaintFollowed overwrites that one and
    // multiplies the follow colour by this: green 0.78 behind the shoe becomes 0.39.
    baseColor = downColor;
    // Segment 2 behind the shoe gets -4 and segment 3 in front gets 5, so the two groups never
    // share an order.
    myRen->sortingOrder = -index - 2;
  } else {
    myRen->color = rt::Color::White();
    baseColor = rt::Color::White();
    myRen->sortingOrder = index + 2;
  }
  // The card shows the whole lace: it is the only picture of the way ahead.
  if (behind && (d >= static_cast<int>(p->uplineInformations.size()) || !p->uplineInformations[d].myMiniUnderSprite))
    return;
  if (PoolingManagerBase* mini = p->miniLinePoolingManager.Get())
    if (auto* m = mini->PopObject<SchoolPopEventShoesLine>()) {
      // Set first, since SetMiniLine reads its pictures, origin and row step from the puzzle.
      m->schoolPopEventShoesPuzzle = p;
      m->SetMiniLine(left->GetMyLineIndex(), right->GetMyLineIndex(), behind);
    }
}

void SchoolPopEventShoesLine::SetMiniLine(int l, int r, bool behind) {
  SchoolPopEventShoesPuzzle* p = schoolPopEventShoesPuzzle.Get();
  Obj()->SetActive(true);
  const int d = std::abs(l - r);
  if (p && myRen && d < static_cast<int>(p->uplineInformations.size()))
    myRen->sprite = behind ? p->uplineInformations[d].myMiniUnderSprite : p->uplineInformations[d].myMiniSprite;
  if (myRen) {
    // A pooled segment keeps its template's order: strands behind go one under it.
    if (!miniBaseKnown_) {
      // Read once, before the first overwrite; reading it again on reuse would sink the strand by
      // one after each turn behind.
      miniBaseOrder_ = myRen->sortingOrder;
      miniBaseKnown_ = true;
    }
    myRen->sortingOrder = behind ? miniBaseOrder_ - 1 : miniBaseOrder_;
  }
  const rt::Vec2 origin = p ? p->miniOrigin : rt::Vec2{-26, -6};
  const float step = p ? p->miniRowStep : 3.0f;
  rt::GameObject* go = Trf();
  // The strand hangs from its upper row either way: with origin y -6 and step 3, rows 1 and 2 give
  // -9.
  if (r < l) {
    go->transform.SetLocalPosition({origin.x, origin.y - step * r, 0});
    go->transform.SetLocalEulerAngles({0, 180, 0});
  } else {
    go->transform.SetLocalPosition({origin.x, origin.y - step * l, 0});
    go->transform.SetLocalEulerAngles({0, 0, 0});
  }
}
