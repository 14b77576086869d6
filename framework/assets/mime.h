// MIME types for served files: by extension first, then by looking at the
// bytes, then application/octet-stream.
#pragma once

#include <string>
#include <string_view>

namespace fw {

std::string mime_for(std::string_view path, const unsigned char* data, std::size_t size);

}  // namespace fw
