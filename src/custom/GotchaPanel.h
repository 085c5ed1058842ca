#pragma once
// The random-box panel of the title's room and dress modes: a tap on the box
// draws one unowned goods item (saved at once), a hammer opens the box, the
// item bobs in a slot and then flies to where the editor shows it. Boxes of
// one kind can be changed for the other kind here.
#include <vector>

#include "core/GoodsInformation.h"
#include "core/LocaleUtils.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/sprite_atlas.h"
#include "engine/routine/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"

namespace rt {
class Animator;
class Button;
class CanvasGroup;
class Image;
class ParticleEmitter;
class RectTransform;
class Text;
class Random;
}  // namespace rt

class IntSaver;
class PoolingManagerUIBase;
class RandomBoxItemSlot;
class GotchaPanel;

class GotchaPanel : public rt::Component {
  RT_COMPONENT(GotchaPanel)
 public:
  enum class GotchaState { BoxOn = 0, HammerAnimation = 1, ItemOn = 2, ItemInAnimation = 3 };

  // One box kind's record in the change zone.
  struct BoxChangeBoxInformation {
    rt::Ref<GotchaPanel> gotchaPanel;
    rt::Ref<rt::RectTransform> myTrf;
    rt::Ref<rt::RectTransform> centerTrf;
    rt::Ref<rt::Image> myRen;
    rt::SpritePtr downSprite;
    rt::SpritePtr upSprite;
    rt::Ref<rt::GameObject> layoutGroup;
    rt::Ref<rt::Text> myText;
    bool isDress = true;  // which counter it shows

    void RenewalText();
    void SetUp();
    void SetDown();
    void SetLeft();
    void SetRight();
    static void RtReflect(rt::TypeBuilder<BoxChangeBoxInformation>& b);
  };

  // Run time.
  GotchaState gotchaState = GotchaState::BoxOn;
  bool isOn = false;
  rt::Ref<GoodsInformation> getGoodsInfo;
  rt::Ref<RandomBoxItemSlot> targetSlot;

  // Box.
  rt::Ref<rt::GameObject> myObj;
  rt::Ref<rt::RectTransform> randomBoxTrf;
  rt::Ref<rt::CanvasGroup> boxCg;
  rt::Ref<rt::Image> myImg;
  rt::Ref<rt::Button> myBtn;
  rt::SpritePtr upSprite;    // run time: from the mode's kind
  rt::SpritePtr downSprite;  // run time
  std::vector<rt::Ref<rt::RectTransform>> btnIcons;
  rt::Ref<rt::RectTransform> qmTrf;
  rt::Ref<rt::Image> qmImg;
  rt::Ref<rt::Text> numText;
  rt::Ref<rt::GameObject> numLg;

  // Hammer and effects.
  rt::Ref<rt::RectTransform> hammerPivot;
  rt::Ref<rt::Image> hammerImg;
  rt::Ref<rt::RectTransform> hammerImgTrf;
  // The hammer is drawn from frames by its angle (screen images do not turn):
  // raised (below 20 degrees), swinging (below 70), down.
  std::vector<rt::SpritePtr> hammerFrames;
  rt::Ref<rt::Animator> effectAnim;
  rt::Ref<rt::ParticleEmitter> startParticleSystem;
  rt::Ref<rt::ParticleEmitter> targetParticleSystem;
  rt::Ref<rt::Image> backLightImg;
  // The white flash of the hit (the panel's own, so the scene fade cover keeps its colour).
  rt::Ref<rt::Image> flashImg;
  rt::AudioClipRef hammerHitClip;
  rt::AudioClipRef kiraSoundClip;
  rt::AudioClipRef jumpSoundClip;

  // Item texts and slots.
  rt::Ref<rt::Text> itemNameText;
  rt::Ref<rt::Text> partNameText;
  rt::Ref<PoolingManagerUIBase> slotPoolingManager;
  rt::Ref<rt::GameObject> progressButtonObj;

  // Coin button (kept hidden; see RenewalNumText).
  rt::Ref<rt::GameObject> coinButtonObj;
  rt::Ref<rt::RectTransform> coinButtonTrf;
  rt::Ref<rt::CanvasGroup> coinButtonCg;

