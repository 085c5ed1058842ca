// The school's small code locks: the code window's drawn codes, the number
// cabinet fed by the scales (in either start order), the weather and colour
// lockers, the potted plant's leaves and the key lifted by the magnet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SchoolStageTestWorld.h"
#include "core/AudioSourcePool.h"
#include "core/LocaleUtils.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_text.h"
#include "stage/actions/CabinetDoor.h"
#include "stage/actions/EventActionGetItem.h"
#include "stage/dialogue/DialogueTextPanel.h"
#include "stage/popitems/PopEventItemSetter.h"
#include "stage/popups/PopEvent.h"
#include "stage/popups/PopEventResetButton.h"
#include "stage/touch/ButtonObject.h"
#include "stages/school/PopEventSchoolKeyInTile.h"
#include "stage/popitems/PopEventItem.h"
#include "stages/school/PopEventSchoolPasswordCabinet.h"
#include "stages/school/PopEventSchoolPasswordCabinetButton.h"
#include "stages/school/PopEventSchoolPlant.h"
#include "stages/school/PopEventSchoolPlantLeaf.h"
#include "stages/school/PopEventSchoolScale.h"
#include "stages/school/PopEventSchoolScalePuzzle.h"
#include "stages/school/PopEventSchoolShoesCabinetColorPuzzle.h"
#include "stages/school/PopEventSchoolShoesCabinetWeatherPuzzle.h"
#include "stages/school/PopEventSchoolShoesCabinetWeatherPuzzleButton.h"
#include "stages/school/PopEventSchoolWindowPassword.h"
#include "stages/school/PopEventSchoolWindowPasswordButton.h"

namespace {

class SchoolLockWorld : public SchoolStageTestWorld {
 protected:
  void SetUp() override {
    SchoolStageTestWorld::SetUp();
    sm->colorButtonClip = Clip("test/colorButton");
  }
  CabinetDoor* Door(const std::string& name) {
    auto* d = MakeObj(name)->AddComponent<CabinetDoor>();
    d->isOpenSaver = BoolStageSaver(name + ".isOpen", false);
    d->DoInit();
    return d;
  }
  rt::SpriteText* Text(const std::string& name) { return MakeObj(name)->AddComponent<rt::SpriteText>(); }
  // The hallway's colour locker (two colours, the latest five presses count,
  // answer 1 0 1 1 0) with its door, not yet started; with its white and green
  // buttons when asked.
  PopEventSchoolShoesCabinetColorPuzzle* ColourLocker(bool withButtons) {
    rt::GameObject* popObj = MakeObj("ColorLockerPop");
    auto* lock = popObj->AddComponent<PopEventSchoolShoesCabinetColorPuzzle>();
    lock->saveId = "SchoolColorLocker";
    lock->passwordLength = 5;
    lock->passwordKindsLength = 2;
    lock->defaultPassword = {-1, -1, -1, -1, -1};
    lock->staticPassword = {1, 0, 1, 1, 0};
    lock->puzzleDoor = Door("SchoolColorLockerDoor");
    if (!withButtons) return lock;
    for (const char* name : {"White", "Green"}) {
      rt::GameObject* go = MakeObj(name, popObj);
      auto* b = go->AddComponent<ButtonObject>();
      b->myRen = go->AddComponent<rt::SpriteRenderer>();
      b->upSprite = std::make_shared<rt::Sprite>();
      b->downSprite = std::make_shared<rt::Sprite>();
      b->myRen->sprite = b->upSprite;
      lock->pressButtons.emplace_back(b);
    }
    return lock;
  }
  static std::vector<int> Values(std::vector<IntStageSaver>& savers) {
    std::vector<int> out;
    for (auto& s : savers) out.push_back(s.GetValue());
    return out;
  }
};

// ---------- code window ----------

class WindowCodeTest : public SchoolLockWorld {
 protected:
  void SetUp() override {
    SchoolLockWorld::SetUp();
    window = MakeObj("CodeWindow")->AddComponent<PopEventSchoolWindowPassword>();
    window->saveId = "SchoolWindowCode";
    window->passwordLength = 3;
    window->passwordKindsLength = 10;
    window->isResetRandom = true;
    window->isReduplication = true;
    window->minVarious = 1;
    window->staticPassword = {5, 2, 8};
    window->leftWindowTrf = MakeObj("Left");
    window->rightWindowTrf = MakeObj("Right");
    window->rightWindowTrf->transform.SetLocalPosition({20, 0, 0});
    for (int i = 0; i < 3; ++i) {
      auto* b = MakeObj("Wheel" + std::to_string(i))->AddComponent<PopEventSchoolWindowPasswordButton>();
      b->popEventSchoolWindowPassword = window;
      b->myDigitText = Text("Digit" + std::to_string(i));
      window->buttons.emplace_back(b);
    }
  }
  void Turn(int wheel, int times) {
    for (int k = 0; k < times; ++k) window->buttons[wheel]->ClickThis();
  }
  PopEventSchoolWindowPassword* window;
};

TEST_F(WindowCodeTest, DrawnCodesNeverStartWithZero) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random r(3);
  InputArrayPassword::SetDrawRandom(&r);
  bool sawOther = false;
  for (int run = 0; run < 200; ++run) {
    window->DoInit();
    std::vector<int> a = Values(window->answerSavers);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NE(a[0], 0) << "run " << run;
    for (int v : a) EXPECT_TRUE(v >= 0 && v <= 9);
    sawOther = sawOther || a != std::vector<int>{5, 2, 8};
  }
  EXPECT_TRUE(sawOther);
}

TEST_F(WindowCodeTest, WheelsWrapShowTheirDigitAndFreezeOnceOpen) {
  window->DoInit();
  EXPECT_EQ(window->buttons[0]->myDigitText->text, "0");
  Turn(0, 12);  // wraps past 9
  EXPECT_EQ(window->passwordSavers[0].GetValue(), 2);
  EXPECT_EQ(window->buttons[0]->myDigitText->text, "2");
  EXPECT_GT(Starts(sm->colorButtonClip), 0);  // repeats inside the sound window merge
  Turn(0, 3);
  Turn(1, 2);
  Turn(2, 8);
  EXPECT_TRUE(window->IsSolved());
  Seconds(0.4);
  EXPECT_FLOAT_EQ(window->leftWindowTrf->transform.LocalPosition().x, 20);
  Turn(1, 1);
  EXPECT_EQ(window->passwordSavers[1].GetValue(), 2);
  // A restart shows the pane open at once.
  gm->isReset = false;
  window->leftWindowTrf->transform.SetLocalPosition({});
  window->DoInit();
  EXPECT_FLOAT_EQ(window->leftWindowTrf->transform.LocalPosition().x, 20);
  EXPECT_EQ(window->buttons[2]->myDigitText->text, "8");
}

