// The laced shoe and the sliding frame: the lace's start at eyelet 0, its
// drawn orders and drawn segments, the reset; the frame's moves, its error
// on a blocked piece, the closing-up (live and restored alike) and the hatch.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SchoolStageTestWorld.h"
#include "core/AudioSourcePool.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "stage/popups/PopEventResetButton.h"
#include "stages/school/PopEventSchoolDoorPuzzle.h"
#include "stages/school/PopEventSchoolDoorPuzzleTile.h"
#include "stages/school/SchoolPopEventShoesHoleButton.h"
#include "stages/school/SchoolPopEventShoesLine.h"
#include "stages/school/SchoolPopEventShoesPuzzle.h"

namespace {

class LaceFrameWorld : public SchoolStageTestWorld {
 protected:
  void SetUp() override {
    SchoolStageTestWorld::SetUp();
    sm->woodDoorOpenClip = Clip("test/woodDoorOpen");
  }
};

// ---------- laced shoe ----------

class ShoeTest : public LaceFrameWorld {
 protected:
  void SetUp() override {
    LaceFrameWorld::SetUp();
    shoe = MakeObj("LacedShoe")->AddComponent<SchoolPopEventShoesPuzzle>();
    shoe->saveId = "SchoolShoeLace";
    shoe->passwordLength = 6;
    shoe->passwordKindsLength = 6;
    shoe->isResetRandom = true;
    shoe->isResetRandomAllCustom = true;
    shoe->defaultPassword = {-1, -1, -1, -1, -1, -1};
    shoe->staticPassword = {0, 3, 2, 5, 1, 4};
    shoe->itemGetCol = MakeObj("Magnet")->AddComponent<rt::BoxCollider2D>();
    shoe->itemGetCol->SetEnabled(false);
    shoe->resetBtnObj = MakeObj("ResetObj");
    shoe->resetButton = shoe->resetBtnObj->AddComponent<PopEventResetButton>();
    shoe->resetBtnObj->AddComponent<rt::SpriteRenderer>();
    for (int i = 0; i < 6; ++i) {
      rt::GameObject* go = MakeObj("Eyelet" + std::to_string(i));
      go->transform.SetPosition({i < 3 ? -10.0f : 10.0f, 20.0f - 10 * (i % 3), 0});
      auto* e = go->AddComponent<SchoolPopEventShoesHoleButton>();
      e->myRen = go->AddComponent<rt::SpriteRenderer>();
      e->upSprite = std::make_shared<rt::Sprite>();
      e->downSprite = std::make_shared<rt::Sprite>();
      shoe->schoolPopEventShoesHoleButtons.emplace_back(e);
    }
    for (int d = 0; d < 3; ++d) {
      SchoolPopEventShoesPuzzle::LineInformation info;
      info.mySprite = std::make_shared<rt::Sprite>();
      info.myMiniSprite = std::make_shared<rt::Sprite>();
      info.myMiniUnderSprite = std::make_shared<rt::Sprite>();
      shoe->uplineInformations.push_back(info);
    }
    shoe->linePoolingManager = Pool("Lines");
    shoe->miniLinePoolingManager = Pool("MiniLines");
  }
  PoolingManagerBase* Pool(const std::string& name) {
    rt::GameObject* go = MakeObj(name);
    auto* pool = go->AddComponent<PoolingManagerBase>();
    rt::GameObject* unit = MakeObj("Segment", go, false);
    auto* line = unit->AddComponent<SchoolPopEventShoesLine>();
    line->myRen = unit->AddComponent<rt::SpriteRenderer>();
    line->myRen->sortingOrder = 1006;  // the card's order (the shoe's segments set their own)
    pool->poolObject = line;
    pool->PoolManagerSet();
    return pool;
  }
  std::vector<int> Inputs() {
    std::vector<int> out;
    for (auto& s : shoe->passwordSavers) out.push_back(s.GetValue());
    return out;
  }
  std::vector<int> Answer() {
    std::vector<int> out;
    for (auto& s : shoe->answerSavers) out.push_back(s.GetValue());
    return out;
  }
  SchoolPopEventShoesHoleButton* Eye(int i) { return shoe->schoolPopEventShoesHoleButtons[i].Get(); }
  // A threaded strand: the followed colour through its own side's colour.
  rt::Color Threaded(SchoolPopEventShoesLine* line) {
    const rt::Color &f = shoe->followColor, &c = line->baseColor;
    return {f.r * c.r, f.g * c.g, f.b * c.b, f.a * c.a};
  }
  SchoolPopEventShoesPuzzle* shoe;
};

TEST_F(ShoeTest, AFreshShoeStartsPressedAtEyeletZeroAndSolvesInTheLacesOrder) {
  shoe->shoeDialogueSet = Lines({"school_shoe"});
  shoe->DoInit();
  shoe->ClickShoe();
  EXPECT_EQ(SaidLine(), "school_shoe") << "the shoe waiting for its lace";
  ForgetLine();
  EXPECT_EQ(Inputs(), (std::vector<int>{0, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(Eye(0)->isDown);
  Eye(0)->ClickThis();  // already down: nothing
  EXPECT_EQ(Inputs()[1], -1);
  for (int e : {3, 2}) Eye(e)->ClickThis();  // right so far
  EXPECT_EQ(Inputs(), (std::vector<int>{0, 3, 2, -1, -1, -1}));
  shoe->ClickResetButton();
  EXPECT_EQ(Inputs(), (std::vector<int>{0, -1, -1, -1, -1, -1}));
  EXPECT_FALSE(Eye(3)->isDown);
  for (int e : {3, 2, 5, 1}) Eye(e)->ClickThis();
  EXPECT_FALSE(shoe->IsSolved());
  EXPECT_FALSE(shoe->itemGetCol->Enabled());
  Eye(4)->ClickThis();
  EXPECT_TRUE(shoe->IsSolved());
  EXPECT_TRUE(shoe->itemGetCol->Enabled());
  EXPECT_FALSE(shoe->resetButton->isActive);
  EXPECT_FALSE(shoe->resetBtnObj->ActiveSelf());
  shoe->ClickResetButton();
  EXPECT_EQ(Inputs()[5], 4);
  // A tap on the laced shoe, an eyelet or the shoe itself, says it is done
  // and changes nothing (before, the shoe said its lace was pulled out).
  EXPECT_EQ(SaidLine(), "");
  Eye(2)->ClickThis();
  EXPECT_EQ(SaidLine(), "school_shoe_done");
  ForgetLine();
  shoe->ClickShoe();
  EXPECT_EQ(SaidLine(), "school_shoe_done");
  ForgetLine();
  EXPECT_EQ(Inputs(), (std::vector<int>{0, 3, 2, 5, 1, 4}));
  // The card keeps the lace that was followed, so the solved shoe still shows what was done.
  EXPECT_EQ(shoe->miniLinePoolingManager->popList.size(), 5u);
  // The laced shoe keeps its whole lace, live and after a restart (a shoe
  // drawn without its lace would read as not done).
  // The card draws the strands behind the shoe apart from those in front, and
  // so does the laced shoe: the two in front in the followed colour, the three
  // behind dimmed by their own colour ("just like the card").
  auto wholeLace = [&](const char* when) {
    SCOPED_TRACE(when);
    auto& used = shoe->linePoolingManager->popList;
    ASSERT_EQ(used.size(), 5u);
    int front = 0, behind = 0;
    for (auto& l : used) {
      auto* line = dynamic_cast<SchoolPopEventShoesLine*>(l.Get());
      ASSERT_NE(line, nullptr);
      EXPECT_TRUE(line->gameObject()->ActiveInHierarchy());
      EXPECT_TRUE(line->myRen->Enabled());
      EXPECT_EQ(line->myRen->color, Threaded(line));
      if (line->myRen->color == shoe->followColor) ++front;
      else if (line->myRen->color.r < shoe->followColor.r) ++behind;
    }
    EXPECT_EQ(front, 2);
    EXPECT_EQ(behind, 3);
  };
  Seconds(1);  // long past any fade
  wholeLace("just solved");
  gm->isReset = false;
  shoe->DoInit();
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Eye(i)->isDown);
  wholeLace("after a restart");
  EXPECT_EQ(shoe->miniLinePoolingManager->popList.size(), 5u);
}

// A press off the lace's way answers at once: an error buzz and a line, and
// the lace starts again from eyelet 0 (so a wrong run never goes on silently).
// The solve says where the lace went; a restored solve says nothing.
TEST_F(ShoeTest, AWrongEyeletBuzzesSaysSoAndStartsTheLaceAgain) {
  shoe->wrongDialogueSet = Lines({"lineA"});
  shoe->solveDialogueSet = Lines({"lineB"});
  shoe->DoInit();
  struct Case {
    std::vector<int> presses;  // after eyelet 0
    std::vector<int> inputs;   // then
    int errors;                // buzzes so far
  };
  const Case cases[] = {
      {{1}, {0, -1, -1, -1, -1, -1}, 1},        // wrong at once
      {{3, 2, 1}, {0, -1, -1, -1, -1, -1}, 2},  // wrong at the third step
      {{3, 3}, {0, 3, -1, -1, -1, -1}, 2},      // pressed already: nothing
  };
  for (const Case& c : cases) {
    Seconds(0.3);  // the same sound twice in one moment plays once
    shoe->ClickResetButton();
    for (int e : c.presses) Eye(e)->ClickThis();
    SCOPED_TRACE(testing::Message() << "case of " << c.presses.size() << " presses");
    EXPECT_EQ(Inputs(), c.inputs);
    EXPECT_EQ(Starts(sm->errorClip), c.errors);
    for (int i = 1; i < 6; ++i)
      EXPECT_EQ(Eye(i)->isDown, std::find(c.inputs.begin(), c.inputs.end(), i) != c.inputs.end()) << i;
    EXPECT_TRUE(Eye(0)->isDown);
  }
  EXPECT_EQ(SaidLine(), "lineA");
  EXPECT_FALSE(shoe->IsSolved());
  shoe->ClickResetButton();
  for (int e : {3, 2, 5, 1, 4}) Eye(e)->ClickThis();
  EXPECT_TRUE(shoe->IsSolved());
  EXPECT_EQ(SaidLine(), "lineB");
  EXPECT_EQ(Starts(sm->errorClip), 2);
}

// The shoe shows only what the presses have threaded; the card beside it
// carries the whole lace, strands behind the shoe in their own picture and
// under the ones in front.
TEST_F(ShoeTest, TheLaceIsDrawnBehindFromTheLeftAndInFrontFromTheRightAndWhollyOnTheCard) {
  shoe->miniOrigin = {0, 9};
  shoe->miniRowStep = 10;
  shoe->DoInit();
  auto& used = shoe->linePoolingManager->popList;
  ASSERT_EQ(used.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    auto* line = dynamic_cast<SchoolPopEventShoesLine*>(used[k].Get());
    ASSERT_NE(line, nullptr);
    bool fromLeft = shoe->answerSavers[k].GetValue() < 3;
    EXPECT_EQ(line->myRen->sortingOrder, fromLeft ? -k - 2 : k + 2) << k;
    EXPECT_FLOAT_EQ(line->baseColor.r, fromLeft ? 0.5f : 1.0f);
    EXPECT_FALSE(line->myRen->Enabled()) << "not threaded yet: " << k;
  }
  // Lace 0 3 2 5 1 4: L0-R0, R0-L2, L2-R2, R2-L1, L1-R1 (left row, right row, behind).
  struct Strand {
    int leftRow, rightRow;
    bool behind;
  };
  const Strand strands[] = {{0, 0, true}, {2, 0, false}, {2, 2, true}, {1, 2, false}, {1, 1, true}};
  auto& minis = shoe->miniLinePoolingManager->popList;
  ASSERT_EQ(minis.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    auto* m = dynamic_cast<SchoolPopEventShoesLine*>(minis[k].Get());
    ASSERT_NE(m, nullptr);
    const Strand& st = strands[k];
    const int d = std::abs(st.leftRow - st.rightRow);
    EXPECT_EQ(m->myRen->sprite,
              st.behind ? shoe->uplineInformations[d].myMiniUnderSprite : shoe->uplineInformations[d].myMiniSprite);
    EXPECT_EQ(m->myRen->sortingOrder, st.behind ? 1005 : 1006);
    // Placed at its upper row; one climbing to the right is mirrored.
    const int top = std::min(st.leftRow, st.rightRow);
    EXPECT_FLOAT_EQ(m->gameObject()->transform.LocalPosition().y, 9.0f - 10 * top);
    EXPECT_FLOAT_EQ(m->gameObject()->transform.LocalEulerAngles().y, st.leftRow > st.rightRow ? 180.0f : 0.0f);
  }
  // Without a picture for the strands behind, the card keeps to the ones in front.
  for (auto& info : shoe->uplineInformations) info.myMiniUnderSprite = nullptr;
  shoe->SetLines();
  EXPECT_EQ(minis.size(), 2u);
}

// Each right press shows at once: the stretch of lace followed so far is lit;
// a wrong press or the reset puts every segment back in its own colour.
TEST_F(ShoeTest, TheThreadedLaceShowsAtEachRightPressAndGoesOnAWrongOneOrTheReset) {
  shoe->DoInit();
  auto lit = [&] {
    std::vector<bool> out;
    for (auto& l : shoe->linePoolingManager->popList) {
      auto* line = dynamic_cast<SchoolPopEventShoesLine*>(l.Get());
      const bool shown = line && line->myRen->Enabled();
      // Only threaded lace is drawn on the shoe, in the followed colour on its side's.
      if (shown) {
        EXPECT_EQ(line->myRen->color, Threaded(line));
      }
      out.push_back(shown);
    }
    return out;
  };
  struct Case {
    const char* what;
    std::vector<int> presses;  // after a reset
    bool resetAfter;
    std::vector<bool> lit;
  };
  const Case cases[] = {
      {"fresh", {}, false, {false, false, false, false, false}},
      {"one right press", {3}, false, {true, false, false, false, false}},
      {"three right presses", {3, 2, 5}, false, {true, true, true, false, false}},
      {"a wrong press after two right", {3, 2, 4}, false, {false, false, false, false, false}},
      {"right again after a wrong one", {3, 1, 3}, false, {true, false, false, false, false}},
      {"the reset", {3, 2}, true, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shoe->ClickResetButton();
    for (int e : c.presses) Eye(e)->ClickThis();
    if (c.resetAfter) shoe->ClickResetButton();
    EXPECT_EQ(lit(), c.lit);
  }
  shoe->ClickResetButton();
  // A restart midway lights what its saved presses followed.
  for (int e : {3, 2}) Eye(e)->ClickThis();
  gm->isReset = false;
  shoe->DoInit();
  EXPECT_EQ(lit(), (std::vector<bool>{true, true, false, false, false}));
}

// The lace's tip sits on the last eyelet threaded; a wrong press shakes the shoe
// and ends the shake where the shoe stood, with the tip back at the gold eyelet.
TEST_F(ShoeTest, TheTipFollowsTheThreadingAndAWrongPressShakesTheShoe) {
  shoe->endLineTrf = MakeObj("Tip");
  shoe->shakeObj = MakeObj("ShoeBody");
  shoe->shakeObj->transform.SetLocalPosition({-10, -6, 0});
  shoe->DoInit();
  auto tipAt = [&](int e) {
    rt::Vec3 t = shoe->endLineTrf->transform.Position(), p = Eye(e)->gameObject()->transform.Position();
    return t.x == p.x && t.y == p.y;
  };
  EXPECT_TRUE(tipAt(0));
  for (int e : {3, 2}) Eye(e)->ClickThis();
  EXPECT_TRUE(tipAt(2));
  Eye(4)->ClickThis();  // wrong
  EXPECT_TRUE(tipAt(0));
  Seconds(0.1);
  EXPECT_NE(shoe->shakeObj->transform.LocalPosition().x, -10.0f);
  Seconds(0.4);
  EXPECT_FLOAT_EQ(shoe->shakeObj->transform.LocalPosition().x, -10.0f);
  EXPECT_FLOAT_EQ(shoe->shakeObj->transform.LocalPosition().y, -6.0f);
}

TEST_F(ShoeTest, TheDiagramCardEnlargesOnATapAndShrinksOnTheNextOrWhenTheCloseUpCloses) {
  rt::GameObject* card = MakeObj("Card", shoe->gameObject());
  card->transform.SetLocalPosition({48, 30, -0.2f});
  shoe->cardObj = card;
  shoe->cardBigPosition = {0, -2, -1};
  shoe->cardBigScale = 5;
  shoe->DoInit();
  shoe->ToggleCard();
  EXPECT_TRUE(shoe->IsCardBig());
  EXPECT_FLOAT_EQ(card->transform.LocalScale().x, 5);
  EXPECT_FLOAT_EQ(card->transform.LocalPosition().x, 0);
  shoe->ToggleCard();
  EXPECT_FALSE(shoe->IsCardBig());
  EXPECT_FLOAT_EQ(card->transform.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(card->transform.LocalPosition().x, 48);
  EXPECT_FLOAT_EQ(card->transform.LocalPosition().y, 30);
  // Left big when the close-up closes: it opens small again.
  shoe->ToggleCard();
  shoe->gameObject()->SetActive(false);
  shoe->gameObject()->SetActive(true);
  EXPECT_FALSE(shoe->IsCardBig());
  EXPECT_FLOAT_EQ(card->transform.LocalScale().y, 1);
  EXPECT_FLOAT_EQ(card->transform.LocalPosition().x, 48);
}

TEST_F(ShoeTest, DrawnLacesWithThreeEyeletsASideTakeOneOfTwoOrders) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random r(31);
  InputArrayPassword::SetDrawRandom(&r);
  std::set<std::vector<int>> seen;
  for (int run = 0; run < 60; ++run) {
    shoe->DoInit();
    seen.insert(Answer());
    EXPECT_EQ(Inputs()[0], 0);
  }
  // L0 R0 L1 R1 L2 R2 and L0 R0 L2 R2 L1 R1.
  EXPECT_EQ(seen, (std::set<std::vector<int>>{{0, 3, 1, 4, 2, 5}, {0, 3, 2, 5, 1, 4}}));
}

TEST_F(ShoeTest, DrawnLacesOfFiveEyeletsVisitEveryEyeletAlternatingSides) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  shoe->passwordLength = shoe->passwordKindsLength = 10;
  shoe->defaultPassword.assign(10, -1);
  shoe->staticPassword = {0, 5, 1, 6, 2, 7, 3, 8, 4, 9};
  rt::Random r(2);
  InputArrayPassword::SetDrawRandom(&r);
  for (int run = 0; run < 40; ++run) {
    shoe->DoInit();
    std::vector<int> a = Answer();
    std::set<int> all(a.begin(), a.end());
    EXPECT_EQ(all.size(), 10u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(a[k] >= 5, k % 2 == 1) << k;
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1], 5);
    EXPECT_EQ(a[9], a[8] + 5);  // it ends across one row
  }
}

// ---------- sliding frame ----------

class FrameTest : public LaceFrameWorld {
 protected:
  void SetUp() override {
    LaceFrameWorld::SetUp();
    frame = MakeObj("PropsHatch")->AddComponent<PopEventSchoolDoorPuzzle>();
    frame->defaultPieceIndexInPositions = {3, 0, 2, 1, 7, 4, 6, -1, 5};
    frame->answerPieceIndexInPositions = {0, 1, 2, 3, 4, 5, 6, 7, -1};
    frame->errorClip = Clip("test/frameError");
    for (int i = 0; i < 8; ++i) frame->popEventSchoolDoorPuzzlePieces.emplace_back(Piece("Piece" + std::to_string(i)));
    frame->lastPiece = Piece("LastPiece");
    frame->lastPiece->gameObject()->SetActive(false);
    frame->lastFieldObj = MakeObj("FieldLast", nullptr, false);
    frame->ballOnOffer = MakeObj("Ball", nullptr, false);
    frame->fieldOpenObj = MakeObj("FieldOpen", nullptr, false);
    frame->openCrestObj = MakeObj("CrestDoor", nullptr, false);
    crestFace = MakeObj("Face", frame->openCrestObj.Get())->AddComponent<rt::SpriteRenderer>();
    frame->openCrestObj->transform.SetLocalPosition({0, 0, -0.3f});
    frame->resetButton = MakeObj("Reset")->AddComponent<PopEventResetButton>();
    frame->resetButton->gameObject()->AddComponent<rt::SpriteRenderer>();
  }
  PopEventSchoolDoorPuzzlePiece* Piece(const std::string& name) {
    rt::GameObject* go = MakeObj(name);
    auto* p = go->AddComponent<PopEventSchoolDoorPuzzlePiece>();
    p->visualRen = go->AddComponent<rt::SpriteRenderer>();
    p->openSprite = std::make_shared<rt::Sprite>();
    p->fieldGrapicTrf = MakeObj("Field" + name);
    return p;
  }
  PopEventSchoolDoorPuzzlePiece* P(int i) { return frame->popEventSchoolDoorPuzzlePieces[i].Get(); }
  rt::SpriteRenderer* crestFace = nullptr;
  // Taps the piece standing in a cell.
  void TapCell(int cell) { P(frame->pieceIndexInPositionSavers[cell].GetValue())->ClickThis(); }
  int Empties() {
    int n = 0;
    for (auto& s : frame->pieceIndexInPositionSavers) n += s.GetValue() == -1;
    return n;
  }
  void ExpectAtClearPlaces() {
    for (int i = 0; i < 8; ++i) {
      rt::Vec3 p = P(i)->gameObject()->transform.LocalPosition();
      rt::Vec2 want = frame->GetClearWorldPosition(i);
      EXPECT_NEAR(p.x, want.x, 1e-3) << i;
      EXPECT_NEAR(p.y, want.y, 1e-3) << i;
    }
    rt::Vec3 last = frame->lastPiece->gameObject()->transform.LocalPosition();
    EXPECT_NEAR(last.x, frame->GetClearWorldPosition(8).x, 1e-3);
    EXPECT_NEAR(last.y, frame->GetClearWorldPosition(8).y, 1e-3);
  }
  PopEventSchoolDoorPuzzle* frame;
};

TEST_F(FrameTest, PiecesSlideOnlyIntoTheEmptyCell) {
  frame->DoInit();
  rt::Vec3 p = P(0)->gameObject()->transform.LocalPosition();
  EXPECT_FLOAT_EQ(p.x, 0);  // cell 1: (1, 0)
  EXPECT_FLOAT_EQ(p.y, 36);
  TapCell(0);  // piece 3, no empty neighbour
  EXPECT_EQ(Starts(frame->errorClip), 1);
  EXPECT_EQ(frame->pieceIndexInPositionSavers[0].GetValue(), 3);
  TapCell(4);  // piece 7 slides down into cell 7
  EXPECT_EQ(frame->pieceIndexInPositionSavers[7].GetValue(), 7);
  EXPECT_EQ(frame->pieceIndexInPositionSavers[4].GetValue(), -1);
  EXPECT_EQ(Empties(), 1);
  rt::Vec3 field = P(7)->fieldGrapicTrf->transform.LocalPosition();
  EXPECT_FLOAT_EQ(field.x, 16 + 3);
  EXPECT_FLOAT_EQ(field.y, 2 - 6);
  Seconds(0.4);
  p = P(7)->gameObject()->transform.LocalPosition();
  EXPECT_FLOAT_EQ(p.y, -36);
}

TEST_F(FrameTest, TheAnswerClosesThePiecesUpLiveAndRestoredAlikeThenTheHatchOpens) {
  frame->DoInit();
  for (int cell : {4, 3, 0, 1, 4, 5}) TapCell(cell);
  EXPECT_FALSE(frame->IsClear());
  TapCell(8);
  EXPECT_TRUE(frame->IsClear());
  EXPECT_TRUE(ui->allLockReason.strings.count("doorPuzzleClearLock"));
  EXPECT_FALSE(frame->resetButton->isActive);
  Seconds(0.4);
  EXPECT_FALSE(ui->allLockReason.strings.count("doorPuzzleClearLock"));
  Seconds(0.6);
  ExpectAtClearPlaces();
  EXPECT_TRUE(frame->lastFieldObj->ActiveSelf());
  EXPECT_FALSE(frame->ballOnOffer->ActiveSelf());
  EXPECT_FALSE(frame->openCrestObj->ActiveSelf());
  // Then the hatch opens by itself, so the player sees the crest did it: the
  // whole crest slides left and fades at its own size, then is gone.
  Seconds(0.35);
  EXPECT_TRUE(frame->IsOpen());
  EXPECT_TRUE(frame->ballOnOffer->ActiveSelf());
  ASSERT_TRUE(frame->openCrestObj->ActiveSelf());
  rt::Vec3 mid = frame->openCrestObj->transform.LocalPosition();
  EXPECT_LT(mid.x, 0) << "slides to the left";
  EXPECT_GT(mid.x, -frame->crestSlide);
  EXPECT_GT(crestFace->color.a, 0.05f);
  EXPECT_LT(crestFace->color.a, 0.95f) << "fades as it goes";
  EXPECT_EQ(frame->openCrestObj->transform.LocalScale().x, 1) << "never squashed";
  Seconds(0.5);
  EXPECT_FALSE(frame->openCrestObj->ActiveSelf());
  EXPECT_EQ(frame->openCrestObj->transform.LocalPosition().x, 0) << "back home for the next time";
  EXPECT_EQ(crestFace->color.a, 1);
  EXPECT_EQ(backend->CountStarts("test/woodDoorOpen"), 1);
  // A close-up shut before that (a clear saved, the hatch not yet open) is
  // opened by a tap; the restored clear puts everything in the same places.
  frame->isOpenSaver.SetValue(false);
  frame->ballOnOffer->SetActive(false);
  frame->fieldOpenObj->SetActive(false);
  gm->isReset = false;
  for (int i = 0; i < 8; ++i) P(i)->gameObject()->transform.SetLocalPosition({});
  frame->DoInit();
  ExpectAtClearPlaces();
  EXPECT_FALSE(frame->openCrestObj->ActiveSelf()) << "the pieces show the crest until it opens";
  P(2)->ClickThis();
  EXPECT_TRUE(frame->openCrestObj->ActiveSelf()) << "the tap slides it away too";
  EXPECT_TRUE(frame->IsOpen());
  EXPECT_TRUE(frame->ballOnOffer->ActiveSelf());
  EXPECT_TRUE(frame->fieldOpenObj->ActiveSelf());
  EXPECT_EQ(P(5)->visualRen->sprite, P(5)->openSprite);
  EXPECT_EQ(SaidLine(), "");
  P(3)->ClickThis();
  EXPECT_EQ(backend->CountStarts("test/woodDoorOpen"), 2);
  EXPECT_EQ(SaidLine(), "school_hatch_open") << "the open hatch answers a tap";
  // A restart mid-slide finds it open, the crest gone and back home.
  frame->DoInit();
  EXPECT_FALSE(frame->openCrestObj->ActiveSelf());
  EXPECT_EQ(frame->openCrestObj->transform.LocalPosition().x, 0);
  EXPECT_EQ(crestFace->color.a, 1);
  Seconds(0.6);
  EXPECT_FALSE(frame->openCrestObj->ActiveSelf());
  frame->ClickResetButton();
  EXPECT_EQ(frame->pieceIndexInPositionSavers[8].GetValue(), -1);
}

TEST_F(FrameTest, ResetPutsThePiecesBackAndBadSavesLeaveCellsEmpty) {
  frame->DoInit();
  TapCell(4);
  frame->ClickResetButton();
  EXPECT_EQ(frame->pieceIndexInPositionSavers[4].GetValue(), 7);
  EXPECT_EQ(P(7)->myPoitionIndex, 4);
  gm->isReset = false;
  frame->pieceIndexInPositionSavers[0].SetValue(12);  // no such piece
  frame->pieceIndexInPositionSavers[2].SetValue(0);   // piece 0 twice
  ::testing::internal::CaptureStderr();
  frame->DoInit();
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(frame->pieceIndexInPositionSavers[0].GetValue(), -1);
  EXPECT_EQ(frame->pieceIndexInPositionSavers[2].GetValue(), -1);
  EXPECT_EQ(P(0)->myPoitionIndex, 1);
}

}  // namespace
