/*
 * Shows one candidate's piece in the cabinet and dresses the hero in it on a tap. The piece
 * reaches everything through its cabinet: the sprites and goods of its candidate, the goods type
 * that picks the hero's slot, and the saver that tells which piece is worn. ClickThis changes the
 * hero and the saver first, then has the whole cabinet redraw from that saver.
 */
#include "stages/school/PopEventSchoolCabinetHeroPartObject.h"

#include "core/CostumeInformation.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "engine/physics/collider.h"
#include "stage/hero/CharacterSkinController.h"
#include "stage/hero/CustomPartChangerCollection.h"
#include "stage/hero/Hero.h"
#include "stages/school/EventActionSchoolHeroine.h"
#include "stages/school/PopEventSchoolCabinetHeroPart.h"

RT_REGISTER(PopEventSchoolCabinetHeroPartObject) {
  RT_FIELD(myIndex);
  RT_FIELD(myPartIndex);
  RT_FIELD(popEventSchoolCabinetHeroPart);
  RT_FIELD(eventRenSet);
  RT_FIELD(myCol);
  RT_METHOD(ClickThis);
  RT_METHOD(Renewal);
}

SchoolHeroinePassword::PartSpriteSet* PopEventSchoolCabinetHeroPartObject::GetMyPartSpriteSet() {
  PopEventSchoolCabinetHeroPart* cab = popEventSchoolCabinetHeroPart.Get();
  SchoolHeroinePassword* pw = cab ? cab->schoolHeroinePassword.Get() : nullptr;
  // A part index outside the candidate list gives null: Renewal then keeps the present sprite and
  // EquipThisPart does nothing.
  if (!pw || myPartIndex < 0 || myPartIndex >= static_cast<int>(pw->passwordInformations.size())) return nullptr;
  return pw->passwordInformations[myPartIndex].GetPartByGoodsType(cab->myGoodsPartType);
}

bool PopEventSchoolCabinetHeroPartObject::ChechThisEquip() {
  PopEventSchoolCabinetHeroPart* cab = popEventSchoolCabinetHeroPart.Get();
  IntStageSaver* worn = cab ? cab->GetEquipPartSaver() : nullptr;
  // With no cabinet or saver the piece counts as not worn and stays on show.
  return worn && worn->GetValue() == myPartIndex;
}

void PopEventSchoolCabinetHeroPartObject::SetActive(bool b) {
  eventRenSet.SetActive(b);
  // The collider follows the picture, so a hidden piece takes no taps.
  if (rt::Collider2D* c = myCol.Get()) c->SetEnabled(b);
}

void PopEventSchoolCabinetHeroPartObject::Renewal() {
  if (SchoolHeroinePassword::PartSpriteSet* set = GetMyPartSpriteSet()) eventRenSet.SetSprite(set->eventSpriteSet);
  SetActive(!ChechThisEquip());
}

CustomPartChangerCollection* PopEventSchoolCabinetHeroPartObject::GetHeroCollection() {
  PopEventSchoolCabinetHeroPart* cab = popEventSchoolCabinetHeroPart.Get();
  Hero* hero = Hero::Get();
  CharacterSkinController* skin = hero ? hero->characterSkinController.Get() : nullptr;
  return skin && cab ? skin->GetCustomPartChangerCollection(cab->myGoodsPartType) : nullptr;
}

void PopEventSchoolCabinetHeroPartObject::EquipThisPart() {
  SchoolHeroinePassword::PartSpriteSet* set = GetMyPartSpriteSet();
  CustomPartChangerCollection* coll = GetHeroCollection();
  if (!set || !coll || !set->goodsInformation) return;
  coll->SetTargetGoods(set->goodsInformation.Get());
  // The colour reset goes to the goods the collection now holds, so it has to come after
  // SetTargetGoods.
  if (GoodsInformation* g = coll->targetGoodsInfo.Get())
    if (CostumeInformation* c = g->myCostumeInformation.Get()) c->SetDefaultColor();
}

void PopEventSchoolCabinetHeroPartObject::ClickThis() {
  EquipThisPart();
  PopEventSchoolCabinetHeroPart* cab = popEventSchoolCabinetHeroPart.Get();
  // Saved before RenewalAll, since each piece compares itself with this value: going from part 2
  // to part 4 hides 4 and brings 2 back.
  if (IntStageSaver* worn = cab ? cab->GetEquipPartSaver() : nullptr) worn->SetValue(myPartIndex);
  SchoolHeroinePassword* pw = cab ? cab->schoolHeroinePassword.Get() : nullptr;
  if (EventActionSchoolHeroine* h = pw ? pw->eventActionSchoolHeroine.Get() : nullptr) h->TryEventOnlyRight();
  if (cab) cab->RenewalAll();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}
