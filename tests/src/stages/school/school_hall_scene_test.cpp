// The hallway's, drama room's and code window's puzzles as the school scene
// sets them up: the frame's start can be slid to its answer (seven slides)
// and its answer keeps piece i in cell i (what makes the live and the
// restored clear agree); every lock's fixed answer obeys its own draw rules;
// the keys and items meet the locks and people that take them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/media/pixel_art.h"
#include "engine/scene/json_value.h"

namespace school_hall_scene {

rt::Json HallFindPath(const rt::Json& root, const std::string& path) {
  const rt::Json* o = &root;
  size_t at = path.find('/') + 1;  // past the stage root's own name
  while (at > 0 && at <= path.size()) {
    size_t end = path.find('/', at);
    std::string name = path.substr(at, end == std::string::npos ? std::string::npos : end - at);
    const rt::Json* next = nullptr;
    if (o->contains("children"))
      for (auto& ch : (*o)["children"])
        if (ch.value("name", "") == name) next = &ch;
    if (!next) return nullptr;
    o = next;
    at = end == std::string::npos ? 0 : end + 1;
  }
  return *o;
}

rt::Json HallComponent(const rt::Json& o, const std::string& type) {
  if (o.is_null() || !o.contains("components")) return nullptr;
  for (auto& c : o["components"])
    if (c.value("type", "") == type) return c;
  return nullptr;
}

class SchoolHallSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto text = rt::assets::Read("scenes/StageSchool.json");
    ASSERT_TRUE(text.has_value());
    root = rt::Json::parse(*text)["objects"][0];
  }
  rt::Json Comp(const std::string& path, const std::string& type) {
    rt::Json o = HallFindPath(root, path);
    EXPECT_FALSE(o.is_null()) << path;
    rt::Json c = HallComponent(o, type);
    EXPECT_FALSE(c.is_null()) << path << " " << type;
    return c;
  }
  rt::Json root;
};

// Fewest slides from one arrangement to another (-1: unreachable).
int HallSlides(std::vector<int> from, const std::vector<int>& to) {
  std::map<std::vector<int>, int> seen{{from, 0}};
  std::queue<std::vector<int>> todo;
  todo.push(from);
  while (!todo.empty()) {
    std::vector<int> s = todo.front();
    todo.pop();
    if (s == to) return seen[s];
    int e = 0;
    while (s[e] != -1) ++e;
    for (std::array<int, 2> d : {std::array<int, 2>{0, 1}, {0, -1}, {1, 0}, {-1, 0}}) {
      int x = e % 3 + d[0], y = e / 3 + d[1];
      if (x < 0 || x > 2 || y < 0 || y > 2) continue;
      std::vector<int> n = s;
      std::swap(n[e], n[y * 3 + x]);
      if (seen.emplace(n, seen[s] + 1).second) todo.push(n);
    }
  }
  return -1;
}

TEST_F(SchoolHallSceneTest, TheFrameStartSlidesToItsAnswerAndTheAnswerKeepsEachPieceInItsCell) {
  rt::Json f = Comp("StageSchool/Room4/FramePop", "PopEventSchoolDoorPuzzle");
  std::vector<int> start = f["defaultPieceIndexInPositions"], answer = f["answerPieceIndexInPositions"];
  ASSERT_EQ(start.size(), 9u);
  ASSERT_EQ(answer, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, -1}));
  std::multiset<int> a(start.begin(), start.end()), b(answer.begin(), answer.end());
  EXPECT_EQ(a, b) << "the start holds each piece once and one empty cell";
  EXPECT_EQ(HallSlides(start, answer), 7);
  EXPECT_EQ(f["popEventSchoolDoorPuzzlePieces"].size(), 8u);
  // Each room copy named by a piece is that piece's own.
  for (int i = 0; i < 8; ++i) {
    rt::Json p = Comp(f["popEventSchoolDoorPuzzlePieces"][i].get<std::string>(), "PopEventSchoolDoorPuzzlePiece");
    EXPECT_EQ(p.value("fieldGrapicTrf", ""), "StageSchool/Room4/PropsHatch/FieldTiles/Tile" + std::to_string(i));
  }
}