// A wrong try never goes silent: once every wheel was turned since the
// close-up opened, a turn that leaves the code wrong knocks and rattles the
// pane, and so does a tap on the shut pane; the right code knocks no more,
// and the pane ends where its slide puts it.
TEST_F(WindowCodeTest, AWrongFullSetKnocksAndRattlesThePaneOnceEveryWheelWasTurned) {
  sm->woodDoorHitClip = Clip("test/knock");
  window->DoInit();
  auto turnSlowly = [&](int wheel, int times) {
    for (int k = 0; k < times; ++k) {
      window->buttons[wheel]->ClickThis();
      Seconds(0.35);  // the same sound twice in one moment plays once
    }
  };
  struct Step {
    const char* what;
    int wheel, times;
    int knocks;  // so far
  };
  const Step steps[] = {
      {"first wheel set", 0, 5, 0},
      {"second wheel set", 1, 2, 0},
      {"last wheel, wrong all the way to 7", 2, 7, 7},
      {"first wheel round once more (the last wheel still wrong)", 0, 10, 17},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    turnSlowly(st.wheel, st.times);
    EXPECT_EQ(Starts(sm->woodDoorHitClip), st.knocks);
    EXPECT_FLOAT_EQ(window->leftWindowTrf->transform.LocalPosition().x, 0);  // back home after each rattle
  }
  window->RattlePane();  // the pane tapped while shut
  Seconds(0.35);
  EXPECT_EQ(Starts(sm->woodDoorHitClip), 18);
  turnSlowly(2, 1);  // 5 2 8
  EXPECT_TRUE(window->IsSolved());
  EXPECT_EQ(Starts(sm->woodDoorHitClip), 18);
  EXPECT_FLOAT_EQ(window->leftWindowTrf->transform.LocalPosition().x, 20);
  window->RattlePane();
  Seconds(0.35);
  EXPECT_EQ(Starts(sm->woodDoorHitClip), 18);
}

TEST_F(WindowCodeTest, ReopeningTheCloseUpCountsTheWheelsTurnedAfresh) {
  sm->woodDoorHitClip = Clip("test/knock");
  window->DoInit();
  Turn(0, 1);
  Turn(1, 1);
  Turn(2, 1);
  Seconds(0.35);
  ASSERT_EQ(Starts(sm->woodDoorHitClip), 1);
  window->gameObject()->SetActive(false);
  window->gameObject()->SetActive(true);
  Turn(2, 1);  // only one wheel turned since it opened: no try yet
  Seconds(0.35);
  EXPECT_EQ(Starts(sm->woodDoorHitClip), 1);
}

// From the room the window reads as a plain window: its close-up says it is a
// three-digit lock at every opening until a wheel is turned, then never again.
TEST_F(WindowCodeTest, TheCloseUpSaysItIsAThreeDigitLockUntilAWheelIsTurned) {
  auto* pop = window->gameObject()->AddComponent<PopEvent>();
  window->firstOpenDialogueSet = Lines({"firstLook"});
  window->DoInit();
  struct Step {
    const char* what;
    int turn;  // wheel turned before the opening, or -1
    const char* said;
  } steps[] = {{"first opening", -1, "firstLook"},
               {"closed untouched", -1, "firstLook"},
               {"a wheel turned", 0, ""},
               {"later openings", -1, ""}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    if (st.turn >= 0) Turn(st.turn, 1);
    ForgetLine();
    pop->PopOn();
    EXPECT_EQ(SaidLine(), st.said);
    pop->PopOff();
  }
}

// ---------- number cabinet and scales ----------

