#pragma once
// Multicast callbacks. Handlers may add or remove handlers (themselves
// included) while the event is being invoked: removed ones are not called,
// added ones are first called on the next Invoke.
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

template <typename... Args>
class Event {
 public:
  using Id = uint64_t;
  using Fn = std::function<void(Args...)>;

  Id Add(Fn fn, const void* owner = nullptr) {
    Id id = next_++;
    handlers_.push_back({id, owner, std::move(fn), true});
    return id;
  }
  Event& operator+=(Fn fn) { Add(std::move(fn)); return *this; }
  void Remove(Id id) {
    for (auto& h : handlers_)
      if (h.id == id) h.live = false;
    Compact();
  }
  // Removes every handler added with this owner (the usual "-=" of a component).
  void RemoveOwner(const void* owner) {
    for (auto& h : handlers_)
      if (h.owner == owner && owner) h.live = false;
    Compact();
  }
  void Clear() {
    for (auto& h : handlers_) h.live = false;
    Compact();
  }
  bool Empty() const {
    for (auto& h : handlers_)
      if (h.live) return false;
    return true;
  }
  int Count() const {
    int n = 0;
    for (auto& h : handlers_) n += h.live ? 1 : 0;
    return n;
  }
  void Invoke(Args... args) {
    ++depth_;
    size_t n = handlers_.size();
    for (size_t i = 0; i < n && i < handlers_.size(); ++i) {
      if (!handlers_[i].live) continue;
      Fn fn = handlers_[i].fn;  // copy: the handler may remove itself
      fn(args...);
    }
    --depth_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct H { Id id; const void* owner; Fn fn; bool live; };
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(handlers_, [](const H& h) { return !h.live; });
  }
  std::vector<H> handlers_;
  Id next_ = 1;
  int depth_ = 0;
};

}  // namespace rt
