#pragma once
// A stage's build-object templates and their pools, index-aligned: pool i
// makes copies of template i, and i is what a stage slot saves as goods id.
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class BuildObject;
class PoolingManagerBase;

struct BuildObjectCollection {
  std::vector<rt::Ref<BuildObject>> buildObjects;
  std::vector<rt::Ref<PoolingManagerBase>> buildObjectPoolingManagers;

  // Binds every template and pooled object to its pool index.
  void Init();
  // Writes every authored object into consecutive slots from 0 (stage reset only).
  void SaveFirst();
  void ClearAll();
  // Pool `index`, or null (logged with `where`) when there is none.
  PoolingManagerBase* Pool(int index, const std::string& where) const;

  static void RtReflect(rt::TypeBuilder<BuildObjectCollection>& b);
};
