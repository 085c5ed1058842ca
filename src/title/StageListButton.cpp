#include "title/StageListButton.h"

#include "engine/ui/canvas.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "title/StageListPanel.h"
#include "title/StageListStar.h"

RT_REGISTER(StageListButton) {
  b.Field("myStageId", &StageListButton::myStageId)
      .Field("isClickEvent", &StageListButton::isClickEvent)
      .Field("clickEvent", &StageListButton::clickEvent)
      .Field("myTrf", &StageListButton::myTrf)
      .Field("myCg", &StageListButton::myCg)
      .Field("myDoorImg", &StageListButton::myDoorImg)
      .Field("openSprite", &StageListButton::openSprite)
      .Field("myImgs", &StageListButton::myImgs)
      .Field("stageText", &StageListButton::stageText)
      .Field("resetIconImg", &StageListButton::resetIconImg)
      .Field("resetIconTrf", &StageListButton::resetIconTrf)
      .Field("speedRunCoverImg", &StageListButton::speedRunCoverImg)
      .Field("stageListStars", &StageListButton::stageListStars)
      .Field("rotV", &StageListButton::rotV)
      .Field("speed", &StageListButton::speed)
      .Field("stageListPanel", &StageListButton::stageListPanel)
      .Method("ClickThis", &StageListButton::ClickThis);
}

void StageListButton::Init() {}
void StageListButton::SetActive(bool b) { isActive = b; }
void StageListButton::ClickThis() {}
void StageListButton::AskReset() {}
void StageListButton::LoadStage() {}
void StageListButton::ResetThis() {}
void StageListButton::RenewalStageNameText() {}
void StageListButton::ResetIconOn() {}
void StageListButton::ResetIconOff() {}
void StageListButton::SpeedRunFadeIn(float) {}
void StageListButton::SpeedRunFadeOut(float) {}
void StageListButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }
StageListPanel* StageListButton::Panel() const { return stageListPanel.Get(); }
rt::Routine StageListButton::ResetRoutine() { co_return; }
rt::Routine StageListButton::WobbleRoutine(float) { co_return; }
void StageListButton::StopWobble() {}
rt::GameObject* StageListButton::Trf() const { return gameObject(); }