TEST_F(SchoolHallSceneTest, EveryLockDrawsInASpeedRunAndItsFixedAnswerKeepsItsOwnRules) {
  struct Lock {
    const char* path;
    const char* type;
    int length, kinds;
    std::vector<int> answer;
  };
  const std::vector<Lock> locks = {
      {"StageSchool/Room2/ShoePop", "SchoolPopEventShoesPuzzle", 6, 6, {0, 3, 2, 5, 1, 4}},
      {"StageSchool/Room2/ColorLockerPop", "PopEventSchoolShoesCabinetColorPuzzle", 5, 2, {1, 0, 1, 1, 0}},
      {"StageSchool/Room2/WeatherLockerPop", "PopEventSchoolShoesCabinetWeatherPuzzle", 3, 4, {2, 0, 3}},
      {"StageSchool/Room1/CodeWindowPop", "PopEventSchoolWindowPassword", 3, 10, {5, 2, 8}},
  };
  std::set<std::string> ids;
  for (const Lock& l : locks) {
    SCOPED_TRACE(l.path);
    rt::Json c = Comp(l.path, l.type);
    EXPECT_EQ(c.value("passwordLength", 0), l.length);
    EXPECT_EQ(c.value("passwordKindsLength", 0), l.kinds);
    EXPECT_EQ(c["staticPassword"].get<std::vector<int>>(), l.answer);
    EXPECT_EQ(c["defaultPassword"].size(), static_cast<size_t>(l.length));
    EXPECT_TRUE(c.value("isResetRandom", false));
    EXPECT_TRUE(ids.insert(c.value("saveId", "")).second) << "save id used twice";
  }
  // The lace starts at left eyelet 0, alternates sides and ends across a row.
  std::vector<int> lace = locks[0].answer;
  for (int k = 0; k < 6; ++k) EXPECT_EQ(lace[k] >= 3, k % 2 == 1) << k;
  EXPECT_EQ(lace[5], lace[4] + 3);
  // The colour code holds both colours (a draw must too).
  rt::Json colour = Comp(locks[1].path, locks[1].type);
  EXPECT_GE(colour.value("minVarious", 0), 2);
  EXPECT_TRUE(colour.value("isReduplication", false));
  // The weather code is never all sun, in a draw either.
  rt::Json weather = Comp(locks[2].path, locks[2].type);
  ASSERT_FALSE(weather["avoidPasswords"].empty());
  EXPECT_EQ(weather["avoidPasswords"][0]["thisPassword"].get<std::vector<int>>(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(weather["hintRens"].size(), 3u) << "one diary icon per wheel";
  EXPECT_EQ(weather["weatherPuzzleInformations"].size(), 4u);
  // The window's fixed code has no leading 0 (the draw rejects one itself).
  EXPECT_NE(locks[3].answer[0], 0);
}

TEST_F(SchoolHallSceneTest, KeysAndItemsMeetWhatTakesThem) {
  const std::string items = "StageSchool/Items/";
  // The magnet from the shoe is the one the gap takes; the gap's key opens the hat door.
  EXPECT_EQ(Comp("StageSchool/Room2/ShoePop/Shoe/Magnet", "PopEventItem").value("itemInformation", ""), items + "SchoolMagnet");
  rt::Json gap = Comp("StageSchool/Room2/GapPop", "PopEventSchoolKeyInTile");
  EXPECT_EQ(gap.value("magnetItem", ""), items + "SchoolMagnet");
  EXPECT_EQ(gap.value("keyItemCol", ""), "./Gap/Key");
  std::string hatKey = Comp("StageSchool/Room2/GapPop/Gap/Key", "PopEventItem").value("itemInformation", "");
  rt::Json hatDoor = Comp("StageSchool/Room4/HatPop/Door", "CabinetDoor");
  EXPECT_EQ(hatDoor.value("doorType", ""), "Lock");
  EXPECT_EQ(hatDoor.value("UnLockItem", ""), hatKey);
  EXPECT_EQ(hatKey, items + "SchoolHatKey");
  // The ball on the window's sill is the one the tennis girl waits for.
  EXPECT_EQ(Comp("StageSchool/Room1/CodeWindowPop/Ball", "PopEventItem").value("itemInformation", ""),
            Comp("StageSchool/Room6/TennisGirl", "EventActionTennisGirl").value("tennisBallItem", ""));
  // The ladybird's pick-up lies inside the object the plant shows, so showing
  // it again on a restart never brings back a ladybird already taken.
  rt::Json plant = Comp("StageSchool/Room1/PlantPop", "PopEventSchoolPlant");
  EXPECT_EQ(plant.value("bugObj", ""), "./Ladybird");
  EXPECT_TRUE(HallComponent(HallFindPath(root, "StageSchool/Room1/PlantPop/Ladybird"), "PopEventItem").is_null());
  EXPECT_EQ(Comp("StageSchool/Room1/PlantPop/Ladybird/Bug", "PopEventItem").value("itemInformation", ""), items + "SchoolLadybird");
}

// "art/x#sheet/frame" -> "art/x#sheet": the font or picture set a sprite is drawn from.
std::string HallSheet(const std::string& sprite) { return sprite.substr(0, sprite.rfind('/')); }

// Each code lock looks like where its code comes from: the window's wheels
// carry the yard scoreboard's own digits and a ball beside them (the hoop's
// score is its code), while the number cabinet shares the scales' read-out
// look and not the scoreboard's (players took the score to the cabinet).
TEST_F(SchoolHallSceneTest, EachCodeLockLooksLikeWhereItsCodeIsShown) {
  const std::string board = HallSheet(
      Comp("StageSchool/Room5/Hoop/Board/D0", "SpriteRenderer").value("sprite", ""));
  ASSERT_FALSE(board.empty());
  for (int i = 0; i < 3; ++i) {
    std::string w = "StageSchool/Room1/CodeWindowPop/Wheel" + std::to_string(i) + "/Digit";
    EXPECT_EQ(HallSheet(Comp(w, "SpriteText").value("glyphSprite", "")), board) << w;
  }
  EXPECT_EQ(HallSheet(Comp("StageSchool/Room1/CodeWindowPop/BallMark", "SpriteRenderer").value("sprite", "")),
            "art/school_out#basketball");
  rt::Json scale = Comp("StageSchool/Room3/ScalesPop/Scale0/Weight", "SpriteText");
  for (int i = 0; i < 3; ++i) {
    std::string c = "StageSchool/Room3/NumberCabinetPop/Wheel" + std::to_string(i) + "/Digit";
    rt::Json digit = Comp(c, "SpriteText");
    EXPECT_NE(HallSheet(digit.value("glyphSprite", "")), board) << c;
    EXPECT_EQ(digit.value("glyphSprite", ""), scale.value("glyphSprite", "")) << c;
    EXPECT_EQ(digit.value("color", ""), scale.value("color", "")) << c;
  }
}

// The magnet in the shoe reads as a magnet, not as the shoe's heel loop: it
// shows silver ends, a colour the shoe has nowhere, and lies on its side.
TEST_F(SchoolHallSceneTest, TheMagnetInTheShoeShowsSilverEndsTheShoeLacks) {
  auto frameOf = [](const rt::PixelArt& art, const std::string& sprite) -> const rt::PixelImage& {
    std::string name = sprite.substr(sprite.find('#') + 1);
    return art.Frame(name.substr(0, name.find('/')), name.substr(name.find('/') + 1));
  };
  rt::PixelArt art = rt::LoadPixelArt("art/school_hall.art");
  const std::string magnet = Comp("StageSchool/Room2/ShoePop/Shoe/Magnet", "SpriteRenderer").value("sprite", "");
  const std::string shoe = Comp("StageSchool/Room2/ShoePop/Shoe/Picture", "SpriteRenderer").value("sprite", "");
  ASSERT_EQ(magnet.rfind("art/school_hall#", 0), 0u) << magnet;
  ASSERT_EQ(shoe.rfind("art/school_hall#", 0), 0u) << shoe;
  const rt::PixelImage& m = frameOf(art, magnet);
  const rt::PixelImage& sh = frameOf(art, shoe);
  ASSERT_FALSE(m.placeholder);
  ASSERT_FALSE(sh.placeholder);
  const int silver = art.palette.IndexOfName("metal-hi");
  ASSERT_GE(silver, 0);
  auto count = [](const rt::PixelImage& img, int index) {
    return std::count(img.indices.begin(), img.indices.end(), static_cast<uint8_t>(index));
  };
  EXPECT_GE(count(m, silver), 2) << "both ends";
  EXPECT_EQ(count(sh, silver), 0) << "the shoe itself has none, so the ends stand out";
  int left = m.width, right = -1, top = m.height, bottom = -1;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.Pixel(x, y).a > 0) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  EXPECT_GT(right - left, bottom - top) << "lies on its side, unlike a heel loop";
}

// The love letter's lines stand at the same heights in every language: its
// text hangs from the top of its box (centred, an even line count moved every
// line half a line and the paper's rules ran through the words), starting
// just under the paper's top rule, with the rules evenly spaced below it.
TEST_F(SchoolHallSceneTest, TheLetterTextHangsFromUnderThePapersTopRule) {
  rt::Json text = HallFindPath(root, "StageSchool/SchoolUI/LetterText");
  ASSERT_FALSE(text.is_null());
  EXPECT_EQ(HallComponent(text, "Text").value("alignment", ""), "UpperCenter");
  rt::Json rect = HallComponent(text, "RectTransform");
  const float top = rect["anchoredPosition"][1].get<float>() + rect["sizeDelta"][1].get<float>() / 2;
  rt::Json paperObj = HallFindPath(root, "StageSchool/Room2/LetterPop/Paper");
  ASSERT_FALSE(paperObj.is_null());
  const float paperY = paperObj["position"][1].get<float>();
  rt::PixelArt art = rt::LoadPixelArt("art/school.art");
  const rt::PixelImage& paper = art.Frame("letter", "paper");
  ASSERT_FALSE(paper.placeholder);
  const int rule = art.palette.IndexOfName("paper-shade");
  std::vector<int> rows;  // rows ruled across most of the paper
  for (int y = 0; y < paper.height; ++y) {
    int n = 0;
    for (int x = 0; x < paper.width; ++x) n += paper.Index(x, y) == rule;
    if (n > paper.width / 2) rows.push_back(y);
  }
  ASSERT_GE(rows.size(), 6u) << "a rule for every line of the longest letter";
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], rows[1] - rows[0]) << "rule " << i;
  // The top rule's row, in the close-up's units (the paper is centred on its position).
  const float ruleTop = paperY + paper.height / 2.0f - rows[0];
  EXPECT_LE(top, ruleTop) << "the text starts under the top rule";
  EXPECT_GT(top, ruleTop - 1) << "and right under it, so each line sits on the next rule";
}

}  // namespace school_hall_scene
