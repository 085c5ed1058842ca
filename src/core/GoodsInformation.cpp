/*
 * Sorts goods items by type and carries out what gaining one changes. Gaining an item sets its
 * saved owned flag, updates the data dictionary's shared tables and, on request, sets the "new"
 * marks, which depend on the title screen view that is open. The type tests steer much of this:
 * they pick the random pool, the mark to set and the object that keeps the palette choices.
 * Palette reads, writes and resets are passed on to that object.
 */
#include "core/GoodsInformation.h"

#include <algorithm>

#include "core/CostumeInformation.h"
#include "core/DataDictionary.h"
#include "core/TilePaintInformation.h"
#include "stage/build/BuildObject.h"
#include "stage/build/BuildObjectSkinController.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomUI.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomUi.h"
#include "title/TitleController.h"
#include "engine/core/log.h"

RT_REGISTER(GoodsInformation) {
  RT_FIELD(myGoodsId);
  RT_FIELD(myGoodsType);
  RT_FIELD(locale_goodsName);
  RT_FIELD(isRandomBoxGoods);
  RT_FIELD(getLevel);
  RT_FIELD(isCanColoring);
  RT_FIELD(useShadowImg);
  RT_FIELD(blackUpAddHeight);
  RT_FIELD(blackUpColor);
  RT_FIELD(useDark);
  RT_FIELD(darkColor);
  RT_FIELD(isHaveSaver);
  RT_FIELD(isNewGoodsSaver);
  RT_FIELD(myIcon);
  RT_FIELD(bigIcon);
  RT_FIELD(overColorIcon);
  RT_FIELD(myPartIcons);
  RT_FIELD(colorGradation);
  RT_FIELD(cheekColorGradation);
  RT_FIELD(myCostumeInformation);
  RT_FIELD(myBuildObject);
  RT_FIELD(myTilePaint);
}

const char* GoodsInformation::GoodsTypeName(GoodsType type) {
  const auto* names = rt::EnumNames<GoodsType>::Get();
  int i = static_cast<int>(type);
  // The range check covers numbers outside the enum: 11 gives "" instead of reading past the end
  // of the names.
  return i >= 0 && i < static_cast<int>(names->size()) ? (*names)[static_cast<size_t>(i)].c_str() : "";
}

bool GoodsInformation::IsRoomType(GoodsType t) {
  int v = static_cast<int>(t);
  // Relies on the room types being neighbours in the enum, from groundTile (5) to carpet (9); face
  // (10) falls outside. A new room type needs this range changed as well.
  return v >= 5 && v <= 9;
}

bool GoodsInformation::CheckHaveThis() { return isHaveSaver.GetValue(); }

bool GoodsInformation::CheckHaveGoodsType(GoodsType type) {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return false;
  auto* info = dd->GetGoodsTypeInformation(type);
  // Reads the dictionary's per-type flag, which AddHaveThis raises, and does not look at the
  // items' own savers.
  return info && info->haveThisType;
}

bool GoodsInformation::CheckThisCommonGoods() const { return myGoodsType == GoodsType::clothColor; }
bool GoodsInformation::CheckThisRoomObject() const { return IsRoomType(myGoodsType); }
bool GoodsInformation::CheckThisBuildObject() const {
  return myGoodsType == GoodsType::wallObject || myGoodsType == GoodsType::groundObject ||
         myGoodsType == GoodsType::carpet;
}
bool GoodsInformation::CheckThisTileObject() const {
  return myGoodsType == GoodsType::groundTile || myGoodsType == GoodsType::wallTile;
}
bool GoodsInformation::CheckThisCostumeObject() const {
  return myGoodsType == GoodsType::hairStyle || myGoodsType == GoodsType::dress || myGoodsType == GoodsType::hat ||
         myGoodsType == GoodsType::face;
}
bool GoodsInformation::CheckThisColoringObject() const {
  int v = static_cast<int>(myGoodsType);
  // Covers hairStyle (2) to carpet (9), which leaves out skinColor, clothColor and also face (10),
  // although face counts as a costume type.
  return v >= 2 && v <= 9;
}
bool GoodsInformation::CheckThisRealColoringObject() const { return isCanColoring && CheckThisColoringObject(); }
bool GoodsInformation::IsHavePartIcons() const { return !myPartIcons.empty(); }

std::string GoodsInformation::GetGoodsName() const { return locale_goodsName.GetLocalizedString(); }

