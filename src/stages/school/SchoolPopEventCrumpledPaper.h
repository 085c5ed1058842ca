#pragma once
// The crumpled paper from the waste bin: smoothed out once from its close-up,
// it changes the paper item itself (icon, held picture) everywhere it shows.
#include "core/BoolStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"
#include "stage/hero/InitFace.h"

class ItemInformation;

class SchoolPopEventCrumpledPaper : public rt::Component, public InitFace {
  RT_COMPONENT(SchoolPopEventCrumpledPaper)
 public:
  BoolStageSaver isPaperFlatSaver{"isPaperFlat", false};
  rt::Ref<ItemInformation> paperItem;
  rt::SpritePtr flatPaperIconSprite, flatPaperHandsSprite;
  rt::AudioClipRef beFlatClip;
  rt::Ref<rt::GameObject> crumpledPaperObj, flatPaperObj;

  void DoInit() override;
  void ClickCrumpledPaper();
  void SetPaperFlat();
};
