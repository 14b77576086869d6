#include "framework/plugins/shell/shell_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"
#include "framework/plugins/opener/open_rules.h"
#include "framework/scope/url_scope.h"

namespace fw {
namespace {

struct OpenArgs {
  std::string path;
  bool with = false;
};

class ShellPlugin final : public Plugin {
 public:
  explicit ShellPlugin(SystemOpener opener) : opener_(std::move(opener)) {
    for (const char* pattern : {"http://*", "https://*", "mailto:*", "tel:*"}) addresses_.add(pattern);
  }
  std::string name() const override { return "shell"; }

  void register_commands(CommandTable& table) override {
    table.add("plugin:shell|open", CommandKind::Blocking,
              typed_command<OpenArgs>(
                  [](ArgReader& args) {
                    auto path = args.required<std::string>("path");
                    return OpenArgs{path, args.optional<std::string>("with").has_value()};
                  },
                  [this](const OpenArgs& a) -> base::Result<base::Json> {
                    auto url = parse_url(a.path);
                    if (a.with || !url || !addresses_.allows(*url) || !may_open_url(*url))
                      return base::Error{"Not allowed to open url " + without_secrets(a.path)};
                    auto opened = opener_.open(url->text);
                    if (!opened) return base::Error{opened.error()};
                    return base::Json(nullptr);
                  }));
  }

 private:
  SystemOpener opener_;
  UrlScope addresses_;
};

}  // namespace

std::unique_ptr<Plugin> make_shell_plugin(SystemOpener opener) {
  return std::make_unique<ShellPlugin>(std::move(opener));
}

}  // namespace fw
