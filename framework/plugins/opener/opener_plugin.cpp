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

// A handler may read its file a while after it starts (a viewer restoring
// its windows): copies are kept this long.
constexpr std::chrono::hours kKeepCopies{24};

class OpenerPlugin final : public Plugin {
 public:
  explicit OpenerPlugin(SystemOpener opener) : opener_(std::move(opener)) {}
  std::string name() const override { return "opener"; }

  base::Result<void> init(App& app) override {
    // The app's cache, which no page's scope reaches.
    auto cache = app.base_directory(BaseDirectory::AppCache);
    if (cache) copies_folder_ = *cache + "/opened";
    if (copies_folder_) remove_old_copies(*copies_folder_, kKeepCopies);
    return {};
  }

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
            if (reveal) return ran(opener_.reveal(path->lexical));
            if (!copies_folder_) return base::Error{"Not allowed to open path " + a.target + ": no folder for copies"};
            remove_old_copies(*copies_folder_, kKeepCopies);
            auto opened = openable_copy(path->lexical, *copies_folder_);
            if (!opened) return base::Error{"Not allowed to open path " + a.target + ": " + opened.error()};
            return ran(opener_.open(*opened));
          });
    };
    table.add("plugin:opener|open_path", CommandKind::Blocking, path_command(false));
    table.add("plugin:opener|reveal_item_in_dir", CommandKind::Blocking, path_command(true));
  }

 private:
  SystemOpener opener_;
  std::optional<std::string> copies_folder_;  // set by init
};

}  // namespace

std::unique_ptr<Plugin> make_opener_plugin(SystemOpener opener) {
  return std::make_unique<OpenerPlugin>(std::move(opener));
}

}  // namespace fw
