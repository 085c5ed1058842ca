#pragma once
// One line of a dialogue, with no portrait, one, or a row of several.
#include <vector>

#include "core/LocaleUtils.h"
#include "engine/render/sprite.h"
#include "engine/scene/reflect.h"

struct DialougePiece {
  bool multiplePotrait = false;
  rt::SpritePtr potraitImg;
  std::vector<rt::SpritePtr> potraitImgs;
  rt::LocalizedString locale_str{LocaleUtils::DefaultTableStr, LocaleUtils::EmptyEntryStr};

  DialougePiece() = default;
  explicit DialougePiece(rt::LocalizedString str) : locale_str(std::move(str)) {}

  static void RtReflect(rt::TypeBuilder<DialougePiece>& b);
};
