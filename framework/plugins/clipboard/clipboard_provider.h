// The system clipboard's text, as the clipboard plugin needs it. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fw {

class ClipboardProvider {
 public:
  virtual ~ClipboardProvider() = default;
  // done (main thread): the text, or empty when the clipboard holds none.
  virtual void read_text(std::function<void(std::optional<std::string>)> done) = 0;
  virtual void write_text(const std::string& text) = 0;
};

}  // namespace fw
