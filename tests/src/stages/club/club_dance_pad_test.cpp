// The dance pad: hops land from the pad's centre, the code keeps the last hops
// (saved at every hop, nothing pushed once solved), the clear starts when the
// solving hop lands and gives the input back; a whole dance that missed says
// so (error sound, a shake, a notice) and the next hops are a fresh try; the
// cousins' hint loop follows the answer, numbers each cousin as it hops and
// ends with its close-up; the pad stands up at load when every arrow button
// is got; the fallen key is taken by a tap while dancing.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../stage/StagePlayTestWorld.h"
#include "ClubNotices.h"
#include "core/CameraController.h"
#include "core/LackText.h"
#include "core/PoolingManagerBase.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "stage/actions/EventActionDialogue.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/popups/PopEvent.h"
#include "stage/touch/TouchController.h"
#include "stage/touch/TouchThing.h"
#include "stages/club/ClubDancePad.h"
#include "stages/club/StageClubUI.h"

namespace {

class ClubDancePadTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    mover->graphicTrf = MakeObj("Graphic", mover->gameObject());
    club = MakeObj("StageClub")->AddComponent<StageClub>();
    rt::GameObject* padObj = MakeObj("DancePad");
    padObj->transform.SetPosition({-9, -63, 0});
    pad = padObj->AddComponent<EventActionDdr>();
    pad->stageClub = club;
    pad->visualTrf = MakeObj("Visual", padObj);
    pad->leftBtnInfo.myIndex = 0;
    pad->downBtnInfo.myIndex = 1;
    pad->upBtnInfo.myIndex = 2;
    pad->rightBtnInfo.myIndex = 3;
    code = MakeObj("DdrZone", padObj)->AddComponent<ClubDdrZonePuzzle>();
    code->saveId = "DdrZone";
    code->passwordLength = 4;
    code->passwordKindsLength = 4;
    code->staticPassword = {2, 0, 3, 1};
    code->eventActionDdr = pad;
    code->lastKeyOnOffer = MakeObj("ExitKey", padObj, false);
    code->keyTrf = MakeObj("Key", code->lastKeyOnOffer.Get());
    for (int i = 0; i < 3; ++i) code->twinkleObjs.push_back(MakeObj("Twinkle" + std::to_string(i), padObj, false));
    pad->clubDdrZonePuzzle = code;
    gm->isReset = true;
    code->DoInit();
    gm->isReset = false;
    hero->gameObject()->transform.SetPosition({9, -36, 0});
  }
  std::vector<int> Inputs() {
    std::vector<int> v;
    for (auto& s : code->passwordSavers) v.push_back(s.GetValue());
    return v;
  }
  void Hop(Dir4 d) {
    pad->PlayHeroJumpAnimation(d);
    Seconds(0.4);
  }
  // The hero steps onto the risen pad and dances the code.
  void StepOnAndDanceTheCode() {
    pad->SetOn(true);
    pad->PlayHeroInAnimation();
    Seconds(3);
    ASSERT_TRUE(pad->isPlayerDdrMode);
    for (Dir4 d : {Dir4::Up, Dir4::Left, Dir4::Right, Dir4::Down}) Hop(d);
    ASSERT_TRUE(code->IsSolved());
  }
  // The club's notices over the room, and the ones shown so far.
  void MakeNotices() {
    notices = MakeClubNotices(club)->popUpTextPoolManager.Get();
  }
  // The cousins' close-up over the pad, each with its step number.
  std::pair<PopEvent*, PopEventMouseJump*> MakeCousinsHint() {
    rt::GameObject* go = MakeObj("MouseJumpPop");
    auto* pop = go->AddComponent<PopEvent>();
    auto* hint = go->AddComponent<PopEventMouseJump>();
    hint->myPopEvent = pop;
    hint->clubDdrZone = code;
    for (int i = 0; i < 4; ++i) {
      auto* m = MakeObj("Mouse" + std::to_string(i), go)->AddComponent<PopEventMouseJumpMouse>();
      m->visualTrf = MakeObj("Visual", m->gameObject());
      m->stepRen = MakeObj("Step", m->gameObject(), false)->AddComponent<rt::SpriteRenderer>();
      hint->popEventMouseJumps.push_back(m);
      hint->stepSprites.push_back(std::make_shared<rt::Sprite>());
    }
    hint->DoInit();
    return {pop, hint};
  }
  // The exit key as the scene has it: a tap on it takes it.
  struct KeyPickup {
    TouchThing* touch;
    EventObject* eo;
    EventActionGetItem* pickup;
  };
  KeyPickup MakeKeyPickup() {
    rt::GameObject* key = code->keyTrf.Get();
    auto* touch = key->AddComponent<TouchThing>();
    auto* eo = key->AddComponent<EventObject>();
    touch->myEventObject = eo;
    auto* pickup = key->AddComponent<EventActionGetItem>();
    pickup->eventObject = eo;
    pickup->targetItemInformation = Kind(2);
    pickup->getItemSaver = BoolStageSaver("ClubExitKey.isGet", false);
    eo->eventAction = pickup;
    return {touch, eo, pickup};
  }
  int NoticesShown() { return notices ? static_cast<int>(notices->popList.size()) : 0; }
  PoolingManagerBase* notices = nullptr;
  StageClub* club = nullptr;
  EventActionDdr* pad = nullptr;
  ClubDdrZonePuzzle* code = nullptr;
};