  // Box change zone.
  rt::Ref<rt::CanvasGroup> boxChangeCg;
  BoxChangeBoxInformation dressChangeInfo;
  BoxChangeBoxInformation roomChangeInfo;
  rt::Vec2 leftPosition{-30, 1};
  rt::Vec2 rightPosition{30, 1};
  rt::Ref<rt::Image> changeButtonRen;
  rt::SpritePtr changeButtonUpSprite;
  rt::SpritePtr changeButtonDownSprite;
  rt::Ref<PoolingManagerUIBase> plusPoolManager;

  rt::LocalizedString locale_getEveryRandomBox_Dress{LocaleUtils::DefaultTableStr, "locale_getEveryRandomBox_Dress"};
  rt::LocalizedString locale_getEveryRandomBox_Furniture{LocaleUtils::DefaultTableStr, "locale_getEveryRandomBox_Furniture"};
  rt::Ref<rt::Image> backButtonImg;

  static constexpr rt::Vec2 slotAppearPosition{0, 2};
  static constexpr rt::Vec2 slotPosition{0, 36};
  static constexpr float jumpPosition = 8;
  static constexpr rt::Vec2 coinButtonPosition{0, -50};

  void DoOn();
  void DoOff();
  void ClickRandomBox();
  void ClickProgressButton();
  void PlayItemInAnimtion();
  void OpenStorePanel();
  void ClickCoinButton();
  void BoxChangeZoneOn();
  void BoxChangeZoneOff();
  void ClickChangeButton();
  void DownChangeButton();
  void UpChangeButton();
  void RenewalChangeTexts();
  void RenewalNumText();

  IntSaver* GetTargetSaver();
  bool GetIsDressRoom();
  bool CheckTargetIsDress();
  void SetSprites();
  void SetBoxOnState();
  void HammerDown();
  void SetTexts();
  void SetItemOnState(bool ins);
  void SetDown();
  void SetUp();
  bool CheckCoinButtonOn() { return false; }

  // The box count of the title's mode (dress boxes in dress mode, room boxes otherwise).
  static int ModeBoxCount();
  // One item drawn uniformly from the kind's pool and the common pool together
  // (index < kind size: the kind's entry, else the common one); null when both are empty.
  static GoodsInformation* DrawGoods(const std::vector<rt::Ref<GoodsInformation>>& kindPool,
                                     const std::vector<rt::Ref<GoodsInformation>>& commonPool, rt::Random& random);
  // The play-area point a won item flies to, and whether a tab of its own was found
  // (otherwise the title's dress or room button, or the panel's own box).
  rt::Vec2 FlyTarget(const GoodsInformation* goods, bool* ownTab = nullptr);

  // Tests and walkthroughs: the hammer angle the picture shows.
  float hammerAngle = 0;  // run time

 private:
  rt::Routine QuestionMarkHop();
  rt::Routine HammerRoutine();
  rt::Routine ItemInRoutine();
  void StopQuestionMarkHop();
  void SetHammerAngle(float a);
  void ShowHit();
  void PopSlot();
  std::vector<rt::Ref<GoodsInformation>>* KindPool();
  bool PoolsEmpty();
  void Sound(const rt::AudioClipRef& clip);

  rt::RoutineHandle qmRoutine;
  rt::RoutineHandle hammerRoutine;
  rt::RoutineHandle itemInRoutine;
  bool isBoxChangeZoneOn = false;
};

// The change button: pointer down and up show its pressed look.
class GotchaChangeButton : public rt::Component, public rt::IPointerDownHandler, public rt::IPointerUpHandler {
  RT_COMPONENT(GotchaChangeButton)
 public:
  rt::Ref<GotchaPanel> gotchaPanel;
  void OnPointerDown(rt::PointerEventData& e) override;
  void OnPointerUp(rt::PointerEventData& e) override;
};

RT_ENUM_NAMES(GotchaPanel::GotchaState, "BoxOn", "HammerAnimation", "ItemOn", "ItemInAnimation")
