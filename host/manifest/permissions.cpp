#include "host/manifest/permissions.h"

#include "host/manifest/app_config.h"
#include "host/manifest/build_settings.h"

namespace host {

fw::Acl build_acl() {
  fw::Acl acl;
  fw::Capability capability;
  capability.windows = {"main", "notification", "overlay"};
  capability.local = true;
#if !TOLVEK_RELEASE_BUILD
  if (auto dev = fw::parse_origin(TOLVEK_DEV_URL)) capability.remote.push_back(*dev);
#endif
  for (const char* command :
       {"plugin:event|listen", "plugin:event|unlisten", "plugin:event|emit", "plugin:event|emit_to",
        "plugin:app|version", "plugin:app|name", "plugin:app|identifier", "plugin:sql|close", "plugin:sql|execute",
        "plugin:sql|load", "plugin:sql|select", "plugin:autostart|disable", "plugin:autostart|enable",
        "plugin:autostart|is_enabled", "plugin:deep-link|get_current", "plugin:updater|check",
        "plugin:updater|download", "plugin:updater|download_and_install", "plugin:updater|install"}) {
    capability.grants.push_back({command, std::nullopt});
  }
  acl.capabilities.push_back(std::move(capability));
  return acl;
}

}  // namespace host
