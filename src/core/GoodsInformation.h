#pragma once
// One customisation goods item (a skin colour, palette, hair style, dress, hat,
// face, floor or wall paint, or a piece of furniture). A data asset: a component
// on an object of the goods catalogue, referenced by the data dictionary's tables.
#include <string>
#include <vector>

#include "core/BoolSaver.h"
#include "core/ColorGradation.h"
#include "core/StringSaver.h"
#include "core/LocaleUtils.h"
#include "engine/core/math.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/reflect.h"

class BuildObject;
class CostumeInformation;
class TilePaintInformation;
class TitleController;

class GoodsInformation : public rt::Component {
  RT_COMPONENT(GoodsInformation)
 public:
  // Stored and compared as its number; its name is part of save keys.
  enum class GoodsType {
    skinColor = 0,
    clothColor = 1,
    hairStyle = 2,
    dress = 3,
    hat = 4,
    groundTile = 5,
    wallTile = 6,
    wallObject = 7,
    groundObject = 8,
    carpet = 9,
    face = 10,
  };
  static constexpr int kGoodsTypeCount = 11;
  // "skinColor", "hairStyle", ... as used in save keys; "" outside the enum.
  static const char* GoodsTypeName(GoodsType type);

  std::string myGoodsId;
  GoodsType myGoodsType = GoodsType::skinColor;
  rt::LocalizedString locale_goodsName{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};
  bool isRandomBoxGoods = true;
  int getLevel = 0;
  bool isCanColoring = true;
  bool useShadowImg = false;
  int blackUpAddHeight = 0;
  rt::Color blackUpColor = rt::Color::FromRGBA8(33, 33, 33, 255);
  bool useDark = false;
  rt::Color darkColor = rt::Color::FromRGBA8(0, 0, 0, 70);
  BoolSaver isHaveSaver{"isGoodsHave", false, false, false};
  BoolSaver isNewGoodsSaver{"isNewGoods", false, false, false};
  rt::SpritePtr myIcon;         // list icon
  rt::SpritePtr bigIcon;        // shown on the room's paint buttons when equipped
  rt::SpritePtr overColorIcon;  // palette overlay dot
  std::vector<rt::SpritePtr> myPartIcons;
  ColorGradation colorGradation;       // a palette's four colours; a skin's skin colours
  ColorGradation cheekColorGradation;  // a skin's cheek colours
  rt::Ref<CostumeInformation> myCostumeInformation;  // required outside the room types
  rt::Ref<BuildObject> myBuildObject;
  rt::Ref<TilePaintInformation> myTilePaint;

  // Predicates.
  bool CheckHaveThis();
  static bool CheckHaveGoodsType(GoodsType type);
  bool CheckThisCommonGoods() const;
  bool CheckThisRoomObject() const;
  bool CheckThisBuildObject() const;
  bool CheckThisTileObject() const;
  bool CheckThisCostumeObject() const;
  bool CheckThisColoringObject() const;
  bool CheckThisRealColoringObject() const;
  bool IsHavePartIcons() const;
  static bool IsRoomType(GoodsType type);

  std::string GetGoodsName() const;
  // Makes the item owned for good; the only operation that sets the owned flag.
  void AddHaveThis(bool setNew);
  void SetHaveThis();
  void SetNewFilter();
  void SetNewOnlyInRoom();
  // Drops the cached flags so they are read from the store again.
  void SetNotInit();
  std::string GetPaletteId(int arrayIndex);
  void SetPaletteId(int arrayIndex, const std::string& goodsId);

  // What is wrong with this record as loaded ("" when sound): a missing costume
  // record outside the room types, saver names left at the shared defaults.
  std::string CheckRecord() const;
  // The palette-choice savers of this item (costume, paint or furniture).
  std::vector<const StringSaver*> PaletteSavers() const;

  // The title controller while the title screen is up, else null.
  static TitleController* TitleModeController();
};

RT_ENUM_NAMES(GoodsInformation::GoodsType, "skinColor", "clothColor", "hairStyle", "dress", "hat", "groundTile",
              "wallTile", "wallObject", "groundObject", "carpet", "face")
