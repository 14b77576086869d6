#include "framework/plugins/resources/resources_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace fw {
namespace {

struct CloseArgs {
  std::uint32_t rid = 0;
};

class ResourcesPlugin final : public Plugin {
 public:
  std::string name() const override { return "resources"; }
  void register_commands(CommandTable& table) override {
    table.add("plugin:resources|close", CommandKind::Immediate,
              typed_command<CloseArgs>([](ArgReader& args) { return CloseArgs{args.required<std::uint32_t>("rid")}; },
                                       [this](const CloseArgs& args, const CallInfo& call) -> base::Result<base::Json> {
                                         auto closed = app_->resources().close(call.window_label, args.rid);
                                         if (!closed) return base::Error{closed.error()};
                                         return base::Json(nullptr);
                                       }));
  }
  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }

 private:
  App* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> make_resources_plugin() { return std::make_unique<ResourcesPlugin>(); }

}  // namespace fw