class ScalesTest : public SchoolLockWorld {
 protected:
  void SetUp() override {
    SchoolLockWorld::SetUp();
    cabinet = MakeObj("NumberCabinet")->AddComponent<PopEventSchoolPasswordCabinet>();
    cabinet->saveId = "SchoolNumberCabinet";
    cabinet->passwordLength = 3;
    cabinet->passwordKindsLength = 10;
    cabinet->staticPassword = {0, 0, 0};
    cabinetDoor = Door("SchoolNumberCabinetDoor");
    cabinet->cabinetDoor = cabinetDoor;
    for (int i = 0; i < 3; ++i) {
      auto* b = MakeObj("Wheel" + std::to_string(i))->AddComponent<PopEventSchoolPasswordCabinetButton>();
      b->popEventSchoolPasswordCabinet = cabinet;
      b->myDigitText = Text("CabDigit" + std::to_string(i));
      cabinet->popEventSchoolPasswordCabinetButtons.emplace_back(b);
    }
    puzzle = MakeObj("Scales")->AddComponent<PopEventSchoolScalePuzzle>();
    puzzle->saveId = "SchoolScales";
    puzzle->passwordLength = 3;
    puzzle->passwordKindsLength = 3;
    puzzle->isResetRandom = true;
    puzzle->defaultPassword = {-1, -1, -1};
    puzzle->staticPassword = {2, 0, 1};
    puzzle->popEventSchoolPasswordCabinet = cabinet;
    scaleDoor = Door("SchoolScaleDoor");
    puzzle->solveDoor = scaleDoor;
    const char* names[] = {"Ladybird", "Butterfly", "Egg"};
    const int weights[] = {3, 1, 6};
    for (int a = 0; a < 3; ++a) {
      animals.push_back(NewItem(names[a]));
      PopEventSchoolScalePuzzle::ScalePuzzleInformation info;
      info.myItemInformation = animals.back();
      info.fieldAnimalSprite = std::make_shared<rt::Sprite>();
      info.hintAnimalSprite = std::make_shared<rt::Sprite>();
      info.myWeight = weights[a];
      puzzle->scalePuzzleInformations.push_back(info);
    }
    for (int i = 0; i < 3; ++i) {
      rt::GameObject* go = MakeObj("Scale" + std::to_string(i));
      auto* s = go->AddComponent<PopEventSchoolScale>();
      s->popEventSchoolScalePuzzle = puzzle;
      auto* setter = go->AddComponent<PopEventItemSetter>();
      setter->itemSetterName = "SchoolScale" + std::to_string(i);
      for (auto* animal : animals) {
        PopEventItemSetter::SetItemInformation e;
        e.itemInformation = animal;
        setter->setItemInformations.push_back(e);
      }
      s->myItemSetter = setter;
      setter->itemChangeEvent.AddListener([s] { s->ItemChangeEvent(); });
      s->myText = Text("Weight" + std::to_string(i));
      s->myFieldRen = MakeObj("FieldAnimal" + std::to_string(i))->AddComponent<rt::SpriteRenderer>();
      puzzle->popEventSchoolScales.emplace_back(s);
      puzzle->hintRens.emplace_back(MakeObj("Hint" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
    }
  }
  void Put(int scale, int animal) {
    Hold(animals[animal]);
    puzzle->popEventSchoolScales[scale]->myItemSetter->ClickItemZone();
  }
  PopEventSchoolPasswordCabinet* cabinet;
  PopEventSchoolScalePuzzle* puzzle;
  CabinetDoor *cabinetDoor, *scaleDoor;
  std::vector<ItemInformation*> animals;
};

TEST_F(ScalesTest, TheCabinetCodeIsTheHintedWeightsWhicheverStartsFirst) {
  for (bool cabinetFirst : {true, false}) {
    SCOPED_TRACE(cabinetFirst ? "cabinet first" : "scales first");
    cabinet->isSetUp = false;
    puzzle->isSetUp = false;
    if (cabinetFirst) {
      cabinet->DoInit();
      puzzle->DoInit();
    } else {
      puzzle->DoInit();
      cabinet->DoInit();
    }
    EXPECT_EQ(Values(cabinet->answerSavers), (std::vector<int>{6, 3, 1}));
    EXPECT_EQ(puzzle->hintRens[0]->sprite, puzzle->scalePuzzleInformations[2].hintAnimalSprite);
  }
}

TEST_F(ScalesTest, SpeedRunOrdersKeepTheCabinetOnTheWeights) {
  gm->playMode = GameManager::PlayMode::SpeedRun;
  rt::Random r(11);
  InputArrayPassword::SetDrawRandom(&r);
  const int weights[] = {3, 1, 6};
  for (int run = 0; run < 30; ++run) {
    cabinet->isSetUp = false;
    puzzle->isSetUp = false;
    puzzle->DoInit();
    cabinet->DoInit();
    std::vector<int> order = Values(puzzle->answerSavers);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(cabinet->answerSavers[i].GetValue(), weights[order[i]]);
      EXPECT_EQ(puzzle->hintRens[i]->sprite, puzzle->scalePuzzleInformations[order[i]].hintAnimalSprite);
    }
  }
}

// Every tap on a plate answers: an empty one with nothing in hand says what
// goes there, an animal set where the poster shows another is told so (a
// buzz and a line, the weight still shown), the poster's own animal is taken
// without a word, and once solved the plates say they are done.
TEST_F(ScalesTest, PlatesSayWhatGoesThereAndFlagAnAnimalOnTheWrongPlate) {
  cabinet->DoInit();
  puzzle->DoInit();
  const char* lines[] = {"scaleEmpty", "scaleWrong", "scaleDone", "scaleTakeBack"};
  for (auto& sc : puzzle->popEventSchoolScales) {
    sc->takeBackDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, lines[3]));
    sc->emptyDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, lines[0]));
    sc->wrongDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, lines[1]));
    sc->doneDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, lines[2]));
  }
  auto said = [&]() -> std::string {
    DialogueTextPanel* d = ui->dialogueTextPanel.Get();
    if (!d || !d->isDialogueOn || d->nowDialogueSet.dialougePieces.empty()) return "";
    return d->nowDialogueSet.dialougePieces[0].locale_str.entry;
  };
  auto quiet = [&] { ui->dialogueTextPanel->DialogueOff(); };
  auto tap = [&](int scale, int animal) {
    if (animal >= 0) Hold(animals[animal]);
    puzzle->popEventSchoolScales[scale]->ClickScale();
  };
  // The poster reads egg, ladybird, butterfly (animals 2, 0, 1).
  struct Step {
    const char* what;
    int scale, animal;  // -1: nothing in hand
    const char* line;  // nullptr: the inventory's own got-item line
    bool buzz;
  };
  const Step steps[] = {
      {"an empty plate, empty hand", 0, -1, "scaleEmpty", false},
      {"the butterfly on the egg's plate", 0, 1, "scaleWrong", true},
      {"taken back off: said, back in the bag, the plate reads 0", 0, -1, "scaleTakeBack", false},
      {"the egg on its own plate", 0, 2, "", false},
      {"the ladybird on its own plate", 1, 0, "", false},
      {"the last, the butterfly, solves", 2, 1, "", false},
      {"a solved plate", 1, -1, "scaleDone", false},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    quiet();
    int buzzes = Starts(sm->errorClip);
    tap(st.scale, st.animal);
    if (st.line) {
      EXPECT_EQ(said(), st.line);
    }
    EXPECT_EQ(Starts(sm->errorClip) - buzzes, st.buzz ? 1 : 0);
    if (std::string(st.line ? st.line : "") == "scaleTakeBack") {
      EXPECT_TRUE(items->ContainsItem(animals[1]));
      EXPECT_EQ(puzzle->popEventSchoolScales[0]->myItemSetter->GetOnItemInformation(), nullptr);
      EXPECT_EQ(puzzle->popEventSchoolScales[0]->myText->text, "0");
    }
  }
  EXPECT_TRUE(puzzle->IsSolved());
  EXPECT_EQ(puzzle->popEventSchoolScales[0]->myText->text, "6");
}

