// The pop-up stack (order, places, markers, close lock, back key), the global
// locks mirrored into the hero's move lock, the pause panel and the cancel chain.
#include <gtest/gtest.h>

#include "../StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "stage/hud/PausePanel.h"
#include "stage/popups/PopSoundLoopOnOffer.h"

namespace {

// Exercises the hub's stack of pop-ups and the sets of lock reasons around it. A pop-up opened
// with PopOn joins the stack at index 0 and pushes the others back, while the hub keeps the
// markers, the cover and the hero's "Pop" lock in step with the stack. The locks are named strings
// held in separate sets, and the global ones are copied into the hero's move lock, so many checks
// look at both sides. Back presses are injected and take effect when the next frame runs.
class UiHubTest : public StagePlayTestWorld {
 protected:
  // Makes a closed pop-up: the object starts inactive, so opening has to activate it. The close
  // button sits off centre, which gives the markers a position of its own to be measured from.
  PopEvent* MakePop(const std::string& name) {
    rt::GameObject* go = MakeObj(name, nullptr, false);
    auto* p = go->AddComponent<PopEvent>();
    p->closeButton = MakeObj("Close", go);
    p->closeButton->transform.SetLocalPosition({70, 120, 0});
    return p;
  }
  // Markers stand for the pop-ups beneath the top one, so their number is one less than the number
  // of open pop-ups.
  int MarkersInUse() { return static_cast<int>(markerPool->popList.size()); }
  // Computed from where the camera is now. Read it before moving the camera if the old place is
  // needed.
  rt::Vec3 Pivot() { return UIManager::CameraPivotPosition(); }
};

TEST_F(UiHubTest, PushedPopUpsStackWithTheTopAtTheCameraPivot) {
  // Puts the pivot at x = 36 - 9 = 27 and y = 90, the numbers the positions below are checked
  // against.
  camera->transform().SetPosition({36, 90, -10});
  PopEvent* a = MakePop("A");
  PopEvent* b = MakePop("B");
  a->PopOn();
  b->PopOn();
  ASSERT_EQ(ui->onPopEvents.size(), 2u);
  EXPECT_EQ(ui->GetTopPopEvent(), b);
  // Index 0 is the top. The pop-up opened last takes it and the earlier one moves back to 1.
  EXPECT_EQ(b->myIndex, 0);
  EXPECT_EQ(a->myIndex, 1);
  EXPECT_TRUE(a->isOn && b->isOn);
  EXPECT_TRUE(HeroLocked("Pop"));
  EXPECT_TRUE(ui->blockCover->ActiveSelf());

  Frame();  // the per-frame follow puts hidden pop-ups one play-area height up
  EXPECT_FLOAT_EQ(b->transform().Position().x, 36 - 9);
  EXPECT_FLOAT_EQ(b->transform().Position().y, 90);
  // The covered pop-up stays open and active but is moved out of view, to y = 90 + 320 = 410.
  EXPECT_FLOAT_EQ(a->transform().Position().y, 90 + 320);

  ASSERT_EQ(MarkersInUse(), 1);
  auto* marker = dynamic_cast<OverlapCloseButton*>(markerPool->popList[0].Get());
  EXPECT_EQ(marker->myIndex, 1);
  EXPECT_EQ(marker->myRen->sortingOrder, -1);
  rt::Vec3 close = b->closeButton->transform.Position();
  // Dimmed: it must not read as a second close button.
  EXPECT_FLOAT_EQ(marker->transform().Position().x, close.x - 12);
  EXPECT_LT(marker->myRen->color.a, 1.0f);
  EXPECT_FLOAT_EQ(marker->transform().Position().y, close.y);
}

TEST_F(UiHubTest, ThreeOpenGiveTwoMarkersAndClosingTheMiddleRenumbers) {
  PopEvent* a = MakePop("A");
  PopEvent* b = MakePop("B");
  PopEvent* c = MakePop("C");
  a->PopOn();
  b->PopOn();
  c->PopOn();
  Frame();
  ASSERT_EQ(MarkersInUse(), 2);
  rt::Vec3 close = c->closeButton->transform.Position();
  std::vector<float> xs;
  for (auto& m : markerPool->popList) xs.push_back(m->transform().Position().x - close.x);
  // The order of the markers in the pool is not part of the rule, so the offsets are sorted before
  // they are compared. Each step down the stack moves a marker 12 further left: -12 for index 1,
  // -24 for index 2.
  std::sort(xs.begin(), xs.end());
  EXPECT_FLOAT_EQ(xs[0], -24);
  EXPECT_FLOAT_EQ(xs[1], -12);

  // Closing the middle one has to close the gap in the numbering: A goes from index 2 to 1, and
  // one marker is given back.
  ui->PopOff(b);
  EXPECT_FALSE(b->isOn);
  EXPECT_FALSE(b->gameObject()->ActiveSelf());
  EXPECT_EQ(c->myIndex, 0);
  EXPECT_EQ(a->myIndex, 1);
  EXPECT_EQ(MarkersInUse(), 1);
  EXPECT_TRUE(HeroLocked("Pop"));
}

TEST_F(UiHubTest, ClosingTheLastRemovesPopAndTheCover) {
  PopEvent* a = MakePop("A");
  // A reason from outside the hub, added first to show that closing removes "Pop" alone and does
  // not empty the lock.
  mover->moveLockReason.AddLockReason("Script");
  a->PopOn();
  a->PopOff();
  EXPECT_TRUE(ui->onPopEvents.empty());
  EXPECT_FALSE(HeroLocked("Pop"));
  EXPECT_FALSE(ui->blockCover->ActiveSelf());
  EXPECT_TRUE(HeroLocked("Script")) << "other reasons on the move lock stay";
  EXPECT_EQ(Starts(sm->closeBackButtonClip), 1);
}

TEST_F(UiHubTest, ReopeningAnOpenPopUpAddsNothingButReplaysItsOpening) {
  PopEvent* a = MakePop("A");
  int opened = 0;
  a->staticOpenAction.Add([&] { ++opened; });
  a->PopOn();
  Frames(10);  // past the repeat window of the push sound
  a->PopOn();
  EXPECT_EQ(ui->onPopEvents.size(), 1u);
  // The stack still holds one entry, but the opening actions and the sound have run twice. An
  // action added here must cope with running again without a close in between.
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(Starts(sm->pushButtonClip), 2);
}

TEST_F(UiHubTest, ReopeningDoesNotLeakTheLoopSound) {
  PopEvent* a = MakePop("A");
  PopSoundLoopOnOffer loop;
  loop.loopClip = Clip("test/hum");
  loop.AddStaticAction(a);
  a->PopOn();
  // Kept so that the source can still be looked at after the close, when the loop has let go of
  // it.
  AudioSourcePool* first = loop.loopPool.Get();
  ASSERT_NE(first, nullptr);
  a->PopOn();
  EXPECT_EQ(loop.loopPool.Get(), first) << "the playing source is kept, not replaced";
  a->PopOff();
  EXPECT_EQ(loop.loopPool.Get(), nullptr);
  EXPECT_FALSE(first->isActive) << "the one source taken went back to its pool";
}

// A close action can still ask the hub for the top pop-up and find its own, because removing and
// hiding come after the callbacks. Of two closes, the once action runs in the first only and the
// static action in both.
TEST_F(UiHubTest, CloseCallbacksRunWhileThePopUpIsStillListed) {
  PopEvent* a = MakePop("A");
  int once = 0, always = 0;
  bool listedDuringClose = false;
  a->onceCloseAction.Add([&] {
    ++once;
    listedDuringClose = ui->GetTopPopEvent() == a && a->gameObject()->ActiveSelf();
  });
  a->staticCloseAction.Add([&] { ++always; });
  a->PopOn();
  a->PopOff();
  a->PopOn();
  a->PopOff();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 2);
  EXPECT_TRUE(listedDuringClose);
}

