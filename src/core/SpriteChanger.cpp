/*
 * Replaces default-skin frames with costume frames of the same index. The dictionary maps a
 * default sprite to its list position; the changer looks up the sprite being shown and puts in the
 * costume's frame on each LateUpdate. Without followRen the swap happens on its own renderer; with
 * it, the renderer is a layer dressed from the body's sprite.
 */
#include "core/SpriteChanger.h"

#include <set>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

RT_REGISTER(SpriteDictionary) { RT_FIELD(defaultSpriteCollector); }

RT_REGISTER(SpriteChanger) {
  RT_FIELD(myRen);
  RT_FIELD(spriteDictionary);
  RT_FIELD(mySpriteCollector);
  RT_FIELD(isActive);
  RT_FIELD(followRen);
}

// Stops at the first empty slot or repeated sprite, so a second problem shows up only after the
// first is mended.
std::string SpriteDictionary::Check() const {
  std::set<const rt::Sprite*> seen;
  const auto& list = defaultSpriteCollector.sprites;
  for (size_t k = 0; k < list.size(); ++k) {
    if (!list[k]) return gameObject()->Path() + ": defaultSpriteCollector.sprites[" + std::to_string(k) + "] is empty";
    if (!seen.insert(list[k].get()).second)
      return gameObject()->Path() + ": defaultSpriteCollector.sprites[" + std::to_string(k) + "] (" + list[k]->name +
             ") is listed twice";
  }
  return {};
}

void SpriteDictionary::Awake() {
  std::string problem = Check();
  if (!problem.empty()) rt::LogError("SpriteDictionary: {}", problem);
}

const std::map<const rt::Sprite*, int>& SpriteDictionary::GetSpirteToInt() {
  if (!built_) {
    // The map is built once, on first use; later changes to the list do not reach it.
    built_ = true;
    const auto& list = defaultSpriteCollector.sprites;
    // emplace keeps the first entry, so a sprite at 2 and 5 maps to 2. Empty slots are skipped
    // without shifting the indexes after them.
    for (size_t k = 0; k < list.size(); ++k)
      if (list[k]) SpirteToInt.emplace(list[k].get(), static_cast<int>(k));
  }
  return SpirteToInt;
}

rt::SpriteRenderer* SpriteChanger::Ren() {
  if (!myRen) Caching();
  return myRen.Get();
}

void SpriteChanger::Caching() { myRen = gameObject()->GetComponent<rt::SpriteRenderer>(); }

void SpriteChanger::Apply() {
  if (followRen) {
    ApplyOverBody();
    return;
  }
  if (!isActive) return;
  rt::SpriteRenderer* ren = Ren();
  if (!ren || !ren->sprite || mySpriteCollector.sprites.empty() || !spriteDictionary) return;
  const auto& map = spriteDictionary->GetSpirteToInt();
  auto it = map.find(ren->sprite.get());
  if (it == map.end()) return;  // a special frame: shown as it is
  // A costume with 10 frames has none for index 12, so the default frame stays; an empty slot does
  // the same.
  if (it->second < static_cast<int>(mySpriteCollector.sprites.size()) && mySpriteCollector.sprites[it->second])
    ren->sprite = mySpriteCollector.sprites[static_cast<size_t>(it->second)];
}

void SpriteChanger::LateUpdate() { Apply(); }

void SpriteChanger::ChangeSkin(const SpriteCollector& collector) {
  mySpriteCollector = collector;
  // Shows the new skin without waiting for the next LateUpdate.
  Apply();
}

void SpriteChanger::ApplyOverBody() {
  rt::SpriteRenderer* ren = Ren();
  rt::SpriteRenderer* body = followRen.Get();
  if (!ren || !body) return;
  // Copied afresh on each pass, since the layer may still hold the last costume frame, which is no
  // key for the lookup.
  ren->sprite = body->sprite;
  // A hidden body (a scripted exit, a sleep) hides what it wears.
  bool bodyShown = body->IsActiveAndEnabled();
  if (!bodyShown || !isActive || mySpriteCollector.sprites.empty() || !spriteDictionary || !ren->sprite) {
    // The body's sprite was just copied here, so leaving it would draw the body a second time.
    ren->sprite = nullptr;
    return;
  }
  const auto& map = spriteDictionary->GetSpirteToInt();
  auto it = map.find(ren->sprite.get());
  // A missing entry becomes one past the last index, so the range check below covers it: with 10
  // frames, k is 10.
  size_t k = it == map.end() ? mySpriteCollector.sprites.size() : static_cast<size_t>(it->second);
  // A special pose the costume has no frame for, or the body's own frame: nothing over it.
  if (k >= mySpriteCollector.sprites.size() || !mySpriteCollector.sprites[k] ||
      mySpriteCollector.sprites[k] == body->sprite) {
    ren->sprite = nullptr;
    return;
  }
  ren->sprite = mySpriteCollector.sprites[k];
}
