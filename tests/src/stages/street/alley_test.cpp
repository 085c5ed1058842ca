// The alley: the bricks' own push (first empty place, no repeats) and their
// reset, the key dropping once, the trash-can letters, the pole with and
// without gloves (the shock, its figure and the lamp's flicker), the
// hold-to-pull lines and their close lock, the cat's snore, wake and path,
// and the speed-run draws of both code locks.
#include <gtest/gtest.h>

#include <set>

#include "../../stage/StagePlayTestWorld.h"
#include "core/PoolingManagerBase.h"
#include "engine/core/random.h"
#include "stage/hero/SleepZEffect.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/street/AlleyBrickButton.h"
#include "stages/street/AlleyBrickEvent.h"
#include "stages/street/AlleyPowerPole.h"
#include "stages/street/AlleySleepingCat.h"
#include "stages/street/AlleyTrashCanEvent.h"
#include "stages/street/PopEventPowerPole.h"
#include "stages/street/PopEventPowerPoleLine.h"
#include "stages/street/PowerPoleLine.h"
#include "stages/street/TrashCanButton.h"

namespace {

// Builds the alley's puzzles in code and plays them through clicks, taps and stepped time. The
// brick and trash-can locks share one seeded random source and show their answers as clue
// pictures, which the tests read back through maps from sprite to number. The pole's popup and the
// pole point at each other: two spread lines either tie and light the lamp or set off the shock,
// and the cat reads that popup to know whether to snore or leave. Start acts as a stage load,
// either fresh or from the savers, and must run before a test touches the puzzles.
class AlleyTest : public StagePlayTestWorld {
 protected:
  void SetUp() override {
    StagePlayTestWorld::SetUp();
    // A fixed seed makes the locks' draws repeat from run to run.
    random.Seed(5);
    InputArrayPassword::SetDrawRandom(&random);
    gm->nowStageId = "Alley";
    // Made before MakeBricks, which copies the clip into the brick event; the tests later count
    // its starts.
    dropClip = Clip("test/drop");
    MakeBricks();
    MakeTrashCan();
    MakePole();
    // Comes after MakePole, because the cat is handed the popup that MakePole creates.
    MakeCat();
  }
  // The locks draw from this fixture's own member, so the pointer is taken back before the fixture
  // goes away.
  void InputArrayPasswordReset() override { InputArrayPassword::SetDrawRandom(nullptr); }

