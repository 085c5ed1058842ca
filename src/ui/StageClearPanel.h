#pragma once
// The panel that ends a stage: records the clear (and in speed-run the stars
// and best time), pays the stage's coins once, grants the reward goods and
// offers home, next stage and (speed-run) retry, plus a once-per-stage
// advertisement bonus.
#include <functional>
#include <string>
#include <vector>

#include "core/LocaleUtils.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/scene/event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"
#include "engine/tween/tween.h"

namespace rt {
class CanvasGroup;
class Image;
class ParticleEmitter;
class RectTransform;
class Text;
}  // namespace rt

struct RewardGoodsInformation;
class PoolingManagerUIBase;
class AudioSourcePool;
class StageInformation;

class StageClearPanel : public rt::Component {
  RT_COMPONENT(StageClearPanel)
 public:
  struct ButtonPositions {
    rt::Ref<rt::RectTransform> myTrf;
    rt::Ref<rt::Image> myImg;
    rt::Vec2 storyPosition;
    rt::Vec2 speedRunPosition;
    rt::Vec2 lastStoryPosition;
    rt::Vec2 lastSpeedPosition;

    bool isShown = false;      // run time: chosen x is not -1
    bool isTappable = false;   // run time

    // The x for a situation; -1 hides the button.
    float ChosenX(bool isLast, bool speedRun) const;
    void Init(bool isLast, bool speedRun);
    // Slides in at `t` seconds from now; `onFaded` runs when its fade completes.
    void ComeIn(float t, std::function<void()> onFaded);

    static void RtReflect(rt::TypeBuilder<ButtonPositions>& b);
  };

  int bounsMulti = 3;  // fixed
  float starFallDur = 0.6f;
  float starFallGap = 0.3f;
  rt::Vec2 clearTextBasePsotion{0, 0};
  rt::Vec2 clearTextStarOnAddValue{0, 16};
  rt::Vec2 clearPanelBasePosition{0, 80};
  float xGap = 30;
  float yGap = 30;
  int batchArray[6][6] = {};
  int batchXLengths[6] = {-1, -1, -1, -1, -1, -1};
  float rewardOnPosition = -55;
  float rewardOffPosition = -95;
  rt::Color disActiveColor = rt::Color::FromRGBA8(128, 128, 128, 255);
  bool isWalkPlaying = true;
  bool buttonClicked = false;
  bool getMoneyAlready = false;
  int beforeMoney = 0;
  int targetAddMoney = 0;
  int slotLineCount = 0;
  float buttonDelay = 0;
  std::vector<RewardGoodsInformation*> targetRewardList;  // run time: records of the stage root
  rt::Event<> stageClearAction;  // one-shot
  double clearClipPlayTime = -1;
  rt::Ref<AudioSourcePool> clearAudioSource;  // run time
  rt::LocalizedString locale_clearText{LocaleUtils::DefaultTableStr, "locale_clearText"};
  rt::LocalizedString locale_askGoToCustomRoom{LocaleUtils::DefaultTableStr, "locale_askGoToCustomRoom"};
  rt::LocalizedString locale_askGoToCustomDress{LocaleUtils::DefaultTableStr, "locale_askGoToCustomDress"};
  rt::AudioClipRef clearClip;
  rt::AudioClipRef starHitSound;
  rt::AudioClipRef coinBoomClip;

