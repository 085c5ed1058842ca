// The store's own money: pick-ups that pay once and count up when the first
// coin lands, shelves that sell for money against their price and show their
// stock, and the counter fading when the clear panel opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../stage/StagePlayTestWorld.h"
#include "core/LackText.h"
#include "core/LocalizationManager.h"
#include "engine/ui/canvas.h"
#include "stages/street/StageStoreBuyButton.h"
#include "stages/street/StageStoreGetMoney.h"
#include "stages/street/StageStoreUI.h"
#include "ui/CoinParticle.h"
#include "ui/CoinTextPanel.h"
#include "ui/SelectPanel.h"
#include "ui/StageClearPanel.h"

namespace {

// Builds a small store by hand on top of the shared stage world, then presses its pick-ups and
// shelves and lets simulated time pass. Money sits in the holder, which pick-ups and shelves share
// through their stageStoreUI pointer, while the counter shows a number of its own that lags behind
// while coins fly. The tests therefore read GetValue for the saved amount and Shown for the
// visible one. Fields have to be wired before the DoInit that reads them, and calling DoInit again
// stands for loading the stage again, with gm->isReset choosing between defaults and saved values.
class StoreMoneyTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    // With the flag up, DoInit starts from the default values.
    // StartsRestoreOrResetMoneyPickUpsAndStock lowers it to make the same calls read what was
    // saved.
    gm->isReset = true;
    ui->gameObject()->AddComponent<rt::Canvas>();
    std::string error;
    box = rt::SceneLoader::InstantiatePrefab("SelectPanel", ui->gameObject(), &error)->GetComponent<SelectPanel>();
    ASSERT_NE(box, nullptr) << error;
    ui->selectPanel = box;
    clear = MakeObj("ClearPanel", ui->gameObject(), false)->AddComponent<StageClearPanel>();
    ui->stageClearPanel = clear;

    holderObj = MakeObj("StoreUI");
    holder = holderObj->AddComponent<StageStoreUI>();
    rt::GameObject* counterObj = MakeObj("Counter", ui->gameObject());
    counter = counterObj->AddComponent<CoinTextPanel>();
    counter->myCg = counterObj->AddComponent<rt::CanvasGroup>();
    counter->texts.emplace_back(MakeObj("Value", counterObj)->AddComponent<rt::Text>());
    counter->coinIconTrf = MakeObj("Icon", counterObj)->AddComponent<rt::RectTransform>();
    holder->coinTextPanel = counter;
    coinPool = MakeObj("Coins", holderObj)->AddComponent<PoolingManagerBase>();
    // The template is inactive and assigned to poolObject before PoolManagerSet runs. Copies that
    // are handed out appear in popList, which the tests count.
    rt::GameObject* coin = MakeObj("Coin", coinPool->gameObject(), false);
    auto* cp = coin->AddComponent<CoinParticle>();
    cp->coinTrf = MakeObj("Pic", coin);
    coinPool->poolObject = cp;
    coinPool->PoolManagerSet();
    holder->coinParitlcePoolManager = coinPool;
    lackPool = MakeObj("Lacks", holderObj)->AddComponent<PoolingManagerBase>();
    rt::GameObject* lack = MakeObj("Lack", lackPool->gameObject(), false);
    auto* lt = lack->AddComponent<LackText>();
    lt->myText = lack->AddComponent<rt::Text>();
    lackPool->poolObject = lt;
    lackPool->PoolManagerSet();
    holder->lackTextPoolManager = lackPool;
    // Comes last because the counter, both pools and the clear panel must be in place by then.
    holder->DoInit();
  }

  StageStoreGetMoney* NewMoney(const std::string& name, int value, int coins) {
    auto* m = MakeObj(name)->AddComponent<StageStoreGetMoney>();
    m->stageStoreUI = holder;
    m->getMoneyValue = value;
    m->coinCount = coins;
    // The name is part of the saver's key, so two pick-ups in one test need different names or
    // they would share one got flag.
    m->gotMoneySaver = BoolStageSaver("Got" + name, false);
    m->DoInit();
    return m;
  }
  StageStoreBuyButton* NewShelf(const std::string& name, int price, int stock) {
    auto* b = MakeObj(name)->AddComponent<StageStoreBuyButton>();
    b->stageStoreUI = holder;
    b->targetItem = Kind(1);
    b->price = price;
    b->goodsCountSaver = IntStageSaver("GoodsCountSaver." + name, stock);
    // One set of one object per unit makes the shelf exactly as large as its default stock. The
    // objects start inactive, so a visible unit has been switched on by the shelf itself.
    for (int k = 0; k < stock; ++k) {
      StageStoreBuyButton::ObjectSet set;
      set.objects.emplace_back(MakeObj(name + "Unit" + std::to_string(k), nullptr, false));
      b->shelfGoods.push_back(set);
    }
    b->soldOutObj = MakeObj(name + "SoldOut", nullptr, false);
    b->DoInit();
    return b;
  }
  int Shown() { return counter->ShownValue(); }
  // Counts the texts that are out of the pool at this moment. Earlier ones may still be out, so
  // callers compare the count before and after a press.
  int LackShown() { return static_cast<int>(lackPool->popList.size()); }

  SelectPanel* box = nullptr;
  StageClearPanel* clear = nullptr;
  rt::GameObject* holderObj = nullptr;
  StageStoreUI* holder = nullptr;
  CoinTextPanel* counter = nullptr;
  PoolingManagerBase* coinPool = nullptr;
  PoolingManagerBase* lackPool = nullptr;
};

