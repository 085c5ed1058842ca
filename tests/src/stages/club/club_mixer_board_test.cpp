// The DJ booth's mixer (fader values bouncing at the ends, the hint bars, the
// key falling once) and the guest board (selection, free squares, the solving
// move's lock, the kiwi floor and the pooled loop handed back).
#include <gtest/gtest.h>

#include "../../stage/StagePlayTestWorld.h"
#include "ClubNotices.h"
#include "engine/render/sprite_renderer.h"
#include "core/AudioSourcePool.h"
#include "stage/popups/PopEvent.h"
#include "stages/club/ClubAudioMixer.h"
#include "stages/club/ClubGuestBoard.h"
#include "core/LackText.h"
#include "core/PoolingManagerBase.h"
#include "engine/ui/text.h"
#include "stages/club/StageClub.h"
#include "stages/club/StageClubUI.h"

namespace {

class ClubMixerBoardTest : public StagePlayTestWorld {
 protected:
  void Fresh(bool reset) {
    gm->isReset = reset;
    gm->playMode = GameManager::PlayMode::Normal;
  }

  PopEventAudioMixerSwitches* MakeMixer() {
    rt::GameObject* go = MakeObj("DJBoothPop");
    auto* m = go->AddComponent<PopEventAudioMixerSwitches>();
    m->saveId = "AudioMixer";
    m->passwordLength = 4;
    m->passwordKindsLength = 4;
    m->staticPassword = {3, 1, 0, 2};
    m->heights = {-6, -2, 2, 6};
    for (int i = 0; i < 4; ++i) {
      auto* s = MakeObj("Fader" + std::to_string(i), go)->AddComponent<PopEventAudioMixerSwitchesSwitch>();
      s->popEventAudioMixerSwitches = m;
      s->myTrf = MakeObj("Knob", s->gameObject());
      s->fieldTrf = MakeObj("FieldKnob");
      m->switches.push_back(s);
      m->hintTrf.push_back(MakeObj("Bar" + std::to_string(i), go));
    }
    m->keyOnOffer = MakeObj("Key", go, false);
    m->keyVisualTrf = MakeObj("Visual", m->keyOnOffer.Get());
    m->fieldKeyOnOffer = MakeObj("FieldKey", nullptr, false);
    return m;
  }
  static std::vector<int> Inputs(PopEventAudioMixerSwitches* m) {
    std::vector<int> v;
    for (auto& s : m->passwordSavers) v.push_back(s.GetValue());
    return v;
  }