TEST_F(UiHubTest, TheCloseLockKeepsPopUpsOpenExceptForTheHub) {
  PopEvent* a = MakePop("A");
  PopEvent* b = MakePop("B");
  a->PopOn();
  b->PopOn();
  // The lock stops the pop-up's own close calls, the back key and ClearPopEventsNoSound. The hub's
  // PopOff and ClearPopEvents close in spite of it, so a change to one path must not be copied
  // blindly to the others.
  ui->popEventCloseLockReason.AddLockReason("Puzzle");
  b->PopOff();
  b->PopOffNoSound();
  EXPECT_EQ(ui->onPopEvents.size(), 2u);
  rt::Input::InjectBack();
  Frame();
  EXPECT_EQ(ui->onPopEvents.size(), 2u) << "the back key goes through PopOff too";
  ui->ClearPopEventsNoSound();
  EXPECT_EQ(ui->onPopEvents.size(), 2u);
  EXPECT_FALSE(ui->blockCover->ActiveSelf()) << "the cover is hidden in any case";
  ui->PopOff(b);
  EXPECT_EQ(ui->onPopEvents.size(), 1u);
  ui->ClearPopEvents();
  EXPECT_TRUE(ui->onPopEvents.empty());
  EXPECT_FALSE(HeroLocked("Pop"));
}

