// The toilet room's wash stand and urinal: one running-water loop at most and
// back to its pool when the close-up closes; the tap fills a tong lying in the
// slot at once; the pump gives the gun first, shows its window last and leaves
// no lock and no pooled source behind; the urinal takes the gun once and shows
// the key after a reload.
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventOnOffButton.h"
#include "stages/club/ClubToiletProps.h"

namespace {

// The test world lists three item kinds; the toilet needs a fourth (the filled gun).
void AddFourthKind(StageInformation* stage, rt::GameObject* holder) {
  auto* kind = holder->AddComponent<ItemInformation>();
  kind->locale_itemName = rt::LocalizedString("LocaleTable", "itemKey");
  stage->itemInformationCollection.itemInformations.emplace_back(kind);
  stage->itemInformationCollection.Init();
  kind->InitGotSaver();
}

class WashStandTest : public StagePlayTestWorld {
 protected:
  void AddFourth() { AddFourthKind(stage, MakeObj("FillGun", stage->gameObject())); }
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    AddFourth();
    rt::GameObject* go = MakeObj("WashStandPop");
    pop = go->AddComponent<PopEvent>();
    stand = go->AddComponent<WashStand>();
    stand->myPopEvent = pop;
    stand->waterLoopClip = Clip("test/waterLoop");
    stand->drainClip = Clip("test/drain");
    tap = MakeObj("Tap", go)->AddComponent<PopEventOnOffButton>();
    tap->isOnOffSaver.SaveName = "WashStandTap.isOn";
    stand->popEventOnOffButton = tap;
    stand->waterPillarObj.eventObj = MakeObj("Water", go, false);
    stand->waterParticleObj = MakeObj("Splash", go, false);
    stand->waterGunObj = MakeObj("Gun", go, false);
    slot = MakeObj("Slot", go)->AddComponent<PopEventItemSetter>();
    slot->itemSetterName = "WashStandSlot";
    // Kinds: 0 empty tong, 1 filled tong, 2 empty gun; 3 the filled gun.
    for (int k = 0; k < 3; ++k) {
      PopEventItemSetter::SetItemInformation e;
      e.itemInformation = Kind(k);
      e.popEventItemVisual.emplace_back(MakeObj("In" + std::to_string(k), slot->gameObject(), false));
      slot->setItemInformations.push_back(e);
    }
    stand->popEventItemSetter = slot;
    stand->watertongEmptyItem = Kind(0);
    stand->watertongWaterItem = Kind(1);
    stand->emptyWaterGunItem = Kind(2);
    stand->fillWaterGunItem = Kind(3);
    stand->waterTubeSprites = {std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()};
    stand->waterTubeRen = MakeObj("Tube", go)->AddComponent<rt::SpriteRenderer>();
    gm->isReset = true;
    tap->DoInit();
    slot->DoInit();
    stand->DoInit();
    gm->isReset = false;
  }
  int LiveSources() {
    int n = 0;
    for (AudioSourcePool* s : rt::World::Get().FindAllOfType<AudioSourcePool>(true))
      if (s->isActive) ++n;
    return n;
  }
  int Count(int kind) {
    int n = 0;
    for (auto& h : items->haveItemInformations)
      if (h.GetItemInformation() == Kind(kind)) ++n;
    return n;
  }
  using WashStand = PopEventClubWashStand;
  PopEvent* pop = nullptr;
  WashStand* stand = nullptr;
  PopEventOnOffButton* tap = nullptr;
  PopEventItemSetter* slot = nullptr;
};

TEST_F(WashStandTest, OneWaterLoopAtMostAndItGoesBackWhenTheCloseUpCloses) {
  pop->PopOn();
  Frames(2);
  EXPECT_EQ(LiveSources(), 0);  // the tap is off
  tap->isOnOffSaver.SetValue(true);
  stand->WaterOn();
  stand->TryWaterLoopActive();  // a second start while one is kept
  stand->WaterOn();
  EXPECT_EQ(LiveSources(), 1);
  EXPECT_EQ(Starts(stand->waterLoopClip), 1);
  pop->PopOffNoSound();
  Frames(2);
  EXPECT_EQ(LiveSources(), 0);
  pop->PopOn();  // tap still on: the loop starts again with the opening
  Frames(2);
  EXPECT_EQ(LiveSources(), 1);
  stand->WaterOff();
  EXPECT_EQ(LiveSources(), 0);
  EXPECT_FALSE(stand->waterPillarObj.eventObj->ActiveSelf());
}

