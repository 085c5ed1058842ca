// Object pools: reuse order, newest-first clearing, idempotent hand-back, typed takes.
#include <gtest/gtest.h>

#include "GameCoreTestWorld.h"
#include "core/LackText.h"
#include "core/ParticlePool.h"
#include "core/PoolObjectBase.h"
#include "core/PoolingManagerBase.h"
#include "core/PoolingManagerUIBase.h"
#include "core/PoolingObjectUIBase.h"
#include "core/PoolingDictionary.h"
#include "ui/CoinParticle.h"

namespace {

// The two families follow the same rules; every case runs on both.
template <typename Mgr, typename Obj>
struct Family {
  using Manager = Mgr;
  using Object = Obj;
};
using Families = ::testing::Types<Family<PoolingManagerBase, PoolObjectBase>,
                                  Family<PoolingManagerUIBase, PoolingObjectUIBase>>;

// Builds a pool with one hidden template. The base depends on the template parameter, so the tests
// must reach members through this->.
template <typename F>
class PoolTest : public GameCoreTestWorld {
 protected:
  using Mgr = typename F::Manager;
  using Obj = typename F::Object;
  void SetUp() override {
    GameCoreTestWorld::SetUp();
    rt::GameObject* poolGo = rt::World::Get().CreateObject("Pool");
    pool = poolGo->AddComponent<Mgr>();
    // The template goes into poolObject and not into the free list, so the first take has to make
    // a copy.
    rt::GameObject* tmpl = rt::World::Get().CreateObject("Template", poolGo);
    tmpl->AddComponent<Obj>();
    tmpl->SetActive(false);
    pool->poolObject = tmpl->GetComponent<Obj>();
    // The node under which copies are made and to which objects return.
    pool->myTrf = poolGo;
  }
  // PopObject does not show the object by itself. A null is passed on for the test to judge.
  Obj* Take() {
    Obj* o = pool->PopObject();
    if (o) o->Obj()->SetActive(true);  // the caller shows what it takes
    return o;
  }
  Mgr* pool = nullptr;
};
TYPED_TEST_SUITE(PoolTest, Families);

// The free list works as a stack: a then b go in, so b comes out first and then a. With the list
// empty again, the third take has to make a new copy.
TYPED_TEST(PoolTest, TheObjectHandedBackLastIsTakenFirst) {
  auto* a = this->Take();
  auto* b = this->Take();
  ASSERT_NE(a, b);
  EXPECT_EQ(this->pool->popList.size(), 2u);
  a->DisableObject();
  b->DisableObject();
  EXPECT_FALSE(a->Obj()->ActiveSelf()) << "a free object is hidden";
  EXPECT_TRUE(this->pool->popList.empty());
  EXPECT_EQ(this->Take(), b);
  EXPECT_EQ(this->Take(), a);
  auto* c = this->Take();
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_NE(c, this->pool->poolObject.Get()) << "a new copy, never the template";
  // A copy must know its own pool, because users hand it back through the object and not through
  // the pool.
  EXPECT_EQ(c->myPoolManager.Get(), this->pool);
  EXPECT_EQ(c->Trf()->Parent(), this->pool->gameObject()) << "copies are made under the pool's node";
}

// Clearing from the newest end puts the oldest object on top of the stack, so the next round hands
// objects out in the same order as the last one.
TYPED_TEST(PoolTest, ClearPopListHandsBackNewestFirst) {
  auto* a = this->Take();
  auto* b = this->Take();
  auto* c = this->Take();
  this->pool->ClearPopList();
  EXPECT_TRUE(this->pool->popList.empty());
  EXPECT_EQ(this->pool->poolList.size(), 3u);
  // Handed back c, b, a: the next three takes give a, b, c.
  EXPECT_EQ(this->Take(), a);
  EXPECT_EQ(this->Take(), b);
  EXPECT_EQ(this->Take(), c);
}

// An object may stand in the free list only once. If a were listed twice, the two takes below
// would both return it and two users would move the same object.
TYPED_TEST(PoolTest, HandingBackTwiceNeverGivesOneObjectToTwoUsers) {
  auto* a = this->Take();
  a->DisableObject();
  a->DisableObject();                // a second hand-back (a stale holder)
  this->pool->PushObject(a);         // and a third, straight to the pool
  EXPECT_EQ(this->pool->poolList.size(), 1u);
  auto* first = this->Take();
  auto* second = this->Take();
  EXPECT_EQ(first, a);
  EXPECT_NE(second, a);
}

TYPED_TEST(PoolTest, ReadyMadeObjectsAndHandingBackAStranger) {
  // A ready-made free object is used before any copy is made.
  rt::GameObject* ready = rt::World::Get().CreateObject("Ready", this->pool->gameObject());
  auto* r = ready->template AddComponent<typename TestFixture::Obj>();
  // Objects placed in the list by hand do not have their pool set yet; PoolManagerSet fills it in.
  this->pool->poolList.push_back(r);
  this->pool->PoolManagerSet();
  EXPECT_EQ(r->myPoolManager.Get(), this->pool);
  EXPECT_EQ(this->Take(), r);
  // An object that was never taken only joins the free list.
  rt::GameObject* strangerGo = rt::World::Get().CreateObject("Stranger");
  auto* s = strangerGo->template AddComponent<typename TestFixture::Obj>();
  // The stranger starts outside the pool's node and is not in popList. Handing it over still moves
  // it under the pool and makes it free; the size is 1 because the ready-made object has just been
  // taken.
  this->pool->PushObject(s);
  EXPECT_EQ(this->pool->poolList.size(), 1u);
  EXPECT_EQ(s->Trf()->Parent(), this->pool->gameObject());
  EXPECT_EQ(this->Take(), s);
}

// The typed take pops first and looks for the component afterwards. A null therefore does not mean
// that nothing happened: the object stays in popList until it is handed back or the list is
// cleared.
TEST_F(GameCoreTestWorld, TypedTakeAnswersNullForAnotherKind) {
  rt::GameObject* poolGo = rt::World::Get().CreateObject("Pool");
  auto* pool = poolGo->AddComponent<PoolingManagerBase>();
  rt::GameObject* tmpl = rt::World::Get().CreateObject("Burst", poolGo);
  pool->poolObject = tmpl->AddComponent<ParticlePool>();
  EXPECT_EQ(pool->PopObject<LackText>(), nullptr);
  EXPECT_EQ(pool->popList.size(), 1u) << "taken all the same";
  EXPECT_NE(pool->PopObject<ParticlePool>(), nullptr);
}

// This burst has no emitter, so fallbackLifetime decides when it ends. At 0.3 s of 0.5 it is still
// out, and at 0.6 s it is back and hidden.
TEST_F(GameCoreTestWorld, ParticleBurstHandsItselfBackWhenItStops) {
  rt::GameObject* poolGo = rt::World::Get().CreateObject("Pool");
  auto* pool = poolGo->AddComponent<PoolingManagerBase>();
  rt::GameObject* tmpl = rt::World::Get().CreateObject("Burst", poolGo);
  auto* t = tmpl->AddComponent<ParticlePool>();
  t->fallbackLifetime = 0.5f;
  tmpl->SetActive(false);
  pool->poolObject = t;
  auto* p = pool->PopObject<ParticlePool>();
  ASSERT_NE(p, nullptr);
  // Places the burst and starts its time, so the position has to be right at once.
  p->ActiveObject({18, 36});
  EXPECT_EQ(p->Trf()->transform.Position().y, 36);
  Seconds(0.3);
  EXPECT_EQ(pool->popList.size(), 1u);
  Seconds(0.3);
  EXPECT_TRUE(pool->popList.empty());
  EXPECT_FALSE(p->Obj()->ActiveSelf());
}

// Here the emitter decides: it emits for 0.2 s and its particles live 0.3 s, so all is over at
// about 0.5 s. The burst must still be out at 0.1 s and back by 1.1 s.
TEST_F(GameCoreTestWorld, ParticleBurstGoesBackWhenItsEmitterHasStopped) {
  rt::GameObject* poolGo = rt::World::Get().CreateObject("Pool");
  auto* pool = poolGo->AddComponent<PoolingManagerBase>();
  rt::GameObject* tmpl = rt::World::Get().CreateObject("Smoke", poolGo);
  auto* emitter = tmpl->AddComponent<rt::ParticleEmitter>();
  emitter->looping = false;
  // With this off, the emitter plays only when the burst starts it.
  emitter->playOnAwake = false;
  emitter->duration = 0.2f;
  emitter->lifetimeMin = emitter->lifetimeMax = 0.3f;
  auto* t = tmpl->AddComponent<ParticlePool>();
  // The template points at its own emitter. Copying has to turn this into the copy's emitter, or
  // every burst would play the template's hidden one.
  t->myParticleSystem = emitter;
  tmpl->SetActive(false);
  pool->poolObject = t;
  // The second round takes the copy used in the first, which shows that a finished emitter can be
  // played again.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto* p = pool->PopObject<ParticlePool>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->myParticleSystem.Get(), emitter) << "the copy plays its own emitter";
    p->ActiveObject({0, 0});
    Seconds(0.1);
    EXPECT_EQ(pool->popList.size(), 1u);
    Seconds(1.0);
    EXPECT_TRUE(pool->popList.empty());
    EXPECT_FALSE(p->Obj()->ActiveSelf());
  }
}

