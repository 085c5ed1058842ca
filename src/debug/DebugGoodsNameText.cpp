/*
 * Works out each frame which goods or palette name belongs to the current title mode and writes it
 * to the text. CurrentText first picks the dress room or the personal room, then lets an open
 * colour window take precedence over the selected category. An empty optional keeps the old text,
 * while an empty string clears it, so the two results must not be swapped.
 */
#include "debug/DebugGoodsNameText.h"

#include "core/DataDictionary.h"
#include "core/DataManager.h"
#include "core/GoodsEquipInformation.h"
#include "core/GoodsInformation.h"
#include "custom/ColorSetWindow.h"
#include "custom/DressRoomUI.h"
#include "custom/MyRoomCategoryButton.h"
#include "custom/MyRoomUi.h"
#include "engine/ui/text.h"
#include "title/TitleController.h"

RT_REGISTER(DebugGoodsNameText) { RT_FIELD(myText); }

namespace {
using Type = GoodsInformation::GoodsType;
constexpr const char* kCannotColour = "색칠불가";
constexpr const char* kDefaultPalette = "기본값";

// Null when there is no DataManager or no equip entry for the type; NameOf turns that into an
// empty string.
GoodsInformation* Equipped(Type type) {
  DataManager* dm = DataManager::Instance();
  GoodsEquipInformation* e = dm ? dm->GetGoodsEquipInformation(type) : nullptr;
  return e ? e->GetGoodsInformation() : nullptr;
}

// Uses find, so an unknown id gives null and adds no entry to the dictionary.
GoodsInformation* GoodsById(const std::string& id) {
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return nullptr;
  auto it = dd->goodsIdToGoodsInformation.find(id);
  return it == dd->goodsIdToGoodsInformation.end() ? nullptr : it->second.Get();
}
}  // namespace

std::string DebugGoodsNameText::NameOf(GoodsInformation* goods) { return goods ? goods->GetGoodsName() : ""; }

std::string DebugGoodsNameText::PaletteText(const std::string& paletteId) {
  if (paletteId.empty()) return kDefaultPalette;
  // An id that the dictionary does not know gives an empty name, not the default label.
  return NameOf(GoodsById(paletteId));
}

std::optional<std::string> DebugGoodsNameText::CurrentText() {
  TitleController* tc = GoodsInformation::TitleModeController();
  if (!tc) return std::nullopt;
  using Mode = TitleController::TitlePanelMode;
  if (tc->titlePanelMode == Mode::DressMode) {
    DressRoomUI* dress = tc->dressRoomUI.Get();
    if (!dress) return std::nullopt;
    ColorSetWindow* window = dress->colorSetWindow.Get();
    // While the window is open its target goods decide the text, and the category below is not
    // consulted.
    if (window && window->isOn) {
      GoodsInformation* goods = window->targetColoringGoods.Get();
      if (!goods || !goods->CheckThisRealColoringObject()) return kCannotColour;
      return PaletteText(goods->GetPaletteId(window->targetPaletteSlotIndex));
    }
    Type t = dress->targetGoodsType;
    // These four types are named from what is equipped; any other type leaves the text as it was.
    if (t == Type::skinColor || t == Type::hat || t == Type::hairStyle || t == Type::dress) return NameOf(Equipped(t));
    return std::nullopt;
  }
  if (tc->titlePanelMode == Mode::RoomMode) {
    MyRoomUi* room = tc->myRoomUi.Get();
    if (!room) return std::nullopt;
    ColorSetWindow* window = room->colorSetWindow.Get();
    if (window && window->isOn) {
      GoodsInformation* goods = window->targetColoringGoods.Get();
      // The personal room tests the isCanColoring flag, whereas the dress room asks
      // CheckThisRealColoringObject.
      if (!goods || !goods->isCanColoring) return kCannotColour;
      // Furniture keeps its colours on its placed object, paints on their tiles.
      return PaletteText(goods->GetPaletteId(window->targetPaletteSlotIndex));
    }
    MyRoomCategoryButton* tab = room->targetRoomCategoryButton.Get();
    if (!tab) return std::nullopt;
    // Ground and wall tiles are named from the equipped goods; other tabs use the id selected in
    // the tab itself.
    if (tab->myGoodsType == Type::groundTile || tab->myGoodsType == Type::wallTile)
      return NameOf(Equipped(tab->myGoodsType));
    // A tab with nothing picked yet leaves the text as it was.
    if (tab->selectedGoodsId.empty()) return std::nullopt;
    return NameOf(GoodsById(tab->selectedGoodsId));
  }
  return std::nullopt;
}

void DebugGoodsNameText::Update() {
  if (!myText) return;
  if (auto t = CurrentText()) myText->SetText(*t);
}