// The cabinet opens by its wheels alone, but its drawn handle answers a pull:
// a wrong code buzzes, shakes the front and says so; once open it is quiet.
TEST_F(ScalesTest, TheCabinetHandleBuzzesOnAWrongCode) {
  cabinet->DoInit();
  puzzle->DoInit();
  rt::GameObject* front = MakeObj("Front");
  cabinet->shakeObj = front;
  cabinet->wrongDialogueSet.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, "wrongCode"));
  int buzzes = Starts(sm->errorClip);
  cabinet->PullHandle();
  EXPECT_EQ(Starts(sm->errorClip) - buzzes, 1);
  EXPECT_TRUE(ui->dialogueTextPanel->isDialogueOn);
  Seconds(0.1);
  EXPECT_NE(front->transform.LocalPosition().x, 0) << "the front shakes";
  Seconds(1);
  EXPECT_FLOAT_EQ(front->transform.LocalPosition().x, 0) << "and comes to rest";
  ui->dialogueTextPanel->DialogueOff();
  const int code[] = {6, 3, 1};
  for (int w = 0; w < 3; ++w)
    for (int k = 0; k < code[w]; ++k) cabinet->ClickButton(w);
  ASSERT_TRUE(cabinet->IsSolved());
  ui->dialogueTextPanel->DialogueOff();
  buzzes = Starts(sm->errorClip);
  cabinet->PullHandle();
  EXPECT_EQ(Starts(sm->errorClip) - buzzes, 0);
  EXPECT_FALSE(ui->dialogueTextPanel->isDialogueOn);
}

TEST_F(ScalesTest, PlatesShowTheirWeightAndSolveInThePostersOrder) {
  cabinet->DoInit();
  puzzle->DoInit();
  auto* s0 = puzzle->popEventSchoolScales[0].Get();
  EXPECT_EQ(s0->myText->text, "0");
  EXPECT_EQ(s0->myFieldRen->sprite, nullptr);
  EXPECT_EQ(Values(puzzle->passwordSavers), (std::vector<int>{-1, -1, -1}));
  Put(0, 2);
  EXPECT_EQ(s0->myText->text, "6");
  EXPECT_EQ(s0->myFieldRen->sprite, puzzle->scalePuzzleInformations[2].fieldAnimalSprite);
  EXPECT_EQ(puzzle->passwordSavers[0].GetValue(), 2);
  // Taking it off empties the input again.
  s0->myItemSetter->ClickItemZone();
  EXPECT_EQ(puzzle->passwordSavers[0].GetValue(), -1);
  EXPECT_EQ(s0->myText->text, "0");
  EXPECT_TRUE(items->ContainsItem(animals[2]));
  Put(0, 2);
  Put(1, 0);
  EXPECT_FALSE(puzzle->IsSolved());
  Put(2, 1);
  EXPECT_TRUE(puzzle->IsSolved());
  EXPECT_TRUE(scaleDoor->IsOpen());
  // Solved plates keep their animals.
  s0->myItemSetter->ClickItemZone();
  EXPECT_EQ(s0->myItemSetter->GetOnItemInformation(), animals[2]);
  // The cabinet's wheels read the scales.
  auto turn = [&](int w, int n) {
    for (int k = 0; k < n; ++k) cabinet->popEventSchoolPasswordCabinetButtons[w]->ClickThis();
  };
  turn(0, 6);
  turn(1, 3);
  turn(2, 1);
  EXPECT_TRUE(cabinet->IsSolved());
  // Its wheels keep turning after the solve.
  turn(2, 1);
  EXPECT_EQ(cabinet->passwordSavers[2].GetValue(), 2);
  EXPECT_TRUE(cabinet->IsSolved());
}

// The cupboard under the scales opens out of sight of the close-up's plates:
// its line is the only news that a plate lies there.
TEST_F(ScalesTest, TheScalesCupboardSaysItOpenedOnlyWhenTheLastAnimalGoesOn) {
  puzzle->solvedDialogueSet = Lines({"scalesSolved"});
  cabinet->DoInit();
  puzzle->DoInit();
  Put(0, 2);
  Put(1, 0);
  EXPECT_FALSE(ui->dialogueTextPanel->isDialogueOn);
  Put(2, 1);
  ASSERT_TRUE(puzzle->IsSolved());
  ASSERT_TRUE(ui->dialogueTextPanel->isDialogueOn);
  EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "scalesSolved");
}

TEST_F(ScalesTest, TheRightNumberClosesTheDialsSoTheOpenCabinetShowsWithItsLine) {
  auto* pop = cabinet->gameObject()->AddComponent<PopEvent>();
  cabinet->solvedDialogueSet = Lines({"solvedLine"});
  cabinet->DoInit();
  puzzle->DoInit();
  Put(0, 2);
  Put(1, 0);
  Put(2, 1);
  pop->PopOn();
  auto turn = [&](int w, int n) {
    for (int k = 0; k < n; ++k) cabinet->popEventSchoolPasswordCabinetButtons[w]->ClickThis();
  };
  turn(0, 6);
  turn(1, 3);
  turn(2, 1);
  ASSERT_TRUE(cabinet->IsSolved());
  // The right number stays in view a moment, with no line over it yet.
  EXPECT_TRUE(pop->isOn);
  EXPECT_FALSE(ui->dialogueTextPanel->isDialogueOn);
  Seconds(PopEventSchoolPasswordCabinet::kSolvedCloseSeconds + 0.1f);
  EXPECT_FALSE(pop->isOn) << "the dials step aside for the opened cabinet";
  EXPECT_TRUE(cabinetDoor->IsOpen());
  ASSERT_TRUE(ui->dialogueTextPanel->isDialogueOn);
  EXPECT_EQ(ui->dialogueTextPanel->nowDialogueSet.dialougePieces.at(0).locale_str.entry, "solvedLine");
}

// Tapped in the room, the cabinet shows its dials until the number is right;
// once open it says so and the dials never come back over the open cabinet.
TEST_F(ScalesTest, TheOpenCabinetTappedInTheRoomSaysItIsOpenInsteadOfShowingTheDials) {
  auto* pop = cabinet->gameObject()->AddComponent<PopEvent>();
  cabinet->DoInit();
  puzzle->DoInit();
  Put(0, 2);
  Put(1, 0);
  Put(2, 1);
  cabinet->OpenFromRoom();
  ASSERT_TRUE(pop->isOn);
  for (int w = 0; w < 3; ++w)
    for (int k = 0; k < (w == 0 ? 6 : w == 1 ? 3 : 1); ++k) cabinet->popEventSchoolPasswordCabinetButtons[w]->ClickThis();
  ASSERT_TRUE(cabinet->IsSolved());
  Seconds(PopEventSchoolPasswordCabinet::kSolvedCloseSeconds + 0.1f);
  ASSERT_FALSE(pop->isOn);
  ForgetLine();
  cabinet->OpenFromRoom();
  EXPECT_FALSE(pop->isOn);
  EXPECT_EQ(SaidLine(), "school_numberCabinet_open");
  // A restart keeps it that way.
  ForgetLine();
  gm->isReset = false;
  cabinet->DoInit();
  cabinet->OpenFromRoom();
  EXPECT_FALSE(pop->isOn);
  EXPECT_EQ(SaidLine(), "school_numberCabinet_open");
}