TEST_F(GameCoreTestWorld, NoticesRiseFadeAndStackInTheOrderTaken) {
  rt::GameObject* poolGo = rt::World::Get().CreateObject("Notices");
  auto* pool = poolGo->AddComponent<PoolingManagerBase>();
  rt::GameObject* tmpl = rt::World::Get().CreateObject("Notice", poolGo);
  auto* t = tmpl->AddComponent<LackText>();
  t->myRtf = tmpl->AddComponent<rt::RectTransform>();
  t->myCg = tmpl->AddComponent<rt::CanvasGroup>();
  t->myText = tmpl->AddComponent<rt::Text>();
  // The list holds the notice's own text, so the outline checked below is the one that gets faded.
  t->outLines = {t->myText};
  // A colour with three different channels, so a fade that touched more than the alpha would show.
  t->myText->outlineColor = rt::Color{0.2f, 0.3f, 0.4f, 1};
  tmpl->SetActive(false);
  pool->poolObject = t;

  auto* first = pool->PopObject<LackText>();
  first->myText->SetText("Not enough coins");
  first->DoFadeUp(1.0f);
  Seconds(0.2);
  // Taken 0.2 s after the first, so the two notices overlap and each has to run on its own time.
  auto* second = pool->PopObject<LackText>();
  second->DoFadeUp(1.0f);
  Frame();
  // Siblings are ordered by when they were taken, the newer notice after the older.
  EXPECT_LT(first->Node()->SiblingIndex(), second->Node()->SiblingIndex());
  Seconds(0.35);  // first at about 0.55 s: rising, fading
  // The notice rises 48 units a second, about 26.4 at 0.55 s. The tolerance of 1.5 is about 0.03 s
  // of rise and takes in the single Frame() above.
  EXPECT_NEAR(first->myRtf->anchoredPosition.y, 48 * 0.55f, 1.5f);
  EXPECT_LT(first->myCg->alpha, 1.0f);
  // The outline follows the group's alpha at a third of its strength, so it is weaker than the
  // text throughout the fade.
  EXPECT_NEAR(first->myText->outlineColor.a, first->myCg->alpha * 0.333f, 1e-3f);
  EXPECT_FLOAT_EQ(first->myText->outlineColor.r, 0.2f) << "only the alpha changes";
  Seconds(0.5);  // first done at 1.0 s
  EXPECT_FALSE(first->Obj()->ActiveSelf());
  // The second notice is only at about 0.85 s and still out; the 0.3 s below carry it past its
  // end.
  EXPECT_EQ(pool->popList.size(), 1u);
  EXPECT_EQ(first->myText->outlineColor.a, 0.0f);
  Seconds(0.3);
  EXPECT_TRUE(pool->popList.empty());
}

