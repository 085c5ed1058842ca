// Items in pop-ups: an item taken for good, a slot that swaps items and keeps
// its got flags, a saved pile whose pieces fall into place, its mirror, and
// stored or authored indexes that do not fit.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "engine/core/log.h"
#include "stage/popitems/ItemStackElement.h"
#include "stage/popitems/ItemStackParent.h"
#include "stage/popitems/PopEventItem.h"
#include "stage/popitems/PopEventItemSetter.h"

namespace {

// Checks pop-up items, slots and piles against what they show, what the hero carries and what dm
// has stored. Each test wires its components by hand, then Start sets the stage's reset flag and
// runs DoInit, which sets up the defaults on a reset and otherwise reads dm. Values for a loaded
// start must therefore be in dm before Start is called. Slots and piles take the equipped item, so
// Hold both gives an item and equips it.
class PopItemsTest : public StagePlayTestWorld {
 protected:
  // Relies on a new item landing at the end of the hero's list, where its index is ItemCount() -
  // 1.
  void Hold(int kind) {
    items->AddItemToHero(Kind(kind), true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  // The flag must be set before DoInit. Starting the same component again stands for a later visit
  // to the stage.
  void Start(bool reset, InitFace* part) {
    gm->isReset = reset;
    part->DoInit();
  }

  // Entry k holds kind k, so an entry index and a kind number are the same here, and kind 2 has no
  // entry. Counting starts before DoInit, so changes includes the report made at start.
  PopEventItemSetter* MakeSetter() {
    rt::GameObject* go = MakeObj("Scale");
    auto* s = go->AddComponent<PopEventItemSetter>();
    for (int k = 0; k < 2; ++k) {
      PopEventItemSetter::SetItemInformation e;
      e.itemInformation = Kind(k);
      e.popEventItemVisual.emplace_back(MakeObj("On" + std::to_string(k), go, false));
      s->setItemInformations.push_back(e);
    }
    s->itemChangeEvent.AddListener([this] { ++changes; });
    return s;
  }

  // A pile with one kind per item kind (0: Key, 1: Coin), 18 units a piece.
  ItemStackParent* MakePile(const std::string& id, rt::Vec3 base) {
    rt::GameObject* go = MakeObj("Pile_" + id);
    go->transform.SetPosition(base);
    auto* p = go->AddComponent<ItemStackParent>();
    p->id = id;
    for (int k = 0; k < 2; ++k) {
      auto* pool = MakeObj("Pool" + std::to_string(k), go)->AddComponent<PoolingManagerBase>();
      rt::GameObject* t = MakeObj("Piece" + std::to_string(k), pool->gameObject(), false);
      auto* e = t->AddComponent<ItemStackElement>();
      e->myRen = t->AddComponent<rt::SpriteRenderer>();
      e->myItemInformation = Kind(k);
      pool->poolObject = e;
      pool->PoolManagerSet();
      p->itemStackElementDic.emplace_back(e);
    }
    return p;
  }
  // Reads the kinds held in the places, with -1 for an empty one. This can differ from the pieces
  // on show, which pushedStackElements holds.
  std::vector<int> Kinds(ItemStackParent* p) {
    std::vector<int> v;
    for (int i = 0; i < static_cast<int>(p->stackSavers.size()); ++i) v.push_back(p->KindAt(i));
    return v;
  }
  // Only valid for a place that shows a piece, since the element is dereferenced without a check.
  float Y(ItemStackParent* p, int place) { return p->pushedStackElements[place]->Position().y; }

  int changes = 0;
};

TEST_F(PopItemsTest, AnItemInAPopUpIsTakenOnceAndStaysGoneUntilAReset) {
  rt::GameObject* go = MakeObj("Coin");
  auto* item = go->AddComponent<PopEventItem>();
  item->itemInformation = Kind(1);
  item->getItemSaver.SaveName = "Pop.Coin.IsGet";
  int disabled = 0;
  item->disableEvent.AddListener([&] { ++disabled; });
  Start(true, item);
  EXPECT_TRUE(go->ActiveSelf());
  item->ClickThis();
  item->ClickThis();  // a second press before it hides gives nothing more
  EXPECT_EQ(items->ItemCount(), 1);
  EXPECT_TRUE(items->ContainsItem(Kind(1)));
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Pop.Coin.IsGet", false));

  // Switched on by hand so that the loaded start has something to hide.
  go->SetActive(true);
  Start(false, item);  // a loaded start
  EXPECT_FALSE(go->ActiveSelf());
  EXPECT_TRUE(item->CheckIsGet());
  go->SetActive(true);
  Start(true, item);
  EXPECT_TRUE(go->ActiveSelf());
  EXPECT_FALSE(item->CheckIsGet());
}

TEST_F(PopItemsTest, ASetterWithADefaultShowsItAfterAResetWithItsGotFlag) {
  PopEventItemSetter* s = MakeSetter();
  s->defaultSetItemInfo = Kind(1);
  Start(true, s);
  EXPECT_EQ(s->GetOnItemInformation(), Kind(1));
  EXPECT_TRUE(s->setItemInformations[1].popEventItemVisual[0]->ActiveSelf());
  EXPECT_FALSE(s->setItemInformations[0].popEventItemVisual[0]->ActiveSelf());
  EXPECT_TRUE(s->CheckSetterGotItem(Kind(1)));
  EXPECT_FALSE(s->CheckSetterGotItem(Kind(0)));
  // The fallback -9 is neither an entry index nor the empty mark -1, so a key that was never
  // written fails the check.
  EXPECT_EQ(dm->GetInt("StageSave.Sample.Scale.onItemIndex", -9), 1) << "named after the object";
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Scale.1.isGot", false));
}

TEST_F(PopItemsTest, TappingAFullSlotGivesItBackThenTheHeldItemGoesIn) {
  PopEventItemSetter* s = MakeSetter();
  s->setItemInformations[0].setAudioClip = Clip("test/setKey");
  Start(true, s);
  EXPECT_EQ(changes, 1) << "an empty slot reports at start";
  Hold(0);
  s->ClickItemZone();
  EXPECT_EQ(s->GetOnItemInformation(), Kind(0));
  EXPECT_FALSE(items->ContainsItem(Kind(0)));
  EXPECT_EQ(Starts(s->setItemInformations[0].setAudioClip), 1);

  Hold(1);  // fits too, but the slot is full: the tap hands the key back
  s->ClickItemZone();
  EXPECT_EQ(s->GetOnItemInformation(), nullptr);
  EXPECT_TRUE(items->ContainsItem(Kind(0)));
  // The Coin was in hand when the Key came back, so the list is now Coin, Key and index 0 is the
  // Coin.
  items->SetEquipIndex(0, true, true);
  ASSERT_EQ(items->GetEquipItemInformation(), Kind(1));
  s->ClickItemZone();
  EXPECT_EQ(s->GetOnItemInformation(), Kind(1));
  // Handing the Key back did not start this clip, or the count would be 2.
  EXPECT_EQ(Starts(sm->tapClip), 1) << "no clip of its own: the shared tap";
  EXPECT_TRUE(s->CheckSetterGotItem(Kind(0)));
  // One report at start, then Key in, Key out and Coin in.
  EXPECT_EQ(changes, 4);

  items->SetEquipIndex(0, true, true);  // the Key again; a Note fits nowhere
  Hold(2);
  // The slot has to be emptied first. With the Coin still in it, the tap would hand the Coin back
  // and never try the Note.
  s->RemovePopEventItem();
  s->ClickItemZone();
  EXPECT_EQ(s->GetOnItemInformation(), nullptr);
  EXPECT_EQ(Starts(sm->errorClip), 1) << "a tap that cannot act still answers";

  Start(false, s);  // loaded start: empty stays empty, got flags kept
  EXPECT_TRUE(s->CheckSetterGotItem(Kind(1)));
}

TEST_F(PopItemsTest, StoredOrAuthoredIndexesThatDoNotFitAreIgnored) {
  PopEventItemSetter* s = MakeSetter();
  // The setter has entries 0 and 1 only, so 7 is out of range.
  dm->SetInt("StageSave.Sample.Scale.onItemIndex", 7);
  rt::LogCapture logs;
  Start(false, s);
  EXPECT_EQ(s->GetOnItemInformation(), nullptr);
  s->ClickItemZone();  // empty-handed on a slot read as empty: nothing breaks
  EXPECT_TRUE(logs.Contains("stored item entry 7"));

  ItemStackParent* p = MakePile("pile", {0, 0, 0});
  // A list of the wrong length is dropped whole, so even its valid values 0 and 1 are not used. In
  // the list of three below, only the place with the unknown kind 5 stays empty.
  p->defaultStacks = {0, 1};  // two values for three places
  Start(true, p);
  EXPECT_EQ(Kinds(p), (std::vector<int>{-1, -1, -1}));
  p->defaultStacks = {0, 5, 1};
  Start(true, p);
  EXPECT_EQ(Kinds(p), (std::vector<int>{0, -1, 1}));
  EXPECT_NE(p->pushedStackElements[0].Get(), nullptr);
  EXPECT_EQ(p->pushedStackElements[2].Get(), nullptr) << "the pile shows up to the first empty place";
  // Overwrites one stored place after the reset, so the loaded start meets a bad value that did
  // not come from defaultStacks.
  dm->SetInt("StageSave.Sample.pile.1", 9);
  Start(false, p);
  EXPECT_EQ(p->pushedStackElements[1].Get(), nullptr);
  EXPECT_TRUE(logs.Contains("names kind 5"));
  EXPECT_TRUE(logs.Contains("stored place 1 names kind 9"));
}

TEST_F(PopItemsTest, ALoadedPileRestsAndTakingTheBottomMakesTheRestFall) {
  ItemStackParent* p = MakePile("towels", {10, 20, 0});
  // The third place is never stored and has to read as empty. Place 1 rests one piece above the
  // base: 20 + 18 = 38.
  dm->SetInt("StageSave.Sample.towels.0", 0);
  dm->SetInt("StageSave.Sample.towels.1", 1);
  Start(false, p);
  ASSERT_EQ(Kinds(p), (std::vector<int>{0, 1, -1}));
  EXPECT_FLOAT_EQ(Y(p, 0), 20);
  EXPECT_FLOAT_EQ(Y(p, 1), 38);
  Frames(5);
  EXPECT_FLOAT_EQ(Y(p, 1), 38) << "at rest";

  // Kept to show that the same piece moves down to place 0, rather than a new one being made
  // there.
  ItemStackElement* top = p->pushedStackElements[1].Get();
  p->pushedStackElements[0]->ClickThis();
  EXPECT_TRUE(items->ContainsItem(Kind(0)));
  ASSERT_EQ(Kinds(p), (std::vector<int>{1, -1, -1}));
  EXPECT_EQ(p->pushedStackElements[0].Get(), top);
  EXPECT_EQ(top->myRen->sortingOrder, 1);
  Frames(3);  // 0.05 s at 160 units a second
  EXPECT_NEAR(Y(p, 0), 38 - 8, 0.01);
  // Seven frames at full speed would cover 18.67 units and end at 19.33, so reading exactly 20
  // shows the fall is cut off at the resting height.
  Frames(4);  // 18 units take 0.1125 s; it stops on the spot
  EXPECT_FLOAT_EQ(Y(p, 0), 20);
  EXPECT_EQ(dm->GetInt("StageSave.Sample.towels.0", -9), 1);
  EXPECT_EQ(dm->GetInt("StageSave.Sample.towels.1", -9), -1);
}

TEST_F(PopItemsTest, PressingAnyPieceWhileHoldingAFittingItemStacksItAndTheCopyFollows) {
  ItemStackParent* p = MakePile("dishes", {0, 0, 0});
  ItemStackParent* copy = MakePile("copy", {100, 0, 0});
  copy->isCopyStack = true;
  p->myCopyStack = copy;
  p->defaultStacks = {1, -1, -1};
  sm->itemStackPushSound = Clip("test/stack");
  int ups = 0;
  p->stackUpEvent.AddListener([&] { ++ups; });
  Start(true, p);
  // The copy has no defaults of its own. The {1, -1, -1} it shows comes from the main pile's start
  // and must survive this call.
  Start(true, copy);  // a copy pile never sets itself up
  EXPECT_EQ(Kinds(copy), (std::vector<int>{1, -1, -1}));

  Hold(0);
  p->pushedStackElements[0]->ClickThis();
  EXPECT_EQ(Kinds(p), (std::vector<int>{1, 0, -1}));
  EXPECT_FALSE(items->ContainsItem(Kind(0)));
  EXPECT_EQ(Starts(sm->itemStackPushSound), 1);
  // The resting height is 18, so the piece starts 9 units above it. At 160 units a second it lands
  // within four frames, well inside the twenty below.
  EXPECT_FLOAT_EQ(Y(p, 1), 27) << "a new piece starts above and falls";
  Frames(20);
  EXPECT_FLOAT_EQ(Y(p, 1), 18);
  EXPECT_EQ(Kinds(copy), (std::vector<int>{1, 0, -1}));
  EXPECT_FLOAT_EQ(copy->pushedStackElements[1]->Position().y, 18) << "the copy shows at rest";
  // The copy's key carries the stage prefix twice, then the main pile's id, the place and a Copy
  // suffix.
  EXPECT_EQ(dm->GetInt("StageSave.Sample.StageSave.Sample.dishes.1.Copy", -9), 0);

  Hold(1);
  p->ClickToStackUp();
  Hold(0);
  p->ClickToStackUp();  // full: refused
  EXPECT_EQ(Kinds(p), (std::vector<int>{1, 0, 1}));
  EXPECT_TRUE(items->ContainsItem(Kind(0)));
  p->pushedStackElements[1]->ClickThis();  // full, so the press takes the piece
  // Taking the middle of {1, 0, 1} moves the upper Coin down one place and frees the last.
  EXPECT_EQ(Kinds(p), (std::vector<int>{1, 1, -1}));
  EXPECT_EQ(Kinds(copy), (std::vector<int>{1, 1, -1}));
  EXPECT_EQ(ups, 3);
  // The pile has both pieces and a free place, so either a take or a push would change the kinds.
  // An inactive pile must do neither.
  p->SetActive(false);
  p->pushedStackElements[0]->ClickThis();
  EXPECT_EQ(Kinds(p), (std::vector<int>{1, 1, -1}));
}

}  // namespace