// The plate inside the open cabinet is easy to miss behind the hero: until it
// is taken, the open cabinet's line says it lies there.
TEST_F(ScalesTest, TheOpenCabinetPointsAtThePlateUntilItIsTaken) {
  cabinet->gameObject()->AddComponent<PopEvent>();
  auto* plate = MakeObj("WeightPlateB")->AddComponent<EventActionGetItem>();
  plate->targetItemInformation = NewItem("WeightPlate");
  plate->getItemSaver = BoolStageSaver("WeightPlateB.isGet", false);
  cabinet->insideItem = plate;
  cabinet->DoInit();
  puzzle->DoInit();
  Put(0, 2);
  Put(1, 0);
  Put(2, 1);
  for (int w = 0; w < 3; ++w)
    for (int k = 0; k < (w == 0 ? 6 : w == 1 ? 3 : 1); ++k) cabinet->popEventSchoolPasswordCabinetButtons[w]->ClickThis();
  ASSERT_TRUE(cabinet->IsSolved());
  Seconds(PopEventSchoolPasswordCabinet::kSolvedCloseSeconds + 0.1f);
  ForgetLine();
  cabinet->OpenFromRoom();
  EXPECT_EQ(SaidLine(), "school_numberCabinet_openPlate");
  ForgetLine();
  plate->StartEventAction();
  ForgetLine();
  cabinet->OpenFromRoom();
  EXPECT_EQ(SaidLine(), "school_numberCabinet_open");
}

TEST_F(ScalesTest, ARestartReadsThePlatesBackAndKeepsThemLockedWhenSolved) {
  cabinet->DoInit();
  puzzle->DoInit();
  Put(0, 2);
  Put(1, 0);
  gm->isReset = false;
  cabinet->isSetUp = false;
  puzzle->isSetUp = false;
  puzzle->DoInit();
  cabinet->DoInit();
  EXPECT_EQ(Values(puzzle->passwordSavers), (std::vector<int>{2, 0, -1}));
  EXPECT_EQ(puzzle->popEventSchoolScales[1]->myText->text, "3");
  Put(2, 1);
  puzzle->isSetUp = false;
  puzzle->DoInit();
  EXPECT_TRUE(scaleDoor->IsOpen());
  EXPECT_FALSE(puzzle->popEventSchoolScales[0]->myItemSetter->isActive);
}

TEST_F(ScalesTest, AWeightTheWheelsCannotShowIsRefusedAtLoad) {
  puzzle->scalePuzzleInformations[2].myWeight = 10;
  cabinet->DoInit();
  ::testing::internal::CaptureStderr();
  puzzle->DoInit();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("weight 10"), std::string::npos) << err;
  EXPECT_EQ(Values(cabinet->answerSavers), (std::vector<int>{0, 3, 1}));
}

TEST_F(ScalesTest, ASavedAnimalOutOfRangeReadsAsTheFirst) {
  cabinet->DoInit();
  puzzle->DoInit();
  gm->isReset = false;
  puzzle->answerSavers[0].SetValue(7);
  cabinet->isSetUp = false;
  puzzle->isSetUp = false;
  puzzle->DoInit();
  cabinet->DoInit();
  EXPECT_EQ(cabinet->answerSavers[0].GetValue(), 3);
  EXPECT_EQ(puzzle->hintRens[0]->sprite, puzzle->scalePuzzleInformations[0].hintAnimalSprite);
}

// ---------- weather and colour lockers ----------

TEST_F(SchoolLockWorld, WeatherLockerShowsItsHintsAndTurnsSilently) {
  auto* lock = MakeObj("WeatherLocker")->AddComponent<PopEventSchoolShoesCabinetWeatherPuzzle>();
  lock->saveId = "SchoolWeatherLocker";
  lock->passwordLength = 3;
  lock->passwordKindsLength = 4;
  lock->staticPassword = {2, 0, 3};
  lock->myCabinetDoor = Door("SchoolWeatherLockerDoor");
  for (int k = 0; k < 4; ++k)
    lock->weatherPuzzleInformations.push_back({std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()});
  for (int i = 0; i < 3; ++i) {
    auto* b = MakeObj("Icon" + std::to_string(i))->AddComponent<PopEventSchoolShoesCabinetWeatherPuzzleButton>();
    b->schoolShoesCabinetWeatherPuzzle = lock;
    b->myIconRen = b->gameObject()->AddComponent<rt::SpriteRenderer>();
    lock->shoesCabinetWeatherPuzzleButtons.emplace_back(b);
    lock->hintRens.emplace_back(MakeObj("Hint" + std::to_string(i))->AddComponent<rt::SpriteRenderer>());
  }
  lock->DoInit();
  EXPECT_EQ(lock->hintRens[0]->sprite, lock->weatherPuzzleInformations[2].hintIconSprite);
  EXPECT_EQ(lock->hintRens[2]->sprite, lock->weatherPuzzleInformations[3].hintIconSprite);
  auto* b0 = lock->shoesCabinetWeatherPuzzleButtons[0].Get();
  EXPECT_EQ(b0->myIconRen->sprite, lock->weatherPuzzleInformations[0].weatherIconSprite);
  for (int k = 0; k < 6; ++k) b0->ClickThis();  // 0 -> 2 after a wrap
  EXPECT_EQ(b0->myIconRen->sprite, lock->weatherPuzzleInformations[2].weatherIconSprite);
  for (int k = 0; k < 3; ++k) lock->shoesCabinetWeatherPuzzleButtons[2]->ClickThis();
  EXPECT_TRUE(lock->IsSolved());
  EXPECT_EQ(backend->CountStarts("test/colorButton") + Starts(sm->tapClip), 0);
  b0->ClickThis();
  EXPECT_EQ(lock->passwordSavers[0].GetValue(), 2);
  // A saved icon out of range shows the first icon.
  gm->isReset = false;
  lock->passwordSavers[1].SetValue(9);
  lock->DoInit();
  EXPECT_EQ(lock->shoesCabinetWeatherPuzzleButtons[1]->myIconRen->sprite,
            lock->weatherPuzzleInformations[0].weatherIconSprite);
}