TEST_F(WashStandTest, TurningTheTapOnFillsATongLyingInTheSlotAtOnce) {
  slot->SetPopEventItem(Kind(0));
  tap->isOnOffSaver.SetValue(true);
  stand->WaterOn();
  EXPECT_EQ(slot->GetOnItemInformation(), Kind(1));
  EXPECT_TRUE(stand->waterParticleObj->ActiveSelf());
  stand->WaterOff();
  EXPECT_FALSE(stand->waterParticleObj->ActiveSelf());
  EXPECT_EQ(slot->GetOnItemInformation(), Kind(1));  // the filled tong stays filled
}

TEST_F(WashStandTest, ThePumpGivesTheGunFirstShowsItsWindowLastAndCleansUp) {
  // The gun was the player's already: its window says it was filled, not got.
  stand->filledDialogue = Lines({"filled"});
  pop->PopOn();
  Frames(2);
  slot->SetPopEventItem(Kind(2));
  tap->isOnOffSaver.SetValue(true);
  stand->WaterOn();
  EXPECT_EQ(slot->GetOnItemInformation(), nullptr);
  EXPECT_EQ(Count(3), 1);  // in the inventory before the pump plays
  EXPECT_TRUE(HeroLocked("watergunFillLockStr"));
  EXPECT_EQ(LiveSources(), 1);  // the drain; the water loop stops while pumping
  EXPECT_TRUE(stand->waterGunObj->ActiveSelf());
  stand->TryWaterLoopActive();
  EXPECT_EQ(LiveSources(), 1);
  Seconds(0.7);
  EXPECT_EQ(stand->waterTubeRen->sprite, stand->waterTubeSprites[1]);
  Seconds(0.7);
  EXPECT_FALSE(HeroLocked("watergunFillLockStr"));
  EXPECT_FALSE(stand->waterGunObj->ActiveSelf());
  EXPECT_EQ(Count(3), 1);  // the window does not add it again
  ASSERT_TRUE(dialogue->isDialogueOn);
  EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "filled");
  // The gun is full: the tap shuts, so no stream runs on over the empty basin.
  EXPECT_EQ(LiveSources(), 0);
  EXPECT_EQ(Starts(stand->drainClip), 1);
  EXPECT_FALSE(tap->isOnOffSaver.GetValue());
  EXPECT_FALSE(stand->waterPillarObj.eventObj->ActiveSelf());
  pop->PopOffNoSound();
  pop->PopOn();  // reopening does not bring the loop back
  Frames(2);
  EXPECT_EQ(LiveSources(), 0);
}

// The filled bucket lifted out shuts the tap: stream, splashes and loop end,
// and stay ended when the close-up opens again.
TEST_F(WashStandTest, LiftingTheFilledBucketOutShutsTheTap) {
  pop->PopOn();
  Frames(2);
  slot->SetPopEventItem(Kind(0));
  tap->isOnOffSaver.SetValue(true);
  stand->WaterOn();
  ASSERT_EQ(slot->GetOnItemInformation(), Kind(1));
  EXPECT_EQ(LiveSources(), 1);
  stand->ClickWashStandHole();
  EXPECT_EQ(Count(1), 1);
  EXPECT_FALSE(tap->isOnOffSaver.GetValue());
  EXPECT_FALSE(stand->waterPillarObj.eventObj->ActiveSelf());
  EXPECT_FALSE(stand->waterParticleObj->ActiveSelf());
  EXPECT_EQ(LiveSources(), 0);
  pop->PopOffNoSound();
  pop->PopOn();
  Frames(2);
  EXPECT_EQ(LiveSources(), 0);
}

