#include "framework/plugins/clipboard/clipboard_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace fw {
namespace {

struct WriteArgs {
  std::string text;
};

class ClipboardPlugin final : public Plugin {
 public:
  explicit ClipboardPlugin(std::unique_ptr<ClipboardProvider> provider) : provider_(std::move(provider)) {}
  std::string name() const override { return "clipboard"; }

  void register_commands(CommandTable& table) override {
    table.add_deferred("plugin:clipboard|read_text",
                       deferred_command<NoArgs>(no_args, [this](const NoArgs&, const CallInfo&, Reply reply) {
                         provider_->read_text([reply = std::move(reply)](std::optional<std::string> text) {
                           if (!text) return reply(base::Error{"The clipboard holds no text"});
                           reply(base::Json(std::move(*text)));
                         });
                       }));
    table.add("plugin:clipboard|write_text", CommandKind::Immediate,
              typed_command<WriteArgs>([](ArgReader& args) { return WriteArgs{args.required<std::string>("text")}; },
                                       [this](const WriteArgs& args) -> base::Result<base::Json> {
                                         provider_->write_text(args.text);
                                         return base::Json(nullptr);
                                       }));
  }

 private:
  std::unique_ptr<ClipboardProvider> provider_;
};

}  // namespace

std::unique_ptr<Plugin> make_clipboard_plugin(std::unique_ptr<ClipboardProvider> provider) {
  return std::make_unique<ClipboardPlugin>(std::move(provider));
}

}  // namespace fw