// The weather locker answers a wrong try: with every wheel turned since it
// opened, a wrong picture row knocks and shakes the door; the door ends back
// where it stood and opens on the right row without another knock.
TEST_F(SchoolLockWorld, WeatherLockerKnocksAtAWrongFullRowAndTheDoorComesBackHome) {
  sm->woodDoorHitClip = Clip("test/knock");
  auto* lock = MakeObj("WeatherLocker")->AddComponent<PopEventSchoolShoesCabinetWeatherPuzzle>();
  lock->saveId = "SchoolWeatherLocker";
  lock->passwordLength = 3;
  lock->passwordKindsLength = 4;
  lock->staticPassword = {2, 0, 3};
  lock->myCabinetDoor = Door("SchoolWeatherLockerDoor");
  rt::GameObject* door = lock->myCabinetDoor->gameObject();
  door->transform.SetLocalPosition({0, 10, 0});
  for (int k = 0; k < 4; ++k)
    lock->weatherPuzzleInformations.push_back({std::make_shared<rt::Sprite>(), std::make_shared<rt::Sprite>()});
  for (int i = 0; i < 3; ++i) {
    auto* b = MakeObj("Icon" + std::to_string(i))->AddComponent<PopEventSchoolShoesCabinetWeatherPuzzleButton>();
    b->schoolShoesCabinetWeatherPuzzle = lock;
    b->myIconRen = b->gameObject()->AddComponent<rt::SpriteRenderer>();
    lock->shoesCabinetWeatherPuzzleButtons.emplace_back(b);
  }
  lock->DoInit();
  struct Step {
    int wheel, times, knocks;
  };
  // 2 0 0, 2 0 2, then 2 1 2 (every wheel turned: wrong), 2 2 2, 2 3 2, 2 0 2, and 2 0 3.
  const Step steps[] = {{0, 2, 0}, {2, 2, 0}, {1, 1, 1}, {1, 3, 4}, {2, 1, 4}};
  for (const Step& st : steps) {
    for (int k = 0; k < st.times; ++k) {
      lock->shoesCabinetWeatherPuzzleButtons[st.wheel]->ClickThis();
      Seconds(0.4);
      EXPECT_FLOAT_EQ(door->transform.LocalPosition().x, 0);
      EXPECT_FLOAT_EQ(door->transform.LocalPosition().y, 10);
    }
    EXPECT_EQ(Starts(sm->woodDoorHitClip), st.knocks) << ::testing::PrintToString(Values(lock->passwordSavers));
  }
  EXPECT_TRUE(lock->IsSolved());
  lock->RattleDoor();
  Seconds(0.35);
  EXPECT_EQ(Starts(sm->woodDoorHitClip), 4);
}

TEST_F(SchoolLockWorld, ColourLockerKeepsOnlyTheLatestPresses) {
  auto* lock = ColourLocker(false);
  CabinetDoor* door = lock->puzzleDoor.Get();
  lock->DoInit();
  struct Case {
    std::vector<int> presses;
    bool solved;
  };
  // Each case continues from the one before.
  const Case cases[] = {
      {{1, 0, 1, 1}, false},     // one short
      {{1}, false},              // 1 0 1 1 1
      {{0, 1, 0, 1, 1}, false},  // 0 1 0 1 1
      {{0}, true},               // ... 1 0 1 1 0: the latest five match
  };
  for (const Case& c : cases) {
    for (int p : c.presses) lock->ClickButton(p);
    EXPECT_EQ(lock->IsSolved(), c.solved) << ::testing::PrintToString(Values(lock->passwordSavers));
  }
  EXPECT_TRUE(door->IsOpen());
  lock->ClickButton(1);
  EXPECT_EQ(Values(lock->passwordSavers), (std::vector<int>{1, 0, 1, 1, 0}));
}

// A full row of presses that is wrong knocks and rattles the door at each
// press (the locker has no other sound); fewer presses and the right row do not.
TEST_F(SchoolLockWorld, ColourLockerKnocksAtEachWrongFullRow) {
  sm->woodDoorHitClip = Clip("test/knock");
  auto* lock = ColourLocker(false);
  lock->DoInit();
  struct Case {
    std::vector<int> presses;
    int knocks;  // so far
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, 0},     // one short of a row
      {{0}, 1},              // 0 0 0 0 0: wrong
      {{1, 0, 1, 1}, 5},     // every press a wrong row
      {{0}, 5},              // 1 0 1 1 0: open
  };
  for (const Case& c : cases) {
    for (int p : c.presses) {
      lock->ClickButton(p);
      Seconds(0.35);
    }
    EXPECT_EQ(Starts(sm->woodDoorHitClip), c.knocks) << ::testing::PrintToString(Values(lock->passwordSavers));
  }
  EXPECT_TRUE(lock->IsSolved());
  lock->RattleDoor();
  Seconds(0.35);
  EXPECT_EQ(Starts(sm->woodDoorHitClip), 5);
}

// Each press shows in the row of small buttons above the real ones, oldest on
// the left, so the player sees what is entered; only the latest five count,
// so a sixth press pushes the oldest out.
TEST_F(SchoolLockWorld, ColourLockerRowShowsTheCountedPressesOldestFirst) {
  auto* lock = ColourLocker(true);
  for (int i = 0; i < 5; ++i) {
    auto* lamp = MakeObj("Press" + std::to_string(i), lock->gameObject())->AddComponent<rt::SpriteRenderer>();
    lamp->SetEnabled(false);
    lock->pressLamps.emplace_back(lamp);
  }
  lock->DoInit();
  auto row = [&] {
    std::string s;
    for (auto& ref : lock->pressLamps) {
      rt::SpriteRenderer* lamp = ref.Get();
      if (!lamp->Enabled()) s += '-';
      else if (lamp->sprite == lock->pressButtons[0]->upSprite) s += 'W';
      else if (lamp->sprite == lock->pressButtons[1]->upSprite) s += 'G';
      else s += '?';
    }
    return s;
  };
  EXPECT_EQ(row(), "-----");
  struct Case {
    int press;
    const char* row;
  };
  const Case cases[] = {{0, "----W"}, {0, "---WW"}, {1, "--WWG"}, {0, "-WWGW"}, {1, "WWGWG"}, {1, "WGWGG"}};
  for (const Case& c : cases) {
    lock->ClickButton(c.press);
    EXPECT_EQ(row(), c.row);
    Seconds(0.35);
  }
}

