#pragma once
// Base of scene objects and components, and generation-checked references.
#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t Slot() const { return slot_; }
  uint32_t Generation() const { return gen_; }

 private:
  uint32_t slot_ = 0, gen_ = 0;
};

// Slot table behind Ref: a slot's generation moves on when its object dies.
class ObjectRegistry {
 public:
  static Object* Lookup(uint32_t slot, uint32_t gen);
  static size_t LiveCount();
 private:
  friend class Object;
  struct SlotEntry { Object* obj = nullptr; uint32_t gen = 1; };
  static std::vector<SlotEntry>& Slots();
  static std::vector<uint32_t>& Free();
};

// A handle that reads as null once its target is destroyed.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) { Set(p); }   // NOLINT: assigning a pointer is the natural way to set a field
  template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& o) { Set(o.Get()); }  // NOLINT

  void Set(T* p) {
    if (p) { slot_ = p->Slot(); gen_ = p->Generation(); }
    else { slot_ = 0; gen_ = 0; }
  }
  T* Get() const {
    if (!gen_) return nullptr;
    return static_cast<T*>(ObjectRegistry::Lookup(slot_, gen_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  operator T*() const { return Get(); }  // NOLINT

 private:
  uint32_t slot_ = 0, gen_ = 0;
};

}  // namespace rt
