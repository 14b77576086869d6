#include "framework/plugins/dialog/dialog_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"

namespace fw {
namespace {

struct PickArgs {
  FileDialogOptions options;
  bool recursive = false;
};

std::vector<FileFilter> read_filters(ArgReader& args) {
  std::vector<FileFilter> filters;
  auto value = args.optional<base::Json>("filters");
  if (!value) return filters;
  bool valid = value->is_array();
  for (const auto& filter : *value) {
    if (!valid) break;
    auto name = filter.is_object() ? filter.find("name") : filter.end();
    auto extensions = filter.is_object() ? filter.find("extensions") : filter.end();
    if (name == filter.end() || !name->is_string() || extensions == filter.end() || !extensions->is_array()) {
      valid = false;
      break;
    }
    FileFilter read{name->get<std::string>(), {}};
    for (const auto& extension : *extensions) {
      if (!extension.is_string()) {
        valid = false;
        break;
      }
      read.extensions.push_back(extension.get<std::string>());
    }
    filters.push_back(std::move(read));
  }
  if (!valid) args.reject("filters", "expected a list of {name, extensions}");
  return filters;
}

PickArgs read_pick(ArgReader& args, bool save) {
  PickArgs pick;
  pick.options.title = args.optional<std::string>("title").value_or("");
  pick.options.filters = read_filters(args);
  pick.options.default_path = args.optional<std::string>("defaultPath");
  if (save) {
    pick.options.kind = FileDialogKind::Save;
  } else {
    pick.options.multiple = args.optional<bool>("multiple").value_or(false);
    if (args.optional<bool>("directory").value_or(false)) pick.options.kind = FileDialogKind::OpenFolders;
    pick.recursive = args.optional<bool>("recursive").value_or(false);
  }
  return pick;
}

MessageOptions read_message(ArgReader& args, MessageButtons buttons, const char* accept_key, const char* reject_key) {
  MessageOptions message;
  message.message = args.required<std::string>("message");
  message.title = args.optional<std::string>("title").value_or("");
  message.buttons = buttons;
  auto kind = args.optional<std::string>("kind").value_or("info");
  if (kind == "warning")
    message.kind = MessageKind::Warning;
  else if (kind == "error")
    message.kind = MessageKind::Error;
  else if (kind != "info")
    args.reject("kind", "expected \"info\", \"warning\" or \"error\"");
  message.accept_label = args.optional<std::string>(accept_key);
  if (reject_key) message.reject_label = args.optional<std::string>(reject_key);
  return message;
}

class DialogPlugin final : public Plugin {
 public:
  explicit DialogPlugin(std::unique_ptr<DialogProvider> provider) : provider_(std::move(provider)) {}
  std::string name() const override { return "dialog"; }
  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }

  void register_commands(CommandTable& table) override {
    auto pick = [this](bool save) {
      return deferred_command<PickArgs>([save](ArgReader& args) { return read_pick(args, save); },
                                        [this](const PickArgs& pick, const CallInfo& call, Reply reply) {
                                          choose(pick, call.window_label, std::move(reply));
                                        });
    };
    table.add_deferred("plugin:dialog|open", pick(false));
    table.add_deferred("plugin:dialog|save", pick(true));

    auto message = [this](MessageButtons buttons, const char* accept_key, const char* reject_key, bool answer) {
      return deferred_command<MessageOptions>(
          [=](ArgReader& args) { return read_message(args, buttons, accept_key, reject_key); },
          [this, answer](const MessageOptions& options, const CallInfo& call, Reply reply) {
            provider_->show_message(app_->backend().native_handle(call.window_label), options,
                                    [answer, reply = std::move(reply)](bool accepted) {
                                      reply(answer ? base::Json(accepted) : base::Json(nullptr));
                                    });
          });
    };
    table.add_deferred("plugin:dialog|message", message(MessageButtons::Ok, "okLabel", nullptr, false));
    table.add_deferred("plugin:dialog|ask", message(MessageButtons::YesNo, "yesLabel", "noLabel", true));
    table.add_deferred("plugin:dialog|confirm", message(MessageButtons::OkCancel, "okLabel", "cancelLabel", true));
  }

 private:
  void choose(const PickArgs& pick, const std::string& label, Reply reply) {
    bool many = pick.options.multiple && pick.options.kind != FileDialogKind::Save;
    bool recursive = pick.recursive && pick.options.kind == FileDialogKind::OpenFolders;
    App* app = app_;
    provider_->choose_files(app->backend().native_handle(label), pick.options,
                            [app, label, many, recursive, reply = std::move(reply)](std::vector<std::string> paths) {
                              for (const auto& path : paths) app->path_grants().grant(label, path, recursive);
                              if (paths.empty()) return reply(base::Json(nullptr));
                              reply(many ? base::Json(paths) : base::Json(paths.front()));
                            });
  }

  std::unique_ptr<DialogProvider> provider_;
  App* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> make_dialog_plugin(std::unique_ptr<DialogProvider> provider) {
  return std::make_unique<DialogPlugin>(std::move(provider));
}

}  // namespace fw
