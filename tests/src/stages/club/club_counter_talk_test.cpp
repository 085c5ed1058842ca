// What the bar counter says as its close-up opens: that the bartender, who
// knows the recipes, is away (or back), once each, before anything is poured;
// and with the shaker gone after a shake, what to do next, by what the bag
// holds. Nothing once every guest is served.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClubBarTestWorld.h"
#include "stages/club/ClubCounterTalk.h"

namespace {

using State = StageClub::ToiletRoomState;

class CounterTalkTest : public ClubBarTestWorld {
 protected:
  void SetUp() override {
    ClubBarTestWorld::SetUp();
    talk = shaker->gameObject()->AddComponent<ClubCounterTalk>();
    talk->popEventMakeDrink = shaker;
    talk->awayDialogue = Lines({"club_counterAway", "club_counterAwayTray"});
    talk->backDialogue = Lines({"club_counterBack"});
    talk->takenGoodDialogue = Lines({"club_shakerTakenGood", "club_shakerTakenGoodC"});
    talk->takenStrangeDialogue = Lines({"club_shakerTakenHint"});
    glass = MakeGlass("GlassKiwi", kiwiDrink, {0, 0});  // a guest still waits
    StartBar(true);
    gm->isReset = true;
    talk->DoInit();
    gm->isReset = false;
  }
  void SetState(State s) { club->toiletRoomStateSaver.SetValue(static_cast<int>(s)); }
  // The lines the counter says as it opens now ({} for none); closes it again.
  std::vector<std::string> Look() {
    ForgetLine();
    Open();
    Frames(2);
    std::vector<std::string> out;
    if (ui->dialogueTextPanel->isDialogueOn)
      for (auto& p : ui->dialogueTextPanel->nowDialogueSet.dialougePieces) out.push_back(p.locale_str.entry);
    ForgetLine();
    pop->PopOff();
    Seconds(0.5);
    return out;
  }
  ClubCounterTalk* talk = nullptr;
  ClubDrinkGlass* glass = nullptr;
};

using Said = std::vector<std::string>;

TEST_F(CounterTalkTest, TheBartendersAbsenceIsSaidAtTheFirstLookBeforeAnythingIsPouredAndHisReturnOnce) {
  SetState(State::ToiletMan);
  EXPECT_EQ(Look(), (Said{"club_counterAway", "club_counterAwayTray"}));
  EXPECT_TRUE(List().empty()) << "said before the first pour";
  EXPECT_EQ(Look(), Said{});  // once
  SetState(State::Bartender);  // asleep in the stall: still away, said already
  EXPECT_EQ(Look(), Said{});
  SetState(State::ClearAll);
  EXPECT_EQ(Look(), Said{"club_counterBack"});
  EXPECT_EQ(Look(), Said{});
}

TEST_F(CounterTalkTest, WithTheShakerGoneItSaysWhatToDoByWhatTheBagHolds) {
  SetState(State::ClearAll);
  talk->backSaidSaver.SetValue(true);
  struct Case {
    const char* what;
    bool taken, resetOn;
    std::vector<ItemInformation*> bag;
    Said says;
  };
  const Case cases[] = {
      {"a good drink made", true, true, {kiwiDrink}, {"club_shakerTakenGood", "club_shakerTakenGoodC"}},
      {"a good drink beside a strange one", true, true, {failDrink, pineDrink}, {"club_shakerTakenGood", "club_shakerTakenGoodC"}},
      {"only a strange drink", true, true, {failDrink}, {"club_shakerTakenHint"}},
      {"the shaker in place", false, true, {kiwiDrink}, {}},
      {"every guest served", true, false, {kiwiDrink}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (items->ItemCount() > 0) items->RemoveItem(0);
    for (ItemInformation* d : c.bag) items->AddItemToHero(d, true);
    shaker->shakerTakeSaver.SetValue(c.taken);
    shaker->popEventResetButton->SetActive(c.resetOn);
    EXPECT_EQ(Look(), c.says);
  }
}

TEST_F(CounterTalkTest, OnceEveryGuestIsServedTheCounterSaysNothingAtAll) {
  SetState(State::ToiletMan);
  glass->isClearSaver.SetValue(true);
  EXPECT_EQ(Look(), Said{});
  EXPECT_FALSE(talk->awaySaidSaver.GetValue()) << "nothing was said";
}

}  // namespace
