/*
 * Answers a tap on a customer: the loop is asked whether the dish holds what its current state
 * wants, and then either the eating scene starts or a short bubble routine runs. The alpha helpers
 * work on the NPC's sprite, so that a customer can be shown at once or faded.
 */
#include "stages/street/StageStoreCustomerEventAction.h"

#include "engine/motion/motion_fx.h"
#include "engine/render/sprite_renderer.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/hero/Hero.h"
#include "stage/npc/HumanNpc.h"
#include "stages/street/StageStoreCustomers.h"

RT_REGISTER(StageStoreCustomerEventAction) {
  b.Base<EventAction>();
  RT_FIELD(stageStoreCustomers);
  RT_FIELD(humanNpc);
  RT_FIELD(myFieldMoneyObj);
  RT_FIELD(runMoveSpeed);
  RT_FIELD(bubblePosition);
  RT_FIELD(moneyThrowStartPosition);
  RT_METHOD(StartEventAction);
}

rt::GameObject* StageStoreCustomerEventAction::Body() {
  return humanNpc ? humanNpc->gameObject() : gameObject();
}

void StageStoreCustomerEventAction::SetAlpha(float a) {
  if (HumanNpc* npc = humanNpc.Get())
    if (npc->visualRen) npc->visualRen->color.a = a;
}

// Without an NPC or a sprite an empty handle comes back and nothing fades.
rt::TweenHandle StageStoreCustomerEventAction::FadeTo(float a, float dur) {
  HumanNpc* npc = humanNpc.Get();
  if (!npc || !npc->visualRen) return {};
  return rt::DOFade(npc->visualRen.Get(), a, dur).SetEase(rt::Ease::Linear);
}

void StageStoreCustomerEventAction::StartEventAction() {
  // A tap during the wait ends the old routine first, so its late bubble-off and turn cannot cut
  // into the new one.
  if (dddCor.IsRunning()) dddCor.Stop();
  StageStoreCustomers* loop = stageStoreCustomers.Get();
  if (!loop) return;
  if (loop->CheckClear()) {
    // The wish already lies on the dish: served without the wait.
    loop->PlayClearAnimation();
    return;
  }
  dddCor = StartRoutine(DDDCor());
}

rt::Routine StageStoreCustomerEventAction::DDDCor() {
  StageStoreCustomers* loop = stageStoreCustomers.Get();
  HumanNpc* npc = humanNpc.Get();
  Hero* hero = Hero::Get();
  if (npc && hero) {
    rt::Vec3 h = hero->BodyPosition();
    rt::Vec2 me = npc->Position();
    // The direction is hero minus customer: a hero at x 200 and a customer at x 216 give -16, a
    // turn to the left.
    npc->SetDir(rt::Vec2{h.x - me.x, h.y - me.y});
  }
  FieldSpBubbleDdd* bubble = loop ? loop->fieldSpBubble.Get() : nullptr;
  if (bubble) {
    rt::GameObject* b = bubble->gameObject();
    rt::Vec3 p = b->transform.Position();
    // Only x and y move; the bubble keeps its own z.
    b->transform.SetPosition({bubblePosition.x, bubblePosition.y, p.z});
    b->SetActive(true);
    bubble->PlayOnAnimation();
  }
  co_await rt::Seconds(0.85f);
  if (bubble) bubble->PlayOffAnimation();
  // Back to the facing that a waiting customer is given on load.
  if (npc) npc->SetDir(Dir4::Left);
}
