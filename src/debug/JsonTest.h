#pragma once
// A file save test: writes and reads "database.json" in the game's data
// folder. Acts only when its operations are run; nothing in the game calls it.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

struct SaveData {
  std::vector<std::string> testDataA;
  std::vector<int> testDataB;
  int gold = 0;
  int power = 0;
};

class Test : public rt::Component {
  RT_COMPONENT(Test)
 public:
  static rt::Ref<Test>& instance();
  std::vector<std::string> testDataA;
  std::vector<int> testDataB;
  int playerGold = 0;
  int playerPower = 0;
  void Start() override;
};

class JsonTest : public rt::Component {
  RT_COMPONENT(JsonTest)
 public:
  std::string path;
  void Starto();
  void JsonLoad();
  void JsonSave();
  // The save test's record as the file holds it, and back (false: not such a record).
  static std::string ToText(const SaveData& d);
  static bool FromText(const std::string& text, SaveData& out, std::string& error);
};

// Placed by scenes, no behaviour.
class MyJsonTest : public rt::Component {
  RT_COMPONENT(MyJsonTest)
};
