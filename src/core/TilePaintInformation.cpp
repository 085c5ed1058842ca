/*
 * Picks the tile for each map cell and recolours the paint's art. LoadColor resolves a gradation
 * for each default slot and passes it to ColoringPalette, which writes it into the sheet's pixels.
 * Both go through OwnSheet first, so the pixels written belong to this paint's private copy. The
 * goods item, when there is one, supplies the name of that copy and the owner id for the palette
 * lookup.
 */
#include "core/TilePaintInformation.h"

#include "core/GoodsInformation.h"
#include "core/PaletteSlots.h"
#include "engine/render/texture.h"

RT_REGISTER(TilePaintInformation) {
  RT_FIELD(myGoodsInformation);
  RT_FIELD(myTileType);
  RT_FIELD(myTileBase);
  RT_FIELD(myTileBase2);
  RT_FIELD(useUpcover);
  RT_FIELD(upcoverIndex);
  RT_FIELD(defaultColorGradations);
  RT_FIELD(coloringInfo);
  RT_FIELD(coloringSprite);
  RT_FIELD(paletteIdSavers);
}

GoodsInformation* TilePaintInformation::Goods() const {
  if (myGoodsInformation) return myGoodsInformation.Get();
  return gameObject()->GetComponent<GoodsInformation>();
}

rt::TilePtr TilePaintInformation::GetMyTile(rt::Vec2i cell) const {
  bool xEven = (cell.x & 1) == 0;  // two's complement: -1 & 1 == 1, odd
  bool yEven = (cell.y & 1) == 0;
  switch (myTileType) {
    case TileType::oneTile: return myTileBase;
    case TileType::horizonPatternTile: return xEven ? myTileBase : myTileBase2;
    case TileType::verticalPatternTile: return yEven ? myTileBase : myTileBase2;
    // Equal parity gives a checkerboard: cells (0,0) and (1,1) take myTileBase, (1,0) and (0,1)
    // take myTileBase2.
    case TileType::fullPatternTile: return xEven == yEven ? myTileBase : myTileBase2;
  }
  return nullptr;
}

// Paints share art files, and a palette is written into the sheet's pixels:
// with one texture, recolouring one floor would recolour every floor's icon.
void TilePaintInformation::OwnSheet() {
  if (ownSheet_) return;
  // Set before the early return, so a paint without a sheet is not tried again.
  ownSheet_ = true;
  rt::TexturePtr shared = coloringSprite ? coloringSprite->texture : nullptr;
  if (!shared) return;
  GoodsInformation* g = Goods();
  rt::TexturePtr own = rt::Texture::FromRgba(shared->Name() + "@" + (g ? g->myGoodsId : gameObject()->Name()),
                                             shared->Width(), shared->Height(), shared->Pixels().data());
  own->SetFormat(shared->Format());
  own->SetReadable(shared->IsReadable());
  auto remap = [&](rt::SpritePtr& s) {
    // Sprites on another sheet keep it. A matching one is copied first, since other holders of the
    // same pointer must go on seeing the shared sheet.
    if (!s || s->texture != shared) return;
    auto copy = std::make_shared<rt::Sprite>(*s);
    copy->texture = own;
    s = std::move(copy);
  };
  auto remapTile = [&](rt::TilePtr& t) {
    auto* plain = dynamic_cast<rt::Tile*>(t.get());
    if (!plain || !plain->sprite || plain->sprite->texture != shared) return;
    // The tile needs a copy as well: swapping the sprite inside the old tile would change it for
    // everyone who holds it.
    auto copy = std::make_shared<rt::Tile>(*plain);
    remap(copy->sprite);
    t = std::move(copy);
  };
  // The local pointer `shared` still names the old sheet, so the later comparisons match even
  // after coloringSprite has moved to the new one.
  remap(coloringSprite);
  remapTile(myTileBase);
  remapTile(myTileBase2);
  if (g) {
    remap(g->myIcon);
    remap(g->bigIcon);
  }
}

void TilePaintInformation::LoadColor() {
  OwnSheet();
  GoodsInformation* g = Goods();
  std::string owner = g ? g->myGoodsId : gameObject()->Name();
  for (int n = 0; n < static_cast<int>(defaultColorGradations.size()); ++n)
    ColoringPalette(n, *palette_slots::Current(defaultColorGradations, paletteIdSavers, n, owner));
}

void TilePaintInformation::ColoringDefault(int slot) {
  if (const ColorGradation* d = palette_slots::Default(defaultColorGradations, slot)) ColoringPalette(slot, *d);
}

void TilePaintInformation::ColoringPalette(int slot, const ColorGradation& gradation) {
  OwnSheet();
  // Keeps the address and not a copy, so the gradation must live as long as lastCG is read.
  lastCG = &gradation;
  palette_slots::Paint(coloringInfo, coloringSprite ? coloringSprite->texture.get() : nullptr, slot, gradation);
}

std::string TilePaintInformation::GetPaletteId(int slot) { return palette_slots::Id(paletteIdSavers, slot); }

void TilePaintInformation::SetPaletteId(int slot, const std::string& goodsId) {
  palette_slots::SetId(paletteIdSavers, slot, goodsId);
}

void TilePaintInformation::SetPaletteIdsNotInit() {
  for (StringSaver& s : paletteIdSavers) s.SetNotInit();
}
