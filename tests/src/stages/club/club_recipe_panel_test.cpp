// The bartender's recipe panel: it slides in, the camera moves aside and the
// hero may not walk; closed, both go back; a close before the camera arrived,
// or a second open, still brings the camera back to where it stood; a close
// while shut does nothing.
#include <gtest/gtest.h>

#include "ClubBarTestWorld.h"

namespace {

class RecipePanelTest : public ClubBarTestWorld {
 protected:
  void SetUp() override {
    ClubBarTestWorld::SetUp();
    cam->Rig()->transform.SetPosition({180, 0, 0});
    rt::GameObject* go = MakeObj("Bartender");
    bartender = go->AddComponent<EventActionBartender>();
    bartender->stageClubUI = clubUI;
  }
  rt::Vec3 Cam() { return cam->Rig()->transform.Position(); }
  EventActionBartender* bartender = nullptr;
};

TEST_F(RecipePanelTest, OpenAndCloseMoveThePanelAndTheCameraAndBack) {
  struct Case {
    double closeAfter;  // seconds between open and close
    bool reopen;        // a second tap on the bartender before the close
  };
  for (Case c : {Case{1.0, false}, Case{0.2, false}, Case{1.4, true}, Case{0.3, true}}) {
    SCOPED_TRACE(std::to_string(c.closeAfter) + (c.reopen ? " reopened" : ""));
    bartender->StartEventAction();
    EXPECT_TRUE(clubUI->isShopUIOn);
    EXPECT_TRUE(clubUI->shopUIObj->ActiveSelf());
    EXPECT_TRUE(HeroLocked("bartenderUiLockStr"));
    EXPECT_FALSE(ui->allLockReason.IsLock());  // the move lock only
    if (c.reopen) {
      Seconds(c.closeAfter / 2);
      bartender->StartEventAction();
      Seconds(c.closeAfter / 2);
    } else {
      Seconds(c.closeAfter);
    }
    if (c.reopen ? c.closeAfter / 2 >= 0.6 : c.closeAfter >= 0.6) {
      EXPECT_NEAR(Cam().x, 270, 0.01);
      EXPECT_EQ(clubUI->shopUITrf->anchoredPosition, clubUI->onPosition);
    }
    clubUI->RecipeUIOff();
    // Held until the camera is back, so no tap lands on the sliding view.
    EXPECT_TRUE(HeroLocked("bartenderUiLockStr"));
    Seconds(0.3);
    EXPECT_TRUE(HeroLocked("bartenderUiLockStr"));
    Seconds(0.7);
    EXPECT_FALSE(HeroLocked("bartenderUiLockStr"));
    EXPECT_NEAR(Cam().x, 180, 0.01);
    EXPECT_NEAR(Cam().y, 0, 0.01);
    EXPECT_EQ(clubUI->shopUITrf->anchoredPosition, clubUI->offPosition);
    EXPECT_FALSE(clubUI->shopUIObj->ActiveSelf());
  }
  int closes = Starts(sm->closeBackButtonClip);
  clubUI->RecipeUIOff();  // already shut
  EXPECT_EQ(Starts(sm->closeBackButtonClip), closes);
  EXPECT_NEAR(Cam().x, 180, 0.01);
}

TEST_F(RecipePanelTest, AReopenBeforeTheSlideOutEndsKeepsThePanelShown) {
  bartender->StartEventAction();
  Seconds(1.0);
  clubUI->RecipeUIOff();
  Seconds(0.1);
  bartender->StartEventAction();
  Seconds(1.0);
  EXPECT_TRUE(clubUI->shopUIObj->ActiveSelf());
  EXPECT_EQ(clubUI->shopUITrf->anchoredPosition, clubUI->onPosition);
  EXPECT_NEAR(Cam().x, 270, 0.01);
}

// With the helmet held the bartender says a line first (he does not take it;
// it hints at who would), and the panel slides in once it is read. Any other
// item, or none, opens the panel at once as before.
TEST_F(RecipePanelTest, TheHelmetHeldGetsALineBeforeThePanel) {
  club->helmetItem = Kind(0);
  bartender->helmetHeldDialogue = Lines({"club_bartenderHelmet"});
  struct Case {
    ItemInformation* held;
    bool says;
  };
  for (const Case& c : {Case{Kind(0), true}, Case{Kind(1), false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.says);
    if (c.held)
      Hold(c.held);
    else
      HoldNothing();
    ForgetLine();
    bartender->StartEventAction();
    EXPECT_EQ(SaidLine() == "club_bartenderHelmet", c.says);
    EXPECT_EQ(clubUI->isShopUIOn, !c.says);
    for (int taps = 0; taps < 5 && dialogue->isDialogueOn; ++taps) {
      dialogue->TouchThis();  // read through, as the player does
      Seconds(0.5);
    }
    EXPECT_TRUE(clubUI->isShopUIOn);
    EXPECT_TRUE(Has(Kind(0)) || c.held != Kind(0)) << "the helmet stays the player's";
    clubUI->RecipeUIOff();
    Seconds(1);
  }
}

}  // namespace