// The locker plays no sound, so each press keeps its button pushed a moment:
// a quick tap is seen to count, a second press of the same button holds it
// down its own full time, and a close puts every button back up.
TEST_F(SchoolLockWorld, ColourLockerButtonsStayPushedAMomentPerPress) {
  auto* lock = ColourLocker(true);
  rt::GameObject* popObj = lock->gameObject();
  std::vector<ButtonObject*> buttons;
  for (auto& b : lock->pressButtons) buttons.push_back(b.Get());
  lock->DoInit();
  auto shown = [&] { return std::string() + (lock->IsPressShown(0) ? 'W' : '-') + (lock->IsPressShown(1) ? 'G' : '-'); };

  // A tap: the click comes inside the button's release, which then puts its
  // up picture back.
  buttons[1]->Press();
  lock->ClickButton(1);
  buttons[1]->Release();
  EXPECT_EQ(shown(), "--");
  EXPECT_EQ(lock->passwordSavers[4].GetValue(), 1);
  Frame();
  EXPECT_EQ(shown(), "-G");
  Seconds(0.2);
  lock->ClickButton(1);  // again before the first press ends
  lock->ClickButton(0);
  Frame();
  EXPECT_EQ(shown(), "WG");
  Seconds(0.2);
  EXPECT_EQ(shown(), "WG");  // the first press's time is up, the second's not
  Seconds(0.2);
  EXPECT_EQ(shown(), "--");
  lock->ClickButton(0);
  Frame();
  EXPECT_EQ(shown(), "W-");
  popObj->SetActive(false);
  EXPECT_EQ(shown(), "--");
  popObj->SetActive(true);
  // Solved, the buttons take no presses and show none.
  for (int p : {1, 0, 1, 1, 0}) lock->ClickButton(p);
  ASSERT_TRUE(lock->IsSolved());
  Seconds(0.5);
  lock->ClickButton(1);
  Frame();
  EXPECT_EQ(shown(), "--");
}

// ---------- potted plant ----------

class PlantTest : public SchoolLockWorld {
 protected:
  void SetUp() override {
    SchoolLockWorld::SetUp();
    plant = MakeObj("Plant")->AddComponent<PopEventSchoolPlant>();
    plant->saveId = "SchoolPlant";
    plant->passwordLength = 4;
    plant->passwordKindsLength = 4;
    plant->defaultPassword = {-1, -1, -1, -1};
    plant->staticPassword = {3, 0, 2, 1};
    plant->bugObj = MakeObj("Bug", nullptr, false);
    plant->fieldBugObj = MakeObj("FieldBug", nullptr, false);
    plant->resetButton = MakeObj("Reset")->AddComponent<PopEventResetButton>();
    plant->resetButton->gameObject()->AddComponent<rt::SpriteRenderer>();
    plant->resetButton->clickEvent.AddListener([this] { plant->ClickResetButton(); });
    for (int i = 0; i < 4; ++i) {
      rt::GameObject* go = MakeObj("Leaf" + std::to_string(i));
      go->transform.SetLocalPosition({0, 10.0f * i, 0});
      auto* leaf = go->AddComponent<PopEventSchoolPlantLeaf>();
      leaf->popEventSchoolPlant = plant;
      leaf->visualObj = MakeObj("Visual", go);
      leaf->fieldVisualObj = MakeObj("FieldLeaf" + std::to_string(i));
      leaf->fallObj = MakeObj("Fall", go, false);
      leaf->myCol = go->AddComponent<rt::BoxCollider2D>();
      plant->popEventSchoolPlantLeaves.emplace_back(leaf);
    }
  }
  PopEventSchoolPlantLeaf* Leaf(int i) { return plant->popEventSchoolPlantLeaves[i].Get(); }
  void Pluck(int i) { plant->ClickLeaf(Leaf(i)); }
  PopEventSchoolPlant* plant;
};

TEST_F(PlantTest, LeavesFallInOrderAndTheRightOrderShowsTheLadybird) {
  plant->DoInit();
  Pluck(3);
  EXPECT_FALSE(Leaf(3)->visualObj->ActiveSelf());
  EXPECT_FALSE(Leaf(3)->myCol->Enabled());
  EXPECT_TRUE(Leaf(3)->fallObj->ActiveSelf());
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Leaf(3)->gameObject()->transform.LocalPosition().y, -90);
  EXPECT_FALSE(Leaf(3)->fallObj->ActiveSelf());
  Pluck(0);
  Pluck(2);
  Pluck(1);
  EXPECT_TRUE(plant->IsSolved());
  EXPECT_TRUE(plant->bugObj->ActiveSelf());
  EXPECT_TRUE(plant->fieldBugObj->ActiveSelf());
  // The reset button no longer reacts.
  plant->resetButton->DoClick();
  EXPECT_EQ(Values(plant->passwordSavers), (std::vector<int>{3, 0, 2, 1}));
  EXPECT_FALSE(Leaf(0)->visualObj->ActiveSelf());
}

TEST_F(PlantTest, AWrongOrderRecordsNothingPastTheLastPlaceUntilReset) {
  plant->DoInit();
  for (int i : {0, 1, 2, 3}) Pluck(i);
  EXPECT_FALSE(plant->IsSolved());
  EXPECT_EQ(Values(plant->passwordSavers), (std::vector<int>{0, 1, 2, 3}));
  Seconds(0.3);
  plant->resetButton->DoClick();
  EXPECT_EQ(Values(plant->passwordSavers), (std::vector<int>{-1, -1, -1, -1}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Leaf(i)->visualObj->ActiveSelf());
    EXPECT_TRUE(Leaf(i)->myCol->Enabled());
    EXPECT_FLOAT_EQ(Leaf(i)->gameObject()->transform.LocalPosition().y, 10.0f * i);
  }
  Seconds(1.0);  // the stopped falls stay stopped
  EXPECT_FLOAT_EQ(Leaf(0)->gameObject()->transform.LocalPosition().y, 0);
}

