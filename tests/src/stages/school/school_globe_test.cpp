// The desert globe: three views by taps and back to the first at each close,
// the dark cloud (on the desert or the man) starting the rain under the close
// lock, the key given once, seeded drop timing and drops that land where they
// should and go back to their pool.
#include <gtest/gtest.h>

#include <string>

#include "../../stage/StagePlayTestWorld.h"
#include "core/AudioSourcePool.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "stages/school/PopEventSchoolGlobeDesert.h"
#include "stages/school/PopEventSchoolRainParticle.h"

namespace {

// Drives the globe popup through taps, held items and simulated time, in a small scene that is
// built anew for each test. SetUp nests three views under the popup, puts the clouds, the man and
// the drop pool inside the third, and calls DoInit last, once the fields it may read are assigned.
// Tests open the popup with PopOn and, where they need the desert, go on with two ClickGlobe
// calls. Results are then read from the savers, the item list, the dialogue panel and the shared
// close lock. The rain's random source is static, so a test that replaces it has to put it back.
class GlobeTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    gm->isReset = true;
    UseSoundPool();

    dark = NewItem("DarkCloud");
    key = NewItem("HairKey");
    pop = MakeObj("GlobePop", nullptr, false)->AddComponent<PopEvent>();
    globe = pop->gameObject()->AddComponent<PopEventSchoolGlobeDesert>();
    globe->myPopEvent = pop;
    globe->darkCloudItemInformation = dark;
    globe->keyItemInfo = key;
    globe->rainDropClip = Clip("test/rain");
    // Only the first view starts active, matching the state every close returns to. The popup
    // itself is inactive here, which does not disturb Shown because it reads each view's own flag.
    globe->level1Obj = MakeObj("L1", pop->gameObject());
    globe->level2Obj = MakeObj("L2", pop->gameObject(), false);
    globe->level3Obj = MakeObj("L3", pop->gameObject(), false);
    globe->cloudObj = MakeObj("MiniCloud", globe->level2Obj.Get(), false);
    globe->leftCloudTrf = MakeObj("CloudL", globe->level3Obj.Get(), false);
    globe->rightCloudTrf = MakeObj("CloudR", globe->level3Obj.Get(), false);
    globe->manCol = MakeObj("Man", globe->level3Obj.Get())->AddComponent<rt::BoxCollider2D>();
    // Read as centre and size, starts lie between y 58 and 62 and ends between -25 and -15. The
    // drop test takes its outer bounds, 62 and -25, from these boxes, so change them together.
    globe->startBoxInformation = {{0, 60}, {40, 4}};
    globe->endBoxInformation = {{0, -20}, {40, 10}};
    rt::GameObject* dropPoolObj = MakeObj("Drops", globe->level3Obj.Get());
    dropPool = dropPoolObj->AddComponent<PoolingManagerBase>();
    rt::GameObject* tmpl = MakeObj("Drop", dropPoolObj, false);
    dropPool->poolObject = tmpl->AddComponent<PopEventSchoolRainParticle>();
    dropPool->PoolManagerSet();
    globe->rainDropPoolingManager = dropPool;
    globe->timerInformations.resize(1);
    globe->DoInit();
  }
  // Adds a different power of two per view, so views left on together cannot pass for a single
  // one: the first and second at once give 3, which no test expects.
  int Shown() {
    return (globe->level1Obj->ActiveSelf() ? 1 : 0) + (globe->level2Obj->ActiveSelf() ? 2 : 0) +
           (globe->level3Obj->ActiveSelf() ? 4 : 0);
  }
  ItemInformation *dark, *key;
  PopEvent* pop;
  PopEventSchoolGlobeDesert* globe;
  PoolingManagerBase* dropPool;
};

TEST_F(GlobeTest, TapsZoomOneViewDeeperAndEveryCloseStartsOutside) {
  pop->PopOn();
  // The third tap expects 4 again: the deepest view stays put instead of wrapping round to the
  // first.
  int expected[] = {2, 4, 4};
  for (int e : expected) {
    globe->ClickGlobe();
    EXPECT_EQ(Shown(), e);
  }
  pop->PopOff();
  EXPECT_EQ(Shown(), 1);
  EXPECT_EQ(globe->nowLevelState, PopEventSchoolGlobeDesert::LevelState::level1);
}

