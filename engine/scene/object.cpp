/*
 * Gives each Object a slot and generation pair on construction and retires that pair on
 * destruction, so a handle can tell its own target from a later object in the same slot.
 */
#include "engine/scene/object.h"

namespace rt {

std::vector<ObjectRegistry::SlotEntry>& ObjectRegistry::Slots() {
  // Never destroyed: objects held by other statics (the world) die after this would.
  static auto* s = new std::vector<SlotEntry>(1);  // slot 0 is never used
  return *s;
}
std::vector<uint32_t>& ObjectRegistry::Free() {
  static auto* f = new std::vector<uint32_t>();
  return *f;
}

Object* ObjectRegistry::Lookup(uint32_t slot, uint32_t gen) {
  auto& s = Slots();
  // Slot 0 stands for no object, so it misses even when the generations would match.
  if (slot == 0 || slot >= s.size()) return nullptr;
  return s[slot].gen == gen ? s[slot].obj : nullptr;
}

size_t ObjectRegistry::LiveCount() {
  size_t n = 0;
  for (auto& e : Slots()) n += e.obj ? 1 : 0;
  return n;
}

Object::Object() {
  auto& s = ObjectRegistry::Slots();
  auto& f = ObjectRegistry::Free();
  if (!f.empty()) {
    slot_ = f.back();
    f.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(s.size());
    s.push_back({});
  }
  s[slot_].obj = this;
  gen_ = s[slot_].gen;
}

Object::~Object() {
  auto& s = ObjectRegistry::Slots();
  s[slot_].obj = nullptr;
  // Old handles stop matching here: a slot first used at generation 1 serves its next object as 2.
  ++s[slot_].gen;
  ObjectRegistry::Free().push_back(slot_);
}

}  // namespace rt
