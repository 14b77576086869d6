// Turning names the interface proposes into names that are safe on disk and
// inside archives. Input is UTF-8 (it comes from JSON).
#pragma once

#include <string>
#include <string_view>

namespace host {

// One path component: control characters become spaces, "/" and "\" become
// "-", white space is trimmed and runs of two spaces halved (one pass, as
// users expect "a  b" to read "a b"), then shortened to kMaxFileNameBytes.
// Empty results give the fallback.
std::string sanitize_component(std::string_view text, std::string_view fallback);

// Names the app makes must fit the file system's 255-byte limit with room
// for the temporary name written beside them.
inline constexpr std::size_t kMaxFileNameBytes = 200;

// name cut to at most max_bytes on a character boundary, keeping its
// extension (the last ".xyz" of up to 16 bytes) whole.
std::string shorten_file_name(std::string_view name, std::size_t max_bytes = kMaxFileNameBytes);

// name with " (n)" before its extension ("notes (2).zip"), cut to at most
// max_bytes as shorten_file_name cuts, the counter and extension kept whole.
std::string numbered_file_name(std::string_view name, int n, std::size_t max_bytes = kMaxFileNameBytes);

// A relative path inside an archive: folders kept, "." and ".." and empty
// pieces dropped, absolute and drive paths replaced by "attachment.pdf",
// every piece held to kMaxFileNameBytes (unzip cannot write longer ones).
struct ArchiveEntryName {
  std::string name;
  bool shortened = false;  // some piece was cut to fit
};
ArchiveEntryName clean_archive_entry_name(std::string_view filename);
inline std::string archive_entry_name(std::string_view filename) { return clean_archive_entry_name(filename).name; }

}  // namespace host
