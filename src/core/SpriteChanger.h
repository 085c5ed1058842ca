#pragma once
// Costume sprite swap: the hero's animation keeps drawing the default skin's
// frames; a changer replaces each one by the costume's frame of the same index.
#include <map>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteRenderer;
}

// An ordered sprite list: all frames of one skin, costume part, cloak or face set.
struct SpriteCollector {
  std::vector<rt::SpritePtr> sprites;
  static void RtReflect(rt::TypeBuilder<SpriteCollector>& b) { RT_FIELD(sprites); }
};

// The default skin's frames and their indexes. A frame listed twice is refused
// when the dictionary wakes (logged with its place); only the first counts.
class SpriteDictionary : public rt::Component {
  RT_COMPONENT(SpriteDictionary)
 public:
  SpriteCollector defaultSpriteCollector;

  void Awake() override;
  const std::map<const rt::Sprite*, int>& GetSpirteToInt();
  // Empty when the list is sound; else the message naming the place.
  std::string Check() const;

 private:
  std::map<const rt::Sprite*, int> SpirteToInt;
  bool built_ = false;
};

class SpriteChanger : public rt::Component {
  RT_COMPONENT(SpriteChanger)
 public:
  rt::Ref<rt::SpriteRenderer> myRen;
  rt::Ref<SpriteDictionary> spriteDictionary;
  SpriteCollector mySpriteCollector;  // the costume's frames; empty = the default look
  bool isActive = true;
  // A costume layer over the body: each frame starts from the body's default
  // frame; a layer whose frame is the body's own draws nothing (the body shows it).
  rt::Ref<rt::SpriteRenderer> followRen;

  void LateUpdate() override;
  void ChangeSkin(const SpriteCollector& collector);
  void SetActive(bool b) { isActive = b; }
  void Caching();
  // The swap of one frame (the rule above); public for tests.
  void Apply();

 private:
  rt::SpriteRenderer* Ren();
  void ApplyOverBody();
};
