#include "framework/plugins/opener/opener_plugin.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"
#include "framework/plugins/opener/open_rules.h"
#include "framework/scope/path_scope.h"
#include "framework/scope/url_scope.h"

namespace fw {
namespace {

struct OpenArgs {
  std::string target;
  bool with = false;  // a program named by the page
};

OpenArgs read_target(ArgReader& args, const char* key) {
  auto target = args.required<std::string>(key);
  return OpenArgs{target, args.optional<std::string>("with").has_value()};
}

base::Result<base::Json> ran(const base::Result<void>& status) {
  if (!status) return base::Error{status.error()};
  return base::Json(nullptr);
}

class OpenerPlugin final : public Plugin {
 public:
  explicit OpenerPlugin(SystemOpener opener) : opener_(std::move(opener)) {}
  std::string name() const override { return "opener"; }

  void register_commands(CommandTable& table) override {
    table.add("plugin:opener|open_url", CommandKind::Blocking,
              typed_command<OpenArgs>([](ArgReader& args) { return read_target(args, "url"); },
                                      [this](const OpenArgs& a, const CallInfo& call) -> base::Result<base::Json> {
                                        auto url = parse_url(a.target);
                                        // The page does not choose which program runs.
                                        if (a.with || !url || !UrlScope(call.scopes.allow).allows(*url) ||
                                            !may_open_url(*url))
                                          return base::Error{"Not allowed to open url " + without_secrets(a.target)};
                                        return ran(opener_.open(url->text));
                                      }));
    auto path_command = [this](bool reveal) {
      return typed_command<OpenArgs>(
          [](ArgReader& args) { return read_target(args, "path"); },
          [this, reveal](const OpenArgs& a, const CallInfo& call) -> base::Result<base::Json> {
            auto path = check_path(a.target);
            if (a.with || !path || !PathScope(call.scopes.allow).allows(*path))
              return base::Error{"Not allowed to open path " + a.target};
            if (!reveal && !may_open_file(path->lexical))
              return base::Error{"Not allowed to open path " + a.target + ": " + kNotAnOpenableType};
            return ran(reveal ? opener_.reveal(path->lexical) : opener_.open(path->lexical));
          });
    };
    table.add("plugin:opener|open_path", CommandKind::Blocking, path_command(false));
    table.add("plugin:opener|reveal_item_in_dir", CommandKind::Blocking, path_command(true));
  }

 private:
  SystemOpener opener_;
};

}  // namespace

std::unique_ptr<Plugin> make_opener_plugin(SystemOpener opener) {
  return std::make_unique<OpenerPlugin>(std::move(opener));
}

}  // namespace fw
