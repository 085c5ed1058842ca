#pragma once
// The aquarium's bubbles: emitters that each release a pooled bubble at random
// gaps while bubbling is on; a bubble rises, swaying, and goes back to its pool.
#include <vector>

#include "core/PoolObjectBase.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

class BuildObject;
class PoolingManagerBase;

class BubblePoolObject : public PoolObjectBase {
  RT_COMPONENT(BubblePoolObject)
 public:
  std::vector<rt::SpritePtr> bubbleSprites;
  rt::Ref<rt::SpriteRenderer> bubbleRen;
  rt::Ref<rt::GameObject> xTrf;  // the inner part that sways
  float bubbleLeftSidePosition = -6;
  float bubbleRightSidePosition = 42;
  float startPositionY = -7;
  float endPositionY = 25;
  float upSpeed = 18;
  float shakeDur = 0.75f;
  float shakeValue = 2;
  bool isBubbling = false;  // run time

  void StartBubbling();
  void MoveLeft();
  void MoveRight();
  void Update() override;
  // Rises by `dt`; back to the pool at the top.
  void Rise(float dt);
};

class BuildObjectAquarium : public rt::Component {
  RT_COMPONENT(BuildObjectAquarium)
 public:
  struct BubblingTimerInformation {
    float targetGap = 0;
    float timer = 0;
    rt::Ref<BuildObjectAquarium> buildObjectAquarium;

    // True when a bubble was released this frame.
    bool DoUpdate(float dt);
    void SetTargetGap();
    static void RtReflect(rt::TypeBuilder<BubblingTimerInformation>& b);
  };

  rt::Ref<PoolingManagerBase> bubblePoolObject;
  rt::Ref<BuildObject> myBuildObject;
  bool isBubblingOn = false;  // run time
  rt::Vec2 randomGap{0.2f, 0.3f};
  std::vector<BubblingTimerInformation> bubblingTimerInformations;

  void Awake() override;
  void Update() override;
  void DoBubblingOn();
  void ClearBubbles();
  // One frame of every emitter; the number of bubbles released.
  int Tick(float dt);
  BubblePoolObject* ReleaseBubble();
};
