#pragma once
// The row of sticky notes on the desk: each shows one of two pictures; the
// row must match the stamps under the lens. Solved, a button shows at the
// note tapped last (the sharpener lying under it).
#include <vector>

#include "core/IntStageSaver.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/sprite.h"
#include "stage/popups/InputArrayPassword.h"

namespace rt {
class SpriteRenderer;
}
class SchoolPopEventDeskPostItOne;

class SchoolPopEventDeskPostIts : public InputArrayPassword {
  RT_COMPONENT(SchoolPopEventDeskPostIts)
 public:
  // Where the sharpener lies from the last note tapped: under the row.
  static constexpr rt::Vec2 kBelowRow{0, -20};
  struct PostItInformation {
    rt::SpritePtr mySprite, myFieldSprite, hintSprite;
    static void RtReflect(rt::TypeBuilder<PostItInformation>& b);
  };

  std::vector<PostItInformation> postItInformations;
  std::vector<rt::Ref<SchoolPopEventDeskPostItOne>> postItButtons;
  std::vector<rt::Ref<rt::SpriteRenderer>> hintRens;
  rt::AudioClipRef postItChangeClip;
  rt::Ref<rt::GameObject> buttonObj;
  rt::Ref<rt::GameObject> buttonLocalTrf;
  IntStageSaver lastClickIndexSaver{"PostItlastClickIndex", 0};

  void DoInit() override;
  void ResetCustom() override;
  void SolveAction(bool withAnimation) override;
  void ClickNote(int index);
  // True when a drawn row is fit to play: 3 or more of each picture, an equal
  // pair of neighbours and 2 or more changes between neighbours.
  static bool IsFairRow(const std::vector<int>& row);
  // The picture entry of a note's input (out of range reads as 0).
  const PostItInformation* InfoOf(int value);
};
