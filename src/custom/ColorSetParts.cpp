/*
 * Draws the clickable parts of the colour window and passes their clicks on to it. The parts read
 * the target item and the chosen slot from ColorSetWindow whenever Renewal runs; a click calls
 * back into the window, which changes the slot or the palette and then renews the parts. A palette
 * button needs colorSetWindow, myIndex and myGoodsId set before its Renewal, since its place and
 * picture come from them.
 */
#include "custom/ColorSetParts.h"

#include "core/DataDictionary.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "custom/ColorSetWindow.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

RT_REGISTER(ColorSetCategoryButton) {
  RT_FIELD(colorSetWindow);
  RT_FIELD(targetPaletteIndex);
  RT_FIELD(myRtrf);
  RT_FIELD(myImg);
  RT_FIELD(targetedSprite);
  RT_FIELD(noneTargetedSprite);
  RT_FIELD(myIconRtrf);
  RT_FIELD(myIconImg);
  RT_FIELD(paletteIcon);
  RT_METHOD(ClickThis);
}

RT_REGISTER(ColorGoodsButton) {
  b.Base<PoolingObjectUIBase>();
  RT_FIELD(colorSetWindow);
  RT_FIELD(myRtrf);
  RT_FIELD(myIconImg);
  RT_FIELD(newIconObj);
  RT_METHOD(ClickThis);
}

RT_REGISTER(SetDefaultPaletteSlot2) {
  RT_FIELD(colorSetWindow);
  RT_FIELD(myTrf);
  RT_FIELD(myObj);
  RT_METHOD(ClickThis);
}

namespace color_set_parts {

GoodsInformation* GoodsById(const std::string& id) {
  if (id.empty()) return nullptr;
  DataDictionary* dd = DataDictionary::Instance();
  if (!dd) return nullptr;
  // Looks up with find, so an unknown id gives null and adds no entry to the dictionary.
  auto it = dd->goodsIdToGoodsInformation.find(id);
  return it == dd->goodsIdToGoodsInformation.end() ? nullptr : it->second.Get();
}

}  // namespace color_set_parts

// --- slot tab ---

void ColorSetCategoryButton::Renewal() {
  ColorSetWindow* w = colorSetWindow.Get();
  // The tab is active when the window names this very object, so the window has to choose its
  // target before the tabs are renewed.
  SetActive(w && w->targetColorSetCategoryButton.Get() == this);
  GoodsInformation* g = w ? w->targetColoringGoods.Get() : nullptr;
  if (myIconImg) {
    rt::SpritePtr icon;
    if (g) {
      size_t i = static_cast<size_t>(targetPaletteIndex);
      // Falls back to the item's main icon when it has no picture for this slot: with two part
      // icons, slots 0 and 1 use them and slot 2 shows myIcon.
      icon = g->IsHavePartIcons() && i < g->myPartIcons.size() ? g->myPartIcons[i] : g->myIcon;
    }
    myIconImg->SetSprite(icon);
    myIconImg->gameObject()->SetActive(icon != nullptr);
  }
  if (paletteIcon) {
    GoodsInformation* palette = nullptr;
    if (g && g->CheckThisRealColoringObject())
      palette = color_set_parts::GoodsById(ColorSetWindow::SlotPaletteId(g, targetPaletteIndex));
    // A palette without colours changes the icon but leaves the previous tint. With no palette
    // found the icon is hidden.
    if (palette) {
      paletteIcon->SetSprite(palette->overColorIcon);
      if (!palette->colorGradation.colors.empty()) paletteIcon->color = palette->colorGradation.colors[0];
    }
    paletteIcon->gameObject()->SetActive(palette != nullptr);
  }
}

void ColorSetCategoryButton::SetActive(bool b) {
  isActive = b;
  if (myImg) {
    const rt::SpritePtr& s = b ? targetedSprite : noneTargetedSprite;
    if (s) myImg->SetSprite(s);
  }
  // Computed from the fixed resting place, not the current one, so repeated calls do not add up.
  if (myIconRtrf) myIconRtrf->anchoredPosition = b ? originValue + downValue : originValue;
}

void ColorSetCategoryButton::ClickThis() {
  ColorSetWindow* w = colorSetWindow.Get();
  if (!w) return;
  // The slot has to change before Renewal, which marks the palette of the chosen slot.
  w->SetTargetCategoryButton(this);
  w->Renewal();
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
}

void ColorSetCategoryButton::OnPointerDown(rt::PointerEventData&) { ClickThis(); }

// --- palette button ---

rt::Vec2 ColorGoodsButton::GetMyPosition() const { return ColorSetWindow::CellPosition(myIndex + 1); }

GoodsInformation* ColorGoodsButton::GetMyGoodsInformation() const { return color_set_parts::GoodsById(myGoodsId); }

bool ColorGoodsButton::CheckThisTarget() const {
  ColorSetWindow* w = colorSetWindow.Get();
  GoodsInformation* g = w ? w->targetColoringGoods.Get() : nullptr;
  // An empty id is refused here, as it would otherwise equal the id of any slot that is empty too.
  if (!g || myGoodsId.empty()) return false;
  return ColorSetWindow::SlotPaletteId(g, w->targetPaletteSlotIndex) == myGoodsId;
}

void ColorGoodsButton::Renewal() {
  rt::RectTransform* r = myRtrf ? myRtrf.Get() : Trf()->GetComponent<rt::RectTransform>();
  if (r) r->anchoredPosition = GetMyPosition();
  GoodsInformation* palette = GetMyGoodsInformation();
  if (myIconImg && palette) {
    myIconImg->SetSprite(palette->myIcon);
    // The palette picture is a pale splat: it shows in the palette's own colour.
    if (palette->colorGradation.colors.size() > 1) myIconImg->color = palette->colorGradation.colors[1];
  }
  // The badge goes out after ApplyPalette clears the flag, because the window renews its buttons
  // afterwards.
  if (newIconObj) newIconObj->SetActive(palette && palette->isNewGoodsSaver.GetValue());
}

void ColorGoodsButton::ClickThis() {
  // An id that is not found passes null, which ApplyPalette ignores.
  if (ColorSetWindow* w = colorSetWindow.Get()) w->ApplyPalette(GetMyGoodsInformation());
}

void ColorGoodsButton::OnPointerClick(rt::PointerEventData&) { ClickThis(); }

// --- default-colours cell ---

void SetDefaultPaletteSlot2::SetActive(bool b) {
  rt::GameObject* go = myObj ? myObj.Get() : gameObject();
  go->SetActive(b);
}

void SetDefaultPaletteSlot2::ClickThis() {
  if (ColorSetWindow* w = colorSetWindow.Get()) w->ApplyDefault();
}

void SetDefaultPaletteSlot2::OnPointerClick(rt::PointerEventData&) { ClickThis(); }
