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

// A relative path inside an archive: folders kept, "." and ".." and empty
// pieces dropped, absolute and drive paths replaced by "attachment.pdf".
std::string archive_entry_name(std::string_view filename);

}  // namespace host
