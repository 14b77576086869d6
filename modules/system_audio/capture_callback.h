#pragma once

#include <cstdint>
#include <functional>

namespace system_audio {

// 16-bit little-endian mono samples, their byte count and rate in Hz; the
// bytes are valid during the call only.
using CaptureCallback =
    std::function<void(const std::uint8_t* bytes, std::int32_t byte_count, std::int32_t sample_rate)>;

}  // namespace system_audio
