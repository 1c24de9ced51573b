#pragma once
// Multicast notification without locks: subscribers are keyed by their owner so that a
// component can add itself when enabled and remove itself when disabled.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  void add(const void* owner, std::function<void(Args...)> fn) {
    subs_.push_back({owner, std::move(fn), false});
  }
  void remove(const void* owner) {
    for (auto& s : subs_)
      if (s.owner == owner) s.removed = true;
    if (depth_ == 0) compact();
  }
  // Subscribers added during the call are not called this time; removed ones are skipped.
  void invoke(Args... args) {
    ++depth_;
    const size_t n = subs_.size();
    for (size_t i = 0; i < n; ++i)
      if (!subs_[i].removed) {
        auto fn = subs_[i].fn;  // the list may grow while it runs
        fn(args...);
      }
    if (--depth_ == 0) compact();
  }
  size_t count() const {
    size_t n = 0;
    for (auto& s : subs_) n += s.removed ? 0 : 1;
    return n;
  }
  void clear() {
    for (auto& s : subs_) s.removed = true;
    if (depth_ == 0) compact();
  }

 private:
  struct Sub {
    const void* owner;
    std::function<void(Args...)> fn;
    bool removed;
  };
  void compact() {
    std::erase_if(subs_, [](const Sub& s) { return s.removed; });
  }
  std::vector<Sub> subs_;
  int depth_ = 0;
};

}  // namespace engine