TEST_F(ClubDancePadTest, HopsLandFromTheCentreWhereverTheHeroStands) {
  rt::Vec2 c = pad->GetHeroInCenterPosition();
  EXPECT_EQ(c, (rt::Vec2{9, -36}));
  EXPECT_EQ(pad->GetHeroOutPosition(), (rt::Vec2{9, -81}));
  struct Case {
    Dir4 first, second;
    rt::Vec2 landing;  // after the second hop
  };
  for (Case k : {Case{Dir4::Up, Dir4::Up, {9, -18}}, Case{Dir4::Left, Dir4::Up, {9, -18}},
                 Case{Dir4::Right, Dir4::Down, {9, -54}}, Case{Dir4::Down, Dir4::Left, {-9, -36}},
                 Case{Dir4::Left, Dir4::Right, {27, -36}}}) {
    Hop(k.first);
    Hop(k.second);
    rt::Vec3 p = hero->gameObject()->transform.Position();
    EXPECT_NEAR(p.x, k.landing.x, 0.01);
    EXPECT_NEAR(p.y, k.landing.y, 0.01);
  }
}

TEST_F(ClubDancePadTest, OnlyTheLastFourHopsCountAndAHopDuringAHopIsIgnored) {
  Hop(Dir4::Right);
  Hop(Dir4::Right);
  Hop(Dir4::Up);
  Hop(Dir4::Left);
  EXPECT_EQ(Inputs(), (std::vector<int>{3, 3, 2, 0}));
  pad->PlayHeroJumpAnimation(Dir4::Right);
  pad->PlayHeroJumpAnimation(Dir4::Down);  // mid-hop: nothing pushed
  EXPECT_TRUE(pad->CheckDdrButttonLock());
  Seconds(0.4);
  EXPECT_EQ(Inputs(), (std::vector<int>{3, 2, 0, 3}));
  EXPECT_FALSE(code->IsSolved());
  Hop(Dir4::Down);  // ... up, left, right, down = 2 0 3 1
  EXPECT_EQ(Inputs(), (std::vector<int>{2, 0, 3, 1}));
  EXPECT_TRUE(code->IsSolved());
  // Solved: hops still play but push nothing.
  Hop(Dir4::Up);
  EXPECT_EQ(Inputs(), (std::vector<int>{2, 0, 3, 1}));
}

