#pragma once
// One inventory entry: an item kind by its number in the stage's list, and the
// id number of the placed object it stands for (-1 when none).
class ItemInformation;

struct HaveItemInformation {
  int myItemNumber = 0;
  int myIdNumber = -1;

  HaveItemInformation() = default;
  explicit HaveItemInformation(int itemNumber) : myItemNumber(itemNumber) {}
  HaveItemInformation(int itemNumber, int idNumber) : myItemNumber(itemNumber), myIdNumber(idNumber) {}

  // The kind numbered myItemNumber in the current stage's list, or null.
  ItemInformation* GetItemInformation() const;
  bool operator==(const HaveItemInformation&) const = default;
};