// Sets the saved flag alone; AddHaveThis calls this and then brings the dictionary's tables into
// line.
void GoodsInformation::SetHaveThis() { isHaveSaver.SetValue(true); }

void GoodsInformation::AddHaveThis(bool setNew) {
  SetHaveThis();
  DataDictionary* dd = DataDictionary::Instance();
  DataDictionary::GoodsTypeInformation* typeInfo = dd ? dd->GetGoodsTypeInformation(myGoodsType) : nullptr;
  if (typeInfo) typeInfo->haveThisType = true;
  if (dd && isRandomBoxGoods) {
    // Taken by reference so that the erase below changes the dictionary's own pool. A clothColor
    // item belongs to the common pool, types 5 to 9 to the room pool, and the rest, skinColor and
    // face included, to the dress pool.
    auto& list = CheckThisCommonGoods()  ? dd->commonRandomGoodsInformations
                 : CheckThisRoomObject() ? dd->myRoomRandomGoodsInformations
                                         : dd->dressRandomGoodsInformations;
    auto it = std::find_if(list.begin(), list.end(), [&](const rt::Ref<GoodsInformation>& r) { return r.Get() == this; });
    // The item is already gone from the pool when it is gained a second time, so a repeated call
    // is harmless here.
    if (it != list.end()) list.erase(it);
  }
  // A type's default item is kept out of haveGoodsSet, though it still raises haveThisType above.
  if (typeInfo && !typeInfo->CheckDefault(this)) typeInfo->haveGoodsSet.insert(this);
  if (setNew) SetNewFilter();
  // Furniture gained while the room view is open also refreshes its category button, but only if
  // that button has no goods selected.
  if (CheckThisBuildObject())
    if (TitleController* tc = TitleModeController())
      if (tc->titlePanelMode == TitleController::TitlePanelMode::RoomMode && tc->myRoomUi)
        if (MyRoomCategoryButton* b = tc->myRoomUi->GetButtonByType(myGoodsType); b && b->selectedGoodsId.empty())
          b->SetIconInit();
}

TitleController* GoodsInformation::TitleModeController() {
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->gameState != GameManager::GameState::Title) return nullptr;
  return gm->titleController.Get();
}

void GoodsInformation::SetNewFilter() {
  // The item's own flag is set in every case; the rest of the method decides only the type and
  // view marks.
  isNewGoodsSaver.SetValue(true);
  DataManager* dm = DataManager::Instance();
  if (!dm) return;
  TitleController* tc = TitleModeController();
  bool roomMode = tc && tc->titlePanelMode == TitleController::TitlePanelMode::RoomMode;
  bool dressMode = tc && tc->titlePanelMode == TitleController::TitlePanelMode::DressMode;
  // Getting past this block proves that tc is not null, which the code below relies on.
  if (!roomMode && !dressMode) {
    dm->SetIsNewGoodsGoodsType(myGoodsType, true);
    if (CheckThisRoomObject())
      dm->SetIsNewGoodsMyRoom(true);
    else
      dm->SetIsNewGoodsDress(true);
    return;
  }
  // A customisation screen is open: only the type's mark, and not for what it shows.
  DressRoomUI* dress = tc->dressRoomUI.Get();
  if (CheckThisCommonGoods()) {
    // Palettes are judged by the colour window, not by a category: one gained while the window is
    // open gets no type mark.
    bool windowOpen = dress && dress->colorSetWindow && dress->colorSetWindow->isOn;
    if (!windowOpen) dm->SetIsNewGoodsGoodsType(myGoodsType, true);
  } else if (CheckThisRoomObject()) {
    MyRoomUi* room = tc->myRoomUi.Get();
    MyRoomCategoryButton* shown = room ? room->targetRoomCategoryButton.Get() : nullptr;
    // With the groundObject button targeted, a new carpet marks its type, while a new groundObject
    // does not.
    if (!shown || shown->myGoodsType != myGoodsType) dm->SetIsNewGoodsGoodsType(myGoodsType, true);
  } else {
    if (!dress || dress->targetGoodsType != myGoodsType) dm->SetIsNewGoodsGoodsType(myGoodsType, true);
  }
}