TEST_F(UiHubTest, TheBackKeyClosesOnlyTheTopPopUp) {
  PopEvent* a = MakePop("A");
  PopEvent* b = MakePop("B");
  a->PopOn();
  b->PopOn();
  rt::Input::InjectBack();
  Frame();
  ASSERT_EQ(ui->onPopEvents.size(), 1u);
  EXPECT_EQ(ui->GetTopPopEvent(), a);
  // A different lock from the close lock above: the pop-up could still be closed by a call, but
  // the key press is not acted on.
  ui->AddAllLockReason("Cutscene");
  rt::Input::InjectBack();
  Frame();
  EXPECT_EQ(ui->onPopEvents.size(), 1u) << "a global lock stops the back key";
}

// An open dialogue makes the back key do nothing; a held item is no reason to
// hold it back: the pause panel opens over it and the item is still held after.
TEST_F(UiHubTest, TheBackKeyWaitsForADialogueAndPausesOverAHeldItem) {
  rt::GameObject* panelObj = MakeObj("Pause", ui->gameObject(), false);
  ui->pausePanel = panelObj->AddComponent<PausePanel>();
  // The press alone does nothing. A frame has to run for the hub to read it.
  auto back = [&] {
    rt::Input::InjectBack();
    Frame();
  };

  DialogueSet2 set = Lines({"lineA"});
  dialogue->PlayDialogue(set, nullptr, true);
  back();
  EXPECT_FALSE(ui->isPausePanelOn) << "nothing while a dialogue shows";
  EXPECT_TRUE(dialogue->isDialogueOn);
  dialogue->DialogueOff();

  items->AddItemToHero(Kind(0), true);
  items->SetEquipIndex(0, true, true);
  ASSERT_EQ(items->GetEquipItemInformation(), Kind(0));
  back();
  EXPECT_TRUE(ui->isPausePanelOn);
  EXPECT_EQ(items->GetEquipItemInformation(), Kind(0));
  // With the pause panel open, the same key closes it again.
  back();
  EXPECT_FALSE(ui->isPausePanelOn);
  EXPECT_EQ(items->GetEquipItemInformation(), Kind(0)) << "the pause puts nothing away";
  // Neither the dialogue nor the pause may leave a reason behind, or the hero would stay stuck.
  EXPECT_TRUE(mover->moveLockReason.strings.empty());
}

TEST_F(UiHubTest, ACameraFollowOffPopUpStaysWhereTheLastSortPutIt) {
  PopEvent* a = MakePop("A");
  PopEvent* b = MakePop("B");
  a->SetCamFollow(false);
  a->PopOn();
  b->PopOn();
  // Taken before the camera moves, because A must stay at this old place while B follows the
  // camera to y = 100.
  rt::Vec3 pivot = Pivot();
  camera->transform().SetPosition({100, 100, -10});
  Frame();
  // The sort puts index 1 just 10 above the pivot. The 320 offset comes from the per-frame follow,
  // which this pop-up has switched off.
  EXPECT_FLOAT_EQ(a->transform().Position().y, pivot.y + 10);
  EXPECT_FLOAT_EQ(b->transform().Position().y, 100);
}

// ---------- locks ----------

TEST_F(UiHubTest, GlobalLocksAreMirroredIntoTheMoveLock) {
  ui->AddAllLockReason("doorOpenRest");
  EXPECT_TRUE(ui->allLockReason.IsLock());
  EXPECT_TRUE(HeroLocked("doorOpenRest"));
  EXPECT_TRUE(ui->uiBlockPanel->ActiveSelf()) << "the blocker follows its lock";
  // Removing through the wrong set still takes the reason out of the move lock, so the hero is
  // free while the global lock holds. Add and remove must go through the same set to stay in step.
  ui->RemoveAllLockReasonWD("doorOpenRest");
  EXPECT_FALSE(HeroLocked("doorOpenRest"));
  EXPECT_TRUE(ui->allLockReason.IsLock()) << "removing through the other set leaves this one";
  ui->RemoveAllLockReason("doorOpenRest");
  EXPECT_FALSE(ui->uiBlockPanel->ActiveSelf());

  ui->AddAllLockReasonWD("fade");
  EXPECT_TRUE(ui->uiBlockWDPanel->ActiveSelf());
  ui->AddAllLockReason("twice");
  ui->AddAllLockReason("twice");
  ui->RemoveAllLockReason("twice");
  EXPECT_FALSE(ui->allLockReason.strings.count("twice")) << "sets of strings: one removal is enough";
}

