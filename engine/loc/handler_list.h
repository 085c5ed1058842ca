#pragma once
// A multicast callback list. Handlers are removed by the id Add returned. Invoking
// is safe while a handler removes itself or others (a removed handler is not
// called again, even later in the same invoke); handlers added during an invoke
// run from the next invoke on.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

using HandlerId = uint64_t;

template <typename... Args>
class LocHandlerList {
 public:
  using Handler = std::function<void(Args...)>;

  HandlerId Add(Handler h) {
    auto slot = std::make_shared<Slot>(Slot{std::move(h), true});
    slots_.push_back({++lastId_, std::move(slot)});
    return lastId_;
  }
  bool Remove(HandlerId id) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
      if (it->first == id) {
        it->second->live = false;
        slots_.erase(it);
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (auto& s : slots_) s.second->live = false;
    slots_.clear();
  }
  size_t Count() const { return slots_.size(); }

  void Invoke(Args... args) const {
    // The copy keeps every handler alive while it runs, even if it removes itself.
    const auto snapshot = slots_;
    for (const auto& s : snapshot)
      if (s.second->live) s.second->fn(args...);
  }

 private:
  struct Slot {
    Handler fn;
    bool live;
  };
  std::vector<std::pair<HandlerId, std::shared_ptr<Slot>>> slots_;
  HandlerId lastId_ = 0;
};

}  // namespace rt
