// The names the entries of one archive take. A name cut to fit (see
// clean_archive_entry_name) that lands on a name the archive already holds
// gets " (2)", " (3)"... before its extension, so two files that differed
// only past the limit do not unpack into one. Names that were not cut are
// stored as sent, twins included.
//
// Threads: one archive's steps at a time (its owner's lock).
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace host {

class ArchiveEntryNames {
 public:
  std::string claim(std::string_view filename);

 private:
  std::set<std::string, std::less<>> taken_;
};

}  // namespace host