// Clearing one global set empties the hero's move lock completely, including "Pop", a scene
// object's reason and the copies from the other set. That other set keeps its entries, so
// afterwards the two no longer match.
TEST_F(UiHubTest, ClearingALockSetEmptiesTheWholeMoveLock) {
  PopEvent* a = MakePop("A");
  a->PopOn();
  mover->moveLockReason.AddLockReason("HeightFailJump");  // a scene object's own reason
  ui->AddAllLockReason("mine");
  ui->AddAllLockReasonWD("theirs");

  ui->ClearAllLockReasons();
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_TRUE(mover->moveLockReason.strings.empty()) << "nothing is left holding the hero";
  EXPECT_TRUE(ui->allLockReasonWD.strings.count("theirs")) << "the other set keeps its own reasons";
  EXPECT_TRUE(ui->onPopEvents.size() == 1) << "the pop-up stays open";

  // The pop-up's reason is already gone. Removing one that is not there has to be allowed, since
  // closing tries it regardless.
  a->PopOff();  // takes "Pop" out again: harmless
  EXPECT_TRUE(mover->moveLockReason.strings.empty());

  mover->moveLockReason.AddLockReason("dialougeMoveLock");
  ui->ClearAllLockReasonsWD();
  EXPECT_FALSE(ui->allLockReasonWD.IsLock());
  EXPECT_TRUE(mover->moveLockReason.strings.empty());
}

TEST_F(UiHubTest, PauseOpensOnlyWithoutThePauseLock) {
  rt::GameObject* panelObj = MakeObj("Pause", ui->gameObject(), false);
  ui->pausePanel = panelObj->AddComponent<PausePanel>();
  ui->pauseImg = MakeObj("PauseImg", ui->pauseButton.Get())->AddComponent<rt::Image>();
  // A child of the pause image, there to show that the lock reaches the pictures below it as well.
  rt::Image* badge = MakeObj("Badge", ui->pauseImg->gameObject())->AddComponent<rt::Image>();

  ui->pauseButtonLockReason.AddLockReason("Tutorial");
  EXPECT_FALSE(ui->pauseImg->Enabled()) << "the pause image follows its lock";
  EXPECT_FALSE(badge->Enabled()) << "and so do the pictures on it";
  ui->PausePanelOn();
  EXPECT_FALSE(ui->isPausePanelOn);
  EXPECT_FALSE(panelObj->ActiveSelf());
  // A refused pause makes no tap sound either, so the lock has to be tested before the sound is
  // played.
  EXPECT_EQ(Starts(sm->tapClip), 0);

  ui->pauseButtonLockReason.RemoveLockReason("Tutorial");
  EXPECT_TRUE(ui->pauseImg->Enabled());
  EXPECT_TRUE(badge->Enabled());
  ui->PausePanelOn();
  EXPECT_TRUE(ui->isPausePanelOn);
  EXPECT_TRUE(panelObj->ActiveSelf());
  EXPECT_FALSE(ui->pauseButton->ActiveSelf());
  EXPECT_TRUE(HeroLocked("pausePanelMoveLock"));
  ui->PausePanelOff(false);
  EXPECT_FALSE(HeroLocked("pausePanelMoveLock"));
  EXPECT_TRUE(ui->pauseButton->ActiveSelf());
  EXPECT_FALSE(panelObj->ActiveSelf());
}

TEST_F(UiHubTest, TheCancelChainRunsOnceThenEmpties) {
  ui->CancleActionInvoke();  // empty: nothing
  int runs = 0;
  ui->CancleActionAdd([&] { ++runs; });
  // Adds 10 where the other action adds 1, so the total tells the faults apart: 11 would mean that
  // the removal failed, and 2 that the chain was not emptied after its first run.
  auto id = ui->CancleActionAdd([&] { runs += 10; });
  ui->CancleActionRemove(id);
  ui->CancleActionInvoke();
  ui->CancleActionInvoke();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(ui->cancleAction.Empty());
}

}  // namespace
