#include "framework/plugins/process/process_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace fw {
namespace {

class ProcessPlugin final : public Plugin {
 public:
  std::string name() const override { return "process"; }
  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }
  void register_commands(CommandTable& table) override {
    table.add("plugin:process|restart", CommandKind::Immediate,
              typed_command<NoArgs>(no_args, [this](const NoArgs&) -> base::Result<base::Json> {
                app_->restart();
                return base::Json(nullptr);
              }));
  }

 private:
  App* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> make_process_plugin() { return std::make_unique<ProcessPlugin>(); }

}  // namespace fw
