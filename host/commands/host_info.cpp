#include "host/commands/host_info.h"

#include "os/system_info.h"

namespace host {

std::string get_os_version() { return os::os_version(); }

fw::OrderedJson get_platform_info() {
  fw::OrderedJson info;
  info["name"] = "linux";
  info["version"] = get_os_version();
  info["display_name"] = "Linux " + get_os_version();
  return info;
}

}  // namespace host
