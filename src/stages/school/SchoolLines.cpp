/*
 * Wraps the key in a dialogue set of one piece from the default table, plays the tap sound and
 * hands the set to the dialogue player.
 */
#include "stages/school/SchoolLines.h"

#include "core/DialogueSet2.h"
#include "core/LocaleUtils.h"
#include "core/SoundExtensions.h"
#include "core/SoundManager.h"
#include "stage/dialogue/DialougeStatic.h"

namespace school_lines {
void Say(const std::string& key) {
  DialogueSet2 set;
  set.dialougePieces.emplace_back(rt::LocalizedString(LocaleUtils::DefaultTableStr, key));
  SoundExtensions::PlayCommon(&SoundManager::tapClip);
  DialougeStatic::PlayThis(set, nullptr, true);
}
}  // namespace school_lines