TEST_F(PlantTest, ARestartShowsThePluckedLeavesGoneAndStopsAtABadPlace) {
  plant->DoInit();
  Pluck(3);
  Pluck(0);
  Seconds(1.0);
  gm->isReset = false;
  plant->DoInit();
  EXPECT_FALSE(Leaf(3)->visualObj->ActiveSelf());
  EXPECT_FALSE(Leaf(3)->fallObj->ActiveSelf());
  EXPECT_FALSE(Leaf(0)->myCol->Enabled());
  EXPECT_TRUE(Leaf(2)->visualObj->ActiveSelf());
  EXPECT_FLOAT_EQ(Leaf(3)->gameObject()->transform.LocalPosition().y, 30);
  // A saved leaf that does not exist reads as an empty place.
  plant->passwordSavers[1].SetValue(9);
  plant->DoInit();
  EXPECT_EQ(Values(plant->passwordSavers), (std::vector<int>{3, -1, -1, -1}));
  EXPECT_TRUE(Leaf(0)->visualObj->ActiveSelf());
}

// ---------- key in the floor gap ----------

class KeyInTileTest : public SchoolLockWorld {
 protected:
  void SetUp() override {
    SchoolLockWorld::SetUp();
    magnet = NewItem("Magnet");
    other = NewItem("Other");
    gap = MakeObj("FloorGap")->AddComponent<PopEventSchoolKeyInTile>();
    gap->keyTrf = MakeObj("Key");
    gap->keyVisualTrf = MakeObj("KeyVisual", gap->keyTrf.Get());
    gap->keyShadowRen = MakeObj("Shadow")->AddComponent<rt::SpriteRenderer>();
    gap->magnetObj.eventObj = MakeObj("Magnet", nullptr, false);
    gap->magnetObj.fieldObj = MakeObj("FieldMagnet", nullptr, false);
    gap->fieldTwinkle = MakeObj("Twinkle");
    gap->keyItemCol = MakeObj("KeyPick")->AddComponent<rt::BoxCollider2D>();
    gap->magnetSetCol = MakeObj("GapArea")->AddComponent<rt::BoxCollider2D>();
    gap->magnetItem = magnet;
    gap->refuseEvent.AddListener([this] { ++refusals; });
  }
  PopEventSchoolKeyInTile* gap;
  ItemInformation *magnet, *other;
  int refusals = 0;
};

TEST_F(KeyInTileTest, OnlyTheMagnetLiftsTheKeyAndItIsTakenAfterTheLift) {
  gap->DoInit();
  EXPECT_FALSE(gap->keyItemCol->Enabled());
  EXPECT_TRUE(gap->fieldTwinkle->ActiveSelf());
  EXPECT_FLOAT_EQ(gap->keyShadowRen->color.a, 0.4f);
  gap->ClickToSetMagnet();
  Hold(other);
  gap->ClickToSetMagnet();
  EXPECT_EQ(refusals, 2);
  EXPECT_TRUE(items->ContainsItem(other));
  EXPECT_FALSE(gap->onMagnetKeySaver.GetValue());
  Hold(magnet);
  gap->ClickToSetMagnet();
  EXPECT_FALSE(items->ContainsItem(magnet));
  EXPECT_TRUE(gap->onMagnetKeySaver.GetValue());
  EXPECT_TRUE(gap->magnetObj.eventObj->ActiveSelf());
  EXPECT_FALSE(gap->fieldTwinkle->ActiveSelf());
  EXPECT_FALSE(gap->magnetSetCol->Enabled());
  EXPECT_FALSE(gap->keyItemCol->Enabled());  // not until the key hangs on the magnet
  Seconds(0.5);
  EXPECT_TRUE(gap->keyItemCol->Enabled());
  rt::Vec3 p = gap->keyTrf->transform.LocalPosition();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 22);
  EXPECT_NEAR(gap->keyShadowRen->color.a, 0, 1e-4);
  // A second tap does nothing at all.
  gap->ClickToSetMagnet();
  EXPECT_EQ(refusals, 2);
}

// The magnet lifted the key and goes with it: taken, neither stays drawn in
// the gap, now or after a restart.
TEST_F(KeyInTileTest, TakingTheKeyTakesTheMagnetOutOfTheGap) {
  auto* key = gap->keyItemCol->gameObject()->AddComponent<PopEventItem>();
  key->getItemSaver = BoolStageSaver("SchoolHatKey.isGet", false);
  gap->DoInit();
  Hold(magnet);
  gap->ClickToSetMagnet();
  Seconds(0.5);
  EXPECT_TRUE(gap->magnetObj.eventObj->ActiveSelf());
  EXPECT_TRUE(gap->magnetObj.fieldObj->ActiveSelf());
  key->getItemSaver.SetValue(true);
  Frames(1);
  EXPECT_FALSE(gap->magnetObj.eventObj->ActiveSelf());
  EXPECT_FALSE(gap->magnetObj.fieldObj->ActiveSelf());
  gm->isReset = false;
  gap->DoInit();
  EXPECT_FALSE(gap->magnetObj.eventObj->ActiveSelf());
  EXPECT_FALSE(gap->magnetObj.fieldObj->ActiveSelf());
}

TEST_F(KeyInTileTest, ARestartShowsTheKeyOnTheMagnetAndAResetLaysItBack) {
  gap->DoInit();
  Hold(magnet);
  gap->ClickToSetMagnet();
  Seconds(0.5);
  gm->isReset = false;
  gap->keyTrf->transform.SetLocalPosition({});
  gap->DoInit();
  EXPECT_TRUE(gap->keyItemCol->Enabled());
  EXPECT_FLOAT_EQ(gap->keyTrf->transform.LocalPosition().y, 22);
  EXPECT_FLOAT_EQ(gap->keyVisualTrf->transform.LocalEulerAngles().x, 180);
  EXPECT_FLOAT_EQ(gap->keyShadowRen->color.a, 0);
  gm->isReset = true;
  gap->DoInit();
  EXPECT_FALSE(gap->onMagnetKeySaver.GetValue());
  EXPECT_FALSE(gap->magnetObj.fieldObj->ActiveSelf());
  EXPECT_FLOAT_EQ(gap->keyTrf->transform.LocalPosition().x, 1);
  EXPECT_TRUE(gap->magnetSetCol->Enabled());
}

}  // namespace
