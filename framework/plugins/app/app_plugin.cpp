#include "framework/plugins/app/app_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace fw {
namespace {

class AppPlugin final : public Plugin {
 public:
  std::string name() const override { return "app"; }
  void register_commands(CommandTable& table) override {
    auto answer = [this](std::string PackageInfo::*field) {
      return typed_command<NoArgs>(no_args, [this, field](const NoArgs&) -> base::Result<base::Json> {
        return base::Json(app_->config().package.*field);
      });
    };
    table.add("plugin:app|version", CommandKind::Immediate, answer(&PackageInfo::version));
    table.add("plugin:app|name", CommandKind::Immediate, answer(&PackageInfo::product_name));
    table.add("plugin:app|identifier", CommandKind::Immediate, answer(&PackageInfo::identifier));
    table.add("plugin:app|framework_version", CommandKind::Immediate,
              typed_command<NoArgs>(
                  no_args, [](const NoArgs&) -> base::Result<base::Json> { return base::Json(kFrameworkVersion); }));
  }
  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }

 private:
  App* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> make_app_plugin() { return std::make_unique<AppPlugin>(); }

}  // namespace fw
