// The school's ending and its girl: the outfit code's target draw and the
// reward filter, the gate (only its key, saved open before its frames), the
// ending started once and its exit pressed once, the petals copied within
// their cap, the costume cabinets' pieces, and the girl's bubble, reach
// points, shake sound and key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "SchoolStageTestWorld.h"
#include "core/AudioSourcePool.h"
#include "core/GoodsInformation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/files.h"
#include "engine/render/sorting.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/particles.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/actions/EventObject.h"
#include "stage/actions/FieldSpBubbleDdd.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/npc/HumanNpc.h"
#include "stages/school/CabinetDoorObjectShaker.h"
#include "stages/school/EventActionSchoolGate.h"
#include "stages/school/EventActionSchoolHeroine.h"
#include "stages/school/ParticleCopier.h"
#include "stages/school/PopEventSchoolCabinetHeroPart.h"
#include "stages/school/PopEventSchoolCabinetHeroPartObject.h"
#include "stages/school/PopEventSchoolLastDoor.h"
#include "stages/school/SchoolHeroinePassword.h"
#include "stages/school/PopEventSchoolShoesCabinetLoveLetter.h"
#include "stages/school/SchoolPopEventStartRoomCabinet.h"
#include "stages/school/StageSchool.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventOnner.h"

namespace {

using GT = GoodsInformation::GoodsType;

class SchoolTest : public SchoolStageTestWorld {
 protected:
  void SetUp() override {
    SchoolStageTestWorld::SetUp();
    skin = anim->gameObject()->AddComponent<CharacterSkinController>();
    hero->characterSkinController = skin;

    // Four candidates, each with a hat, hair and dress of their own.
    pw = MakeObj("Outfit")->AddComponent<SchoolHeroinePassword>();
    pw->saveId = "SchoolHeroine";
    pw->passwordLength = 3;
    pw->passwordKindsLength = 4;
    pw->defaultPassword = {-1, -1, -1};
    pw->staticPassword = {1, 1, 1};
    const char* names[] = {"Ara", "Bomi", "Chaeun", "Dana"};
    for (int c = 0; c < 4; ++c) {
      SchoolHeroinePassword::PasswordInformation info;
      info.heroName = names[c];
      info.hatPart.goodsInformation = Goods("Hat" + std::to_string(c), GT::hat);
      info.hairPart.goodsInformation = Goods("Hair" + std::to_string(c), GT::hairStyle);
      info.bodyPart.goodsInformation = Goods("Dress" + std::to_string(c), GT::dress);
      pw->passwordInformations.push_back(info);
    }
  }

  GoodsInformation* Goods(const std::string& id, GT type) {
    auto* g = MakeObj(id)->AddComponent<GoodsInformation>();
    g->myGoodsId = id;
    g->myGoodsType = type;
    return g;
  }
  // A restart of the stage: saved state read back, nothing reset.
  void Reload() { gm->isReset = false; }

  CharacterSkinController* skin = nullptr;
  SchoolHeroinePassword* pw = nullptr;
};

// ---------- the outfit code ----------

TEST_F(SchoolTest, TheSpeedRunTargetIsNeverCandidateOneAndEveryOtherComesUp) {
  rt::Random r(5);
  for (int n : {3, 4, 6}) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      int t = SchoolHeroinePassword::DrawSpeedRunTarget(r, n);
      ASSERT_NE(t, 1) << n << " candidates";
      ASSERT_GE(t, 0);
      ASSERT_LT(t, n);
      seen.insert(t);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), n - 1) << n << " candidates";
  }
  for (int n : {0, 1, 2}) EXPECT_EQ(SchoolHeroinePassword::DrawSpeedRunTarget(r, n), 0) << n << " candidates";
}

