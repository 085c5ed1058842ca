#pragma once
// One compartment of the lab's book shelf: three slots and the sum of the
// numbers of the books saved in it.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/reflect.h"

namespace rt {
class SpriteText;
}
class PopEventSchoolLabBookShelf;

class PopEventSchoolLabBookZone : public rt::Component {
  RT_COMPONENT(PopEventSchoolLabBookZone)
 public:
  struct BookSetInformation {
    rt::Vec3 targetPosition;
    int targetSortingNumber = 0;
    static void RtReflect(rt::TypeBuilder<BookSetInformation>& b);
  };

  rt::Ref<PopEventSchoolLabBookShelf> popEventSchoolLabBookShelf;
  int myIndex = 0;  // set at start
  rt::Ref<rt::SpriteText> myNumberText;
  std::vector<BookSetInformation> bookSetInformations;
  rt::Ref<rt::GameObject> booksParentTrf;
  bool isSeeRight = false;

  void RenewalLabel();
  void RenewalNowLabel();
  void Renewal() { RenewalLabel(); }
  int GetMyNumbers();
  // Leaves out the books in flight.
  int GetMyNowNumbers();
  bool CheckIsAnswer(bool isNow);

 private:
  void ShowSum(int sum);
};
