// Turning names the interface proposes into names that are safe on disk and
// inside archives. Input is UTF-8 (it comes from JSON).
#pragma once

#include <string>
#include <string_view>

namespace host {

// One path component: control characters become spaces, "/" and "\" become
// "-", white space is trimmed and runs of two spaces halved (one pass, as
// users expect "a  b" to read "a b"). Empty results give the fallback.
std::string sanitize_component(std::string_view text, std::string_view fallback);

// A relative path inside an archive: folders kept, "." and ".." and empty
// pieces dropped, absolute and drive paths replaced by "attachment.pdf".
std::string archive_entry_name(std::string_view filename);

}  // namespace host