TEST_F(SchoolTest, AResetSettlesTheTargetAndEveryStartWritesItsAnswers) {
  // Normal play: candidate 1 in all three answers.
  pw->DoInit();
  EXPECT_EQ(pw->targetHeroIndex.GetValue(), 1);
  for (auto& a : pw->answerSavers) EXPECT_EQ(a.GetValue(), 1);
  for (auto& in : pw->passwordSavers) EXPECT_EQ(in.GetValue(), -1);
  EXPECT_FALSE(pw->CheckPassword());

  // Speed run under a fixed seed: a fresh target, never 1.
  rt::Random seeded(11);
  InputArrayPassword::SetDrawRandom(&seeded);
  gm->playMode = GameManager::PlayMode::SpeedRun;
  pw->DoInit();
  int drawn = pw->targetHeroIndex.GetValue();
  EXPECT_NE(drawn, 1);
  for (auto& a : pw->answerSavers) EXPECT_EQ(a.GetValue(), drawn);

  // A restart keeps the stored target; answers overwritten by hand are put back.
  Reload();
  pw->answerSavers[0].SetValue(3);
  pw->DoInit();
  EXPECT_EQ(pw->targetHeroIndex.GetValue(), drawn);
  EXPECT_EQ(pw->answerSavers[0].GetValue(), drawn);
}

TEST_F(SchoolTest, ASavedTargetNamingNoCandidateReadsAsTheFirstWithALogLine) {
  pw->DoInit();
  Reload();
  pw->targetHeroIndex.SetValue(9);
  std::vector<std::string> lines;
  int id = rt::AddLogListener([&](rt::LogLevel, const std::string& s) { lines.push_back(s); });
  pw->DoInit();
  rt::RemoveLogListener(id);
  for (auto& a : pw->answerSavers) EXPECT_EQ(a.GetValue(), 0);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("saved target 9"), std::string::npos) << lines.back();
}

// The reward filter: only the target's own three pieces pass.
TEST_F(SchoolTest, TheRewardFilterAdmitsOnlyTheTargetsPiecesOfHatHairAndDress) {
  pw->DoInit();  // target 1
  auto* school = stage->gameObject()->AddComponent<StageSchool>();
  school->stageInformation = stage;
  school->schoolHeroinePassword = pw;
  GoodsInformation* skinGoods = Goods("Skin", GT::skinColor);
  struct Case {
    GoodsInformation* goods;
    bool admitted;
  } cases[] = {
      {pw->passwordInformations[1].hatPart.goodsInformation.Get(), true},
      {pw->passwordInformations[1].hairPart.goodsInformation.Get(), true},
      {pw->passwordInformations[1].bodyPart.goodsInformation.Get(), true},
      {pw->passwordInformations[0].hatPart.goodsInformation.Get(), false},
      {pw->passwordInformations[2].bodyPart.goodsInformation.Get(), false},
      {pw->passwordInformations[3].hairPart.goodsInformation.Get(), false},
      // Another type, even one the target's dress would match as "any other": none.
      {skinGoods, false},
      {nullptr, false},
  };
  for (const Case& c : cases) {
    stage->requireFilter = false;
    school->CheckCanGetGoods(c.goods);
    EXPECT_EQ(stage->requireFilter, c.admitted) << (c.goods ? c.goods->myGoodsId : "null");
  }
  EXPECT_EQ(pw->GetAnswerGoodsByPart(GT::face), nullptr);
  EXPECT_EQ(pw->GetAnswerGoodsByPart(GT::groundTile), nullptr);
}

// ---------- the gate ----------

