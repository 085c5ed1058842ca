#pragma once
// The outfit code: three inputs (hat, hair style, dress), each the candidate
// whose piece the hero wears; the answer is the target candidate in all three.
// The target is settled on a reset (candidate 1 in normal play, any other one
// in a speed run), and its name is published as "schoolHeroName".
#include <string>
#include <vector>

#include "core/GoodsInformation.h"
#include "core/IntStageSaver.h"
#include "engine/loc/localized_string.h"
#include "engine/scene/reflect.h"
#include "stage/popups/InputArrayPassword.h"
#include "stages/school/EventSpriteSet.h"

class EventActionSchoolHeroine;
class PopEventSchoolCabinetHeroPart;
namespace rt {
class Random;
}

class SchoolHeroinePassword : public InputArrayPassword {
  RT_COMPONENT(SchoolHeroinePassword)
 public:
  struct PartSpriteSet {
    rt::Ref<GoodsInformation> goodsInformation;
    EventSpriteSet eventSpriteSet;
    static void RtReflect(rt::TypeBuilder<PartSpriteSet>& b);
  };
  struct PasswordInformation {
    std::string heroName = "B";
    // The name as the game's language writes it; heroName when unset.
    rt::LocalizedString locale_heroName;
    std::string DisplayName() const;
    PartSpriteSet hatPart;
    PartSpriteSet hairPart;
    PartSpriteSet bodyPart;
    PartSpriteSet* GetPartByGoodsType(GoodsInformation::GoodsType type);
    static void RtReflect(rt::TypeBuilder<PasswordInformation>& b);
  };

  static constexpr const char* kHeroNameVariable = "schoolHeroName";

  std::vector<PasswordInformation> passwordInformations;
  std::vector<rt::Ref<PopEventSchoolCabinetHeroPart>> popEventSchoolCabinetHeroParts;
  rt::Ref<EventActionSchoolHeroine> eventActionSchoolHeroine;
  IntStageSaver targetHeroIndex{"targetHeroIndexSaver", 0};

  void DoInit() override;
  void InitPassword();
  void SolveAction(bool) override {}

  IntStageSaver* GetPasswordSaverByGoodsPart(GoodsInformation::GoodsType type);
  // The target's piece of a type; null for types other than hat, hair, dress.
  GoodsInformation* GetAnswerGoodsByPart(GoodsInformation::GoodsType type);
  // The stored target, or 0 (with a log line) when it names no candidate.
  int TargetIndex();

  // The speed-run target: uniformly any candidate but 1 (0 when only two).
  static int DrawSpeedRunTarget(rt::Random& r, int candidates);
};
