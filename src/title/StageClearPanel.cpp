/*
 * Registers the panel's timings, positions, colours, texts, sounds, object references and click
 * handlers with reflection, under explicit names. The method bodies below keep no state and start
 * no work: those that return a value give a fixed neutral one, apart from Obj, which returns the
 * component's game object. Callers therefore get null from Find and false from IsShown, whatever
 * was called before.
 */
#include "title/StageClearPanel.h"

#include "core/PoolingManagerUIBase.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "stage/RewardGoodsInformation.h"

// The nested type has its own reflection function. Its two references and four positions are
// registered under the names given here.
void StageClearPanel::ButtonPositions::RtReflect(rt::TypeBuilder<ButtonPositions>& b) {
  b.Field("myTrf", &ButtonPositions::myTrf)
      .Field("myImg", &ButtonPositions::myImg)
      .Field("storyPosition", &ButtonPositions::storyPosition)
      .Field("speedRunPosition", &ButtonPositions::speedRunPosition)
      .Field("lastStoryPosition", &ButtonPositions::lastStoryPosition)
      .Field("lastSpeedPosition", &ButtonPositions::lastSpeedPosition);
}

// Each name is a string separate from the member pointer, so renaming a member does not change the
// registered name. The spelling of clearTextBasePsotion is part of that name, and data that refers
// to it must match it exactly.
RT_REGISTER(StageClearPanel) {
  b.Field("starFallDur", &StageClearPanel::starFallDur)
      .Field("starFallGap", &StageClearPanel::starFallGap)
      .Field("clearTextBasePsotion", &StageClearPanel::clearTextBasePsotion)
      .Field("clearTextStarOnAddValue", &StageClearPanel::clearTextStarOnAddValue)
      .Field("clearPanelBasePosition", &StageClearPanel::clearPanelBasePosition)
      .Field("xGap", &StageClearPanel::xGap)
      .Field("yGap", &StageClearPanel::yGap)
      .Field("rewardOnPosition", &StageClearPanel::rewardOnPosition)
      .Field("rewardOffPosition", &StageClearPanel::rewardOffPosition)
      .Field("disActiveColor", &StageClearPanel::disActiveColor)
      .Field("locale_clearText", &StageClearPanel::locale_clearText)
      .Field("locale_askGoToCustomRoom", &StageClearPanel::locale_askGoToCustomRoom)
      .Field("locale_askGoToCustomDress", &StageClearPanel::locale_askGoToCustomDress)
      .Field("clearClip", &StageClearPanel::clearClip)
      .Field("starHitSound", &StageClearPanel::starHitSound)
      .Field("coinBoomClip", &StageClearPanel::coinBoomClip)
      .Field("myObj", &StageClearPanel::myObj)
      .Field("backGroundImg", &StageClearPanel::backGroundImg)
      .Field("clearText", &StageClearPanel::clearText)
      .Field("clearTextTrf", &StageClearPanel::clearTextTrf)
      .Field("rewardTextCg", &StageClearPanel::rewardTextCg)
      .Field("coinRowCg", &StageClearPanel::coinRowCg)
      .Field("coinRowLayout", &StageClearPanel::coinRowLayout)
      .Field("coinRowTexts", &StageClearPanel::coinRowTexts)
      .Field("coinRowTrf", &StageClearPanel::coinRowTrf)
      .Field("adRowCg", &StageClearPanel::adRowCg)
      .Field("adRowLayout", &StageClearPanel::adRowLayout)
      .Field("adRowTexts", &StageClearPanel::adRowTexts)
      .Field("adRowTrf", &StageClearPanel::adRowTrf)
      .Field("adRowContentsTrf", &StageClearPanel::adRowContentsTrf)
      .Field("adMultiTrf", &StageClearPanel::adMultiTrf)
      .Field("adMultiImg", &StageClearPanel::adMultiImg)
      .Field("adLineText", &StageClearPanel::adLineText)
      .Field("adCoinIconImg", &StageClearPanel::adCoinIconImg)
      .Field("adButtonImg", &StageClearPanel::adButtonImg)
      .Field("starGroupCg", &StageClearPanel::starGroupCg)
      .Field("starTrfs", &StageClearPanel::starTrfs)
      .Field("starParticles", &StageClearPanel::starParticles)
      .Field("panelTrf", &StageClearPanel::panelTrf)
      .Field("leaderBoardButtonTrf", &StageClearPanel::leaderBoardButtonTrf)
      .Field("rewardslotPoolingManager", &StageClearPanel::rewardslotPoolingManager)
      .Field("homeButtonPositions", &StageClearPanel::homeButtonPositions)
      .Field("nextStageButtonPositions", &StageClearPanel::nextStageButtonPositions)
      .Field("resetButtonPositions", &StageClearPanel::resetButtonPositions)
      .Method("ClickHomeButton", &StageClearPanel::ClickHomeButton)
      .Method("ClickNextButton", &StageClearPanel::ClickNextButton)
      .Method("ClickResetButton", &StageClearPanel::ClickResetButton)
      .Method("ClickLeaderBoardButton", &StageClearPanel::ClickLeaderBoardButton)
      .Method("ClickAdCoinButton", &StageClearPanel::ClickAdCoinButton);
}

// Gives -1 for all four combinations of the two flags.
float StageClearPanel::ButtonPositions::ChosenX(bool, bool) const { return -1; }
void StageClearPanel::ButtonPositions::Init(bool, bool) {}
// The callback is neither stored nor called, so no step may depend on it running.
void StageClearPanel::ButtonPositions::ComeIn(float, std::function<void()>) {}

// Callers must check for null before using the result.
StageClearPanel* StageClearPanel::Find() { return nullptr; }
bool StageClearPanel::IsShown() const { return false; }
// Stores nothing, so IsShown stays false after this call.
void StageClearPanel::PanelOn(rt::Vec2) {}
void StageClearPanel::PanelOff() {}
void StageClearPanel::ClickHomeButton() {}
void StageClearPanel::ClickNextButton() {}
void StageClearPanel::ClickResetButton() {}
void StageClearPanel::ClickLeaderBoardButton() {}
void StageClearPanel::ClickAdCoinButton() {}
void StageClearPanel::PlayHeroAnimation(rt::Vec2, float, float) {}
void StageClearPanel::FadeOutHeroAnimation(float) {}
void StageClearPanel::ForceStopHeroAnimation() {}
// The list is only borrowed: no pointer from it is kept, and the caller's vector is unchanged.
void StageClearPanel::MakeSlots(const std::vector<RewardGoodsInformation*>&) {}
void StageClearPanel::FadeInSlots(float) {}
void StageClearPanel::ButtonsOn(float) {}
void StageClearPanel::PlayStarOnAnimation2(float, int) {}
bool StageClearPanel::CheckNowStageLast() { return false; }
void StageClearPanel::SetRewardAdActive(bool) {}
void StageClearPanel::GetAdCoinReward() {}
void StageClearPanel::RewardClick(RewardGoodsInformation*) {}
// The result is 0 for any number and any list, the empty one included.
int StageClearPanel::StarsFor(float, const std::vector<float>&) { return 0; }
// The vector is empty for any argument, so a caller must check its size before indexing.
std::vector<int> StageClearPanel::LineLengths(int) { return {}; }
// Hands out the component's own game object, not a copy.
rt::GameObject* StageClearPanel::Obj() { return gameObject(); }
// The co_return is what makes this body a coroutine. With plain empty braces, the function would
// run off its end without returning the Routine it promises. As written, it finishes without
// waiting.
rt::Routine StageClearPanel::AdRowSizeRoutine() { co_return; }