  void MakeBricks() {
    rt::GameObject* pop = MakeObj("BrickPop");
    bricks = pop->AddComponent<AlleyBrickEvent>();
    bricks->saveId = "AlleyBricks";
    bricks->passwordKindsLength = 4;
    bricks->passwordLength = 4;
    // Each entry is a brick's index, listed in the order of the pushes: brick 2 first, brick 1
    // last.
    bricks->staticPassword = {2, 0, 3, 1};
    // -1 marks an empty place; 0 cannot, since it is the first brick.
    bricks->defaultPassword = {-1, -1, -1, -1};
    bricks->isResetRandom = true;
    // Bars the plain left-to-right order from the draws. The speed-run test checks that it never
    // comes up.
    bricks->avoidPasswords.push_back({{0, 1, 2, 3}});
    bricks->dropClip = dropClip;
    bricks->keyOnOfferObj = MakeObj("Key", pop, false);
    // The object that gets shown is also the one that falls, so the drop test can read both from
    // one object.
    bricks->keyYTrf = bricks->keyOnOfferObj;
    bricks->driverFieldObj = MakeObj("Screwdriver", nullptr, false);
    rt::GameObject* reset = MakeObj("Reset", pop);
    bricks->resetButton = reset->AddComponent<PopEventResetButton>();
    reset->AddComponent<rt::SpriteRenderer>();
    for (int i = 0; i < 4; ++i) {
      // Adds the number pictures for brick i before its button, so the two lists keep the same
      // order.
      BrickPasswordInfo(i);
      rt::GameObject* b = MakeObj("Brick" + std::to_string(i), pop);
      auto* brick = b->AddComponent<AlleyBrickButton>();
      brick->alleyBrickEvent = bricks;
      brick->birckRen = b->AddComponent<rt::SpriteRenderer>();
      brick->fieldRen = MakeObj("Field" + std::to_string(i))->AddComponent<rt::SpriteRenderer>();
      brick->fieldOnSprite = fieldOn;
      brick->fieldOffSprite = fieldOff;
      bricks->alleyBrickButtons.push_back(brick);
      bricks->roadNumberRens.push_back(MakeObj("Road" + std::to_string(i), pop)->AddComponent<rt::SpriteRenderer>());
      bricks->fieldRoadNumberRens.push_back(
          MakeObj("FieldRoad" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
    }
  }
  // Gives a place its two number pictures, one for the close-up and one for the field. The sprites
  // are blank, so their addresses are what tells them apart, and the map turns an address back
  // into a place.
  void BrickPasswordInfo(int place) {
    AlleyBrickEvent::BrickPasswordInformation info;
    info.numberSprite = std::make_shared<rt::Sprite>();
    info.fieldNumberSprite = std::make_shared<rt::Sprite>();
    numberPlace[info.numberSprite.get()] = place;
    numberPlace[info.fieldNumberSprite.get()] = place;
    bricks->brickPasswordInformations.push_back(info);
  }

  void MakeTrashCan() {
    rt::GameObject* pop = MakeObj("TrashCanPop");
    can = pop->AddComponent<AlleyTrashCanEvent>();
    can->saveId = "AlleyTrashCan";
    can->passwordKindsLength = 6;
    can->passwordLength = 4;
    can->staticPassword = {2, 0, 5, 4};
    can->defaultPassword = {0, 0, 0, 0};
    can->isResetRandom = true;
    can->isReduplication = true;
    // At least three different letters in four places, so a draw may hold one letter twice, as in
    // 2 2 5 4, but not two pairs.
    can->minVarious = 3;
    for (int v = 0; v < 6; ++v) {
      AlleyTrashCanEvent::TrashCanPasswordInformation info;
      info.posterAlphabetSprite = std::make_shared<rt::Sprite>();
      info.buttonAlphabetSprite = std::make_shared<rt::Sprite>();
      // Poster and button pictures of one letter map to the same value, so a clue can be compared
      // with the input as plain numbers.
      letter[info.posterAlphabetSprite.get()] = v;
      letter[info.buttonAlphabetSprite.get()] = v;
      can->trashCanPasswordInformations.push_back(info);
    }
    for (int i = 0; i < 4; ++i) {
      auto* b = MakeObj("Letter" + std::to_string(i), pop)->AddComponent<TrashCanButton>();
      b->alleyTrashCan = can;
      b->numberRen = b->gameObject()->AddComponent<rt::SpriteRenderer>();
      can->trashCanButtons.push_back(b);
      can->justHintNumberRens.push_back(MakeObj("Poster" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
    }
    can->trashCanCoverObj = MakeObj("Lid", pop);
    can->fieldCoverOnObj = MakeObj("FieldLid");
    can->rubberEventObject = MakeObj("Gloves", pop, false);
  }

  // Builds the pole in the field and its close-up, then links them both ways. Making it also
  // fetches the gloves item that the hold-to-pull test uses again.
  void MakePole() {
    gloves = Kind(0);
    rt::GameObject* room = MakeObj("PowerPole");
    pole = room->AddComponent<AlleyPowerPole>();
    pole->caseTrf = MakeObj("Case", room);
    pole->lightObj = MakeObj("Light", room, false);
    pole->lampBlackObj = MakeObj("LampBlack", room);
    pole->ShockWaveChar = MakeObj("ShockFigure", room, false);
    // Parked far from where the hero will stand, so the shock test can tell that the figure was
    // moved to him.
    pole->ShockWaveChar->transform.SetPosition({-50, 20, 0});
    rt::GameObject* eye = MakeObj("WhiteEye", room, false);
    pole->whiteEye = eye->AddComponent<rt::SpriteRenderer>();
    shockClip = Clip("test/shock");
    pole->electricShockClip = shockClip;

    rt::GameObject* popObj = MakeObj("PowerPolePop", nullptr, false);
    polePop = popObj->AddComponent<PopEvent>();
    polePopEvent = popObj->AddComponent<PopEventPowerPole>();
    polePopEvent->myPopEvent = polePop;
    polePopEvent->alleyPowerPole = pole;
    polePopEvent->rubberGlovesItem = gloves;
    polePopEvent->tileObj = MakeObj("Tie", popObj, false);
    pole->popEventPowerPole = polePopEvent;
    for (int i = 0; i < 2; ++i) {
      rt::GameObject* l = MakeObj(i == 0 ? "UpLine" : "DownLine", popObj);
      auto* line = l->AddComponent<PopEventPowerPoleLine>();
      line->popEventPowerPole = polePopEvent;
      // Each line needs a saver name of its own, or one saved value would stand for both lines.
      line->powerpoleLineSpread.SaveName = i == 0 ? "AlleyPoleLineUp.isSpread" : "AlleyPoleLineDown.isSpread";
      line->spreadObj = MakeObj("Spread", l, false);
      line->spreadRen = line->spreadObj->AddComponent<rt::SpriteRenderer>();
      line->curvedObj = MakeObj("Curved", l);
      line->curvedRen = line->curvedObj->AddComponent<rt::SpriteRenderer>();
      (i == 0 ? polePopEvent->upLine : polePopEvent->downLine) = line;
    }
  }

  void MakeCat() {
    rt::GameObject* go = MakeObj("Cat");
    go->transform.SetPosition({-18, -18, 0});
    cat = go->AddComponent<AlleySleepingCat>();
    // The cat looks at the popup, not at the pole or its lamp, to learn that the lines are tied.
    cat->eventPowerPole = polePopEvent;
    cat->keyObj = MakeObj("CatKey", nullptr, false);
    zPool = MakeObj("ZPool", go)->AddComponent<PoolingManagerBase>();
    rt::GameObject* z = MakeObj("Z", zPool->gameObject(), false);
    auto* ze = z->AddComponent<SleepZEffect>();
    ze->myRen = z->AddComponent<rt::SpriteRenderer>();
    zPool->poolObject = ze;
    // Called only once the pool has its template Z, which itself stays hidden.
    zPool->PoolManagerSet();
    cat->sleepZPoolManager = zPool;
  }

  // Acts as a stage load. A reset load gives the fixed answers in normal play and fresh draws in a
  // speed run; a load without reset restores what the savers hold. The objects keep their place
  // and visibility from before unless their own DoInit sets them, so some tests put things back by
  // hand.
  void Start(bool reset, bool speedRun = false) {
    gm->isReset = reset;
    gm->playMode = speedRun ? GameManager::PlayMode::SpeedRun : GameManager::PlayMode::Normal;
    bricks->isActionPlaying = false;
    bricks->DoInit();
    can->DoInit();
    for (auto* l : {polePopEvent->upLine.Get(), polePopEvent->downLine.Get()}) l->DoInit();
    polePopEvent->DoInit();
    cat->DoInit();
    // Only this load counts as a reset: a DoInit that a test calls afterwards loads as a restart.
    gm->isReset = false;
  }
  // Adds the item and then equips the last slot, where the new one lands.
  void Hold(ItemInformation* kind) {
    items->AddItemToHero(kind, true);
    items->SetEquipIndex(items->ItemCount() - 1, true, true);
  }
  // Reads the saved brick row in push order, with -1 for the places still empty.
  std::vector<int> Input() {
    std::vector<int> v;
    for (auto& s : bricks->passwordSavers) v.push_back(s.GetValue());
    return v;
  }
  std::vector<int> Answer(InputArrayPassword* p) {
    std::vector<int> v;
    for (auto& s : p->answerSavers) v.push_back(s.GetValue());
    return v;
  }
  // A pushed brick rests at exactly x 12, so one still on its way counts as not pushed.
  bool Pushed(int i) {
    return bricks->alleyBrickButtons[static_cast<size_t>(i)]->gameObject()->transform.LocalPosition().x == 12;
  }
  // Covers the global lock, the close-up's close lock and the hero's move lock, so a scene that
  // forgets to let go of one of them is caught.
  bool LocksEmpty() {
    return !ui->allLockReason.IsLock() && !ui->popEventCloseLockReason.IsLock() && !HeroMoveLock()->IsLock();
  }
  LockReason* HeroMoveLock() { return UIManager::HeroMoveLock(); }

  rt::Random random;
  rt::AudioClipRef dropClip, shockClip;
  rt::SpritePtr fieldOn = std::make_shared<rt::Sprite>(), fieldOff = std::make_shared<rt::Sprite>();
  // Keyed by raw address. The events' own lists share ownership of the sprites and keep those
  // addresses valid.
  std::map<const rt::Sprite*, int> numberPlace, letter;
  AlleyBrickEvent* bricks = nullptr;
  AlleyTrashCanEvent* can = nullptr;
  AlleyPowerPole* pole = nullptr;
  PopEvent* polePop = nullptr;
  PopEventPowerPole* polePopEvent = nullptr;
  AlleySleepingCat* cat = nullptr;
  PoolingManagerBase* zPool = nullptr;
  ItemInformation* gloves = nullptr;
};

// Each case loads afresh and clicks without letting time pass, so it also shows that a push is
// recorded at the click and not when its motion ends.
TEST_F(AlleyTest, BrickPushesFillTheFirstEmptyPlaceAndRefuseARepeat) {
  struct Case {
    std::vector<int> taps;
    std::vector<int> input;
    bool solved;
  };
  const Case cases[] = {
      {{}, {-1, -1, -1, -1}, false},          {{2}, {2, -1, -1, -1}, false},
      {{2, 2}, {2, -1, -1, -1}, false},                                             // a brick already in does nothing
      {{2, 0, 2, 3}, {2, 0, 3, -1}, false},   {{0, 1, 2, 3}, {0, 1, 2, 3}, false},  // full and wrong: it stays
      {{0, 1, 2, 3, 2}, {0, 1, 2, 3}, false}, {{2, 0, 3, 1}, {2, 0, 3, 1}, true},
  };
  for (const Case& c : cases) {
    Start(true);
    for (int t : c.taps) bricks->alleyBrickButtons[static_cast<size_t>(t)]->ClickThis();
    EXPECT_EQ(Input(), c.input) << "taps " << ::testing::PrintToString(c.taps);
    EXPECT_EQ(bricks->IsSolved(), c.solved) << ::testing::PrintToString(c.taps);
  }
}

TEST_F(AlleyTest, TheRoadShowsEachBricksPlaceAndTheResetEmptiesAnUnsolvedRow) {
  Start(true);
  // Answer 2 0 3 1: brick 2 goes first, brick 0 second, brick 3 third, brick 1
  // fourth.
  std::vector<int> shown;
  // The road pictures are listed by brick and show that brick's place, the reverse of the answer.
  // In 2 0 3 1 brick 0 stands at index 1, so its picture reads 2.
  for (auto& r : bricks->roadNumberRens) shown.push_back(numberPlace[r->sprite.get()] + 1);
  EXPECT_EQ(shown, (std::vector<int>{2, 4, 1, 3}));
  // Uses count because reading a missing sprite with [] would quietly give 0, a valid place.
  for (auto& r : bricks->fieldRoadNumberRens) EXPECT_NE(numberPlace.count(r->sprite.get()), 0u);

  bricks->alleyBrickButtons[1]->ClickThis();
  bricks->alleyBrickButtons[3]->ClickThis();
  // Outlasts one push, so the reset below starts from bricks that have come to rest.
  Seconds(0.6);
  EXPECT_TRUE(Pushed(1));
  EXPECT_EQ(bricks->alleyBrickButtons[1]->fieldRen->sprite, fieldOff);
  bricks->ClickResetButton();
  EXPECT_EQ(Input(), (std::vector<int>{-1, -1, -1, -1}));
  // No time has passed since the click: the reset puts the bricks back at once.
  EXPECT_FALSE(Pushed(1));
  EXPECT_EQ(bricks->alleyBrickButtons[1]->birckRen->color, rt::Color::White());
  EXPECT_EQ(bricks->alleyBrickButtons[1]->fieldRen->sprite, fieldOn);

  // Reloading with two bricks in shows exactly those two pushed.
  bricks->alleyBrickButtons[2]->ClickThis();
  bricks->alleyBrickButtons[0]->ClickThis();
  // Puts the bricks' look back without touching the saved row, so the load has to push them in
  // again itself.
  for (auto& b : bricks->alleyBrickButtons) b->SetReset();
  Start(false);
  EXPECT_TRUE(Pushed(2));
  EXPECT_TRUE(Pushed(0));
  EXPECT_FALSE(Pushed(1));
  EXPECT_FALSE(Pushed(3));
}

// Clicks the last brick while the third is still moving. The row is then solved when either push
// ends, and both endings would call for the key.
TEST_F(AlleyTest, TheKeyDropsOnceWhenTheLastTwoPushesEndTogether) {
  Start(true);
  bricks->alleyBrickButtons[2]->ClickThis();
  bricks->alleyBrickButtons[0]->ClickThis();
  Seconds(0.6);
  bricks->alleyBrickButtons[3]->ClickThis();
  Seconds(0.2);
  bricks->alleyBrickButtons[1]->ClickThis();
  EXPECT_TRUE(bricks->IsSolved()) << "saved at the solving push";
  EXPECT_FALSE(bricks->keyOnOfferObj->ActiveSelf()) << "the key waits for the push to end";
  // 0.2 + 0.35 = 0.55 s after the third click but only 0.35 s after the fourth.
  Seconds(0.35);
  EXPECT_TRUE(bricks->keyOnOfferObj->ActiveSelf()) << "the third brick's push ended solved";
  EXPECT_TRUE(bricks->driverFieldObj->ActiveSelf());
  EXPECT_FALSE(bricks->resetButton->isActive) << "half opacity once solved";
  // Lets the fourth push end as well, which must not start a second drop, and lets the key land.
  Seconds(1);
  EXPECT_EQ(Starts(dropClip), 1) << "one drop for two pushes ending solved";
  EXPECT_EQ(bricks->keyYTrf->transform.LocalPosition().y, 0);

  bricks->ClickResetButton();
  EXPECT_EQ(Input(), (std::vector<int>{2, 0, 3, 1})) << "a solved row ignores the reset";
  EXPECT_TRUE(Pushed(1));
  Start(false);
  EXPECT_TRUE(bricks->keyOnOfferObj->ActiveSelf());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Pushed(i));
  EXPECT_EQ(Starts(dropClip), 1) << "a reload drops nothing";
}

TEST_F(AlleyTest, TheTrashCanLettersWrapAndTheRightWordLiftsTheLid) {
  Start(true);
  std::vector<int> poster;
  for (auto& r : can->justHintNumberRens) poster.push_back(letter[r->sprite.get()]);
  EXPECT_EQ(poster, (std::vector<int>{2, 0, 5, 4}));
  // Starting from 0, seven clicks through six letters come to 7 - 6 = 1.
  for (int i = 0; i < 7; ++i) can->trashCanButtons[1]->ClickThis();
  EXPECT_EQ(letter[can->trashCanButtons[1]->numberRen->sprite.get()], 1) << "six letters, then round again";
  can->trashCanButtons[1]->ClickThis();
  for (int i = 0; i < 5; ++i) can->trashCanButtons[1]->ClickThis();  // 2 + 5 = 7 -> 1
  for (int i = 0; i < 5; ++i) can->trashCanButtons[1]->ClickThis();  // back to 0
  EXPECT_EQ(can->passwordSavers[1].GetValue(), 0);
  // Place 1 is back at 0, which its answer asks for. The others start at 0, so 2, 5 and 4 clicks
  // spell 2 0 5 4 and the last click solves it.
  for (int i = 0; i < 2; ++i) can->trashCanButtons[0]->ClickThis();
  for (int i = 0; i < 5; ++i) can->trashCanButtons[2]->ClickThis();
  for (int i = 0; i < 4; ++i) can->trashCanButtons[3]->ClickThis();
  EXPECT_TRUE(can->IsSolved());
  EXPECT_TRUE(ui->allLockReason.IsLock()) << "TrashCanOpen for 0.1 s";
  EXPECT_FALSE(can->rubberEventObject->ActiveSelf());
  Seconds(0.2);
  EXPECT_TRUE(can->rubberEventObject->ActiveSelf());
  // The lid in the close-up is lifted and the one in the field shifts, so both views show the can
  // open.
  EXPECT_EQ(can->trashCanCoverObj->transform.LocalPosition().y, 56);
  EXPECT_EQ(can->fieldCoverOnObj->transform.LocalPosition().x, 1);
  EXPECT_TRUE(LocksEmpty());
  // If the click counted, this place would move on from 2 to 3.
  can->trashCanButtons[0]->ClickThis();
  EXPECT_EQ(can->passwordSavers[0].GetValue(), 2) << "a solved lock ignores its buttons";
}

TEST_F(AlleyTest, SpeedRunDrawsBothLocksAfreshAndTheCluesFollow) {
  std::set<std::vector<int>> brickDraws, canDraws;
  for (int seed = 1; seed <= 12; ++seed) {
    // The locks read from this same random source, so seeding it here changes their next draws.
    random.Seed(static_cast<uint64_t>(seed));
    Start(true, true);
    std::vector<int> b = Answer(bricks), c = Answer(can);
    // Four different values out of four bricks, so the answer is an order of all of them.
    EXPECT_EQ(std::set<int>(b.begin(), b.end()).size(), 4u) << "no brick twice";
    EXPECT_NE(b, (std::vector<int>{0, 1, 2, 3})) << "never plain left to right";
    EXPECT_GE(std::set<int>(c.begin(), c.end()).size(), 3u);
    for (int v : c) EXPECT_TRUE(v >= 0 && v < 6);
    EXPECT_EQ(Input(), (std::vector<int>{-1, -1, -1, -1})) << "the brick input starts empty";
    for (size_t j = 0; j < 4; ++j) {
      // The brick named at place j must show j on its road picture, while the trash can's posters
      // simply follow the answer from left to right.
      EXPECT_EQ(numberPlace[bricks->roadNumberRens[static_cast<size_t>(b[j])]->sprite.get()], static_cast<int>(j));
      EXPECT_EQ(letter[can->justHintNumberRens[j]->sprite.get()], c[j]);
    }
    brickDraws.insert(b);
    canDraws.insert(c);
  }
  // The bricks have at most 24 - 1 = 23 orders to draw from, so some of twelve seeds may agree.
  // The limits leave room for that but still catch a lock that keeps giving the same answer.
  EXPECT_GT(brickDraws.size(), 4u) << "fresh draws, not one fallback";
  EXPECT_GT(canDraws.size(), 8u);
}

TEST_F(AlleyTest, BothLinesWithTheGlovesTieThemAndLightTheLampForGood) {
  Start(true);
  Hold(gloves);
  polePop->PopOn();
  polePopEvent->upLine->ClickThis();
  EXPECT_FALSE(polePopEvent->IsClear());
  polePopEvent->downLine->ClickThis();
  EXPECT_TRUE(polePopEvent->IsClear());
  EXPECT_TRUE(pole->IsLampLit());
  EXPECT_TRUE(polePopEvent->tileObj->ActiveSelf());
  // The tie picture takes over from the line's own, though the line itself still counts as spread.
  EXPECT_FALSE(polePopEvent->upLine->spreadRen->Enabled());
  EXPECT_EQ(ItemManager::HeldItem(), gloves) << "the gloves stay in the hand";
  polePopEvent->upLine->ClickThis();
  EXPECT_TRUE(polePopEvent->upLine->IsSpread()) << "tied lines ignore taps";
  EXPECT_FALSE(pole->isShockPlaying);

  Start(false);
  EXPECT_TRUE(pole->IsLampLit());
  EXPECT_TRUE(polePopEvent->tileObj->ActiveSelf());
  // A fresh load after a finished one must forget the tie and both lines.
  Start(true);
  EXPECT_FALSE(polePopEvent->IsClear());
  EXPECT_FALSE(polePopEvent->upLine->IsSpread());
}

TEST_F(AlleyTest, BareHandedTheShockPlaysOnceAndLeavesTheLinesHanging) {
  // Stands in for the hero's drawn body. The shock blackens the renderers in myVisualRens, so it
  // has to be listed there.
  rt::SpriteRenderer* body = MakeObj("Body", anim->gameObject())->AddComponent<rt::SpriteRenderer>();
  anim->myVisualRens.push_back(body);
  Start(true);
  // x 18 is neither the figure's parked -50 nor 0, so the checks below prove that the figure and
  // the eye follow the hero.
  hero->gameObject()->transform.SetPosition({18, -36, 0});
  polePop->PopOn();
  polePopEvent->upLine->ClickThis();
  EXPECT_FALSE(pole->isShockPlaying) << "one line alone is safe";
  polePopEvent->downLine->ClickThis();
  EXPECT_TRUE(pole->isShockPlaying);
  // A second call while the shock runs must be ignored; the clip count further down proves it.
  pole->PlayPowerPoleAnimation();
  EXPECT_TRUE(ui->allLockReason.IsLock());
  Frames(7);
  // The figure stands at the hero's x the moment it shows.
  EXPECT_TRUE(pole->ShockWaveChar->ActiveSelf());
  EXPECT_EQ(pole->ShockWaveChar->transform.Position().x, 18);
  EXPECT_FALSE(polePop->isOn) << "the shock closes the close-up";
  // The lines drop as the shock begins, so reopening the close-up finds both hanging again.
  EXPECT_FALSE(polePopEvent->upLine->IsSpread());
  EXPECT_FALSE(polePopEvent->downLine->IsSpread());
  Seconds(1.6);
  EXPECT_EQ(body->color, rt::Color::Black());
  EXPECT_TRUE(pole->whiteEye->gameObject()->ActiveSelf());
  EXPECT_EQ(pole->whiteEye->transform().Position().x, 18);
  // About 3 s after the second click the shock is over and has given back its locks, while the
  // lamp's flicker and the hero's fade may still be running.
  Seconds(1.4);
  EXPECT_FALSE(pole->isShockPlaying);
  EXPECT_EQ(Starts(shockClip), 1) << "never two shocks at once";
  EXPECT_TRUE(LocksEmpty());
  Seconds(1);
  EXPECT_FALSE(pole->IsLampLit()) << "the flicker ends dark";
  EXPECT_EQ(body->color, rt::Color::White()) << "the blackened hero fades back";
  // Nothing of a failed try is saved, so a restart shows the lines hanging.
  Start(false);
  EXPECT_FALSE(polePopEvent->upLine->IsSpread());
  EXPECT_FALSE(polePopEvent->IsClear());
}

TEST_F(AlleyTest, LightingTheLampStopsAFlickerStillRunning) {
  Start(true);
  pole->LightOnOffAnimation(0.3f, 6);
  Seconds(0.4);
  pole->LightOn();
  // Looks eight times over 8 x 0.3 = 2.4 s, so a flicker that kept running would be caught in one
  // of its dark steps.
  for (int i = 0; i < 8; ++i) {
    Seconds(0.3);
    EXPECT_TRUE(pole->IsLampLit()) << "step " << i;
  }
}

TEST_F(AlleyTest, HoldToPullLinesShockBareHandedAndStopAtTheTargetWithTheItem) {
  rt::GameObject* popObj = MakeObj("HoldPop", nullptr, false);
  auto* pop = popObj->AddComponent<PopEvent>();
  auto* lines = popObj->AddComponent<PowerPoleLine>();
  lines->myPopEvent = pop;
  lines->alleyPowerPole = pole;
  lines->rubberItem = gloves;
  lines->upLine.myTrf = MakeObj("Up", popObj);
  lines->downLine.myTrf = MakeObj("Down", popObj);
  // The down line rests at -60, turns live at -40 and stops at -36. The up line keeps its
  // defaults, and the checks expect the mirror image, from 60 to 36.
  lines->downLine.defaultPosition = {0, -60};
  lines->downLine.targetPosition = {0, -36};
  lines->downLine.electricPosition = {0, -40};
  Start(true);
  lines->DoInit();

  // With the item: both stop at their marks, nothing saved or lit.
  Hold(gloves);
  pop->PopOn();
  EXPECT_EQ(lines->upLine.myTrf->transform.LocalPosition().y, 60);
  lines->SetDown();
  EXPECT_TRUE(ui->popEventCloseLockReason.IsLock());
  // 60 to 36 is 24 units, which takes 0.75 s at 32 units a second, so both lines have long stopped
  // by now.
  Seconds(1.5);
  float up = lines->upLine.myTrf->transform.LocalPosition().y;
  float down = lines->downLine.myTrf->transform.LocalPosition().y;
  EXPECT_LT(up, 36);
  // A line stops on the first step that passes its mark, so it may overshoot by up to one frame's
  // travel, 32 * kDt. The 0.01 covers float rounding.
  EXPECT_GT(up, 36 - 32 * kDt - 0.01);
  EXPECT_GT(down, -36);
  EXPECT_FALSE(pole->isShockPlaying);
  EXPECT_FALSE(polePopEvent->IsClear());
  EXPECT_FALSE(pole->IsLampLit());
  lines->SetUp();
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock());
  // The way back is the same 24 units and takes about 0.5 s at 48 units a second.
  Seconds(1);
  EXPECT_GT(lines->upLine.myTrf->transform.LocalPosition().y, 60) << "back at 48 u/s, stopping just past rest";

  // Bare-handed: the shock starts past the electric mark and closes the
  // close-up while the lines are still held; the close lock goes with it.
  items->RemoveEquipItem();
  pop->PopOn();
  lines->SetDown();
  Seconds(0.5);
  EXPECT_FALSE(pole->isShockPlaying) << "60 to 40 takes 0.625 s";
  // Now 0.8 s into the hold, past the 0.625 s at which the electric mark is reached.
  Seconds(0.3);
  EXPECT_TRUE(pole->isShockPlaying);
  EXPECT_TRUE(ui->popEventCloseLockReason.IsLock()) << "still held: the close-up cannot be closed";
  // Closed through the UI directly, because the held lock would keep the player from closing it.
  ui->PopOff(pop);
  EXPECT_FALSE(ui->popEventCloseLockReason.IsLock()) << "closing lets the hold go";
  EXPECT_FALSE(lines->isDown);
  // Runs the shock to its end. The single clip start shows that the interrupted hold did not set
  // off another.
  Seconds(3.5);
  EXPECT_TRUE(LocksEmpty());
  EXPECT_EQ(Starts(shockClip), 1);
}

// The cat lies on tile (-1, -1) of an 18-unit grid. The way depends on which distance to the hero
// is larger: beside it on its row gives A, above or below it gives B. At (0, 0) both distances are
// one tile, and B wins.
TEST_F(AlleyTest, TheCatPathFollowsWhereTheHeroStands) {
  struct Case {
    rt::Vec2i heroTile;
    AlleySleepingCat::CatPath path;
  };
  const Case cases[] = {
      {{-2, -1}, AlleySleepingCat::CatPath::A}, {{0, -1}, AlleySleepingCat::CatPath::A},
      {{-1, 0}, AlleySleepingCat::CatPath::B},  {{-1, -2}, AlleySleepingCat::CatPath::B},
      {{0, 0}, AlleySleepingCat::CatPath::B},  // a tie goes the second way
  };
  for (const Case& c : cases)
    EXPECT_EQ(AlleySleepingCat::ChoosePath({c.heroTile.x * 18.0f, c.heroTile.y * 18.0f}, {-18, -18}), c.path)
        << c.heroTile.x << "," << c.heroTile.y;
}

TEST_F(AlleyTest, TheCatSnoresInTheDarkAndLeavesItsKeyOnceTheLampIsLit) {
  Start(true);
  cat->StartEventAction();
  Seconds(0.1);
  cat->StartEventAction();  // within its 0.85 s: nothing new
  Seconds(1);
  // Both Zs belong to the first tap, since the second came too soon to start a snore.
  EXPECT_EQ(zPool->popList.size(), 2u) << "two Zs for two taps in a row";
  EXPECT_FALSE(cat->IsGone());
  Seconds(2);

  Hold(gloves);
  polePopEvent->upLine->ClickThis();
  polePopEvent->downLine->ClickThis();
  for (bool sideways : {true, false}) {
    Start(true);
    // The pass before left the cat hidden, turned and at the end of its walk, with the key
    // showing. The load does not undo this, so it is put back by hand.
    cat->gameObject()->SetActive(true);
    cat->transform().SetPosition({-18, -18, 0});
    cat->transform().SetLocalEulerAngles({0, 0, 0});
    cat->keyObj->SetActive(false);
    // The fresh load has just cleared the tied state, so it is set straight into the saver that
    // the cat's popup keeps.
    polePopEvent->clearPowerPoleEvent.SetValue(true);
    // One tile to the right of the cat for path A, one tile above it for path B.
    hero->gameObject()->transform.SetPosition(sideways ? rt::Vec3{0, -18, 0} : rt::Vec3{-18, 0, 0});
    cat->StartEventAction();
    EXPECT_TRUE(cat->IsGone()) << "saved at the tap";
    EXPECT_TRUE(ui->allLockReason.IsLock());
    Seconds(1.8);
    EXPECT_TRUE(cat->keyObj->ActiveSelf()) << "the key shows as it turns";
    EXPECT_EQ(cat->transform().LocalEulerAngles().y, 180);
    // 4.1 s after the tap, when the cat is partway along and the two ways can be told apart.
    Seconds(2.3);
    ASSERT_TRUE(cat->gameObject()->ActiveSelf());
    if (sideways) {
      EXPECT_EQ(cat->transform().Position().y, -54) << "path A goes down first";
      EXPECT_GT(cat->transform().Position().x, -18);
    } else {
      EXPECT_EQ(cat->transform().Position().x, 36) << "path B goes right along its row first";
      EXPECT_EQ(cat->transform().Position().y, -36);
    }
    Seconds(2);
    EXPECT_FALSE(cat->gameObject()->ActiveSelf());
    // Both ways end six tiles to the right, from -18 to 90. A drops two rows, -18 to -54, and B
    // only one, to -36.
    EXPECT_EQ(cat->transform().Position().x, 90);
    EXPECT_EQ(cat->transform().Position().y, sideways ? -54 : -36);
    EXPECT_TRUE(LocksEmpty());
  }
  // Shows the cat and hides the key, the opposite of the saved state, so the reload has to set
  // both right itself.
  cat->gameObject()->SetActive(true);
  cat->keyObj->SetActive(false);
  Start(false);
  EXPECT_FALSE(cat->gameObject()->ActiveSelf()) << "a reload shows only the key";
  EXPECT_TRUE(cat->keyObj->ActiveSelf());
}

}  // namespace