// The window opens at the smallest arrival, whatever the order, and lasts until the largest: 1.2,
// 0.9 and 1.5 give 0.9 and 1.5 - 0.9 = 0.6. A spread of 0.05, as between 0.8 and 0.85, is raised
// to 0.2, and an empty list gives start 0 with the same minimum.
TEST(StoreMoneyCountWindow, StartsAtFirstArrivalAndLastsAtLeastAFifth) {
  struct Case {
    std::vector<float> arrivals;
    float start, duration;
  } cases[] = {
      {{1.2f, 0.9f, 1.5f}, 0.9f, 0.6f},
      {{1.0f}, 1.0f, 0.2f},
      {{0.8f, 0.85f}, 0.8f, 0.2f},
      {{}, 0.0f, 0.2f},
  };
  for (const Case& c : cases) {
    // No case expects -1, so an output that CountWindow left unset would fail.
    float start = -1, duration = -1;
    StageStoreUI::CountWindow(c.arrivals, start, duration);
    EXPECT_FLOAT_EQ(start, c.start);
    EXPECT_FLOAT_EQ(duration, c.duration);
  }
}

TEST_F(StoreMoneyTest, PickUpCountsFromFirstCoinAndPaysOnce) {
  StageStoreGetMoney* m = NewMoney("Coin", 777, 3);
  int gotEvents = 0;
  m->gotEvent.AddListener([&] { ++gotEvents; });
  EXPECT_EQ(Shown(), 0);
  m->ClickThis();
  EXPECT_EQ(holder->GetValue(), 777);  // saved at once
  EXPECT_FALSE(m->gameObject()->ActiveSelf());
  EXPECT_EQ(gotEvents, 1);
  EXPECT_EQ(static_cast<int>(coinPool->popList.size()), 3);
  // The first coin needs at least its hop and the half-second rest: nothing counts before.
  Seconds(0.6);
  EXPECT_EQ(Shown(), 0);
  Seconds(3);
  EXPECT_EQ(Shown(), 777);

  // Shown again by anything: a second press pays nothing.
  m->gameObject()->SetActive(true);
  m->ClickThis();
  EXPECT_EQ(holder->GetValue(), 777);
  EXPECT_EQ(gotEvents, 1);
}

TEST_F(StoreMoneyTest, PickUpWithoutCoinsStillPaysAndShowsAtOnce) {
  // Zero and a negative count take the same path. The names become Bill0 and Bill2, and the second
  // round starts from the first one's 1000, hence the comparison with `before`.
  for (int coins : {0, -2}) {
    StageStoreGetMoney* m = NewMoney("Bill" + std::to_string(-coins), 1000, coins);
    int before = holder->GetValue();
    m->ClickThis();
    // A single frame is enough, as there is no coin flight to wait for.
    Frame();
    EXPECT_EQ(holder->GetValue(), before + 1000) << coins;
    EXPECT_EQ(Shown(), before + 1000) << coins;
  }
}