void GoodsInformation::SetNewOnlyInRoom() {
  // The marks go first so that they are in place when the open view is renewed.
  SetNewFilter();
  TitleController* tc = TitleModeController();
  if (!tc) return;
  if (tc->titlePanelMode == TitleController::TitlePanelMode::RoomMode) {
    if (MyRoomUi* room = tc->myRoomUi.Get()) {
      room->RenewalCategoryButtons();
      room->Renewal();
    }
  } else if (DressRoomUI* dress = tc->dressRoomUI.Get()) {
    dress->Renewal();
    if (dress->colorSetWindow && dress->colorSetWindow->isOn) dress->colorSetWindow->Renewal();
  }
}

void GoodsInformation::SetNotInit() {
  isHaveSaver.SetNotInit();
  isNewGoodsSaver.SetNotInit();
  // Room types try both holders, since a furniture item or a paint may have either reference set;
  // the palette savers must be dropped along with the item's own flags.
  if (CheckThisRoomObject()) {
    if (BuildObject* bo = myBuildObject.Get())
      if (BuildObjectSkinController* skin = bo->buildObjectSkinController.Get()) skin->SetPaletteIdsNotInit();
    if (TilePaintInformation* paint = myTilePaint.Get()) paint->SetPaletteIdsNotInit();
  } else if (CostumeInformation* costume = myCostumeInformation.Get()) {
    costume->SetPaletteIdsNotInit();
  }
}

// Palette choices live with what is coloured: the furniture's skin controller,
// the paint, or the costume record, each under its own savers' names.
std::string GoodsInformation::GetPaletteId(int arrayIndex) {
  if (CheckThisBuildObject()) {
    BuildObject* bo = myBuildObject.Get();
    BuildObjectSkinController* skin = bo ? bo->buildObjectSkinController.Get() : nullptr;
    // A missing holder gives an empty id, and arrayIndex is passed on without a range check.
    return skin ? skin->GetPaletteId(arrayIndex) : std::string();
  }
  if (CheckThisTileObject()) return myTilePaint ? myTilePaint->GetPaletteId(arrayIndex) : std::string();
  return myCostumeInformation ? myCostumeInformation->GetPaletteId(arrayIndex) : std::string();
}

// The holder is chosen in the same order as in GetPaletteId; keep the two in step, or a choice
// would be written to one object and read from another. Without a holder the choice is dropped.
void GoodsInformation::SetPaletteId(int arrayIndex, const std::string& goodsId) {
  if (CheckThisBuildObject()) {
    BuildObject* bo = myBuildObject.Get();
    if (BuildObjectSkinController* skin = bo ? bo->buildObjectSkinController.Get() : nullptr)
      skin->SetPaletteId(arrayIndex, goodsId);
  } else if (CheckThisTileObject()) {
    if (myTilePaint) myTilePaint->SetPaletteId(arrayIndex, goodsId);
  } else if (myCostumeInformation) {
    myCostumeInformation->SetPaletteId(arrayIndex, goodsId);
  }
}

// Returns the first problem found, so a record with two faults shows the second only after the
// first is cured.
std::string GoodsInformation::CheckRecord() const {
  std::string where = gameObject()->Path();
  if (!CheckThisRoomObject() && !myCostumeInformation)
    return where + ": goods '" + myGoodsId + "' of type " + GoodsTypeName(myGoodsType) + " has no myCostumeInformation";
  // One saver left at its default is enough to fail. Two such items would carry the same saver
  // name and could not be told apart by it.
  if (isHaveSaver.SaveName == "isGoodsHave" || isNewGoodsSaver.SaveName == "isNewGoods")
    return where + ": goods '" + myGoodsId + "' keeps the shared default saver names; give it names of its own";
  return {};
}

std::vector<const StringSaver*> GoodsInformation::PaletteSavers() const {
  std::vector<const StringSaver*> out;
  auto add = [&](const std::vector<StringSaver>& list) {
    // The pointers lead into the holder's own vector, so they last only until that vector is
    // resized or its holder destroyed.
    for (const StringSaver& s : list) out.push_back(&s);
  };
  if (CheckThisBuildObject()) {
    if (BuildObject* bo = myBuildObject.Get())
      if (BuildObjectSkinController* skin = bo->buildObjectSkinController.Get()) add(skin->paletteIdSavers);
  } else if (CheckThisTileObject()) {
    if (myTilePaint) add(myTilePaint->paletteIdSavers);
  } else if (myCostumeInformation) {
    add(myCostumeInformation->paletteIdSavers);
  }
  return out;
}