class GateTest : public SchoolTest {
 protected:
  void SetUp() override {
    SchoolTest::SetUp();
    key = NewItem("GateKey");
    other = NewItem("Pencil");
    school = stage->gameObject()->AddComponent<StageSchool>();
    school->stageInformation = stage;
    school->schoolHeroinePassword = pw;
    rt::GameObject* popObj = MakeObj("GatePop");
    door = popObj->AddComponent<PopEventSchoolLastDoor>();
    door->isOpenSaver = BoolStageSaver("SchoolGate.isOpen", false);
    door->doorKeyItem = key;
    door->stageSchool = school;
    for (int i = 0; i < 4; ++i) door->doorAnimations.emplace_back(MakeObj("Frame" + std::to_string(i), popObj));
    shakeObj = MakeObj("Shake", popObj, false);
    shaker = popObj->AddComponent<CabinetDoorObjectShaker>();
    shaker->closeObject = door->doorAnimations[0];
    shaker->shakeObject = shakeObj;
    shaker->pushClip = Clip("test/gatePush");
    door->doorShaker = shaker;
    door->DoInit();
  }
  int Shown() {
    int shown = -1, count = 0;
    for (size_t i = 0; i < door->doorAnimations.size(); ++i)
      if (door->doorAnimations[i]->ActiveSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -2;
  }
  ItemInformation* key = nullptr;
  ItemInformation* other = nullptr;
  StageSchool* school = nullptr;
  PopEventSchoolLastDoor* door = nullptr;
  CabinetDoorObjectShaker* shaker = nullptr;
  rt::GameObject* shakeObj = nullptr;
};

TEST_F(GateTest, OnlyTheHeldKeyOpensTheGateAndIsUsedUp) {
  EXPECT_EQ(Shown(), 0);
  // Nothing held, then another item: a shake and the push sound, nothing used.
  for (ItemInformation* held : {static_cast<ItemInformation*>(nullptr), other}) {
    if (held) Hold(held);
    door->ClickDoor();
    Frame();
    EXPECT_TRUE(shakeObj->ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(shakeObj->ActiveSelf());
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(door->IsOpen());
  }
  EXPECT_EQ(Starts(shaker->pushClip), 2);
  EXPECT_TRUE(items->ContainsItem(other));

  Hold(key);
  door->ClickDoor();
  EXPECT_FALSE(items->ContainsItem(key));
  // Saved open before the frames have played: a reload now finds it open.
  EXPECT_TRUE(door->IsOpen());
  EXPECT_TRUE(ui->allLockReason.IsLock());
  Seconds(0.5);
  EXPECT_EQ(Shown(), 3);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_TRUE(items->ContainsItem(other));

  Reload();
  door->SetClose();
  door->DoInit();
  EXPECT_EQ(Shown(), 3);
}

TEST_F(GateTest, TheOpenGateStartsTheEndingOnceAndItsExitActsOnce) {
  door->isOpenSaver.SetValue(true);
  Reload();
  door->DoInit();
  EXPECT_EQ(Shown(), 3);
  EXPECT_FALSE(school->IsEndingStarted());
  door->ClickDoor();
  EXPECT_TRUE(school->IsEndingStarted());
  EXPECT_TRUE(ui->allLockReason.IsLock());
  door->ClickDoor();  // a second tap during the ending starts nothing new
  Seconds(7);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_TRUE(sm->bgmChangeLock);
  int pushes = Starts(sm->pushButtonClip);
  school->ClickExitButton();
  school->ClickExitButton();
  EXPECT_EQ(Starts(sm->pushButtonClip), pushes + 1);
}

// The gate in the yard: shut, a tap shows its close-up; once open (the
// close-up closed by its cross), a tap leads out and shows no close-up again.
TEST_F(GateTest, TheYardGateOpensTheCloseUpUntilOpenThenLeadsOut) {
  auto* pop = door->gameObject()->AddComponent<PopEvent>();
  auto* gate = MakeObj("SchoolGate")->AddComponent<EventActionSchoolGate>();
  gate->popEvent = pop;
  gate->lastDoor = door;
  gate->StartEventAction();
  EXPECT_TRUE(pop->isOn);
  EXPECT_FALSE(school->IsEndingStarted());
  Hold(key);
  door->ClickDoor();
  Seconds(1);
  ASSERT_TRUE(door->IsOpen());
  pop->PopOff();
  ASSERT_FALSE(pop->isOn);
  gate->StartEventAction();
  EXPECT_FALSE(pop->isOn) << "the open gate showed its close-up again";
  EXPECT_TRUE(school->IsEndingStarted());
}

// The ending's words fade in over the yard: the dark band under them is
// whole before the first letter shows, so they never read as a ghost.
TEST_F(GateTest, TheEndingsBandIsDarkBeforeItsWordsShow) {
  school->theEndText = MakeObj("EndText")->AddComponent<rt::Text>();
  school->theEndTextShade = MakeObj("EndShade")->AddComponent<rt::Image>();
  door->isOpenSaver.SetValue(true);
  door->ClickDoor();
  float firstWordsShade = -1;
  for (int f = 0; f < 80 && school->theEndText->GetAlpha() < 1; ++f) {
    Seconds(0.1);
    if (firstWordsShade < 0 && school->theEndText->GetAlpha() > 0) firstWordsShade = school->theEndTextShade->GetAlpha();
  }
  EXPECT_FLOAT_EQ(school->theEndText->GetAlpha(), 1) << "the words come in full";
  EXPECT_GE(firstWordsShade, StageSchool::kEndTextShadeAlpha - 1e-3f) << "the band was still fading in";
}

TEST_F(SchoolTest, TheCopierMirrorsAtMostAThousandPetalsWithTheEndPanelsAlpha) {
  rt::GameObject* go = MakeObj("Petals");
  auto* origin = go->AddComponent<rt::ParticleEmitter>();
  origin->playOnAwake = false;
  origin->rateOverTime = 0;
  origin->maxParticles = 1500;
  origin->lifetimeMin = origin->lifetimeMax = 10;
  origin->Emit(1200);
  auto* copy = MakeObj("Copy")->AddComponent<rt::ParticleEmitter>();
  copy->playOnAwake = false;
  copy->rateOverTime = 0;
  copy->maxParticles = 2000;
  auto* copier = go->AddComponent<ParticleCopier>();
  copier->originParticle = origin;
  copier->copyParticle = copy;
  copier->SetTargetColorAlpha(0.4f);
  copier->CopyNow();
  EXPECT_EQ(copy->LiveCount(), ParticleCopier::kMaxCopied);
  std::vector<rt::ParticleEmitter::ParticleState> got;
  copy->GetParticles(got, 2000);
  for (auto& p : got) ASSERT_FLOAT_EQ(p.tint.a, 0.4f);
  origin->Clear();
  copier->CopyNow();
  EXPECT_EQ(copy->LiveCount(), 0);
}

// ---------- a costume cabinet ----------

class CabinetTest : public SchoolTest {
 protected:
  void SetUp() override {
    SchoolTest::SetUp();
    rt::GameObject* popObj = MakeObj("HatPop");
    cab = popObj->AddComponent<PopEventSchoolCabinetHeroPart>();
    cab->schoolHeroinePassword = pw;
    cab->myGoodsPartType = GT::hat;
    for (int i = 0; i < 4; ++i) {
      rt::GameObject* p = MakeObj("Piece" + std::to_string(i), popObj);
      auto* piece = p->AddComponent<PopEventSchoolCabinetHeroPartObject>();
      piece->myPartIndex = i;
      piece->popEventSchoolCabinetHeroPart = cab;
      piece->eventRenSet.eventRen = p->AddComponent<rt::SpriteRenderer>();
      piece->myCol = p->AddComponent<rt::BoxCollider2D>();
      cab->popEventSchoolCabinetHeroPartObjects.emplace_back(piece);
      pieces.push_back(piece);
    }
    pw->popEventSchoolCabinetHeroParts.emplace_back(cab);
  }
  std::string Shown() {
    std::string s;
    for (auto* p : pieces) s += p->eventRenSet.eventRen->Enabled() && p->myCol->Enabled() ? 'o' : '-';
    return s;
  }
  GoodsInformation* Worn() { return skin->hatCustomPartChangerCollection.targetGoodsInfo.Get(); }
  PopEventSchoolCabinetHeroPart* cab = nullptr;
  std::vector<PopEventSchoolCabinetHeroPartObject*> pieces;
};

TEST_F(CabinetTest, TheWornPieceIsHiddenATapSwapsThemAndALoadDressesTheHeroAgain) {
  pw->DoInit();
  EXPECT_EQ(Shown(), "oooo");
  EXPECT_EQ(Worn(), nullptr);
  pieces[2]->ClickThis();
  EXPECT_EQ(Shown(), "oo-o");
  EXPECT_EQ(pw->passwordSavers[0].GetValue(), 2);
  EXPECT_EQ(Worn(), pw->passwordInformations[2].hatPart.goodsInformation.Get());
  pieces[1]->ClickThis();
  EXPECT_EQ(Shown(), "o-oo");
  EXPECT_EQ(Worn(), pw->passwordInformations[1].hatPart.goodsInformation.Get());

  // A restart: the hero starts in his own clothes and is dressed from the saves.
  Reload();
  skin->hatCustomPartChangerCollection.targetGoodsInfo = nullptr;
  pw->DoInit();
  EXPECT_EQ(Shown(), "o-oo");
  EXPECT_EQ(Worn(), pw->passwordInformations[1].hatPart.goodsInformation.Get());
}

// With the door open the close-up zooms onto the hero; he is drawn over the
// close-up's dimming then (the new piece shows in its colours) and sorts
// against the room again once it closes.
TEST_F(CabinetTest, TheZoomedHeroIsDrawnOverTheDimmingUntilTheCloseUpCloses) {
  auto* group = anim->gameObject()->AddComponent<rt::SortingGroup>();
  anim->orderGroup = group;
  auto* pop = cab->gameObject()->AddComponent<PopEvent>();
  cab->myPopEvent = pop;
  auto* door = MakeObj("HatDoor")->AddComponent<CabinetDoor>();
  door->isOpenSaver.SetValue(true);
  cab->myCabinetDoor = door;
  pw->DoInit();
  // The dimming and the close-up's back as the hub and the scene draw them.
  auto hub = rt::Json::parse(*rt::assets::Read("prefabs/UIHub.json"));
  int dimOrder = -1;
  std::function<void(const rt::Json&)> walk = [&](const rt::Json& o) {
    if (o.value("name", "") == "PopBlockCover")
      for (auto& c : o["components"])
        if (c.value("type", "") == "SpriteRenderer") dimOrder = c.value("sortingOrder", 0);
    if (o.contains("children"))
      for (auto& ch : o["children"]) walk(ch);
  };
  walk(hub);
  ASSERT_GT(dimOrder, 0);
  const int closeUpBack = 1000;

  pop->PopOn();
  Seconds(1);
  ASSERT_TRUE(cab->isZoomIn);
  EXPECT_GT(group->sortingOrder, dimOrder);
  EXPECT_LT(group->sortingOrder, closeUpBack);
  pop->PopOff();
  Seconds(1);
  EXPECT_FALSE(cab->isZoomIn);
  EXPECT_EQ(group->sortingOrder, 0);
}

// ---------- the girl ----------

class HeroineTest : public SchoolTest {
 protected:
  void SetUp() override {
    SchoolTest::SetUp();
    rt::GameObject* body = MakeObj("Heroine");
    npc = body->AddComponent<HumanNpc>();
    visual = MakeObj("Visual", body);
    eo = visual->AddComponent<EventObject>();
    girl = visual->AddComponent<EventActionSchoolHeroine>();
    girl->eventObject = eo;
    girl->humanNpc = npc;
    girl->visualTrf = visual;
    girl->schoolHeroinePassword = pw;
    girl->originPivots = {{0, -1}, {1, 0}};
    girl->rightPivots = {{1, 0}};
    girl->shakeClip1 = Clip("test/shake");
    rt::GameObject* bubbleObj = MakeObj("Ddd", body, false);
    bubble = bubbleObj->AddComponent<FieldSpBubbleDdd>();
    girl->fieldSpBubbleDdd = bubble;
    keyItem = NewItem("GateKey");
    rt::GameObject* keyObj = MakeObj("Key", nullptr, false);
    pickup = keyObj->AddComponent<EventActionGetItem>();
    pickup->getItemSaver = BoolStageSaver("SchoolGateKey.isGet", false);
    pickup->targetItemInformation = keyItem;
    girl->keyObj = keyObj;
    pw->eventActionSchoolHeroine = girl;
    pw->DoInit();
    girl->DoInit();
  }
  void Wear(int who) {
    for (auto& in : pw->passwordSavers) in.SetValue(who);
  }
  HumanNpc* npc = nullptr;
  rt::GameObject* visual = nullptr;
  EventObject* eo = nullptr;
  EventActionSchoolHeroine* girl = nullptr;
  FieldSpBubbleDdd* bubble = nullptr;
  ItemInformation* keyItem = nullptr;
  EventActionGetItem* pickup = nullptr;
};

TEST_F(HeroineTest, TheRightOutfitSwitchesHerReachPointsAndAWrongOneGetsOnePuzzledBubble) {
  EXPECT_EQ(eo->eventGetPivots, girl->originPivots);
  Wear(1);
  girl->TryEventOnlyRight();
  EXPECT_EQ(eo->eventGetPivots, girl->rightPivots);
  pw->passwordSavers[2].SetValue(0);
  girl->TryEventOnlyRight();
  EXPECT_EQ(eo->eventGetPivots, girl->originPivots);

  // Wrong outfit: the bubble; taps while it shows do not start it again.
  girl->StartEventAction();
  Frame();
  EXPECT_TRUE(bubble->gameObject()->ActiveSelf());
  EXPECT_TRUE(girl->dddPlaying);
  Seconds(0.5);
  girl->StartEventAction();
  girl->StartEventAction();
  Seconds(0.45);  // 0.95 s after the first tap: a restarted bubble would still play
  EXPECT_FALSE(girl->dddPlaying);
  EXPECT_FALSE(girl->isClearSaver.GetValue());
}

TEST_F(HeroineTest, TheShakeSoundIsTakenOnceRaisedOnlyWhileHeldAndReleasedAtTheEnd) {
  girl->ShakeOn2();  // nothing held yet: nothing to raise
  EXPECT_FALSE(girl->shakeAudioPool);
  girl->ShakeOn1();
  AudioSourcePool* first = girl->shakeAudioPool.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->Source()->pitch, 1.5f);
  girl->ShakeOn1();  // a second start reuses it
  EXPECT_EQ(girl->shakeAudioPool.Get(), first);
  girl->ShakeOn2();
  EXPECT_FLOAT_EQ(first->Source()->pitch, 2.0f);
  EXPECT_EQ(Starts(girl->shakeClip1), 1);

  // The scene with the right outfit: saved as started at once, and the
  // looping sound is given back by its end.
  Wear(1);
  girl->StartEventAction();
  EXPECT_TRUE(girl->isClearSaver.GetValue());
  EXPECT_TRUE(ui->allLockReason.IsLock());
  Seconds(20);
  EXPECT_FALSE(girl->shakeAudioPool);
  EXPECT_FALSE(first->isActive);
  EXPECT_FALSE(ui->allLockReason.IsLock());
  EXPECT_FALSE(npc->gameObject()->ActiveSelf());
  EXPECT_TRUE(girl->keyObj->ActiveSelf());
}

TEST_F(HeroineTest, AKeyAlreadyTakenIsNotBroughtBackWhateverStartsFirst) {
  girl->isClearSaver.SetValue(true);
  Reload();
  girl->DoInit();
  EXPECT_TRUE(girl->keyObj->ActiveSelf());
  EXPECT_FALSE(npc->gameObject()->ActiveSelf());
  pickup->getItemSaver.SetValue(true);
  // The pickup hid itself first, then the girl starts: it stays hidden.
  girl->keyObj->SetActive(false);
  girl->DoInit();
  EXPECT_FALSE(girl->keyObj->ActiveSelf());
}

}  // namespace