TEST_F(ClubDancePadTest, TheClearStartsWhenTheSolvingHopLandsAndTheKeyLiesOnThePadAfter) {
  for (Dir4 d : {Dir4::Up, Dir4::Left, Dir4::Right}) Hop(d);
  pad->PlayHeroJumpAnimation(Dir4::Down);
  Seconds(0.1);
  EXPECT_FALSE(code->IsSolved());  // saved when the clear starts, after the landing
  EXPECT_FALSE(ui->allLockReason.IsLock());
  Seconds(0.3);
  EXPECT_TRUE(code->IsSolved());
  EXPECT_TRUE(ui->allLockReason.IsLock());
  EXPECT_TRUE(code->lastKeyOnOffer->ActiveSelf() || code->twinkleObjs[0]->ActiveSelf());
  Seconds(6);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_TRUE(code->lastKeyOnOffer->ActiveSelf());
  EXPECT_FLOAT_EQ(code->keyTrf->transform.LocalPosition().y, 0);
  // Ten steps over three lamps: the last lit is step 9 mod 3.
  EXPECT_TRUE(code->twinkleObjs[0]->ActiveSelf());
  EXPECT_FALSE(code->twinkleObjs[1]->ActiveSelf());
  // A reload puts the key on the pad at once.
  code->lastKeyOnOffer->SetActive(false);
  code->DoInit();
  EXPECT_TRUE(code->lastKeyOnOffer->ActiveSelf());
}

