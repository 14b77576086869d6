#include "framework/plugins/sql/sql_plugin.h"

#include <atomic>
#include <filesystem>
#include <future>

#include "framework/app/app.h"
#include "framework/bridge/arg_reader.h"

namespace fw::sql {
namespace {

constexpr std::string_view kScheme = "sqlite:";

struct Statement {
  std::string db;
  std::string query;
  base::Json values;
};

// {db, query, values?}; values must be a list when given.
base::Result<Statement> read_statement(const Invocation& call) {
  ArgReader args(call.command, call.args);
  Statement statement;
  statement.db = args.required<std::string>("db");
  statement.query = args.required<std::string>("query");
  statement.values = args.optional<base::Json>("values").value_or(base::Json::array());
  if (!args.ok()) return args.error();
  if (!statement.values.is_array())
    return base::Error{"invalid args `values` for command `" + call.command +
                       "`: invalid type: " + describe_json_value(statement.values) + ", expected a sequence"};
  return statement;
}

struct Batch {
  std::string db;
  std::vector<BatchStatement> statements;
};

// {db, statements: [{query, values?}, ...]}.
base::Result<Batch> read_batch(const Invocation& call) {
  ArgReader args(call.command, call.args);
  Batch batch;
  batch.db = args.required<std::string>("db");
  auto list = args.required<base::Json>("statements");
  if (!args.ok()) return args.error();
  auto invalid = [&](const std::string& why) {
    return base::Error{"invalid args `statements` for command `" + call.command + "`: " + why};
  };
  if (!list.is_array()) return invalid("invalid type: " + describe_json_value(list) + ", expected a sequence");
  batch.statements.reserve(list.size());
  for (auto& entry : list) {
    if (!entry.is_object() || !entry.contains("query") || !entry["query"].is_string())
      return invalid("each statement must be an object with a text `query`");
    BatchStatement statement{entry["query"].get<std::string>()};
    if (entry.contains("values") && !entry["values"].is_null()) {
      if (!entry["values"].is_array())
        return invalid("invalid type: " + describe_json_value(entry["values"]) + ", expected a sequence");
      statement.values = std::move(entry["values"]);
    }
    batch.statements.push_back(std::move(statement));
  }
  return batch;
}

}  // namespace

struct SqlPlugin::Reader {
  std::map<std::string, std::unique_ptr<Connection>> connections;  // its executor's thread only
  std::atomic<int> pending{0};                                     // selects handed to it and not yet answered
  // Declared last so that it is joined before the connections close.
  std::unique_ptr<SerialExecutor> executor;
};

thread_local SqlPlugin::Reader* SqlPlugin::current_reader_ = nullptr;

SqlPlugin::SqlPlugin(base::Result<std::string> base_dir, CallLimits page_limits)
    : base_dir_(std::move(base_dir)), page_limits_(page_limits), executor_(std::make_unique<SerialExecutor>("sql")) {
  for (std::size_t i = 0; i < kReaders; ++i) {
    readers_.push_back(std::make_unique<Reader>());
    readers_.back()->executor = std::make_unique<SerialExecutor>("sql-read");
  }
}

SqlPlugin::~SqlPlugin() {
  // Let queued work finish before the connections it uses go away: the
  // writer's first, since it hands selects on to the readers.
  executor_.reset();
  readers_.clear();
}

void SqlPlugin::to_reader(std::function<void()> task) {
  executor_->submit([this, task = std::move(task)]() mutable {
    Reader* reader = readers_.front().get();
    for (const auto& other : readers_)
      if (other->pending < reader->pending) reader = other.get();
    ++reader->pending;
    reader->executor->submit([reader, task = std::move(task)] {
      current_reader_ = reader;
      task();
      current_reader_ = nullptr;
      --reader->pending;
    });
  });
}

base::Result<Connection*> SqlPlugin::read_connection(Reader& reader, const std::string& url) {
  bool is_loaded;
  {
    std::lock_guard lock(loaded_mutex_);
    is_loaded = loaded_.count(url) > 0;
  }
  auto kept = reader.connections.find(url);
  if (!is_loaded) {
    if (kept != reader.connections.end()) reader.connections.erase(kept);
    return base::Error{"database " + url + " not loaded"};
  }
  if (kept != reader.connections.end()) return kept->second.get();
  auto path = path_for(url);
  if (!path) return base::Error{path.error()};
  auto connection = Connection::open(*path, Connection::Access::ReadOnly);
  if (!connection) return base::Error{connection.error()};
  (*connection)->limit_calls(page_limits_);
  return (reader.connections[url] = std::move(connection.value())).get();
}

SqlPlugin& SqlPlugin::add_migrations(std::string url, std::vector<Migration> migrations) {
  auto& list = migrations_[std::move(url)];
  for (auto& step : migrations) list.push_back(std::move(step));
  return *this;
}

base::Result<std::string> SqlPlugin::path_for(const std::string& url) const {
  std::string_view name(url);
  bool valid = name.substr(0, kScheme.size()) == kScheme;
  if (valid) name.remove_prefix(kScheme.size());
  valid = valid && !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
          name.find('\0') == std::string_view::npos;
  if (!valid) return base::Error{"invalid connection url: " + url};
  if (!base_dir_) return base::Error{base_dir_.error()};
  return (std::filesystem::path(*base_dir_) / std::string(name)).string();
}

void SqlPlugin::register_commands(CommandTable& table) {
  CommandTable::Executor on_executor = [this](std::function<void()> task) { executor_->submit(std::move(task)); };

  table.add("plugin:sql|load", on_executor, [this](const Invocation& call) -> base::Result<CommandTable::Body> {
    ArgReader args(call.command, call.args);
    auto db = args.required<std::string>("db");
    if (!args.ok()) return args.error();
    return CommandTable::Body([this, db] { return load(db); });
  });

  table.add("plugin:sql|execute", on_executor, [this](const Invocation& call) -> base::Result<CommandTable::Body> {
    auto statement = read_statement(call);
    if (!statement) return base::Error{statement.error()};
    return CommandTable::Body([this, statement = std::move(statement.value())]() -> base::Result<base::Json> {
      auto connection = loaded(statement.db);
      if (!connection) return base::Error{connection.error()};
      auto done = (*connection)->execute(statement.query, statement.values);
      if (!done) return base::Error{done.error()};
      return base::Json::array({done->rows_affected, done->last_insert_id});
    });
  });

  table.add("plugin:sql|batch", on_executor, [this](const Invocation& call) -> base::Result<CommandTable::Body> {
    auto batch = read_batch(call);
    if (!batch) return base::Error{batch.error()};
    return CommandTable::Body([this, batch = std::move(batch.value())]() -> base::Result<base::Json> {
      auto connection = loaded(batch.db);
      if (!connection) return base::Error{connection.error()};
      auto done = (*connection)->execute_batch(batch.statements);
      if (!done) return base::Error{done.error()};
      base::Json answers = base::Json::array();
      for (const auto& one : *done) answers.push_back(base::Json::array({one.rows_affected, one.last_insert_id}));
      return answers;
    });
  });

  CommandTable::Executor on_reader = [this](std::function<void()> task) { to_reader(std::move(task)); };
  table.add("plugin:sql|select", on_reader, [this](const Invocation& call) -> base::Result<CommandTable::Body> {
    auto statement = read_statement(call);
    if (!statement) return base::Error{statement.error()};
    return CommandTable::Body([this, statement = std::move(statement.value())]() -> base::Result<base::Json> {
      auto connection = read_connection(*current_reader_, statement.db);
      if (!connection) return base::Error{connection.error()};
      return (*connection)->select(statement.query, statement.values);
    });
  });

  table.add("plugin:sql|close", on_executor, [this](const Invocation& call) -> base::Result<CommandTable::Body> {
    ArgReader args(call.command, call.args);
    auto db = args.optional<std::string>("db");
    if (!args.ok()) return args.error();
    return CommandTable::Body([this, db] { return close(db); });
  });
}

base::Result<void> SqlPlugin::init(App& app) {
  const base::Json& settings = app.config().plugins;
  auto plugin = settings.find("sql");
  if (plugin == settings.end() || !plugin->is_object() || !plugin->contains("preload")) return {};
  const base::Json& preload = (*plugin)["preload"];
  if (!preload.is_array()) return base::Error{"the preload setting must be a list of database addresses"};
  for (const auto& entry : preload) {
    if (!entry.is_string()) return base::Error{"the preload setting must be a list of database addresses"};
    auto url = entry.get<std::string>();
    // Before the event loop runs nothing else waits on this thread, and the
    // connection still stays with the executor that serves it later.
    std::promise<base::Result<base::Json>> loaded_promise;
    auto loaded_future = loaded_promise.get_future();
    executor_->submit([this, url, &loaded_promise] { loaded_promise.set_value(load(url)); });
    auto status = loaded_future.get();
    if (!status) return base::Error{"Failed to load database " + url + ": " + status.error()};
  }
  return {};
}

base::Result<base::Json> SqlPlugin::load(const std::string& url) {
  if (connections_.count(url)) return base::Json(url);
  auto path = path_for(url);
  if (!path) return base::Error{path.error()};
  auto connection = Connection::open(*path);
  if (!connection) return base::Error{connection.error()};
  auto steps = migrations_.find(url);
  if (steps != migrations_.end()) {
    auto applied = apply_migrations(**connection, steps->second);
    if (!applied) return base::Error{applied.error()};
  }
  (*connection)->limit_calls(page_limits_);
  connections_[url] = std::move(connection.value());
  std::lock_guard lock(loaded_mutex_);
  loaded_.insert(url);
  return base::Json(url);
}

base::Result<Connection*> SqlPlugin::loaded(const std::string& url) {
  auto it = connections_.find(url);
  if (it == connections_.end()) return base::Error{"database " + url + " not loaded"};
  return it->second.get();
}

base::Result<base::Json> SqlPlugin::close(const std::optional<std::string>& url) {
  if (url && !connections_.count(*url)) return base::Error{"database " + *url + " not loaded"};
  if (url)
    connections_.erase(*url);
  else
    connections_.clear();
  {
    std::lock_guard lock(loaded_mutex_);
    if (url)
      loaded_.erase(*url);
    else
      loaded_.clear();
  }
  // Each reader lets its connections go once it is done with what it has.
  for (const auto& reader : readers_)
    reader->executor->submit([reader = reader.get(), url] {
      if (url)
        reader->connections.erase(*url);
      else
        reader->connections.clear();
    });
  return base::Json(true);
}

}  // namespace fw::sql
