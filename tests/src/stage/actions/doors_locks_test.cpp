// Doors, padlocks, room lockers, switches and buttons: keys used up, push and
// shake feedback, saved states and reset starts, the delayed open's lock.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "stage/touch/ButtonObject.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionLockDoor.h"
#include "stage/actions/FieldLockerEvent.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/popups/PopEventLocker.h"
#include "stage/popups/PopEventOnOffButton.h"
#include "stage/popups/PopEventResetButton.h"
#include "stage/popups/PopEventSwitch.h"

namespace {

// Builds doors and puts items in the hero's hand for the tests below. They set isReset before
// DoInit to choose between a fresh start and one restored from the save.
class DoorsTest : public StagePlayTestWorld {
 protected:
  // The caller runs DoInit itself, after any further changes to the fields. All doors made here
  // share the same two save names, so a second door in one test reads what the first one saved.
  CabinetDoor* MakeDoor(bool locked) {
    rt::GameObject* go = MakeObj("Door");
    auto* d = go->AddComponent<CabinetDoor>();
    d->doorType = locked ? CabinetDoor::PopDoorType::Lock : CabinetDoor::PopDoorType::Default;
    d->openObject = MakeObj("Open", go);
    d->closeObject = MakeObj("Closed", go);
    d->closeObjectRen = d->closeObject->AddComponent<rt::SpriteRenderer>();
    // Two separate empty sprites are enough, since the test only asks which of the two the
    // renderer holds.
    d->closeSprite = std::make_shared<rt::Sprite>();
    d->pushSprite = std::make_shared<rt::Sprite>();
    d->UnLockItem = Kind(0);
    d->isOpenSaver.SaveName = "Door.IsOpen";
    d->isUnLockSaver.SaveName = "Door.IsLock";
    d->pushClip = Clip("test/push-door");
    d->openSound = Clip("test/open");
    return d;
  }
  // Equips the last item in the list, which is the one just added. Items from earlier calls stay
  // in the inventory, so they still count in ItemCount.
  void Hold(int kind) {
    items->AddItemToHero(Kind(kind), true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
};

// Follows one door through a wrong item, its key and a closing tap. The key's tap both unlocks and
// opens, in that order, and uses up only the key: two items are carried before it and one after.
TEST_F(DoorsTest, ALockedDoorOpensWithItsKeyWhichIsUsedUp) {
  gm->isReset = true;
  CabinetDoor* door = MakeDoor(true);
  std::vector<std::string> order;
  door->clickUnlockEvent.AddListener([&] { order.push_back("unlock"); });
  door->openEvent.AddListener([&] { order.push_back("open"); });
  door->DoInit();
  // Drops anything the listeners heard during DoInit, so the list compared below holds only what
  // the taps caused.
  order.clear();
  EXPECT_FALSE(door->openObject->ActiveSelf());

  Hold(1);  // the wrong item: push feedback, nothing used
  door->ClickThis();
  EXPECT_EQ(door->closeObjectRen->sprite, door->pushSprite);
  EXPECT_EQ(Starts(door->pushClip), 1);
  // Five frames, enough for the push picture to give way to the closed one.
  Seconds(0.1);
  EXPECT_EQ(door->closeObjectRen->sprite, door->closeSprite);
  EXPECT_EQ(items->ItemCount(), 1);
  EXPECT_TRUE(door->IsLocked());

  Hold(0);
  door->ClickThis();
  EXPECT_EQ(order, (std::vector<std::string>{"unlock", "open"}));
  EXPECT_FALSE(door->IsLocked());
  EXPECT_TRUE(door->openObject->ActiveSelf());
  EXPECT_FALSE(items->ContainsItem(Kind(0)));
  EXPECT_EQ(items->ItemCount(), 1);
  EXPECT_EQ(Starts(door->openSound), 1);
  // The save key is made of a fixed prefix, the stage id and the door's SaveName.
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Door.IsLock", false)) << "the flag named IsLock is true once unlocked";
  door->ClickThis();
  EXPECT_FALSE(door->IsOpen()) << "the next tap closes it";
}

// With canUnlockByItem off, a tap with the right key in hand leaves the door locked. Handing the
// same kind to TryUnlockByCustomItem is not held back by that flag, and it opens the door as well
// as unlocking it.
TEST_F(DoorsTest, ADoorThatCannotUseItsKeyOnlyUnlocksOtherwise) {
  CabinetDoor* door = MakeDoor(true);
  door->canUnlockByItem = false;
  gm->isReset = true;
  door->DoInit();
  Hold(0);
  door->ClickThis();
  EXPECT_TRUE(door->IsLocked());
  door->TryUnlockByCustomItem(Kind(0));
  EXPECT_FALSE(door->IsLocked());
  EXPECT_TRUE(door->IsOpen());
}

// Three doors share one saved state. The first writes unlocked and open, the second starts with
// isReset off and takes both over, and the third starts with isReset on and is closed and locked
// although the save still says otherwise.
TEST_F(DoorsTest, StateIsRestoredOrResetAtStart) {
  gm->isReset = true;
  CabinetDoor* door = MakeDoor(true);
  door->DoInit();
  door->SetUnLockSaverTrue();
  door->SetOpen();
  gm->isReset = false;
  CabinetDoor* loaded = MakeDoor(true);
  loaded->DoInit();
  EXPECT_TRUE(loaded->IsOpen());
  EXPECT_FALSE(loaded->IsLocked());
  EXPECT_TRUE(loaded->openObject->ActiveSelf());
  gm->isReset = true;
  CabinetDoor* fresh = MakeDoor(true);
  fresh->DoInit();
  EXPECT_FALSE(fresh->IsOpen());
  EXPECT_TRUE(fresh->IsLocked());
}

// The save is written when the delay begins, while the picture changes only when it ends. The lock
// has to be lifted even if the door's object is inactive by then, or the player would stay locked
// out of the whole interface.
TEST_F(DoorsTest, ADelayedOpenHoldsTheGlobalLockAndSavesAtOnce) {
  CabinetDoor* door = MakeDoor(false);
  gm->isReset = true;
  door->DoInit();
  door->PlayOpenDelay(0.1f);
  EXPECT_TRUE(ui->allLockReason.strings.count("doorOpenRest"));
  EXPECT_TRUE(dm->GetBool("StageSave.Sample.Door.IsOpen", false)) << "a reload during the wait shows it open";
  EXPECT_FALSE(door->openObject->ActiveSelf());
  door->gameObject()->SetActive(false);  // its pop-up closes during the wait
  // Ten frames, twice the delay of 0.1 s, so the wait is surely over.
  Seconds(0.2);
  EXPECT_FALSE(ui->allLockReason.IsLock()) << "the lock is lifted even so";
  EXPECT_FALSE(HeroLocked("doorOpenRest"));
}

// A tap without the item rattles and leaves the padlock shut; a tap with it unlocks, switches off
// the collider and uses the item up.
TEST_F(DoorsTest, PadlocksShakeWithTheirSoundAndOpenWithTheirItem) {
  gm->isReset = true;
  auto* lock = MakeObj("Padlock")->AddComponent<PopEventLocker>();
  lock->needItem = Kind(2);
  lock->lockSoundClip = Clip("test/rattle");
  lock->myCol = lock->gameObject()->AddComponent<rt::BoxCollider2D>();
  lock->DoInit();
  lock->ClickThis();  // nothing held
  EXPECT_EQ(Starts(lock->lockSoundClip), 1) << "shake type None still sounds";
  lock->shakeType = PopEventLocker::ShakeType::RotateSelf;
  Seconds(0.2);
  lock->ClickThis();
  Seconds(0.5);
  EXPECT_NEAR(lock->transform().LocalEulerAngles().z, 0, 0.01) << "the swing ends at rest";
  Hold(2);
  lock->ClickThis();
  EXPECT_FALSE(lock->isLock.GetValue());
  EXPECT_FALSE(lock->myCol->Enabled());
  EXPECT_EQ(items->ItemCount(), 0);
  // The turns add up to zero: 10, then -15 leads to -5, then 5 leads back to 0. Applied one after
  // another they end at rest, and a negative first angle mirrors the whole swing.
  EXPECT_EQ(PopEventLocker::SwingAngles(10, 3), (std::vector<float>{10, -15, 5}));
  EXPECT_EQ(PopEventLocker::SwingAngles(-10, 3), (std::vector<float>{-10, 15, -5}));
}

// Checks silence on an empty-handed tap, on a wrong key and on a restored start, so the line is
// tied to the moment of unlocking and not to the open state.
TEST_F(DoorsTest, APadlockSaysItsUnlockLineOnlyWhenItsKeyOpensIt) {
  gm->isReset = true;
  auto* lock = MakeObj("Padlock")->AddComponent<PopEventLocker>();
  lock->needItem = Kind(2);
  lock->unlockDialogueSet = Lines({"unlocked"});
  lock->DoInit();
  lock->ClickThis();  // a shake
  EXPECT_EQ(SaidLine(), "");
  Hold(1);
  lock->ClickThis();  // the wrong key
  EXPECT_EQ(SaidLine(), "");
  Hold(2);
  lock->ClickThis();
  EXPECT_EQ(SaidLine(), "unlocked");
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.5);
  // Restored open: no line at the start.
  gm->isReset = false;
  // Emptied by hand so that the line left from the unlocking tap can't be mistaken for one said by
  // the restored start.
  ui->dialogueTextPanel->nowDialogueSet = DialogueSet2();
  lock->DoInit();
  EXPECT_FALSE(lock->isLock.GetValue());
  EXPECT_EQ(SaidLine(), "");
}

// Unlocking and acting take separate calls: the one that uses the key only unlocks, so the count
// is still 0, and the next one runs afterUnlockEvent.
TEST_F(DoorsTest, RoomLockersResetLockedAndRunTheirActionOnceOpen) {
  auto* locker = MakeObj("Locker")->AddComponent<FieldLockerEvent>();
  locker->unLockItem = Kind(1);
  locker->isLockSaver.SaveName = "Locker.IsLock";
  int after = 0;
  locker->afterUnlockEvent.AddListener([&] { ++after; });
  gm->isReset = true;
  locker->DoInit();
  locker->StartEventAction();
  EXPECT_TRUE(locker->IsLocked());
  Hold(1);
  locker->StartEventAction();
  EXPECT_FALSE(locker->IsLocked());
  EXPECT_EQ(items->ItemCount(), 0);
  EXPECT_EQ(after, 0);
  locker->StartEventAction();
  EXPECT_EQ(after, 1);
  locker->DoInit();  // a reset start again: locked whatever was saved
  EXPECT_TRUE(locker->IsLocked());
}

TEST_F(DoorsTest, ARoomPadlockSaysItsLockedLineUnlessItsKeyIsHeld) {
  gm->isReset = true;
  auto* locker = MakeObj("Locker")->AddComponent<FieldLockerEvent>();
  locker->unLockItem = Kind(2);
  locker->isLockSaver.SaveName = "Locker.IsLock";
  locker->lockedDialogue = Lines({"locked"});
  int after = 0;
  locker->afterUnlockEvent.AddListener([&] { ++after; });
  locker->DoInit();
  struct Case {
    const char* what;
    int held;  // -1: nothing held
    const char* line;
    bool lockedAfter;
  };
  // The cases share one locker and run in this order. The key has to come last because it leaves
  // the locker open; its line is empty since no unlocked line is set here.
  for (const Case& c : {Case{"empty-handed", -1, "locked", true}, Case{"a wrong item", 1, "locked", true},
                        Case{"its key", 2, "", false}}) {
    if (c.held >= 0) Hold(c.held);
    locker->StartEventAction();
    EXPECT_EQ(SaidLine(), c.line) << c.what;
    EXPECT_EQ(locker->IsLocked(), c.lockedAfter) << c.what;
    // Without this the next case could read the line said in this one.
    ForgetLine();
  }
  locker->StartEventAction();  // open now: the action runs, no locked line
  EXPECT_EQ(after, 1);
  EXPECT_EQ(SaidLine(), "");
}

// The padlock's small swing went unseen when a key opened it: the key says so.
TEST_F(DoorsTest, ARoomPadlockSaysItsUnlockedLineOnlyWhenItsKeyOpensIt) {
  gm->isReset = true;
  auto* locker = MakeObj("Locker")->AddComponent<FieldLockerEvent>();
  locker->unLockItem = Kind(2);
  locker->isLockSaver.SaveName = "Locker.IsLock";
  locker->lockedDialogue = Lines({"locked"});
  locker->unlockedDialogue = Lines({"unlocked"});
  locker->DoInit();
  struct Case {
    const char* what;
    int held;  // -1: nothing held
    const char* line;
  };
  // The last case depends on the one before it having opened the locker.
  for (const Case& c : {Case{"empty-handed", -1, "locked"}, Case{"a wrong item", 1, "locked"}, Case{"its key", 2, "unlocked"},
                        Case{"open already", -1, ""}}) {
    // A case with nothing held clears the hand explicitly, since items from earlier cases may
    // still be equipped.
    if (c.held >= 0) Hold(c.held);
    else items->SetEquipIndex(-1, true, true);
    locker->StartEventAction();
    EXPECT_EQ(SaidLine(), c.line) << c.what;
    ForgetLine();
  }
  EXPECT_FALSE(locker->IsLocked());
}

TEST_F(DoorsTest, ALockedKeyDoorSaysItsLineWhileLockedAndItsUnlockedLineIfAnyWithItsKey) {
  // The rattle alone lasts a twentieth of a second: players read the door as
  // a dead tap; a key that only changed the door's picture was missed too.
  gm->isReset = true;
  struct Case {
    const char* what;
    bool withLine;
    bool withUnlockedLine;
    int held;  // -1: nothing held
    const char* line;
    bool openAfter;
  };
  // Both lines are optional. A door with no locked line stays silent when tapped, and one opened
  // without an unlocked line says nothing rather than falling back to the locked one.
  for (const Case& c : {Case{"empty-handed", true, true, -1, "locked", false},
                        Case{"a wrong item", true, true, 1, "locked", false},
                        Case{"no line set", false, false, -1, "", false},
                        Case{"its key, no unlocked line", true, false, 2, "", true},
                        Case{"its key", true, true, 2, "unlocked", true}}) {
    // Each case gets a new door, and its save name includes the case's name, so no door shares a
    // saved state with another.
    auto* door = MakeObj("KeyDoor")->AddComponent<EventActionLockDoor>();
    door->keyItem = Kind(2);
    door->isOpenSaver.SaveName = std::string("KeyDoor.") + c.what;
    if (c.withLine) door->lockedDialogue = Lines({"locked"});
    if (c.withUnlockedLine) door->unlockedDialogue = Lines({"unlocked"});
    door->DoInit();
    if (c.held >= 0) Hold(c.held);
    door->StartEventAction();
    EXPECT_EQ(SaidLine(), c.line) << c.what;
    EXPECT_EQ(door->IsOpen(), c.openAfter) << c.what;
    ForgetLine();
    // The wrong item is not used up and would otherwise still be in hand for the next case, which
    // expects an empty one.
    items->SetEquipIndex(-1, true, true);
  }
}

// Covers four controls in turn, each on its own object. Note that isReset is turned off partway,
// so the toggle starts from the save and not from a reset.
TEST_F(DoorsTest, SwitchesTogglesAndButtons) {
  gm->isReset = true;
  auto* sw = MakeObj("Switch")->AddComponent<PopEventSwitch>();
  std::vector<bool> fired;
  sw->onEvent.AddListener([&](bool byPlayer) { fired.push_back(byPlayer); });
  sw->DoInit();
  sw->ClickThis();
  sw->ClickThis();
  EXPECT_EQ(fired, (std::vector<bool>{true})) << "one way: a second press does nothing";
  gm->isReset = false;
  // A restored start fires the event again so that listeners can bring their state up to date,
  // this time with false because no player pressed it.
  sw->DoInit();
  EXPECT_EQ(fired, (std::vector<bool>{true, false}));

  auto* toggle = MakeObj("Toggle")->AddComponent<PopEventOnOffButton>();
  int downs = 0, ups = 0;
  toggle->downEvent.AddListener([&] { ++downs; });
  toggle->upEvent.AddListener([&] { ++ups; });
  toggle->DoInit();
  toggle->ClickThis();
  toggle->ClickThis();
  EXPECT_EQ(downs, 1);
  // Two taps give one down and one up; the other up comes from DoInit, which reports the starting
  // state to its listeners.
  EXPECT_EQ(ups, 2);

  auto* reset = MakeObj("Reset")->AddComponent<PopEventResetButton>();
  reset->gameObject()->AddComponent<rt::SpriteRenderer>();
  int clicks = 0;
  reset->clickEvent.AddListener([&] { ++clicks; });
  reset->SetActive(false);
  reset->Press();
  reset->Release();
  EXPECT_EQ(clicks, 0) << "inactive: a tap does nothing";
  reset->SetActive(true);
  reset->Press();
  reset->Release();
  EXPECT_EQ(clicks, 1);

  auto* button = MakeObj("Button")->AddComponent<ButtonObject>();
  button->inTrf = MakeObj("Inner", button->gameObject());
  button->Press();
  // The inner part sits at -0.5 while pressed and at 2.5 once released, a travel of 3 units.
  EXPECT_FLOAT_EQ(button->inTrf->transform.LocalPosition().y, -0.5f);
  int pressed = 0;
  // Added after Press, so the single count below can only come from Release.
  button->clickEvent.AddListener([&] { ++pressed; });
  button->Release();
  EXPECT_EQ(pressed, 1);
  EXPECT_FLOAT_EQ(button->inTrf->transform.LocalPosition().y, 2.5f);
}

}  // namespace