// A notice floats over close-up art: a line longer than the screen is
// wrapped inside it with no word cut or dropped, on a plate in the outline's
// colour that fades with the notice.
TEST_F(GameCoreTestWorld, ANoticeKeepsEveryWordInsideTheScreenOnAPlate) {
  rt::GameObject* poolGo = rt::World::Get().CreateObject("Notices");
  auto* pool = poolGo->AddComponent<PoolingManagerBase>();
  rt::GameObject* tmpl = rt::World::Get().CreateObject("Notice", poolGo);
  auto* t = tmpl->AddComponent<LackText>();
  t->myRtf = tmpl->AddComponent<rt::RectTransform>();
  t->myRtf->SetSizeDelta({260, 12});  // wider than the screen, one line high
  t->myCg = tmpl->AddComponent<rt::CanvasGroup>();
  t->myText = tmpl->AddComponent<rt::Text>();
  t->myText->fontSize = 8;
  t->myText->outline = true;
  t->myText->outlineColor = rt::Color{0.2f, 0.1f, 0.2f, 1};
  tmpl->SetActive(false);
  pool->poolObject = t;

  auto* n = pool->PopObject<LackText>();
  const std::string words = "The drink is made. Press C on the shaker to mix another one for the next guest.";
  n->myText->SetText(words);
  n->DoFadeUp(2.0f);
  // Read after DoFadeUp, which has by then narrowed the 260 wide box to the 180 wide screen less a
  // margin on each side.
  rt::Vec2 size = n->myRtf->sizeDelta;
  EXPECT_LE(size.x, 180 - 2 * LackText::kScreenMargin);
  // Lays the text out at that very size, so the runs checked are the wrapped lines. The 0.01 below
  // allows for rounding.
  rt::TextLayout l = n->myText->LayoutFor(size);
  EXPECT_GE(l.lineCount, 2);
  std::string shown;
  for (const rt::TextRunLayout& run : l.runs) {
    EXPECT_GE(run.box.x, -0.01f) << run.text;
    EXPECT_LE(run.box.x + run.box.w, size.x + 0.01f) << run.text;
    shown += run.text;
  }
  // A space at a line break may not belong to any run, so both sides are compared without spaces;
  // a lost or cut word still shows.
  auto letters = [](const std::string& s) {
    std::string out;
    for (char c : s)
      if (c != ' ') out += c;
    return out;
  };
  EXPECT_EQ(letters(shown), letters(words)) << "every word shows";
  EXPECT_TRUE(n->myText->plate);
  // Red and blue are both 0.2 in the outline colour set above, and the plate must take them over.
  EXPECT_FLOAT_EQ(n->myText->plateColor.r, 0.2f);
  EXPECT_FLOAT_EQ(n->myText->plateColor.b, 0.2f);
  // The outline's alpha is weakened for the fade, but the plate must stay more than half opaque at
  // the start to keep the words readable.
  EXPECT_GT(n->myText->plateColor.a, 0.5f);
}

