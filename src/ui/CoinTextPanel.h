#pragma once
// The coin balance on screen: counts up or down when coins change, slides
// between a raised and a lowered place and can draw above other panels.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace rt

class CoinTextPanel : public rt::Component {
  RT_COMPONENT(CoinTextPanel)
 public:
  rt::Ref<rt::GameObject> myObj;
  std::vector<rt::Ref<rt::Text>> texts;
  rt::Ref<rt::RectTransform> coinIconTrf;
  rt::Ref<rt::CanvasGroup> myCg;
  rt::Ref<rt::RectTransform> myTrf;
  rt::TweenHandle textTween;  // run time; shared with the coin flight
  rt::Ref<rt::Canvas> myUiRoot;

  void Init();
  void SetText(int value);
  void SetTextAnimation(int startValue, int endValue, float dur, float delay);
  // Callers add the coins first and pass a function that reads the balance.
  void AddCoinWithAnimation(int beforeValue, std::function<int()> afterValue, rt::Vec3 point,
                            int coinParticleCount);
  void FadeIn(float time);
  void SetActive(bool b);
  void DoUp(float time, float delay);
  void DoDown(float time, float delay);
  void SetSortDefault();
  void SetSortOnSettingPanel();
  void SetSortMinus();

  // The number the texts show now (the first text; -1 without texts or a number).
  int ShownValue() const;
  // The counter on the live UI hub, or null.
  static CoinTextPanel* Find();

 private:
  rt::GameObject* Obj() const;
  rt::RectTransform* Trf() const;
};