  // Scene references.
  rt::Ref<rt::GameObject> myObj;  // the panel (shown between PanelOn and PanelOff); none: this object
  rt::Ref<rt::Image> backGroundImg;
  rt::Ref<rt::Text> clearText;
  rt::Ref<rt::RectTransform> clearTextTrf;
  rt::Ref<rt::CanvasGroup> rewardTextCg;
  rt::Ref<rt::CanvasGroup> coinRowCg;
  rt::Ref<rt::GameObject> coinRowLayout;
  std::vector<rt::Ref<rt::Text>> coinRowTexts;
  rt::Ref<rt::RectTransform> coinRowTrf;
  rt::Ref<rt::CanvasGroup> adRowCg;
  rt::Ref<rt::GameObject> adRowLayout;
  std::vector<rt::Ref<rt::Text>> adRowTexts;
  rt::Ref<rt::RectTransform> adRowTrf;
  rt::Ref<rt::RectTransform> adRowContentsTrf;
  rt::Ref<rt::RectTransform> adMultiTrf;  // the x3 mark
  rt::Ref<rt::Image> adMultiImg;
  rt::Ref<rt::Text> adLineText;
  rt::Ref<rt::Image> adCoinIconImg;
  rt::Ref<rt::Image> adButtonImg;
  rt::Ref<rt::CanvasGroup> starGroupCg;
  std::vector<rt::Ref<rt::RectTransform>> starTrfs;
  std::vector<rt::Ref<rt::ParticleEmitter>> starParticles;
  rt::Ref<rt::RectTransform> panelTrf;
  // Body rows laid out from the top down (the frame follows what shows).
  rt::Ref<rt::RectTransform> frameTrf;
  rt::Ref<rt::RectTransform> rewardTextTrf;
  rt::Ref<rt::RectTransform> slotsTrf;
  rt::Ref<rt::CanvasGroup> timeRowCg;
  rt::Ref<rt::RectTransform> timeRowTrf;
  rt::Ref<rt::Text> timeText;
  rt::Ref<rt::Text> bestTimeText;
  rt::LocalizedString locale_timeText{LocaleUtils::DefaultTableStr, "clear_Time"};
  rt::LocalizedString locale_bestText{LocaleUtils::DefaultTableStr, "clear_Best"};
  rt::Ref<rt::RectTransform> leaderBoardButtonTrf;
  rt::Ref<PoolingManagerUIBase> rewardslotPoolingManager;

  ButtonPositions homeButtonPositions;
  ButtonPositions nextStageButtonPositions;
  ButtonPositions resetButtonPositions;

  void PanelOn(rt::Vec2 moveValue);
  void PanelOff();
  void ClickHomeButton();
  void ClickNextButton();
  void ClickResetButton();
  void ClickLeaderBoardButton();
  void ClickAdCoinButton();
  void PlayHeroAnimation(rt::Vec2 moveValue, float dur, float heroAniSpeed);
  void FadeOutHeroAnimation(float fadeOutTime);
  void ForceStopHeroAnimation();
  void MakeSlots(const std::vector<RewardGoodsInformation*>& list);
  void FadeInSlots(float d0);
  void ButtonsOn(float t);
  void PlayStarOnAnimation2(float base, int stars);
  bool CheckNowStageLast();
  void SetRewardAdActive(bool b);
  void GetAdCoinReward();
  // A reward icon's "yes": back to the title on the reward's screen (once).
  void RewardClick(RewardGoodsInformation* record);

  // A clear time as the clock shows it: "MM:SS.t", "HH:MM:SS.t" from an hour on.
  static std::string FormatClearTime(float seconds);
  // Where the body's rows go (body units, y down from the clear label's line).
  struct BodyLayout {
    float clearTextY = 0;
    float timeRowY = 0;
    float rewardTextY = 0;
    float slotsY = 0;
    float coinRowY = 0;
    float frameTop = 0;
    float frameBottom = 0;
  };
  static BodyLayout LayoutFor(bool stars, bool timeRow, int slotLines, bool coinRow, rt::Vec2 clearTextBase,
                              rt::Vec2 starAdd, float yGap);

  // Star count for a clear time and thresholds (-1 ends the list), 0 to 3
  // however many thresholds the stage lists.
  static int StarsFor(float time, const std::vector<float>& thresholds);
  // The stage's star count kept within 0 .. 3 and the stars the panel has.
  int ClampStars(int s) const;
  // Icons per line for n rewards (n clamped to 1..36), and the line count.
  static std::vector<int> LineLengths(int n);

  // The panel on the live UI hub, or null.
  static StageClearPanel* Find();

  bool IsShown() const;
  // Reward icons in use that show a picture of their own reward.
  int ShownRewardIcons() const;

 private:
  rt::GameObject* Obj();
  rt::Routine AdRowSizeRoutine();
  StageInformation* Stage() const;
  std::string StageId() const;
  bool SpeedRun() const;
  bool IsSchool() const;
  void PlaceCoinCounterAndDrop(float delay);
  void ApplyBodyLayout(const BodyLayout& l);
  void ShowTimeRow(bool on, float delay);
  // Ends one of home / next / retry / reward: false when one already ran.
  bool TakeButton();
  std::vector<rt::Ref<rt::GameObject>> slotObjs_;  // icons in use, in order of use
  bool shown_ = false;
};