TEST_F(StoreMoneyTest, StartsRestoreOrResetMoneyPickUpsAndStock) {
  StageStoreGetMoney* m = NewMoney("Coin", 5000, 2);
  StageStoreBuyButton* shelf = NewShelf("Gum", 1000, 2);
  m->ClickThis();
  // DoBuy sells without asking, so 5000 - 1000 leaves 4000 and the stock falls from 2 to 1. Both
  // numbers are expected after the reload below.
  shelf->DoBuy();
  Seconds(3);

  // Loaded again without a reset: the amount at once, the pick-up hidden (its event fired), one unit left.
  gm->isReset = false;
  // A value the store would not show by itself: the 4000 checked below must be written by
  // holder->DoInit, not left over from before.
  counter->SetText(-1);
  m->gameObject()->SetActive(true);
  int gotEvents = 0;
  // Has to be added before m->DoInit, because a pick-up already taken fires its event from there.
  m->gotEvent.AddListener([&] { ++gotEvents; });
  holder->DoInit();
  m->DoInit();
  shelf->DoInit();
  EXPECT_EQ(Shown(), 4000);
  EXPECT_FALSE(m->gameObject()->ActiveSelf());
  EXPECT_EQ(gotEvents, 1);
  EXPECT_TRUE(shelf->shelfGoods[0].objects[0]->ActiveSelf());
  EXPECT_FALSE(shelf->shelfGoods[1].objects[0]->ActiveSelf());

  // A reset start: 0 won, the pick-up as the scene has it and untaken, full stock.
  gm->isReset = true;
  m->gameObject()->SetActive(true);
  holder->DoInit();
  m->DoInit();
  shelf->DoInit();
  EXPECT_EQ(holder->GetValue(), 0);
  EXPECT_EQ(Shown(), 0);
  EXPECT_TRUE(m->gameObject()->ActiveSelf());
  EXPECT_FALSE(m->IsGot());
  EXPECT_EQ(shelf->GetStock(), 2);
}

TEST_F(StoreMoneyTest, BuyingAsksOnlyWhenTheMoneyReachesThePrice) {
  // The first two cases sit on either side of the limit: 999 is refused and exactly 1000 is
  // enough.
  struct Case {
    int money, price;
    bool asks;
  } cases[] = {{999, 1000, false}, {1000, 1000, true}, {30000, 25000, true}, {0, 1, false}};
  int n = 0;
  for (const Case& c : cases) {
    // Written straight to the saver, so each case starts from its own amount whatever the previous
    // sale left.
    holder->haveWonValue.SetValue(c.money);
    StageStoreBuyButton* shelf = NewShelf("Shelf" + std::to_string(n++), c.price, 1);
    int lacks = LackShown();
    int errors = Starts(sm->errorClip);
    shelf->ClickBuyButton();
    EXPECT_EQ(box->isOn, c.asks) << c.money << " for " << c.price;
    EXPECT_EQ(LackShown() - lacks, c.asks ? 0 : 1);
    EXPECT_EQ(Starts(sm->errorClip) - errors, c.asks ? 0 : 1);
    if (c.asks) {
      box->ClickYes();
      EXPECT_EQ(holder->GetValue(), c.money - c.price);
      EXPECT_EQ(shelf->GetStock(), 0);
      EXPECT_FALSE(shelf->gameObject()->ActiveSelf());
      EXPECT_TRUE(shelf->soldOutObj->ActiveSelf());
      // Gives the answered question time to finish before the next case reads box->isOn.
      Seconds(1);
    } else {
      EXPECT_EQ(holder->GetValue(), c.money);
      EXPECT_EQ(shelf->GetStock(), 1);
    }
  }
}

