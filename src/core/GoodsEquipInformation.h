#pragma once
// Which goods item of one type is equipped (worn by the hero, or shown as the
// personal room's floor or wall paint), saved as its goods id.
#include <string>

#include "core/GoodsInformation.h"
#include "engine/scene/reflect.h"

struct GoodsEquipInformation {
  static inline const std::string keyPrefix = "Customizing.EquipGoodsItemNumber.";

  GoodsInformation::GoodsType myGoodsType = GoodsInformation::GoodsType::skinColor;  // editor data
  std::string myGoodsId;  // run time: the equipped id

  GoodsEquipInformation() = default;
  explicit GoodsEquipInformation(GoodsInformation::GoodsType type) : myGoodsType(type) {}

  std::string SaveKey() const;
  // Reads the equipped id (default: the type's default goods); an id that names no
  // goods item is replaced by the default, saved and applied.
  void LoadGoodsId(bool doEquip);
  void SaveGoodsId(const std::string& goodsId, bool doEquip);
  void DoEquip();
  // The goods item of the equipped id, or null.
  GoodsInformation* GetGoodsInformation() const;

  static void RtReflect(rt::TypeBuilder<GoodsEquipInformation>& b);
};
