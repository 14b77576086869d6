#include "framework/app/base_dirs.h"

#include <array>
#include <utility>

namespace fw {

std::optional<BaseDirectory> base_directory_named(std::string_view name) {
  using enum BaseDirectory;
  static constexpr std::array<std::pair<std::string_view, BaseDirectory>, 23> kNames{{
      {"Audio", Audio},
      {"Cache", Cache},
      {"Config", Config},
      {"Data", Data},
      {"LocalData", LocalData},
      {"Document", Document},
      {"Download", Download},
      {"Picture", Picture},
      {"Public", Public},
      {"Video", Video},
      {"Resource", Resource},
      {"Temp", Temp},
      {"AppConfig", AppConfig},
      {"AppData", AppData},
      {"AppLocalData", AppLocalData},
      {"AppCache", AppCache},
      {"AppLog", AppLog},
      {"Desktop", Desktop},
      {"Executable", Executable},
      {"Font", Font},
      {"Home", Home},
      {"Runtime", Runtime},
      {"Template", Template},
  }};
  for (const auto& [text, value] : kNames)
    if (text == name) return value;
  return std::nullopt;
}

}  // namespace fw
