#include "framework/plugins/deep_link/deep_link_plugin.h"

#include "framework/app/app.h"

namespace fw {

DeepLinkPlugin::DeepLinkPlugin(std::vector<std::string> schemes, const std::vector<std::string>& args)
    : schemes_(std::move(schemes)) {
  if (args.size() >= 2) current_ = match(args[1]);
}

std::optional<std::string> DeepLinkPlugin::match(const std::string& text) const {
  for (const auto& scheme : schemes_) {
    std::string prefix = scheme + "://";
    if (text.rfind(prefix, 0) == 0) return text;
  }
  return std::nullopt;
}

void DeepLinkPlugin::register_commands(CommandTable& table) {
  table.add("plugin:deep-link|get_current", CommandKind::Immediate,
            [this](const Invocation&) -> base::Result<CommandTable::Body> {
              base::Json current = current_ ? base::Json::array({*current_}) : base::Json(nullptr);
              return CommandTable::Body([current]() -> base::Result<base::Json> { return current; });
            });
}

void DeepLinkPlugin::notify(App& app, const std::string& url) {
  app.emit("deep-link://new-url", base::Json::array({url}));
}

}  // namespace fw
