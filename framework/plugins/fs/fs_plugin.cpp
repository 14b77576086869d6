#include "framework/plugins/fs/fs_plugin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "framework/app/app.h"
#include "framework/bridge/base64.h"
#include "framework/bridge/typed_command.h"
#include "framework/plugins/fs/file_io.h"
#include "framework/plugins/fs/file_resources.h"
#include "framework/scope/path_scope.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using file_io::drop_execute_bits;
using file_io::failed;
using file_io::file_info;
using file_io::folder_mode;
using file_io::open_regular_file;
using file_io::open_regular_for_writing;
using file_io::os_error;
using file_io::read_whole;
using file_io::without_execute;
using file_io::write_all;

// One read of an open file answers at most this much; the page reads again for more.
constexpr std::uint64_t kMaxRead = 8 << 20;
// A whole-file read answers at most this much (as base64 or text in one answer): more
// than any file the pages read whole, far less than a recording the user may pick.
constexpr std::uint64_t kMaxWholeRead = 32 << 20;

struct PathArg {
  std::string path;
  std::optional<std::string> base_dir;
};

PathArg read_path(ArgReader& args, const char* key = "path", const char* base_key = "baseDir") {
  auto path = args.required<std::string>(key);
  return PathArg{path, args.optional<std::string>(base_key)};
}

struct Args {
  PathArg path, to;                  // `to`: rename and copy_file targets
  std::string data;                  // bytes to write
  std::optional<std::uint64_t> len;  // truncate, read
  std::uint32_t rid = 0;
  bool recursive = false, append = false, create = true, create_new = false;
  std::optional<std::uint32_t> mode;
};

