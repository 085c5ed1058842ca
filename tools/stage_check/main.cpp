// stage_check [scene or prefab names...]: checks every scene and prefab (or the
// ones named: "StageSample", "prefabs/Door") and prints each problem as
// file: object path: message. Exit 1 when there is any. Run from the repo root.
#include <cstdio>
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/world.h"
#include "tools/stage_check/stage_check.h"

int main(int argc, char** argv) {
  rt::Audio::UseNullBackend();
  std::vector<stagecheck::Problem> problems;
  if (argc < 2) {
    problems = stagecheck::CheckAll();
  } else {
    for (int i = 1; i < argc; ++i) {
      std::string a = argv[i];
      auto r = a.rfind("prefabs/", 0) == 0 ? stagecheck::CheckPrefab(a.substr(8)) : stagecheck::CheckScene(a);
      problems.insert(problems.end(), r.begin(), r.end());
    }
  }
  for (const auto& p : problems) std::printf("%s\n", p.ToString().c_str());
  if (!problems.empty()) std::fprintf(stderr, "stage check: %zu problem(s)\n", problems.size());
  return problems.empty() ? 0 : 1;
}