// ---------- the love letter ----------

namespace {

class LetterTest : public SchoolTest {};

TEST_F(LetterTest, TwoTapsOpenTheLatchesThenEveryTapOpensTheLetter) {
  rt::GameObject* go = MakeObj("LetterLockerPop");
  auto* locker = go->AddComponent<PopEventSchoolShoesCabinetLoveLetter>();
  auto* ren = go->AddComponent<rt::SpriteRenderer>();
  locker->myRen = ren;
  locker->fullLockSprite = std::make_shared<rt::Sprite>();
  locker->halfLockSprite = std::make_shared<rt::Sprite>();
  locker->unLockSprite = std::make_shared<rt::Sprite>();
  auto* letter = MakeObj("LetterPop", nullptr, false)->AddComponent<PopEvent>();
  auto* onner = go->AddComponent<PopEventOnner>();
  onner->closeMyPopEvent = false;
  onner->targetPopEvent = letter;
  locker->letterPopEventOnner = onner;
  locker->DoInit();
  struct Step {
    int phase;
    const rt::SpritePtr* shown;
    bool letterOpen;
  } steps[] = {{1, &locker->halfLockSprite, false}, {2, &locker->unLockSprite, false}, {2, &locker->unLockSprite, true}};
  EXPECT_EQ(ren->sprite, locker->fullLockSprite);
  for (const Step& s : steps) {
    locker->ClickLetter();
    EXPECT_EQ(locker->GetNowPhase(), s.phase);
    EXPECT_EQ(ren->sprite, *s.shown);
    EXPECT_EQ(letter->isOn, s.letterOpen);
  }
  // A restart keeps it open; a phase that names none reads as locked.
  Reload();
  locker->DoInit();
  EXPECT_EQ(ren->sprite, locker->unLockSprite);
  locker->loveLetterPhaseSaver.SetValue(7);
  locker->DoInit();
  EXPECT_EQ(locker->GetNowPhase(), 0);
  EXPECT_EQ(ren->sprite, locker->fullLockSprite);
}

}  // namespace