TEST_F(StoreMoneyTest, NoKeepsTheMoneyAndYesGivesTheGoods) {
  // Exactly the price, so a sale leaves 0 and a second sale could not be paid for either.
  holder->haveWonValue.SetValue(3000);
  StageStoreBuyButton* shelf = NewShelf("Candy", 3000, 1);
  shelf->ClickBuyButton();
  ASSERT_TRUE(box->isOn);
  box->ClickNo();
  Seconds(0.5);
  EXPECT_EQ(holder->GetValue(), 3000);
  EXPECT_EQ(shelf->GetStock(), 1);
  int had = items->ItemCount();
  shelf->ClickBuyButton();
  box->ClickYes();
  Seconds(0.5);
  EXPECT_EQ(holder->GetValue(), 0);
  EXPECT_EQ(items->ItemCount(), had + 1);
  EXPECT_EQ(Shown(), 0);
  // Answering yes again sells nothing from an empty shelf.
  shelf->DoBuy();
  EXPECT_EQ(holder->GetValue(), 0);
  EXPECT_EQ(items->ItemCount(), had + 1);
}

TEST_F(StoreMoneyTest, TheBuyQuestionDrawsUnderTheInterfaceUntilTheNextQuestion) {
  rt::Canvas* root = box->myUiRoot.Get();
  ASSERT_NE(root, nullptr);
  holder->haveWonValue.SetValue(1000);
  StageStoreBuyButton* shelf = NewShelf("Tuna", 1000, 1);
  shelf->ClickBuyButton();
  ASSERT_TRUE(box->isOn);
  EXPECT_EQ(root->EffectiveSortingOrder(), StageStoreBuyButton::kQuestionOrder);
  rt::Canvas* hub = ui->gameObject()->GetComponent<rt::Canvas>();
  ASSERT_NE(hub, nullptr);
  // The hub canvas is the one SetUp put on the interface object, and a lower order is drawn first.
  EXPECT_LT(root->EffectiveSortingOrder(), hub->EffectiveSortingOrder()) << "the got-item window is drawn above";
  box->ClickYes();
  Seconds(0.5);
  // Any other question (a restart, a hint) is on top again.
  box->OnPanel("Restart?", nullptr, nullptr, true, true);
  EXPECT_EQ(root->EffectiveSortingOrder(), 11);
  box->ClickNo();
}

TEST_F(StoreMoneyTest, StockShowsOneSetPerUnitAndNeverMoreThanTheShelf) {
  holder->haveWonValue.SetValue(10);
  StageStoreBuyButton* shelf = NewShelf("Jelly", 5, 2);
  // Reads the first object of each set in shelf order. Units vanish from the end: stock 2 gives
  // true, true and stock 1 gives true, false.
  auto shown = [&] {
    std::vector<bool> v;
    for (auto& s : shelf->shelfGoods) v.push_back(s.objects[0]->ActiveSelf());
    return v;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, true}));
  shelf->DoBuy();
  EXPECT_EQ(shown(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(shelf->gameObject()->ActiveSelf());
  shelf->DoBuy();
  EXPECT_EQ(shown(), (std::vector<bool>{false, false}));
  EXPECT_TRUE(shelf->soldOutObj->ActiveSelf());
  EXPECT_FALSE(shelf->gameObject()->ActiveSelf());

  // A saved stock above the shelf's sets counts as a full shelf.
  StageStoreBuyButton* odd = NewShelf("Odd", 5, 1);
  // Stock 4 against a single set: after Renewal, GetStock reports 1.
  odd->goodsCountSaver.SetValue(4);
  odd->Renewal();
  EXPECT_EQ(odd->GetStock(), 1);
}

TEST_F(StoreMoneyTest, CounterFadesWhenTheClearPanelOpens) {
  holder->haveWonValue.SetValue(500);
  EXPECT_FLOAT_EQ(counter->myCg->alpha, 1);
  // The action is fired by hand, without opening the panel, and then emptied so that its listeners
  // cannot run a second time.
  clear->stageClearAction.Invoke();
  clear->stageClearAction.Clear();
  Seconds(0.4);
  // Two samples show a gradual fade: still above 0.3 after 0.4 seconds, and fully gone after 0.9.
  EXPECT_GT(counter->myCg->alpha, 0.3f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(counter->myCg->alpha, 0);
}

}  // namespace
