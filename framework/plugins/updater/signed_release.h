// What an update's signature vouches for besides the bytes: its trusted
// comment names the release's version and the package's size in bytes, as
// tab-separated "key:value" fields ("timestamp:1765000000\tfile:tolvek\t
// version:1.4.0\tsize:18234112"). A manifest can then announce neither an
// older package as a newer version nor an endless one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace fw {

struct SignedRelease {
  std::string version;
  std::uint64_t size = 0;
};

// The version and size of a trusted comment, or why it names none.
base::Result<SignedRelease> read_signed_release(std::string_view trusted_comment);

// The trusted comment a publisher signs for a package.
std::string signed_release_comment(const std::string& file, const SignedRelease& release);

}  // namespace fw