// A container put into the basin with the tap off gets a line saying the tap
// is off (else nothing showed it would fill); with the water running it fills
// and nothing is said; a filled tong needs no water.
// The filled bucket lifted out of the basin was the player's already: it says
// it is filled, not got, and goes to the bag once; other things lying there
// still take the ordinary got-item line.
TEST_F(WashStandTest, TheFilledBucketTakenOutSaysItIsFilledNotGot) {
  stand->tongFilledDialogue = Lines({"tongFilled"});
  struct Case {
    int lying;
    const char* says;
  };
  for (Case c : {Case{1, "tongFilled"}, Case{0, "gotItem"}}) {
    SCOPED_TRACE(c.says);
    if (dialogue->isDialogueOn) dialogue->DialogueOff();
    Seconds(0.5);
    items->haveItemInformations.clear();
    items->SetEquipIndex(-1, true, true);
    slot->SetPopEventItem(Kind(c.lying));
    stand->ClickWashStandHole();
    EXPECT_EQ(SaidLine(), c.says);
    EXPECT_EQ(Count(c.lying), 1);
    EXPECT_EQ(slot->GetOnItemInformation(), nullptr);
  }
}

// The empty basin tapped with a thing it does not take says what it takes;
// a container goes in without that line.
TEST_F(WashStandTest, TheBasinSaysWhatItTakesWhenHandedSomethingElse) {
  stand->basinWrongDialogue = Lines({"basinWrong"});
  tap->isOnOffSaver.SetValue(true);
  for (int held : {3, 0}) {
    SCOPED_TRACE(held);
    ForgetLine();
    slot->RemovePopEventItem();
    items->haveItemInformations.clear();
    Hold(Kind(held));
    stand->ClickWashStandHole();
    EXPECT_EQ(SaidLine() == "basinWrong", held == 3);
    EXPECT_EQ(slot->GetOnItemInformation() == Kind(held), held == 0);
  }
}

TEST_F(WashStandTest, AContainerInTheDryBasinSaysTheTapIsOff) {
  stand->tapOffDialogue = Lines({"lineC"});
  struct Case {
    const char* what;
    int held;
    bool tapOn, line;
  };
  for (Case c : {Case{"empty tong, tap off", 0, false, true}, Case{"empty gun, tap off", 2, false, true},
                 Case{"filled tong, tap off", 1, false, false}, Case{"empty tong, tap on", 0, true, false}}) {
    SCOPED_TRACE(c.what);
    if (dialogue->isDialogueOn) dialogue->DialogueOff();
    Seconds(2);  // a pump from the case before ends
    slot->RemovePopEventItem();
    items->haveItemInformations.clear();
    items->SetEquipIndex(-1, true, true);
    tap->isOnOffSaver.SetValue(c.tapOn);
    Hold(Kind(c.held));
    stand->ClickWashStandHole();
    EXPECT_EQ(dialogue->isDialogueOn && dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry == "lineC", c.line);
  }
  // Taking it out again says nothing.
  if (dialogue->isDialogueOn) dialogue->DialogueOff();
  tap->isOnOffSaver.SetValue(false);
  slot->RemovePopEventItem();
  items->haveItemInformations.clear();
  items->SetEquipIndex(-1, true, true);
  Hold(Kind(0));
  stand->ClickWashStandHole();
  dialogue->DialogueOff();
  items->SetEquipIndex(-1, true, true);
  stand->ClickWashStandHole();
  EXPECT_EQ(slot->GetOnItemInformation(), nullptr);
  Seconds(1);
  while (dialogue->isDialogueOn) {  // the got-item line of the tong coming back
    EXPECT_NE(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "lineC");
    dialogue->DialogueOff();
    Seconds(0.5);
  }
}

// The mirror answers a tap: the dirt's line while it is dirty (the stain or
// the glass around it), a line about its marks once wiped.
TEST_F(WashStandTest, TheMirrorSaysWhatItShowsBeforeAndAfterTheMop) {
  stand->stainDialogue = Lines({"lineA"});
  stand->cleanMirrorDialogue = Lines({"lineB"});
  stand->stainObj.eventObj = MakeObj("Stain", stand->gameObject());
  auto said = [this]() -> std::string {
    if (!dialogue->isDialogueOn || dialogue->nowDialogueSet.dialougePieces.empty()) return "none";
    std::string e = dialogue->nowDialogueSet.dialougePieces[0].locale_str.entry;
    dialogue->DialogueOff();
    return e;
  };
  stand->ClickMirror();
  EXPECT_EQ(said(), "lineA");
  stand->ClickStain();
  EXPECT_EQ(said(), "lineA");
  // Another item on the dirt (the bucket's water was tried) says a scrub is wanted.
  stand->stainWrongItemDialogue = Lines({"lineC"});
  Hold(Kind(0));
  stand->ClickStain();
  EXPECT_EQ(said(), "lineC");
  items->SetEquipIndex(-1, true, true);
  stand->ClickStain();
  EXPECT_EQ(said(), "lineA");
  stand->isMopUseSaver.SetValue(true);
  stand->stainObj.SetActive(false);
  stand->ClickMirror();
  EXPECT_EQ(said(), "lineB");
  stand->ClickStain();  // a tap landing where the stain was
  EXPECT_EQ(said(), "lineB");
}

