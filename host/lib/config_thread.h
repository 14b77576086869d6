// Builds the configuration on a thread of its own with an 8 MiB stack and
// waits for it: the configuration value is large and built once.
#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "framework/app/config.h"

namespace host {

inline constexpr std::size_t kConfigThreadStack = 8 * 1024 * 1024;

enum class ConfigThreadFailure { CannotCreateThread, BuildFailed };

// The built configuration, or why there is none.
std::variant<fw::Config, ConfigThreadFailure> build_config_on_thread(const std::function<fw::Config()>& build);

}  // namespace host