// ---------- the teacher's cabinet ----------

namespace {

class TeacherCabinetTest : public SchoolTest {};

TEST_F(TeacherCabinetTest, ATapRattlesTheDoorLockAndHandleAndPutsThemBack) {
  rt::GameObject* go = MakeObj("TeacherCabinetPop");
  auto* cab = go->AddComponent<SchoolPopEventStartRoomCabinet>();
  cab->doorRen = go->AddComponent<rt::SpriteRenderer>();
  cab->idleSprite = std::make_shared<rt::Sprite>();
  cab->pushSprite = std::make_shared<rt::Sprite>();
  cab->doorRen->sprite = cab->idleSprite;
  cab->lockerTrf = MakeObj("Lock", go);
  cab->handleTrf = MakeObj("Handle", go);
  cab->pushClip = Clip("test/rattle");
  cab->TryPlayPushAnimation();
  Frame();
  EXPECT_EQ(cab->doorRen->sprite, cab->pushSprite);
  EXPECT_FLOAT_EQ(cab->lockerTrf->transform.LocalPosition().x, cab->originLockerPosition.x + 1);
  EXPECT_FLOAT_EQ(cab->handleTrf->transform.LocalPosition().x, cab->originHandlePosition.x + 1);
  cab->TryPlayPushAnimation();  // a tap mid-rattle starts it over (its sound within 0.1 s is dropped)
  Seconds(0.2);
  EXPECT_EQ(cab->doorRen->sprite, cab->idleSprite);
  EXPECT_FLOAT_EQ(cab->lockerTrf->transform.LocalPosition().x, cab->originLockerPosition.x);
  EXPECT_FLOAT_EQ(cab->handleTrf->transform.LocalPosition().y, cab->originHandlePosition.y);
  EXPECT_EQ(Starts(cab->pushClip), 1);
}

}  // namespace
