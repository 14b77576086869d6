// Where the pointer is on the whole desktop.
#pragma once

#include <memory>
#include <optional>

namespace os {

// Physical pixels from the top-left corner of the screen (the X root
// window), which may lie left of or above the primary monitor.
struct PointerPosition {
  double x = 0, y = 0;
};

class Pointer {
 public:
  virtual ~Pointer() = default;
  // nullopt when the display cannot be read.
  virtual std::optional<PointerPosition> position() = 0;
};

// The process's service: the real display unless a stand-in is installed.
// Safe to call from any thread.
std::shared_ptr<Pointer> pointer();
// nullptr goes back to the real display.
void use_pointer(std::shared_ptr<Pointer> pointer);

}  // namespace os