class UrinalTest : public StagePlayTestWorld {
 protected:
  void AddFourth() { AddFourthKind(stage, MakeObj("FillGun", stage->gameObject())); }
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    AddFourth();
    rt::GameObject* go = MakeObj("UrinalPop");
    urinal = go->AddComponent<PopEventUrinal>();
    urinal->watergunItem = Kind(3);
    urinal->watergunObject = MakeObj("Gun", go, false);
    urinal->stickerObj = MakeObj("Sticker", go);
    urinal->grayKeyOnOffer = MakeObj("GrayKey", go, false);
    urinal->waterParticleObj = MakeObj("Jet", go, false);
    urinal->doneDialogue = Lines({"lineC"});
    Start(true);
  }
  void Start(bool reset) {
    gm->isReset = reset;
    urinal->DoInit();
    gm->isReset = false;
  }
  void Hold(int kind) {
    items->AddItemToHero(Kind(kind), true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  PopEventUrinal* urinal = nullptr;
};

TEST_F(UrinalTest, TheGunGoesInOnceAndTheNextTapShootsTheKeyFree) {
  urinal->ClickThis();  // nothing held: nothing happens
  EXPECT_FALSE(urinal->isWaterGunOnSaver.GetValue());
  Hold(0);
  urinal->ClickThis();  // another item: nothing either
  EXPECT_FALSE(urinal->isWaterGunOnSaver.GetValue());
  Hold(3);
  urinal->gunSetDialogue = Lines({"gunSet"});
  urinal->ClickThis();
  EXPECT_TRUE(urinal->isWaterGunOnSaver.GetValue());
  // Set in silence, it read as a lost tap: it says it is set and a tap fires.
  ASSERT_TRUE(dialogue->isDialogueOn);
  EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "gunSet");
  dialogue->DialogueOff();
  EXPECT_EQ(ItemManager::HeldItem(), nullptr);
  EXPECT_TRUE(urinal->watergunObject->ActiveSelf());
  EXPECT_FALSE(urinal->grayKeyOnOffer->ActiveSelf());
  Seconds(0.4);
  urinal->ClickThis();
  EXPECT_TRUE(urinal->isGrayKeyOnSaver.GetValue());
  EXPECT_TRUE(HeroLocked("WaterPlayLock"));
  EXPECT_FALSE(urinal->stickerObj->ActiveSelf());
  EXPECT_TRUE(urinal->grayKeyOnOffer->ActiveSelf());
  EXPECT_TRUE(urinal->waterParticleObj->ActiveSelf());
  Seconds(2.1);
  EXPECT_FALSE(HeroLocked("WaterPlayLock"));
  EXPECT_FALSE(urinal->waterParticleObj->ActiveSelf());
  urinal->ClickThis();  // key out: nothing more to do, but a tap is answered
  EXPECT_FALSE(HeroLocked("WaterPlayLock"));
  ASSERT_TRUE(dialogue->isDialogueOn);
  EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "lineC");
  dialogue->DialogueOff();
  // A reload shows the gun and the key, no sticker.
  urinal->stickerObj->SetActive(true);
  urinal->grayKeyOnOffer->SetActive(false);
  Start(false);
  EXPECT_TRUE(urinal->watergunObject->ActiveSelf());
  EXPECT_TRUE(urinal->grayKeyOnOffer->ActiveSelf());
  EXPECT_FALSE(urinal->stickerObj->ActiveSelf());
  Start(true);  // a reset start: back to the sticker
  EXPECT_TRUE(urinal->stickerObj->ActiveSelf());
  EXPECT_FALSE(urinal->grayKeyOnOffer->ActiveSelf());
}

}  // namespace
