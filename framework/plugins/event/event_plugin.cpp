#include "framework/plugins/event/event_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace fw {
namespace {

struct EventArgs {
  std::string event;
};
struct EmitArgs {
  std::string target;  // emit_to only
  std::string event;
  base::Json payload;
};

class EventPlugin final : public Plugin {
 public:
  std::string name() const override { return "event"; }
  void register_commands(CommandTable& table) override {
    auto read_event = [](ArgReader& args) { return EventArgs{args.required<std::string>("event")}; };
    table.add("plugin:event|listen", CommandKind::Immediate,
              typed_command<EventArgs>(read_event,
                                       [this](const EventArgs& args, const CallInfo& call) -> base::Result<base::Json> {
                                         app_->events().listen(call.window_label, args.event);
                                         return base::Json(nullptr);
                                       }));
    table.add("plugin:event|unlisten", CommandKind::Immediate,
              typed_command<EventArgs>(read_event,
                                       [this](const EventArgs& args, const CallInfo& call) -> base::Result<base::Json> {
                                         app_->events().unlisten(call.window_label, args.event);
                                         return base::Json(nullptr);
                                       }));
    table.add("plugin:event|emit", CommandKind::Immediate,
              typed_command<EmitArgs>(
                  [](ArgReader& args) {
                    auto event = args.required<std::string>("event");
                    return EmitArgs{{}, event, args.optional<base::Json>("payload").value_or(nullptr)};
                  },
                  [this](const EmitArgs& args) -> base::Result<base::Json> {
                    app_->emit(args.event, args.payload);
                    return base::Json(nullptr);
                  }));
    table.add("plugin:event|emit_to", CommandKind::Immediate,
              typed_command<EmitArgs>(
                  [](ArgReader& args) {
                    auto target = args.required<std::string>("target");
                    auto event = args.required<std::string>("event");
                    return EmitArgs{target, event, args.optional<base::Json>("payload").value_or(nullptr)};
                  },
                  [this](const EmitArgs& args) -> base::Result<base::Json> {
                    app_->emit_to(args.target, args.event, args.payload);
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

std::unique_ptr<Plugin> make_event_plugin() { return std::make_unique<EventPlugin>(); }

}  // namespace fw
