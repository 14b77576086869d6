#include "framework/app/backend.h"

#include "base/log.h"

namespace fw {

void Backend::check_main_thread(const char* operation) const {
  if (is_main_thread()) return;
  base::log_err(std::string("[Window] ") + operation + " called off the main thread");
  on_wrong_thread(operation);
}

}  // namespace fw