// Nothing in the first view shows that a tap zooms: the opening says so
// until the player has zoomed once.
TEST_F(GlobeTest, OpeningSaysATapZoomsUntilThePlayerHasZoomedOnce) {
  globe->firstOpenDialogueSet = Lines({"firstLook"});
  auto said = [&] {
    auto& pieces = ui->dialogueTextPanel->nowDialogueSet.dialougePieces;
    // The text alone is not enough, since the panel can still hold a line that was already closed;
    // it must also be on. The panel is then switched off so the next opening is judged by itself.
    bool on = ui->dialogueTextPanel->isDialogueOn && !pieces.empty() && pieces[0].locale_str.entry == "firstLook";
    ui->dialogueTextPanel->DialogueOff();
    return on;
  };
  pop->PopOn();
  EXPECT_TRUE(said());
  pop->PopOff();
  pop->PopOn();
  EXPECT_TRUE(said()) << "closed without zooming: still untold";
  globe->ClickGlobe();
  pop->PopOff();
  pop->PopOn();
  EXPECT_FALSE(said()) << "the player has zoomed in";
  pop->PopOff();
}

TEST_F(GlobeTest, TheDarkCloudOnTheManStartsTheRainAndTheKeyComesOnce) {
  pop->PopOn();
  globe->ClickGlobe();
  globe->ClickGlobe();
  globe->dryDialogueSet = Lines({"dryLine"});
  globe->ClickMan();  // nothing in hand: only the dry line
  EXPECT_FALSE(globe->isClearSaver.GetValue());
  EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "dryLine");
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.5);
  Hold(dark);
  globe->ClickMan();
  EXPECT_TRUE(globe->isClearSaver.GetValue());
  EXPECT_FALSE(items->ContainsItem(dark));
  EXPECT_TRUE(ui->popEventCloseLockReason.IsLock());
  EXPECT_FALSE(globe->manCol->Enabled());
  // Tried while the close lock is held, so the popup has to stay open.
  pop->PopOff();
  EXPECT_TRUE(pop->isOn) << "the rain start holds the close";
  Seconds(2.05);
  EXPECT_TRUE(globe->isRainDropOn);
  EXPECT_TRUE(globe->IsRainSoundPlaying());
  Seconds(1);
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  EXPECT_TRUE(globe->manCol->Enabled());
  EXPECT_NEAR(globe->leftCloudTrf->transform.LocalPosition().x, -23, 1e-3);
  // No thanks line is set in this test, so the key arrives with the tap itself and not at the end
  // of a dialogue.
  globe->ClickMan();
  EXPECT_TRUE(items->ContainsItem(key));
  globe->ClickMan();
  int keys = 0;
  // Counts matching entries because ContainsItem would look the same with one key or two.
  for (int i = 0; i < items->ItemCount(); ++i) keys += items->GetHaveItemInformation(i)->GetItemInformation() == key;
  EXPECT_EQ(keys, 1);
  pop->PopOff();
  EXPECT_FALSE(globe->IsRainSoundPlaying());
  // Reopened after a restart: rain at once in the desert, at full volume.
  gm->isReset = false;
  // With isReset off, DoInit keeps the saved clear state, so no cloud has to be used again.
  globe->DoInit();
  pop->PopOn();
  globe->ClickGlobe();
  EXPECT_TRUE(globe->cloudObj->ActiveSelf());
  globe->ClickGlobe();
  ASSERT_TRUE(globe->IsRainSoundPlaying());
  EXPECT_FLOAT_EQ(globe->rainDropSourcePool->Source()->volume, 1);
  EXPECT_TRUE(globe->leftCloudTrf->ActiveSelf());
}

TEST_F(GlobeTest, ThePaleCloudIsToldItIsTooWhiteAndTheManSaysWhyBeforeTheKey) {
  ItemInformation* pale = NewItem("Cloud");
  globe->paleCloudItemInformation = pale;
  globe->dryDialogueSet = Lines({"dryLine"});
  globe->paleCloudDialogueSet = Lines({"paleLine"});
  globe->thanksDialogueSet = Lines({"thanksLine"});
  pop->PopOn();
  globe->ClickGlobe();
  globe->ClickGlobe();
  Hold(pale);
  globe->ClickDesert();
  EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "paleLine");
  EXPECT_TRUE(items->ContainsItem(pale)) << "the pale cloud stays in hand";
  EXPECT_FALSE(globe->isClearSaver.GetValue());
  ui->dialogueTextPanel->DialogueOff();
  Seconds(0.5);
  Hold(dark);
  globe->ClickDesert();
  Seconds(3.1);
  globe->ClickMan();
  EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "thanksLine");
  EXPECT_FALSE(items->ContainsItem(key)) << "the key comes when his line closes";
  // The saver turns true only together with the key, so a restart while the line is open cannot
  // record a key the player never received.
  EXPECT_FALSE(globe->isGetKeySaver.GetValue());
  globe->ClickMan();  // a second tap meanwhile asks for nothing more
  ui->dialogueTextPanel->PlayNext2();
  EXPECT_TRUE(items->ContainsItem(key));
  EXPECT_TRUE(globe->isGetKeySaver.GetValue());
  int keys = 0;
  for (int i = 0; i < items->ItemCount(); ++i) keys += items->GetHaveItemInformation(i)->GetItemInformation() == key;
  EXPECT_EQ(keys, 1);
}