class FsPlugin final : public Plugin {
 public:
  std::string name() const override { return "fs"; }
  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }

  void register_commands(CommandTable& table) override {
    auto add = [&](const char* command, auto read, auto body) {
      table.add(
          std::string("plugin:fs|") + command, CommandKind::Blocking,
          typed_command<Args>(read, [this, body](const Args& args, const CallInfo& call) -> base::Result<base::Json> {
            return body(*this, args, call);
          }));
    };
    auto path_only = [](ArgReader& r) {
      Args a;
      a.path = read_path(r);
      return a;
    };

    add("read_file", path_only, [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
      auto path = self.admit(call, a.path);
      if (!path) return base::Error{path.error()};
      std::string bytes;
      if (auto status = read_whole(*path, bytes, kMaxWholeRead); !status) return base::Error{status.error()};
      return base::Json(base64::encode(bytes));
    });
    add("read_text_file", path_only,
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto path = self.admit(call, a.path);
          if (!path) return base::Error{path.error()};
          std::string bytes;
          if (auto status = read_whole(*path, bytes, kMaxWholeRead); !status) return base::Error{status.error()};
          return base::Json(std::move(bytes));
        });
    add("read_text_file_lines", path_only,
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto path = self.admit(call, a.path);
          if (!path) return base::Error{path.error()};
          auto fd = open_regular_file(*path);
          if (!fd) return base::Error{fd.error()};
          return base::Json(self.app_->resources().add(call.window_label, std::make_shared<LineReader>(*fd)));
        });
    add(
        "read_text_file_lines_next",
        [](ArgReader& r) {
          Args a;
          a.rid = r.required<std::uint32_t>("rid");
          return a;
        },
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto reader = self.app_->resources().get<LineReader>(call.window_label, a.rid);
          if (!reader) return base::Error{reader.error()};
          auto line = reader.value()->next();
          if (line) return base::Json(std::move(*line));
          // At the end the lines are done with: the page need not close them.
          (void)self.app_->resources().close(call.window_label, a.rid);
          return base::Json(nullptr);
        });

    auto write_args = [](bool text) {
      return [text](ArgReader& r) {
        Args a;
        a.path = read_path(r);
        if (text) {
          a.data = r.required<std::string>("data");
        } else {
          a.data = r.required_bytes("data");
        }
        a.append = r.optional<bool>("append").value_or(false);
        a.create = r.optional<bool>("create").value_or(true);
        a.create_new = r.optional<bool>("createNew").value_or(false);
        a.mode = r.optional<std::uint32_t>("mode");
        return a;
      };
    };
    auto write_body = [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
      auto path = self.admit(call, a.path);
      if (!path) return base::Error{path.error()};
      int flags = O_WRONLY | O_CLOEXEC | (a.append ? O_APPEND : O_TRUNC);
      if (a.create || a.create_new) flags |= O_CREAT;
      if (a.create_new) flags |= O_EXCL;
      auto opened = open_regular_for_writing(*path, flags, without_execute(a.mode.value_or(0644)));
      if (!opened) return base::Error{opened.error()};
      int fd = *opened;
      drop_execute_bits(fd);
      // An append is all or nothing: after a short write (a full disk takes what fits) the
      // file is cut back to where it was, so that writing the same bytes again doubles none.
      struct stat before {};
      bool sized = a.append && ::fstat(fd, &before) == 0;
      auto written = write_all(fd, a.data);
      if (!written && sized) (void)::ftruncate(fd, before.st_size);
      int close_status = ::close(fd);
      if (!written) return base::Error{"failed to write " + *path + ": " + written.error()};
      if (close_status != 0) return failed("write", *path, errno);
      return base::Json(nullptr);
    };
    add("write_file", write_args(false), write_body);
    add("write_text_file", write_args(true), write_body);

    // An existing file, for reading only: its start can be read without the whole of it.
    add("open", path_only, [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
      auto path = self.admit(call, a.path);
      if (!path) return base::Error{path.error()};
      // The same rule as a whole-file read: a FIFO would hold this worker for good.
      auto fd = open_regular_file(*path, "open");
      if (!fd) return base::Error{fd.error()};
      return base::Json(self.app_->resources().add(call.window_label, std::make_shared<FileHandle>(*fd)));
    });
    add("create", path_only, [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
      auto path = self.admit(call, a.path);
      if (!path) return base::Error{path.error()};
      auto fd = open_regular_for_writing(*path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (!fd) return base::Error{fd.error()};
      drop_execute_bits(*fd);
      return base::Json(self.app_->resources().add(call.window_label, std::make_shared<FileHandle>(*fd)));
    });
    add(
        "read",
        [](ArgReader& r) {
          Args a;
          a.rid = r.required<std::uint32_t>("rid");
          a.len = static_cast<std::uint64_t>(r.required<std::uint32_t>("len"));
          return a;
        },
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto file = self.app_->resources().get<FileHandle>(call.window_label, a.rid);
          if (!file) return base::Error{file.error()};
          std::string buffer(std::min<std::uint64_t>(*a.len, kMaxRead), '\0');
          ssize_t n = file.value()->with_fd([&](int fd) { return ::read(fd, buffer.data(), buffer.size()); });
          if (n < 0) return base::Error{"failed to read: " + os_error(errno)};
          buffer.resize(static_cast<std::size_t>(n));
          return base::Json{{"data", base64::encode(buffer)}, {"nread", n}};
        });
    add(
        "write",
        [](ArgReader& r) {
          Args a;
          a.rid = r.required<std::uint32_t>("rid");
          a.data = r.required_bytes("data");
          return a;
        },
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto file = self.app_->resources().get<FileHandle>(call.window_label, a.rid);
          if (!file) return base::Error{file.error()};
          auto written = file.value()->with_fd([&](int fd) { return write_all(fd, a.data); });
          if (!written) return base::Error{"failed to write: " + written.error()};
          return base::Json(a.data.size());
        });
    add(
        "ftruncate",
        [](ArgReader& r) {
          Args a;
          a.rid = r.required<std::uint32_t>("rid");
          a.len = r.optional<std::uint32_t>("len");
          return a;
        },
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto file = self.app_->resources().get<FileHandle>(call.window_label, a.rid);
          if (!file) return base::Error{file.error()};
          int status = file.value()->with_fd([&](int fd) { return ::ftruncate(fd, a.len.value_or(0)); });
          if (status != 0) return base::Error{"failed to truncate: " + os_error(errno)};
          return base::Json(nullptr);
        });
    add(
        "truncate",
        [](ArgReader& r) {
          Args a;
          a.path = read_path(r);
          a.len = r.optional<std::uint32_t>("len");
          return a;
        },
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto path = self.admit(call, a.path);
          if (!path) return base::Error{path.error()};
          if (::truncate(path->c_str(), static_cast<off_t>(a.len.value_or(0))) != 0)
            return failed("truncate", *path, errno);
          return base::Json(nullptr);
        });

    add("exists", path_only, [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
      auto path = self.admit(call, a.path);
      if (!path) return base::Error{path.error()};
      struct stat info;
      return base::Json(::stat(path->c_str(), &info) == 0);
    });
    add("stat", path_only, [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
      auto path = self.admit(call, a.path);
      if (!path) return base::Error{path.error()};
      struct stat info, link;
      if (::stat(path->c_str(), &info) != 0) return failed("stat", *path, errno);
      bool symlink = ::lstat(path->c_str(), &link) == 0 && S_ISLNK(link.st_mode);
      return file_info(info, symlink);
    });
    add("read_dir", path_only, [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
      auto path = self.admit(call, a.path);
      if (!path) return base::Error{path.error()};
      std::error_code error;
      fs::directory_iterator it(*path, error);
      if (error) return base::Error{"failed to read directory " + *path + ": " + os_error(error)};
      base::Json entries = base::Json::array();
      for (; it != fs::directory_iterator(); it.increment(error)) {
        auto status = it->symlink_status(error);
        if (error) break;
        entries.push_back(base::Json{{"name", it->path().filename().string()},
                                     {"isDirectory", fs::is_directory(status)},
                                     {"isFile", fs::is_regular_file(status)},
                                     {"isSymlink", fs::is_symlink(status)}});
      }
      if (error) return base::Error{"failed to read directory " + *path + ": " + os_error(error)};
      return entries;
    });
    add(
        "mkdir",
        [](ArgReader& r) {
          Args a;
          a.path = read_path(r);
          a.recursive = r.optional<bool>("recursive").value_or(false);
          a.mode = r.optional<std::uint32_t>("mode");
          return a;
        },
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto path = self.admit(call, a.path);
          if (!path) return base::Error{path.error()};
          if (a.recursive) {
            std::error_code error;
            fs::create_directories(*path, error);
            if (error) return failed("create directory", *path, error.value());
            if (a.mode) ::chmod(path->c_str(), folder_mode(a.mode));
          } else if (::mkdir(path->c_str(), folder_mode(a.mode)) != 0) {
            return failed("create directory", *path, errno);
          }
          return base::Json(nullptr);
        });
    add(
        "remove",
        [](ArgReader& r) {
          Args a;
          a.path = read_path(r);
          a.recursive = r.optional<bool>("recursive").value_or(false);
          return a;
        },
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto path = self.admit(call, a.path);
          if (!path) return base::Error{path.error()};
          std::error_code error;
          if (a.recursive) {
            if (fs::remove_all(*path, error) == 0 && !error)
              error = std::make_error_code(std::errc::no_such_file_or_directory);
          } else if (!fs::remove(*path, error) && !error) {
            error = std::make_error_code(std::errc::no_such_file_or_directory);
          }
          if (error) return failed("remove", *path, error.value());
          return base::Json(nullptr);
        });
    auto two_paths = [](const char* from, const char* from_base, const char* to, const char* to_base) {
      return [=](ArgReader& r) {
        Args a;
        a.path = read_path(r, from, from_base);
        a.to = read_path(r, to, to_base);
        return a;
      };
    };
    add("rename", two_paths("oldPath", "oldPathBaseDir", "newPath", "newPathBaseDir"),
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto from = self.admit(call, a.path);
          if (!from) return base::Error{from.error()};
          auto to = self.admit(call, a.to);
          if (!to) return base::Error{to.error()};
          if (::rename(from->c_str(), to->c_str()) != 0) return failed("rename", *from, errno);
          return base::Json(nullptr);
        });
    add("copy_file", two_paths("fromPath", "fromPathBaseDir", "toPath", "toPathBaseDir"),
        [](FsPlugin& self, const Args& a, const CallInfo& call) -> base::Result<base::Json> {
          auto from = self.admit(call, a.path);
          if (!from) return base::Error{from.error()};
          auto to = self.admit(call, a.to);
          if (!to) return base::Error{to.error()};
          std::error_code error;
          fs::copy_file(*from, *to, fs::copy_options::overwrite_existing, error);
          if (error) return failed("copy", *from, error.value());
          // The copy took the source's mode along.
          if (int fd = ::open(to->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); fd >= 0) {
            drop_execute_bits(fd);
            ::close(fd);
          }
          return base::Json(nullptr);
        });
  }

 private:
  // The normalised path to act on, or the refusal.
  base::Result<std::string> admit(const CallInfo& call, const PathArg& arg) const {
    std::string full = arg.path;
    if (arg.base_dir && !posix_is_absolute(arg.path)) {
      auto kind = base_directory_named(*arg.base_dir);
      if (!kind) return base::Error{"unknown base directory: " + *arg.base_dir};
      auto base = app_->base_directory(*kind);
      if (!base) return base::Error{base.error()};
      full = *base + "/" + arg.path;
    }
    auto checked = check_path(full);
    if (!checked) return base::Error{"forbidden path: " + full};
    if (!PathScope(call.scopes.allow).allows(*checked) && !app_->path_grants().allows(call.window_label, *checked))
      return base::Error{"forbidden path: " + full};
    return std::move(checked->lexical);
  }

  static bool posix_is_absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

  App* app_ = nullptr;
};

}  // namespace

std::unique_ptr<Plugin> make_fs_plugin() { return std::make_unique<FsPlugin>(); }

}  // namespace fw
