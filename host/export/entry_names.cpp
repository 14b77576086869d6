#include "host/export/entry_names.h"

#include "host/files/file_names.h"

namespace host {

std::string ArchiveEntryNames::claim(std::string_view filename) {
  auto [name, shortened] = clean_archive_entry_name(filename);
  if (shortened && taken_.contains(name)) {
    auto slash = name.rfind('/');
    std::string folder = slash == std::string::npos ? "" : name.substr(0, slash + 1);
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    for (int n = 2;; ++n) {
      std::string candidate = folder + numbered_file_name(last, n);
      if (!taken_.contains(candidate)) {
        name = std::move(candidate);
        break;
      }
    }
  }
  taken_.insert(name);
  return name;
}

}  // namespace host
