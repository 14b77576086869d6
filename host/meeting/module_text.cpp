#include "host/meeting/module_text.h"

#include <glib.h>

#include <cstdlib>

namespace host::meeting {

std::string copy_module_text(const char* text) {
  g_autofree gchar* valid = g_utf8_make_valid(text, -1);
  return valid;
}

std::optional<std::string> take_module_text(char* text) {
  if (!text) return std::nullopt;
  std::string copy = copy_module_text(text);
  std::free(text);
  return copy;
}

}  // namespace host::meeting