// After the rain the desert away from the man answers too: he waves, and the
// key stays his until he is tapped (not while the rain starts, nor once given).
TEST_F(GlobeTest, TheRainyDesertOffTheManSaysHeWavesButOnlyHeGivesTheKey) {
  globe->waveDialogueSet = Lines({"waveLine"});
  globe->doneDialogueSet = Lines({"doneLine"});
  pop->PopOn();
  globe->ClickGlobe();
  globe->ClickGlobe();
  Hold(dark);
  globe->ClickDesert();
  Seconds(1);
  globe->ClickDesert();  // the rain is starting
  EXPECT_FALSE(ui->dialogueTextPanel->isDialogueOn);
  // Together with the second waited above this makes 3.1 s, just past the start of the rain, when
  // the desert answers again.
  Seconds(2.1);
  globe->ClickDesert();
  EXPECT_EQ(SaidLine(), "waveLine");
  EXPECT_FALSE(items->ContainsItem(key));
  EXPECT_FALSE(globe->isGetKeySaver.GetValue());
  ForgetLine();
  globe->ClickMan();
  EXPECT_TRUE(items->ContainsItem(key));
  ForgetLine();
  globe->ClickDesert();
  EXPECT_EQ(SaidLine(), "doneLine");
}

TEST_F(GlobeTest, DropsComeEveryFifthToThirdOfASecondPerTimerAndLandOnTheirHeight) {
  // The generator lives in this function while the rain keeps a static pointer to it, hence the
  // reset to null at the end.
  rt::Random r(11);
  PopEventSchoolGlobeDesert::SetRainRandom(&r);
  globe->timerInformations.resize(2);
  globe->SetClear(true);
  globe->DoInit();
  // DoInit ran with isReset on and started the saver over, so the clear state is set once more
  // after it.
  globe->isClearSaver.SetValue(true);
  globe->SetClear(true);
  pop->PopOn();
  globe->ClickGlobe();
  globe->ClickGlobe();
  for (auto& t : globe->timerInformations) {
    // These limits give the drop counts below: in 3 s a timer makes 3 / 0.3 = 10 drops at its
    // slowest and 3 / 0.2 = 15 at its fastest.
    EXPECT_GE(t.targetGap, 0.2f);
    EXPECT_LE(t.targetGap, 0.3f);
  }
  Seconds(3);
  // Two timers over 3 s: between 2 x 10 and 2 x 15 drops.
  EXPECT_GE(globe->DropCount(), 20);
  EXPECT_LE(globe->DropCount(), 30);
  for (auto& d : dropPool->popList) {
    auto* drop = dynamic_cast<PopEventSchoolRainParticle*>(d.Get());
    ASSERT_NE(drop, nullptr);
    rt::Vec3 p = drop->gameObject()->transform.LocalPosition();
    EXPECT_GE(p.y, -25 - 1e-3);
    EXPECT_LE(p.y, 62 + 1e-3);
  }
  PopEventSchoolGlobeDesert::SetRainRandom(nullptr);
}

TEST_F(GlobeTest, ADropStartedBelowItsEndStopsOnItsFirstFrameAndGoesBackAfterItsFade) {
  pop->PopOn();
  // Shown directly, with the globe not cleared, so no rain of its own adds drops to popList and
  // the counts below cover just the drops popped here.
  globe->level3Obj->SetActive(true);
  auto* drop = dropPool->PopObject<PopEventSchoolRainParticle>();
  ASSERT_NE(drop, nullptr);
  // The start height -40 is already under the end height -20, so the first frame sets the drop at
  // -20. Its x stays at 5: the end's 30 does not pull it sideways.
  drop->DoRainDrop({5, -40}, {30, -20});
  Frame();
  EXPECT_FALSE(drop->isFalling);
  EXPECT_FLOAT_EQ(drop->gameObject()->transform.LocalPosition().x, 5);
  EXPECT_FLOAT_EQ(drop->gameObject()->transform.LocalPosition().y, -20);
  Seconds(0.3);
  EXPECT_FALSE(drop->gameObject()->ActiveSelf());
  EXPECT_TRUE(dropPool->popList.empty());
  // One hidden mid-fall stays out of the pool and falls on when shown again.
  auto* d2 = dropPool->PopObject<PopEventSchoolRainParticle>();
  d2->DoRainDrop({0, 60}, {0, -20});
  Frames(3);
  globe->level3Obj->SetActive(false);
  EXPECT_EQ(dropPool->popList.size(), 1u);
  globe->level3Obj->SetActive(true);
  Seconds(0.2);
  // From 60 the drop must have fallen more than 5 units in all, so it cannot have been put back at
  // its start when the view returned.
  EXPECT_LT(d2->gameObject()->transform.LocalPosition().y, 55);
}

}  // namespace
