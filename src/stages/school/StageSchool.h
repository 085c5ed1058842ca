#pragma once
// The school's controller: the ending behind the gate (the hero walks into
// the gate as the end panel, the ending music and the petals fade in, then
// the end text and the exit button), and the reward filter that admits only
// the pieces the drawn heroine wears.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/routine/routine.h"
#include "engine/scene/reflect.h"

namespace rt {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace rt
class GoodsInformation;
class ParticleCopier;
class SchoolHeroinePassword;
class StageInformation;

class StageSchool : public rt::Component {
  RT_COMPONENT(StageSchool)
 public:
  static constexpr const char* kClearLockStr = "SchoolClearLock";

  rt::Ref<StageInformation> stageInformation;
  rt::Ref<SchoolHeroinePassword> schoolHeroinePassword;
  rt::Ref<rt::Canvas> schoolCanvas;  // the school's UI layer
  rt::Ref<ParticleCopier> particleCopier;
  rt::Ref<rt::GameObject> theEndPanel;
  rt::Ref<rt::Image> theEndPanelImg;
  rt::Ref<rt::Text> theEndText;
  rt::Ref<rt::Image> theEndTextShade;  // optional: the band that keeps the ending text readable over the yard
  static constexpr float kEndTextShadeAlpha = 1;  // solid: the yard showing through read as a ghost of the words
  static constexpr float kEndTextShadeSeconds = 1;  // from t = 2.5, so whole before the text starts at t = 4
  rt::Ref<rt::Image> exitButtonImg;
  rt::Ref<rt::RectTransform> exitButtonTrf;
  rt::Ref<rt::GameObject> lastDoorVisualTrf;
  rt::AudioClipRef endingBgmClip;
  bool isExitBtnClicked = false;  // run time

  void PlayClearAnimtion();
  void ClickExitButton();
  void PlayEndingBgm();
  void PlayEndingBgmFade();
  void UpdateParticleAlpha();
  void CheckCanGetGoods(GoodsInformation* targetGoods);
  // Scene-bound form: the reward records pass the goods item as its object path.
  void CheckCanGetGoodsBound(std::string goodsPath);
  bool IsEndingStarted() const { return endingStarted_; }

 private:
  rt::Routine ClearRoutine();
  rt::Routine PetalRoutine();
  bool endingStarted_ = false;
};