  struct Board {
    PopEventClubPuzzleGuest* p;
    std::vector<PopEventClubPuzzleGuestChar*> guests;
    std::vector<PopEventClubPuzzleGuestSquare*> squares;
  };
  Board MakeBoard(int squareCount, std::vector<int> starts, std::vector<int> answers) {
    rt::GameObject* go = MakeObj("GuestBoardPop");
    go->AddComponent<PopEvent>();
    Board b{go->AddComponent<PopEventClubPuzzleGuest>(), {}, {}};
    b.p->myPopEvent = go->GetComponent<PopEvent>();
    for (int i = 0; i < squareCount; ++i) {
      rt::GameObject* sq = MakeObj("Square" + std::to_string(i), go);
      sq->transform.SetLocalPosition({20.0f * (i % 3), i < 3 ? 20.0f : 0.0f, 0});
      auto* s = sq->AddComponent<PopEventClubPuzzleGuestSquare>();
      s->popEventClubPuzzleGuest = b.p;
      rt::GameObject* arrow = MakeObj("Arrow", sq, false);
      s->myArrow = arrow->AddComponent<SquareBlueArrow>();
      s->myArrow->myRen = arrow->AddComponent<rt::SpriteRenderer>();
      b.p->squares.push_back(s);
      b.squares.push_back(s);
    }
    for (size_t i = 0; i < starts.size(); ++i) {
      rt::GameObject* g = MakeObj("Guest" + std::to_string(i), go);
      auto* c = g->AddComponent<PopEventClubPuzzleGuestChar>();
      c->popEventClubPuzzleGuest = b.p;
      c->mySquareIndexSaver = IntStageSaver("Guest" + std::to_string(i) + ".square", 0);
      c->startSquareIndex = starts[i];
      c->answerIndex = answers[i];
      c->sgTrf = MakeObj("Picture", g);
      c->targetedObj = MakeObj("Marker", g, false);
      b.p->chars.push_back(c);
      b.guests.push_back(c);
    }
    b.p->doorLeftTrf = MakeObj("DoorLeft", go);
    b.p->doorRightTrf = MakeObj("DoorRight", go);
    b.p->doorCoverTrf = MakeObj("Cover", go);
    b.p->kiwiGroundTrf = MakeObj("KiwiFloor", go, false);
    b.p->stageClearObj = MakeObj("Banner", go, false);
    b.p->groundMoveClip = Clip("test/ground");
    return b;
  }
  static std::vector<bool> Arrows(const Board& b) {
    std::vector<bool> v;
    for (auto* s : b.squares) v.push_back(s->IsArrowShown());
    return v;
  }
  int ActiveSources() {
    int n = 0;
    for (AudioSourcePool* pool : rt::World::Get().FindAllOfType<AudioSourcePool>(true))
      if (pool->isActive) ++n;
    return n;
  }
};

TEST_F(ClubMixerBoardTest, FadersBounceAtTheEndsAndTurnUpwardAfterALoad) {
  bool down = false;
  std::vector<int> seen;
  for (int v = 0, i = 0; i < 8; ++i) seen.push_back(v = PopEventAudioMixerSwitchesSwitch::NextValue(v, 4, down));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
  down = false;
  EXPECT_EQ(PopEventAudioMixerSwitchesSwitch::NextValue(3, 4, down), 2);  // at the top end it turns down
  EXPECT_TRUE(down);
  auto* m = MakeMixer();
  Fresh(true);
  m->DoInit();
  Fresh(false);
  // Each hint bar stands at the height of its answer value.
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(m->hintTrf[i]->transform.LocalPosition().y, m->heights[m->staticPassword[i]]);
  auto* f = m->switches[0].Get();
  for (int i = 0; i < 4; ++i) f->ClickThis();  // 1 2 3 then 2
  EXPECT_EQ(m->passwordSavers[0].GetValue(), 2);
  EXPECT_TRUE(f->targetIsDown);
  EXPECT_FLOAT_EQ(f->fieldTrf->transform.LocalPosition().y, m->fieldUpPosition * 2);  // the booth knob at once
  Seconds(0.3);
  EXPECT_FLOAT_EQ(f->myTrf->transform.LocalPosition().y, m->zeroPosition + m->upPosition * 2);
  // A reload keeps the value but turns upward again.
  m->DoInit();
  EXPECT_FALSE(f->targetIsDown);
  f->ClickThis();
  EXPECT_EQ(m->passwordSavers[0].GetValue(), 3);
}

// A tap moves the knob to the notch under the finger (a tap that stepped by
// the track's halves read as random), passing each notch as a press; a tap on
// the knob's own notch presses on, turning at an end. A drag follows the finger.
TEST_F(ClubMixerBoardTest, ATapMovesTheKnobToTheTappedNotchAndADragFollowsTheFinger) {
  using S = PopEventAudioMixerSwitchesSwitch;
  struct Case {
    int value, tapped;
    bool down;
    int next;
    bool downAfter;
  };
  const Case cases[] = {
      {0, 3, false, 3, false}, {3, 1, false, 1, true}, {1, 2, true, 2, false},  // to the notch tapped
      {1, 1, false, 2, false}, {2, 2, true, 1, true},                           // own notch: a press on
      {3, 3, false, 2, true},  {0, 0, true, 1, false},                          // own notch at an end: bounce
  };
  for (const Case& c : cases) {
    bool down = c.down;
    EXPECT_EQ(S::TapResult(c.value, c.tapped, 4, down), c.next) << c.value << " " << c.tapped;
    EXPECT_EQ(down, c.downAfter) << c.value << " " << c.tapped;
  }
  EXPECT_EQ(S::NotchAt(-40, -15, 10, 4), 0);
  EXPECT_EQ(S::NotchAt(-1, -15, 10, 4), 1);
  EXPECT_EQ(S::NotchAt(1, -15, 10, 4), 2);
  EXPECT_EQ(S::NotchAt(99, -15, 10, 4), 3);

  auto* m = MakeMixer();
  Fresh(true);
  m->DoInit();
  Fresh(false);
  auto* f = m->switches[1].Get();
  f->TapAt(14);  // top notch: straight there
  EXPECT_EQ(m->passwordSavers[1].GetValue(), 3);
  f->TapAt(-4);  // the second notch from the bottom
  EXPECT_EQ(m->passwordSavers[1].GetValue(), 1);
  f->TapAt(-6);  // on the knob, which came down: one press further down
  EXPECT_EQ(m->passwordSavers[1].GetValue(), 0);
  f->TapAt(-15);  // on the knob at the bottom: the press turns
  EXPECT_EQ(m->passwordSavers[1].GetValue(), 1);
  f->TapAt(-5);  // and goes on upward
  EXPECT_EQ(m->passwordSavers[1].GetValue(), 2);
  // The same tap twice in quick succession: the second presses on, it is not lost.
  f->TapAt(15);
  f->TapAt(15);
  EXPECT_EQ(m->passwordSavers[1].GetValue(), 2);
  // A drag: each notch passed is a press of its own; it stops where the finger is.
  auto* g = m->switches[0].Get();
  for (int i = 0; i < 4; ++i) g->StepTowards(S::NotchAt(16, m->zeroPosition, m->upPosition, 4));
  EXPECT_EQ(m->passwordSavers[0].GetValue(), 3);
  g->StepTowards(3);
  EXPECT_EQ(m->passwordSavers[0].GetValue(), 3);
  g->StepTowards(1);
  g->StepTowards(1);
  g->StepTowards(1);
  EXPECT_EQ(m->passwordSavers[0].GetValue(), 1);
  EXPECT_EQ(Inputs(m), (std::vector<int>{1, 2, 0, 0}));
}

// Nothing said the knobs drag or go where a tap is: the first opening of a
// play says it, later ones and a solved mixer do not.
TEST_F(ClubMixerBoardTest, TheMixersFirstLookSaysHowTheKnobsMove) {
  auto* m = MakeMixer();
  auto* pop = m->gameObject()->AddComponent<PopEvent>();
  m->gameObject()->SetActive(false);
  m->firstOpenDialogue = Lines({"mixerLook"});
  Fresh(true);
  m->DoInit();
  Fresh(false);
  pop->PopOn();
  EXPECT_EQ(SaidLine(), "mixerLook");
  ForgetLine();
  pop->PopOff();
  Seconds(0.5);
  pop->PopOn();
  EXPECT_EQ(SaidLine(), "");
  pop->PopOff();
  Seconds(0.5);
  for (int i = 0; i < 3; ++i) m->switches[0]->ClickThis();
  m->switches[1]->ClickThis();
  m->switches[3]->ClickThis();
  m->switches[3]->ClickThis();
  ASSERT_TRUE(m->IsSolved());
  Seconds(0.8);
  m->DoInit();  // a new play of the solved mixer
  ForgetLine();
  pop->PopOn();
  EXPECT_EQ(SaidLine(), "");
}

TEST_F(ClubMixerBoardTest, TheSolvingPressDropsTheKeyOnceAndLaterPressesAreIgnored) {
  auto* m = MakeMixer();
  Fresh(true);
  m->DoInit();
  Fresh(false);
  // 3, 1, 0, 2 from the start: three presses, one, none, two.
  for (int i = 0; i < 3; ++i) m->switches[0]->ClickThis();
  m->switches[1]->ClickThis();
  m->switches[3]->ClickThis();
  EXPECT_FALSE(m->IsSolved());
  m->switches[3]->ClickThis();  // solves while fader 1's knob may still move
  EXPECT_TRUE(m->IsSolved());
  EXPECT_EQ(Inputs(m), (std::vector<int>{3, 1, 0, 2}));
  EXPECT_FALSE(m->keyOnOffer->ActiveSelf());  // the key waits for the knob
  int before = Starts(sm->tapClip);
  m->switches[2]->ClickThis();
  EXPECT_EQ(m->passwordSavers[2].GetValue(), 0);
  EXPECT_EQ(Starts(sm->tapClip), before);
  Seconds(0.25);
  EXPECT_TRUE(m->keyOnOffer->ActiveSelf());
  EXPECT_TRUE(m->isPlayingAni);
  Seconds(0.4);
  EXPECT_TRUE(m->fieldKeyOnOffer->ActiveSelf());
  EXPECT_FLOAT_EQ(m->keyVisualTrf->transform.LocalPosition().y, 0);
  // A reload shows both keys at once.
  m->keyOnOffer->SetActive(false);
  m->fieldKeyOnOffer->SetActive(false);
  m->DoInit();
  EXPECT_TRUE(m->keyOnOffer->ActiveSelf());
  EXPECT_TRUE(m->fieldKeyOnOffer->ActiveSelf());
}

// The key taken from the close-up while it still falls (its picture hides, as
// a pop-up item does) leaves no copy of it on the booth in the room.
TEST_F(ClubMixerBoardTest, AKeyTakenWhileFallingLeavesNoCopyOnTheBooth) {
  auto* m = MakeMixer();
  Fresh(true);
  m->DoInit();
  Fresh(false);
  for (int i = 0; i < 3; ++i) m->switches[0]->ClickThis();
  m->switches[1]->ClickThis();
  m->switches[3]->ClickThis();
  m->switches[3]->ClickThis();
  ASSERT_TRUE(m->IsSolved());
  Seconds(0.25);
  ASSERT_TRUE(m->keyOnOffer->ActiveSelf());
  m->keyVisualTrf->SetActive(false);  // taken mid-fall
  Seconds(0.5);
  EXPECT_FALSE(m->fieldKeyOnOffer->ActiveSelf());
}

TEST_F(ClubMixerBoardTest, SelectingAGuestShowsArrowsOnTheFreeSquaresOnly) {
  Board b = MakeBoard(6, {0, 1, 2}, {5, 3, 4});
  Fresh(true);
  b.p->DoInit();
  Fresh(false);
  struct Step {
    const char* what;
    int guest;   // tapped guest, or -1
    int square;  // tapped square, or -1
    std::vector<bool> arrows;
    int selected;  // selected guest after the tap, or -1
  };
  std::vector<bool> none(6, false), free012{false, false, false, true, true, true};
  for (const Step& s : std::vector<Step>{
           {"select red", 0, -1, free012, 0},
           {"another guest while one is selected", 1, -1, free012, 0},
           {"an occupied square", -1, 1, free012, 0},
           {"the held figure's own box sets it down", -1, 0, none, -1},
           {"select red again", 0, -1, free012, 0},
           {"the same guest again", 0, -1, none, -1},
           {"a square with no guest selected", -1, 4, none, -1},
           {"select green", 1, -1, free012, 1},
       }) {
    SCOPED_TRACE(s.what);
    if (s.guest >= 0) b.guests[s.guest]->ClickThis();
    if (s.square >= 0) b.squares[s.square]->ClickThis();
    EXPECT_EQ(Arrows(b), s.arrows);
    EXPECT_EQ(b.p->targetGuestChar.Get(), s.selected >= 0 ? b.guests[s.selected] : nullptr);
    for (int g = 0; g < 3; ++g) EXPECT_EQ(b.guests[g]->targetedObj->ActiveSelf(), g == s.selected);
  }
  // Closing the close-up cancels the selection.
  b.p->myPopEvent->staticCloseAction.Invoke();
  EXPECT_EQ(b.p->nowPanState, PopEventClubPuzzleGuest::PanState::Idle);
  EXPECT_EQ(Arrows(b), none);
  EXPECT_FALSE(b.guests[1]->targetedObj->ActiveSelf());
  // A move: saved at once, back to Idle before landing; the piece lands on the square.
  b.guests[1]->ClickThis();
  b.squares[3]->ClickThis();
  EXPECT_EQ(b.guests[1]->mySquareIndexSaver.GetValue(), 3);
  EXPECT_EQ(b.p->nowPanState, PopEventClubPuzzleGuest::PanState::Idle);
  EXPECT_TRUE(b.guests[1]->isJumping);
  b.guests[1]->ClickThis();  // ignored mid-jump
  EXPECT_EQ(b.p->nowPanState, PopEventClubPuzzleGuest::PanState::Idle);
  Seconds(0.5);
  EXPECT_FALSE(b.guests[1]->isJumping);
  EXPECT_EQ(b.guests[1]->gameObject()->transform.Position().x, b.squares[3]->gameObject()->transform.Position().x);
  EXPECT_EQ(b.guests[1]->gameObject()->transform.Position().y, b.squares[3]->gameObject()->transform.Position().y);
  EXPECT_EQ(Arrows(b), none);  // faded out and hidden
  // Now square 1 is free and 3 is taken.
  b.guests[0]->ClickThis();
  EXPECT_EQ(Arrows(b), (std::vector<bool>{false, true, false, false, true, true}));
}

// Before a figure is held a free box still answers: a notice says to pick a
// figure first; the box under a figure picks that figure up. The board's
// notices start above the close-up's frame, not across it.
// The board's first opening in a play says its layout is shown somewhere;
// later openings, and an opening once solved, say nothing.
TEST_F(ClubMixerBoardTest, TheFirstOpeningSaysTheLayoutIsShownSomewhere) {
  for (bool solved : {false, true}) {
    SCOPED_TRACE(solved);
    Board b = MakeBoard(6, {0, 1, 2}, {5, 3, 4});
    b.p->firstOpenDialogue = Lines({"club_figureFirstLook"});
    Fresh(true);
    b.p->DoInit();
    Fresh(false);
    if (solved) b.p->isClearSaver.SetValue(true);
    for (int opening = 0; opening < 2; ++opening) {
      ForgetLine();
      b.p->myPopEvent->staticOpenAction.Invoke();
      EXPECT_EQ(SaidLine() == "club_figureFirstLook", !solved && opening == 0) << opening;
    }
    ForgetLine();
    b.p->gameObject()->SetActive(false);
  }
}

TEST_F(ClubMixerBoardTest, AFreeBoxWithNoFigureHeldSaysWhatToDoAndAFiguresBoxPicksItUp) {
  StageClub* club = MakeObj("StageClub")->AddComponent<StageClub>();
  PoolingManagerBase* notices = MakeClubNotices(club)->popUpTextPoolManager.Get();

  Board b = MakeBoard(6, {0, 1, 2}, {5, 3, 4});
  b.p->chooseFirstText = rt::LocalizedString("LocaleTable", "club_figureChooseFirst");
  b.p->noticeFromY = 38;
  Fresh(true);
  b.p->DoInit();
  Fresh(false);
  b.squares[4]->ClickThis();
  ASSERT_EQ(notices->popList.size(), 1u);
  auto* shown = dynamic_cast<LackText*>(notices->popList[0].Get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->myText->text, rt::LocalizedString("LocaleTable", "club_figureChooseFirst").GetLocalizedString());
  EXPECT_NE(shown->myText->text, "");
  EXPECT_GE(shown->RiseY(), 38.0f);  // starts above the frame and only rises
  Seconds(0.5);
  EXPECT_GE(shown->RiseY(), 38.0f);
  EXPECT_EQ(b.p->nowPanState, PopEventClubPuzzleGuest::PanState::Idle);
  EXPECT_EQ(Arrows(b), std::vector<bool>(6, false));
  // The box under the green figure: the figure is picked up, as by its own tap.
  b.squares[1]->ClickThis();
  EXPECT_EQ(b.p->targetGuestChar.Get(), b.guests[1]);
  EXPECT_TRUE(b.guests[1]->targetedObj->ActiveSelf());
  EXPECT_EQ(Arrows(b), (std::vector<bool>{false, false, false, true, true, true}));
  Seconds(2);
}

TEST_F(ClubMixerBoardTest, TheSolvingMoveLocksAtOnceAndTheKiwiFloorRisesAfterTheLanding) {
  Board b = MakeBoard(6, {0, 1, 2}, {5, 3, 4});
  Fresh(true);
  b.p->DoInit();
  Fresh(false);
  EXPECT_TRUE(b.p->doorCoverTrf->ActiveSelf());
  EXPECT_FALSE(b.p->kiwiGroundTrf->ActiveSelf());
  auto move = [&](int g, int sq) {
    b.guests[g]->ClickThis();
    b.squares[sq]->ClickThis();
    Seconds(0.5);
  };
  move(0, 5);
  move(1, 3);
  EXPECT_FALSE(b.p->IsSolved());
  EXPECT_FALSE(ui->allLockReason.IsLock());
  b.guests[2]->ClickThis();
  b.squares[4]->ClickThis();
  EXPECT_TRUE(b.p->IsSolved());
  EXPECT_TRUE(ui->allLockReason.IsLock());  // from the solving move on
  EXPECT_FALSE(b.p->stageClearObj->ActiveSelf());
  Seconds(0.45);  // landed: the banner sweeps, the guests bounce one after another
  EXPECT_TRUE(b.p->stageClearObj->ActiveSelf());
  EXPECT_TRUE(ui->allLockReason.IsLock());
  for (auto* g : b.guests) EXPECT_TRUE(g->playingJump);
  b.guests[0]->ClickThis();  // solved: no selection
  EXPECT_EQ(b.p->nowPanState, PopEventClubPuzzleGuest::PanState::Idle);
  Seconds(2.2);
  EXPECT_FALSE(b.p->stageClearObj->ActiveSelf());
  for (auto* g : b.guests) EXPECT_FALSE(g->playingJump);
  Seconds(3.5);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_TRUE(b.p->kiwiGroundTrf->ActiveSelf());
  EXPECT_FLOAT_EQ(b.p->kiwiGroundTrf->transform.LocalPosition().y, b.p->upValue);
  EXPECT_FLOAT_EQ(b.p->doorLeftTrf->transform.LocalPosition().x, b.p->doorLeftOpenPosi);
  EXPECT_FLOAT_EQ(b.p->doorRightTrf->transform.LocalPosition().x, b.p->doorRightOpenPosi);
  EXPECT_FALSE(b.p->doorCoverTrf->ActiveSelf());
  Seconds(0.5);
  EXPECT_EQ(ActiveSources(), 0);  // the floor's loop is back in its pool
  // A reload: open and raised at once.
  b.p->kiwiGroundTrf->SetActive(false);
  b.p->DoInit();
  EXPECT_TRUE(b.p->kiwiGroundTrf->ActiveSelf());
  EXPECT_FALSE(b.p->doorCoverTrf->ActiveSelf());
  EXPECT_EQ(b.guests[0]->gameObject()->transform.Position().x, b.squares[5]->gameObject()->transform.Position().x);
}

}  // namespace