TEST_F(ClubDancePadTest, AWholeDanceThatMissesSaysSoAndTheNextHopsAreAFreshTry) {
  // Answer 2 0 3 1 = up, left, right, down.
  MakeNotices();
  pad->wrongDanceText = rt::LocalizedString("LocaleTable", "club_ddrWrong");
  pad->SetOn(true);
  using D = Dir4;
  struct Case {
    const char* name;
    std::vector<Dir4> hops;
    std::vector<int> missAfter;  // hop numbers (1-based) whose landing says "wrong"
    bool solved;
  };
  const Case cases[] = {
      {"three hops are no dance yet", {D::Right, D::Right, D::Right}, {}, false},
      {"four wrong hops miss once", {D::Right, D::Right, D::Right, D::Right}, {4}, false},
      {"eight wrong hops miss twice", {D::Down, D::Down, D::Down, D::Down, D::Down, D::Down, D::Down, D::Down}, {4, 8}, false},
      {"the right dance never misses", {D::Up, D::Left, D::Right, D::Down}, {}, true},
      // After a miss the window still holds the last hops: one more finishes it.
      {"a miss, then the window solves", {D::Right, D::Up, D::Left, D::Right, D::Down}, {4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm->isReset = true;
    code->DoInit();
    gm->isReset = false;
    pad->hopsSinceTry = 0;
    Seconds(8);  // any clear of the case before has run out
    for (size_t i = 0; i < c.hops.size(); ++i) {
      bool miss = std::find(c.missAfter.begin(), c.missAfter.end(), static_cast<int>(i + 1)) != c.missAfter.end();
      int errors = Starts(sm->errorClip);
      ASSERT_EQ(NoticesShown(), 0);
      pad->PlayHeroJumpAnimation(c.hops[i]);
      Seconds(0.2);  // mid-hop: nothing said yet
      EXPECT_EQ(Starts(sm->errorClip), errors) << "hop " << i + 1;
      EXPECT_EQ(NoticesShown(), 0) << "hop " << i + 1;
      Seconds(0.15);  // landed
      EXPECT_EQ(Starts(sm->errorClip), errors + (miss ? 1 : 0)) << "hop " << i + 1;
      EXPECT_EQ(NoticesShown(), miss ? 1 : 0) << "hop " << i + 1;
      if (miss) {
        // The pad's picture shakes and comes back to rest, and the hero
        // can hop on at once.
        EXPECT_FALSE(pad->CheckDdrButttonLock());
        Seconds(0.6);
        EXPECT_EQ(pad->visualTrf->transform.LocalPosition(), pad->onPosition);
        Seconds(2.5);  // the notice (up longer: it names where the steps are) has faded back into its pool
      } else {
        Seconds(0.1);
      }
    }
    EXPECT_EQ(code->IsSolved(), c.solved);
  }
}

TEST_F(ClubDancePadTest, SteppingOnStartsTheCountOfADanceAfresh) {
  MakeNotices();
  pad->wrongDanceText = rt::LocalizedString("LocaleTable", "club_ddrWrong");
  pad->SetOn(true);
  Hop(Dir4::Right);
  Hop(Dir4::Right);
  Hop(Dir4::Right);
  pad->PlayHeroInAnimation();
  Seconds(3);
  ASSERT_TRUE(pad->isPlayerDdrMode);
  int errors = Starts(sm->errorClip);
  Hop(Dir4::Right);  // the fourth hop in all, the first since stepping on
  Hop(Dir4::Right);
  Hop(Dir4::Right);
  EXPECT_EQ(Starts(sm->errorClip), errors);
  Hop(Dir4::Right);
  EXPECT_EQ(Starts(sm->errorClip), errors + 1);
  EXPECT_EQ(NoticesShown(), 1);
}

// The won dance ends the pad: once the key has landed the hero steps off and
// the on-screen arrows go, so the key is seen lying there and no arrow is left
// that does nothing.
TEST_F(ClubDancePadTest, TheWinStepsTheHeroOffOnceTheKeyHasLanded) {
  ASSERT_NO_FATAL_FAILURE(StepOnAndDanceTheCode());
  Seconds(2);
  EXPECT_TRUE(pad->isPlayerDdrMode) << "still on the pad while the key falls";
  Seconds(6);
  EXPECT_TRUE(code->lastKeyOnOffer->ActiveInHierarchy());
  EXPECT_FALSE(pad->isPlayerDdrMode);  // stepping off takes the arrows away
  EXPECT_FALSE(UIManager::HeroMoveLock()->IsLock());
}

// A key already lying on the pad's centre (a reload after the win), where no
// hop lands: while the hero dances a tap on it hops him there, takes it and
// steps him off once its line is read; a tap during a hop or after the key is
// taken does nothing, and off the pad the key takes taps the ordinary way.
TEST_F(ClubDancePadTest, TheKeyOnThePadIsTakenByATapWhileDancing) {
  auto [touch, eo, pickup] = MakeKeyPickup();
  pad->SetOn(true);
  pad->PlayHeroInAnimation();
  Seconds(3);
  ASSERT_TRUE(pad->isPlayerDdrMode);
  ASSERT_TRUE(touch->tapWhileMoveLocked);
  pad->TapKeyWhileDancing();  // no key yet: nothing
  Seconds(0.5);
  EXPECT_FALSE(dialogue->isDialogueOn);
  code->SolveAction(false);  // as a reload after the win lays it
  ASSERT_TRUE(code->lastKeyOnOffer->ActiveInHierarchy());
  pad->PlayHeroJumpAnimation(Dir4::Right);
  touch->tapWhileMoveLocked();  // mid-hop: ignored
  Seconds(0.4);
  EXPECT_FALSE(dialogue->isDialogueOn);
  EXPECT_FALSE(pickup->CheckIsGet());

  touch->tapWhileMoveLocked();
  Seconds(0.4);
  rt::Vec3 p = hero->gameObject()->transform.Position();
  EXPECT_NEAR(p.x, 9, 0.01);  // on the centre, where the key lies
  EXPECT_NEAR(p.y, -36, 0.01);
  EXPECT_TRUE(pickup->CheckIsGet());
  ASSERT_TRUE(dialogue->isDialogueOn);
  EXPECT_TRUE(pad->isPlayerDdrMode);  // still on the pad while the line shows
  touch->tapWhileMoveLocked();  // taken: nothing more
  ReadLines();
  Seconds(4);
  EXPECT_FALSE(pad->isPlayerDdrMode);
  EXPECT_FALSE(UIManager::HeroMoveLock()->IsLock());
  EXPECT_FALSE(touch->tapWhileMoveLocked);
  int keys = 0;
  for (auto& h : items->haveItemInformations)
    if (h.GetItemInformation() == Kind(2)) ++keys;
  EXPECT_EQ(keys, 1);
}

// The key shows from its first frame of falling; once it lies there the
// camera returns close, then the hero steps off. A tap on it at any of these
// moments is kept or taken, never dropped: he takes the key (from the pad, or
// walking to it once off it) and its line shows.
enum class WinMoment { Falling, CameraBack, SteppingOff };
class ClubDancePadWinTapTest : public ClubDancePadTest, public ::testing::WithParamInterface<WinMoment> {};

TEST_P(ClubDancePadWinTapTest, ATapOnTheKeyDuringTheWinsShowOrStepOffTakesIt) {
  const WinMoment moment = GetParam();
  {
    rt::GameObject* key = code->keyTrf.Get();
    auto [touch, eo, pickup] = MakeKeyPickup();
    eo->isUpSpaceMode = true;  // reached from where the step-off ends
    eo->upSpacePivots = {pad->GetHeroOutPosition()};
    auto* tc = MakeObj("TouchController")->AddComponent<TouchController>();
    tc->isOn = true;
    mover->touchController = tc;
    gm->cameraController = MakeObj("CameraRig")->AddComponent<CameraController>();  // the show's camera moves take their time
    ASSERT_NO_FATAL_FAILURE(StepOnAndDanceTheCode());
    Seconds(2.9);  // the key is falling, the show holds every input
    ASSERT_TRUE(code->lastKeyOnOffer->ActiveInHierarchy());
    ASSERT_TRUE(ui->allLockReason.IsLock());
    if (moment == WinMoment::CameraBack) {
      Seconds(0.8);  // landed: the input is open while the camera returns
      ASSERT_FALSE(ui->allLockReason.IsLock());
      ASSERT_TRUE(code->IsShowing());
      pad->ClickButtonLeft();  // the arrows rest until the show is over
      EXPECT_FALSE(pad->playingJump);
    }
    if (moment == WinMoment::SteppingOff) {
      for (int i = 0; i < 600 && pad->isPlayerDdrMode; ++i) Frames(1);
      Frames(3);
      ASSERT_FALSE(pad->isPlayerDdrMode);
      ASSERT_TRUE(UIManager::HeroMoveLock()->IsLock()) << "still stepping off";
    }
    ASSERT_TRUE(touch->tapWhileMoveLocked);
    touch->DoTouch(key->transform.Position());
    if (moment != WinMoment::CameraBack) {
      EXPECT_FALSE(pickup->CheckIsGet()) << "kept, not taken mid-show";
    }
    for (int i = 0; i < 20 && !dialogue->isDialogueOn; ++i) Seconds(0.5);
    EXPECT_TRUE(pickup->CheckIsGet());
    ASSERT_TRUE(dialogue->isDialogueOn);
    ReadLines();
    Seconds(4);
    EXPECT_FALSE(pad->isPlayerDdrMode);
    EXPECT_FALSE(UIManager::HeroMoveLock()->IsLock());
    EXPECT_FALSE(touch->tapWhileMoveLocked);
  }
}
INSTANTIATE_TEST_SUITE_P(Moments, ClubDancePadWinTapTest,
                         ::testing::Values(WinMoment::Falling, WinMoment::CameraBack, WinMoment::SteppingOff));

TEST_F(ClubDancePadTest, TheCousinsHopInTheAnswersOrderWhileTheHintIsOpen) {
  auto [pop, hint] = MakeCousinsHint();
  pop->staticOpenAction.Invoke();
  // 0.5 s, then each hop 0.5 s with 0.3 s after it: answer 2 0 3 1.
  Seconds(0.6);
  EXPECT_TRUE(hint->popEventMouseJumps[2]->jumping);
  Seconds(0.8);
  EXPECT_TRUE(hint->popEventMouseJumps[0]->jumping);
  Seconds(2.5);  // 3.9 s: mouse 3 and 1 done (hops at 2.1 and 2.9), the 2 s pause runs
  EXPECT_EQ(hint->popEventMouseJumps[1]->jumps, 1);
  for (auto& m : hint->popEventMouseJumps) EXPECT_FALSE(m->jumping);
  Seconds(2.0);  // 5.9 s: the loop has started again with mouse 2
  EXPECT_EQ(hint->popEventMouseJumps[2]->jumps, 2);
  pop->staticCloseAction.Invoke();
  Seconds(3);
  for (auto& m : hint->popEventMouseJumps) {
    EXPECT_FALSE(m->jumping);
    EXPECT_EQ(m->jumps, 0);
  }
}

TEST_F(ClubDancePadTest, EachCousinShowsItsStepNumberOnceItHasHoppedInTheRound) {
  auto [pop, hint] = MakeCousinsHint();
  // What each mouse shows: its step (0-based) or -1 for no number.
  auto steps = [&] {
    std::vector<int> out;
    for (auto& m : hint->popEventMouseJumps) {
      int step = -1;
      if (m->stepRen->gameObject()->ActiveSelf())
        for (size_t k = 0; k < hint->stepSprites.size(); ++k)
          if (m->stepRen->sprite == hint->stepSprites[k]) step = static_cast<int>(k);
      out.push_back(step);
    }
    return out;
  };
  pop->staticOpenAction.Invoke();
  EXPECT_EQ(steps(), (std::vector<int>{-1, -1, -1, -1}));
  // Answer 2 0 3 1: mouse 2 hops first (0.5 s), then 0 (1.3 s), 3 (2.1 s), 1 (2.9 s).
  Seconds(0.6);
  EXPECT_EQ(steps(), (std::vector<int>{-1, -1, 0, -1}));
  Seconds(0.8);
  EXPECT_EQ(steps(), (std::vector<int>{1, -1, 0, -1}));
  Seconds(2.5);  // 3.9 s: the round is over, every number stays through the pause
  EXPECT_EQ(steps(), (std::vector<int>{1, 3, 0, 2}));
  Seconds(2.0);  // 5.9 s: the next round numbers afresh
  EXPECT_EQ(steps(), (std::vector<int>{-1, -1, 0, -1}));
  pop->staticCloseAction.Invoke();
  EXPECT_EQ(steps(), (std::vector<int>{-1, -1, -1, -1}));
  // Opened again: no number until the first hop.
  pop->staticOpenAction.Invoke();
  Seconds(0.3);
  EXPECT_EQ(steps(), (std::vector<int>{-1, -1, -1, -1}));
}

TEST_F(ClubDancePadTest, ThePadStandsUpAtLoadOnlyWhenEveryArrowButtonIsGot) {
  EXPECT_TRUE(club->IsDdrButtonsAllOn());  // no buttons: all got, as with no glasses
  std::vector<EventActionDirButton*> buttons;
  for (int i = 0; i < 4; ++i) {
    rt::GameObject* b = MakeObj("DirButton" + std::to_string(i));
    auto* d = b->AddComponent<EventActionDirButton>();
    d->stageClub = club;
    d->isGot = BoolStageSaver("DirButton" + std::to_string(i) + ".isGot", false);
    d->objectsOnOffer.OnObj.push_back(MakeObj("RoomGroup", b));
    d->centerDirRen = MakeObj("Center", b, false)->AddComponent<rt::SpriteRenderer>();
    club->eventActionDirButtons.push_back(d);
    buttons.push_back(d);
  }
  club->eventActionDdr = pad;
  pad->mySg = MakeObj("PadGroup", pad->gameObject(), false);
  for (int got = 0; got <= 4; ++got) {
    SCOPED_TRACE(got);
    for (int i = 0; i < 4; ++i) buttons[i]->isGot.SetValue(i < got);
    club->DirZoneInit();
    EXPECT_EQ(pad->mySg->ActiveSelf(), got == 4);
    EXPECT_EQ(pad->visualTrf->transform.LocalPosition(), got == 4 ? pad->onPosition : pad->offPosition);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(buttons[i]->objectsOnOffer.OnObj[0]->ActiveSelf(), i >= got);
      EXPECT_EQ(buttons[i]->centerDirRen->gameObject()->ActiveSelf(), i < got);
    }
  }
}

// After an arrow's got line the camera shows the pad for seconds while the
// pickup still holds the hero: a tap on the pad then is kept and answered once
// the hold lifts, not dropped; after that the pad's taps are plain again.
TEST_F(ClubDancePadTest, APadTapDuringAnArrowsPickupSceneIsAnsweredWhenItEnds) {
  rt::GameObject* b = MakeObj("DirButton");
  auto* button = b->AddComponent<EventActionDirButton>();
  button->stageClub = club;
  button->isGot = BoolStageSaver("DirButton.isGot", false);
  button->objectsOnOffer.OnObj.push_back(MakeObj("RoomGroup", b));
  button->centerDirRen = MakeObj("Center", b, false)->AddComponent<rt::SpriteRenderer>();
  club->eventActionDirButtons.push_back(button);
  rt::GameObject* other = MakeObj("DirButton2");  // never got: the pad stays sunk
  auto* notGot = other->AddComponent<EventActionDirButton>();
  notGot->isGot = BoolStageSaver("DirButton2.isGot", false);
  club->eventActionDirButtons.push_back(notGot);
  club->eventActionDdr = pad;
  rt::GameObject* sunk = MakeObj("SunkTap", pad->gameObject());
  auto* touch = sunk->AddComponent<TouchThing>();
  auto* eo = sunk->AddComponent<EventObject>();
  touch->myEventObject = eo;
  auto* say = sunk->AddComponent<EventActionDialogue>();
  say->eventObject = eo;
  say->dialogueSet2 = Lines({"sunkPad"});
  eo->eventAction = say;
  eo->isUpSpaceMode = true;  // reached from where the hero stands
  eo->upSpacePivots = {mover->BodyPosition()};
  auto* tc = MakeObj("TouchController")->AddComponent<TouchController>();
  tc->isOn = true;
  mover->touchController = tc;

  button->StartEventAction();
  Seconds(0.2);
  for (int taps = 0; taps < 10 && dialogue->isDialogueOn; ++taps) {
    dialogue->TouchThis();
    Seconds(0.2);
  }
  ASSERT_FALSE(dialogue->isDialogueOn);
  Seconds(0.5);
  ASSERT_TRUE(HeroLocked("GetDir"));
  ForgetLine();
  touch->DoTouch(sunk->transform.Position());
  Seconds(0.3);
  EXPECT_FALSE(dialogue->isDialogueOn) << "not while the scene holds the hero";
  for (int i = 0; i < 40 && HeroLocked("GetDir"); ++i) Seconds(0.1);
  ASSERT_FALSE(HeroLocked("GetDir"));
  for (int i = 0; i < 50 && !dialogue->isDialogueOn; ++i) Seconds(0.1);
  EXPECT_EQ(SaidLine(), "sunkPad");
  EXPECT_FALSE(touch->tapWhileMoveLocked);
}

TEST_F(ClubDancePadTest, OnlyTheLastArrowPickupRaisesThePadAndEveryPickupGivesTheMoveLockBack) {
  std::vector<EventActionDirButton*> buttons;
  for (int i = 0; i < 2; ++i) {
    rt::GameObject* b = MakeObj("DirButton" + std::to_string(i));
    auto* d = b->AddComponent<EventActionDirButton>();
    d->stageClub = club;
    d->isGot = BoolStageSaver("DirButton" + std::to_string(i) + ".isGot", false);
    d->objectsOnOffer.OnObj.push_back(MakeObj("RoomGroup", b));
    d->myDirRen = MakeObj("Picture", d->objectsOnOffer.OnObj[0].Get())->AddComponent<rt::SpriteRenderer>();
    d->centerDirRen = MakeObj("Center", b, false)->AddComponent<rt::SpriteRenderer>();
    club->eventActionDirButtons.push_back(d);
    buttons.push_back(d);
  }
  club->eventActionDdr = pad;
  pad->risenDialogue = Lines({"risen"});
  gm->isReset = true;
  club->DirZoneInit();
  gm->isReset = false;
  EXPECT_EQ(pad->visualTrf->transform.LocalPosition(), pad->offPosition);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    buttons[i]->StartEventAction();
    EXPECT_TRUE(buttons[i]->isGot.GetValue());  // saved before the show
    EXPECT_FALSE(buttons[i]->objectsOnOffer.OnObj[0]->ActiveSelf());
    EXPECT_TRUE(HeroLocked("GetDir"));
    Seconds(0.2);
    ASSERT_TRUE(dialogue->isDialogueOn);
    for (int taps = 0; taps < 10 && dialogue->isDialogueOn; ++taps) {
      dialogue->TouchThis();
      Seconds(0.2);
    }
    ASSERT_FALSE(dialogue->isDialogueOn);
    Seconds(2.8);  // the camera's move and the arrow's fade
    EXPECT_TRUE(buttons[i]->centerDirRen->gameObject()->ActiveSelf());
    bool last = i == 1;
    // The pad rises inside the pickup of the last button only.
    Seconds(last ? 2.2 : 0.1);
    EXPECT_EQ(pad->visualTrf->transform.LocalPosition(), last ? pad->onPosition : pad->offPosition);
    Seconds(3);
    EXPECT_FALSE(HeroLocked("GetDir"));
    // Only the rise is followed by its line (once the camera is back).
    ASSERT_EQ(dialogue->isDialogueOn, last);
    if (last) {
      EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "risen");
    }
    while (dialogue->isDialogueOn) dialogue->DialogueOff();
  }
  buttons[0]->StartEventAction();  // got already: nothing
  EXPECT_FALSE(HeroLocked("GetDir"));
}

// The key's pick-up is followed by where the key leads, only after the got-item
// line is read; without the line, nothing follows.
TEST_F(ClubDancePadTest, TheTakenKeySaysWhereItLeadsAfterItsGotLine) {
  for (bool withLine : {true, false}) {
    SCOPED_TRACE(withLine);
    pad->keyTakenDialogue = withLine ? Lines({"exitDoor"}) : DialogueSet2();
    items->AddItemToHeroWithAnimation(Kind(2));  // the got-item line, as the pick-up gives it
    pad->SayKeyTaken();
    Seconds(0.5);
    ASSERT_TRUE(dialogue->isDialogueOn);
    EXPECT_NE(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "exitDoor");
    for (int taps = 0; taps < 10 && dialogue->isDialogueOn; ++taps) {
      dialogue->TouchThis();
      Seconds(0.3);
      if (dialogue->isDialogueOn && dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry == "exitDoor") break;
    }
    Seconds(0.3);
    EXPECT_EQ(dialogue->isDialogueOn, withLine);
    if (withLine) {
      EXPECT_EQ(dialogue->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "exitDoor");
    }
    while (dialogue->isDialogueOn) {
      dialogue->TouchThis();
      Seconds(0.3);
    }
  }
}

}  // namespace
