#include "host/export/archive_commands.h"

#include "framework/app/app.h"
#include "framework/bridge/typed_command.h"
#include "host/export/export_archives.h"
#include "host/export/export_target.h"
#include "host/transfer/fetch_into.h"

namespace host {
namespace {

std::shared_ptr<ExportArchives> archives(fw::App& app) { return app.state().get_or_make<ExportArchives>(); }

class ExportArchivesPlugin final : public fw::Plugin {
 public:
  ~ExportArchivesPlugin() override {
    if (archives_) archives_->drop_all();
  }
  std::string name() const override { return "export-archives"; }
  void register_commands(fw::CommandTable&) override {}
  base::Result<void> init(fw::App& app) override {
    archives_ = archives(app);
    return {};
  }
  void on_window_event(fw::App&, const fw::WindowEvent& event) override {
    if (event.kind == fw::WindowEventKind::Destroyed && archives_) archives_->drop_window(event.label);
  }

 private:
  std::shared_ptr<ExportArchives> archives_;
};

struct BeginArgs {
  std::string zip_name;
  std::optional<std::string> output_path;
  std::optional<std::string> existing_file;
};

struct FetchedFileArgs {
  std::string archive_id;
  std::string filename;
  std::string url;
};

struct AddArgs {
  std::string archive_id;
  std::vector<ExportFile> entries;
};

std::string read_archive_id(fw::ArgReader& in) { return in.required<std::string>("archiveId"); }

}  // namespace

void register_archive_commands(fw::CommandTable& table) {
  // Every step touches the disk, and adding compresses a recording's files:
  // all run on the blocking pool.
  table.add("begin_export_archive", fw::CommandKind::Blocking,
            fw::typed_command<BeginArgs>(
                [](fw::ArgReader& in) {
                  BeginArgs args;
                  args.zip_name = in.required<std::string>("zipName");
                  args.output_path = in.optional<std::string>("outputPath");
                  args.existing_file = in.optional<std::string>("existingFile");
                  return args;
                },
                [](const BeginArgs& args, const fw::CallInfo& call) -> base::Result<base::Json> {
                  auto existing = read_existing_file("begin_export_archive", args.existing_file, args.output_path);
                  if (!existing) return base::Error{existing.error()};
                  auto target = resolve_export_target(args.zip_name, args.output_path);
                  if (!target) return base::Error{target.error()};
                  auto id = archives(*call.app)->begin(call.window_label, *target, *existing);
                  if (!id) return base::Error{id.error()};
                  return base::Json(*id);
                }));

  table.add("add_export_archive_entries", fw::CommandKind::Blocking,
            [](const fw::Invocation& call) -> base::Result<fw::CommandTable::Body> {
              fw::ArgReader in(call.command, call.args);
              AddArgs args;
              args.archive_id = read_archive_id(in);
              // The entries are read where they stand: they hold a whole recording's files.
              const base::Json* entries =
                  call.args.is_object() && call.args.contains("entries") ? &call.args.at("entries") : nullptr;
              if (!entries || entries->is_null()) (void)in.required<base::Json>("entries");
              if (!in.ok()) return in.error();
              auto files = read_export_entries(call.command, *entries);
              if (!files) return base::Error{files.error()};
              args.entries = std::move(files.value());
              return fw::CommandTable::Body(
                  [args = std::move(args), info = fw::call_info(call)]() -> base::Result<base::Json> {
                    auto added = archives(*info.app)->add(info.window_label, args.archive_id, args.entries);
                    if (!added) return base::Error{added.error()};
                    return base::Json(nullptr);
                  });
            });

  // The host fetches the file into the archive itself: its bytes never pass
  // through the page, and no more of it is held than one part in flight.
  table.add("add_export_archive_download", fw::CommandKind::Blocking,
            fw::typed_command<FetchedFileArgs>(
                [](fw::ArgReader& in) {
                  FetchedFileArgs args;
                  args.archive_id = read_archive_id(in);
                  args.filename = in.required<std::string>("filename");
                  args.url = in.required<std::string>("url");
                  return args;
                },
                [](const FetchedFileArgs& args, const fw::CallInfo& call) -> base::Result<base::Json> {
                  FetchOptions options;
                  // A window without the grant keeps the empty scope, which fetches nothing.
                  if (auto scopes = call.app->plugin_scopes(call.window_label, call.origin, "plugin:http|fetch"))
                    options.url_scope = std::move(*scopes);
                  auto added = archives(*call.app)->add_fetched(
                      call.window_label, args.archive_id, args.filename,
                      [&](const BodySink& sink) { return fetch_into(args.url, options, sink); });
                  if (!added) return base::Error{added.error()};
                  return base::Json(nullptr);
                }));

  table.add("finish_export_archive", fw::CommandKind::Blocking,
            fw::typed_command<std::string>(
                read_archive_id, [](const std::string& id, const fw::CallInfo& call) -> base::Result<base::Json> {
                  auto path = archives(*call.app)->finish(call.window_label, id);
                  if (!path) return base::Error{path.error()};
                  return base::Json(*path);
                }));

  table.add("cancel_export_archive", fw::CommandKind::Blocking,
            fw::typed_command<std::string>(
                read_archive_id, [](const std::string& id, const fw::CallInfo& call) -> base::Result<base::Json> {
                  auto cancelled = archives(*call.app)->cancel(call.window_label, id);
                  if (!cancelled) return base::Error{cancelled.error()};
                  return base::Json(nullptr);
                }));
}

std::unique_ptr<fw::Plugin> make_export_archives_plugin() { return std::make_unique<ExportArchivesPlugin>(); }

}  // namespace host
