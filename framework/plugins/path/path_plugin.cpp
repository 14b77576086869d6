#include "framework/plugins/path/path_plugin.h"

#include <unistd.h>

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"
#include "framework/plugins/path/posix_path.h"

namespace fw {
namespace {

struct PathArgs {
  std::string path;
  std::string ext;  // basename only
};
struct PathsArgs {
  std::vector<std::string> paths;
};
struct DirectoryArgs {
  std::string directory;
  std::optional<std::string> path;
};

std::string working_directory() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) ? buffer : "/";
}

class PathPlugin final : public Plugin {
 public:
  std::string name() const override { return "path"; }
  void register_commands(CommandTable& table) override {
    table.add("plugin:path|resolve_directory", CommandKind::Immediate,
              typed_command<DirectoryArgs>(
                  [](ArgReader& args) {
                    return DirectoryArgs{args.required<std::string>("directory"), args.optional<std::string>("path")};
                  },
                  [this](const DirectoryArgs& args) -> base::Result<base::Json> {
                    auto kind = base_directory_named(args.directory);
                    if (!kind) return base::Error{"unknown base directory: " + args.directory};
                    auto base = app_->base_directory(*kind);
                    if (!base) return base::Error{base.error()};
                    if (!args.path || args.path->empty()) return base::Json(*base);
                    return base::Json(posix_path::join({*base, *args.path}));
                  }));
    auto one = [](auto fn) {
      return typed_command<PathArgs>(
          [](ArgReader& args) {
            auto path = args.required<std::string>("path");
            return PathArgs{path, args.optional<std::string>("ext").value_or("")};
          },
          [fn](const PathArgs& args) -> base::Result<base::Json> { return base::Json(fn(args)); });
    };
    table.add("plugin:path|normalize", CommandKind::Immediate,
              one([](const PathArgs& a) { return posix_path::normalize(a.path); }));
    table.add("plugin:path|dirname", CommandKind::Immediate,
              one([](const PathArgs& a) { return posix_path::dirname(a.path); }));
    table.add("plugin:path|basename", CommandKind::Immediate,
              one([](const PathArgs& a) { return posix_path::basename(a.path, a.ext); }));
    table.add("plugin:path|extname", CommandKind::Immediate,
              one([](const PathArgs& a) { return posix_path::extname(a.path); }));
    table.add("plugin:path|is_absolute", CommandKind::Immediate,
              one([](const PathArgs& a) { return posix_path::is_absolute(a.path); }));
    auto many = [](auto fn) {
      return typed_command<PathsArgs>(
          [](ArgReader& args) { return PathsArgs{args.required<std::vector<std::string>>("paths")}; },
          [fn](const PathsArgs& args) -> base::Result<base::Json> { return base::Json(fn(args.paths)); });
    };
    table.add("plugin:path|join", CommandKind::Immediate,
              many([](const std::vector<std::string>& p) { return posix_path::join(p); }));
    table.add("plugin:path|resolve", CommandKind::Immediate,
              many([](const std::vector<std::string>& p) { return posix_path::resolve(p, working_directory()); }));
  }
  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }

 private:
  App* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> make_path_plugin() { return std::make_unique<PathPlugin>(); }

}  // namespace fw
