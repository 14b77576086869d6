// What a session reader may keep while it reads: a crafted file must not
// make it keep without end (tiny commands or JSON values that each become an
// entry of their own grow many times larger in memory than on disk).
#pragma once

#include <algorithm>
#include <cstddef>

namespace os::browser_sessions {

class HeldBudget {
 public:
  explicit HeldBudget(size_t limit) : limit_(limit) {}
  // False, and for good, once keeping this much more would pass the limit.
  bool take(size_t bytes) {
    if (exceeded_ || bytes > limit_ - held_) {
      exceeded_ = true;
      return false;
    }
    held_ += bytes;
    return true;
  }
  void give_back(size_t bytes) { held_ -= std::min(bytes, held_); }
  bool exceeded() const { return exceeded_; }

 private:
  size_t limit_;
  size_t held_ = 0;
  bool exceeded_ = false;
};

}  // namespace os::browser_sessions
