#pragma once
// An endless scenery strip seen through the train's windows: pooled tiles
// move sideways; a tile that has left the visible box is recycled one tile
// width behind the last one, so the strip never shows a gap.
#include <vector>

#include "core/BoxInformation.h"
#include "engine/scene/reflect.h"

class PoolingManagerBase;
class LooperPoolObject;

class LooperController : public rt::Component {
  RT_COMPONENT(LooperController)
 public:
  rt::Ref<rt::GameObject> myTrf;
  rt::Ref<PoolingManagerBase> looperPoolingManager;
  BoxInformation loopBoxInformation;
  bool isHorizon = true;
  bool isMoveToRight = true;
  float moveSpeed = 18;
  bool isOn = true;
  std::vector<rt::Ref<LooperPoolObject>> copyList;  // run time

  void Init();
  rt::Vec2 GetFirstPosition() const;
  void Step(float dt);
  void Start() override;
  void Update() override;

 private:
  bool inited_ = false;
  rt::GameObject* Node() const { return myTrf ? myTrf.Get() : gameObject(); }
  float TileWidth() const;
};
