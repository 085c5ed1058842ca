#include "title/SpeedRunPanel.h"

#include "engine/render/sprite_renderer.h"
#include "engine/ui/image.h"

RT_REGISTER(SpeedRunPanel) {
  b.Field("myObj", &SpeedRunPanel::myObj)
      .Field("speedRunModeColor", &SpeedRunPanel::speedRunModeColor)
      .Field("blackUpTile", &SpeedRunPanel::blackUpTile)
      .Field("blackUpImg", &SpeedRunPanel::blackUpImg)
      .Field("nothingRen", &SpeedRunPanel::nothingRen)
      .Field("fadeTime", &SpeedRunPanel::fadeTime);
}

void SpeedRunPanel::Init() {}
void SpeedRunPanel::PlayOnAnimation() {}
void SpeedRunPanel::PlayOffAnimation() {}
void SpeedRunPanel::SetNothingRen() {}
rt::Color SpeedRunPanel::GetNothingColor() const { return nothingColor_; }
void SpeedRunPanel::SetNothingColor(rt::Color c) { nothingColor_ = c; }
rt::Color SpeedRunPanel::EquippedBlackUpColor() const { return rt::Color::Black(); }
