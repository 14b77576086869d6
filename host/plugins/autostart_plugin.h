// The start-at-login plugin the interface can call: enable, disable and
// is_enabled over the same desktop registration as the app's login item,
// so the tray, the permission and the plugin never disagree.
#pragma once

#include "framework/app/plugin.h"

namespace host {

class AutostartPlugin final : public fw::Plugin {
 public:
  std::string name() const override { return "autostart"; }
  void register_commands(fw::CommandTable& table) override;
};

}  // namespace host