// The flight is given a starting count of 100 and a function for the balance, not a fixed end
// value, so money paid while the coins are in the air is counted too.
TEST_F(GameCoreTestWorld, CoinFlightCountsUpFromTheFirstArrivalToTheBalanceThen) {
  MakeGameManager();
  auto* pd = rt::World::Get().CreateObject("PoolingDictionary")->AddComponent<PoolingDictionary>();
  rt::GameObject* poolGo = rt::World::Get().CreateObject("Coins");
  auto* pool = poolGo->AddComponent<PoolingManagerBase>();
  rt::GameObject* tmpl = rt::World::Get().CreateObject("Coin", poolGo);
  pool->poolObject = tmpl->AddComponent<CoinParticle>();
  tmpl->SetActive(false);
  pd->coinParitlcePoolManager = pool;
  rt::GameObject* icon = rt::World::Get().CreateObject("CoinIcon");
  icon->transform.SetPosition({60, 140, 0});

  std::vector<int> shown;
  int balance = 100;
  // The callback writes down each number shown, and the balance is captured by reference so that
  // the change below is seen.
  pd->MakeCoinFly({0, 0}, 3, icon, [&](int v) { shown.push_back(v); }, 100, [&] { return balance; });
  EXPECT_EQ(pool->popList.size(), 3u);
  balance = 400;  // paid after the flight started: the count reads the balance on arrival
  // No coin can arrive before its hop (>= 0.2 s) and rest (0.5 s) are over.
  Seconds(0.65);
  // 0.65 s is just short of the earliest arrival, 0.2 + 0.5 = 0.7 s, so nothing may have been
  // counted yet.
  EXPECT_TRUE(shown.empty());
  Seconds(3.0);
  ASSERT_FALSE(shown.empty());
  // The last number is the balance on arrival, 400, not the 100 that held when the coins set off.
  EXPECT_EQ(shown.back(), 400);
  // The count may repeat a number but must not drop, even with three coins arriving one after
  // another.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_TRUE(pool->popList.empty()) << "every coin went back to its pool";
}

}  // namespace
