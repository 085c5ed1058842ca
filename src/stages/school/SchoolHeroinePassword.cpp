/*
 * Settles which candidate is the target and finds the goods and savers that belong to each part of
 * the outfit. DoInit runs the base setup, then InitPassword, which fixes the target, copies it
 * into the answers and publishes its name; the cabinets and the heroine follow, when the answers
 * are in place. The part lookups share one slot order over the inherited savers: 0 hat, 1 hair
 * style, 2 dress.
 */
#include "stages/school/SchoolHeroinePassword.h"

#include "core/GameManager.h"
#include "core/LocalizationManager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "stages/school/EventActionSchoolHeroine.h"
#include "stages/school/PopEventSchoolCabinetHeroPart.h"

void SchoolHeroinePassword::PartSpriteSet::RtReflect(rt::TypeBuilder<PartSpriteSet>& b) {
  RT_FIELD(goodsInformation);
  RT_FIELD(eventSpriteSet);
}

void SchoolHeroinePassword::PasswordInformation::RtReflect(rt::TypeBuilder<PasswordInformation>& b) {
  RT_FIELD(heroName);
  RT_FIELD(locale_heroName);
  RT_FIELD(hatPart);
  RT_FIELD(hairPart);
  RT_FIELD(bodyPart);
}

RT_REGISTER(SchoolHeroinePassword) {
  b.Base<InputArrayPassword>();
  RT_FIELD(passwordInformations);
  RT_FIELD(popEventSchoolCabinetHeroParts);
  RT_FIELD(eventActionSchoolHeroine);
  RT_FIELD(targetHeroIndex);
}

// Never null: every type but hat and hair style gives the body part, so a caller that wants only
// real outfit types must filter first, as GetAnswerGoodsByPart does.
SchoolHeroinePassword::PartSpriteSet* SchoolHeroinePassword::PasswordInformation::GetPartByGoodsType(
    GoodsInformation::GoodsType type) {
  switch (type) {
    case GoodsInformation::GoodsType::hairStyle: return &hairPart;
    case GoodsInformation::GoodsType::hat: return &hatPart;
    default: return &bodyPart;
  }
}

std::string SchoolHeroinePassword::PasswordInformation::DisplayName() const {
  return locale_heroName.IsEmpty() ? heroName : locale_heroName.GetLocalizedString();
}

int SchoolHeroinePassword::DrawSpeedRunTarget(rt::Random& r, int candidates) {
  if (candidates < 3) return 0;
  // One draw over n - 1 values, with those above 0 shifted up to skip 1: for 4 candidates, 0, 1, 2
  // become 0, 2, 3, equally likely.
  int pick = r.Range(0, candidates - 1);  // 0 .. n - 2
  return pick == 0 ? 0 : pick + 1;
}

int SchoolHeroinePassword::TargetIndex() {
  int t = targetHeroIndex.GetValue();
  // The 0 returned for a bad value is not a promise that a candidate exists: with an empty list it
  // is out of range too, so InitPassword checks the size again.
  if (t >= 0 && t < static_cast<int>(passwordInformations.size())) return t;
  rt::LogWarning("SchoolHeroinePassword '{}': saved target {} names no candidate; using 0", saveId, t);
  return 0;
}

void SchoolHeroinePassword::DoInit() {
  InputArrayPassword::DoInit();
  InitPassword();
  for (auto& c : popEventSchoolCabinetHeroParts)
    if (PopEventSchoolCabinetHeroPart* cab = c.Get()) cab->DoInit();
  if (EventActionSchoolHeroine* h = eventActionSchoolHeroine.Get()) h->TryEventOnlyRight();
}

void SchoolHeroinePassword::InitPassword() {
  GameManager* gm = GameManager::Instance();
  bool reset = gm && gm->isReset;
  if (reset) {
    targetHeroIndex.SetDefault();
    int n = static_cast<int>(passwordInformations.size());
    int target = gm->IsMakeRandomPassword() ? DrawSpeedRunTarget(DrawRandom(), n) : 1;
    // Normal play asks for candidate 1; with a single candidate 1 >= 1 holds, and the target falls
    // back to 0.
    if (target >= n) target = 0;
    targetHeroIndex.SetValue(target);
  }
  int target = TargetIndex();
  // Done on every start, not just on a reset, so the answers follow the stored target.
  for (IntStageSaver& a : answerSavers) a.SetValue(target);
  if (LocalizationManager* lm = LocalizationManager::Instance())
    if (target < static_cast<int>(passwordInformations.size()))
      lm->SetGlobalVariable(kHeroNameVariable, passwordInformations[target].DisplayName());
}

IntStageSaver* SchoolHeroinePassword::GetPasswordSaverByGoodsPart(GoodsInformation::GoodsType type) {
  // Any type other than hair style or dress maps to slot 0 here, while GetAnswerGoodsByPart gives
  // null for unlisted types.
  size_t i = type == GoodsInformation::GoodsType::hairStyle ? 1 : type == GoodsInformation::GoodsType::dress ? 2 : 0;
  return i < passwordSavers.size() ? &passwordSavers[i] : nullptr;
}

GoodsInformation* SchoolHeroinePassword::GetAnswerGoodsByPart(GoodsInformation::GoodsType type) {
  size_t i;
  switch (type) {
    case GoodsInformation::GoodsType::hat: i = 0; break;
    case GoodsInformation::GoodsType::hairStyle: i = 1; break;
    case GoodsInformation::GoodsType::dress: i = 2; break;
    default: return nullptr;
  }
  if (i >= answerSavers.size()) return nullptr;
  // The slot holds a candidate's index: for a hair style with answerSavers[1] at 2, the result is
  // the hairPart goods of passwordInformations[2].
  int who = answerSavers[i].GetValue();
  if (who < 0 || who >= static_cast<int>(passwordInformations.size())) return nullptr;
  PartSpriteSet* part = passwordInformations[who].GetPartByGoodsType(type);
  return part ? part->goodsInformation.Get() : nullptr;
}
