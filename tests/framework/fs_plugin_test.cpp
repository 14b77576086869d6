#include "framework/plugins/fs/fs_plugin.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <sys/stat.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "framework/bridge/base64.h"
#include "framework/plugins/dialog/dialog_plugin.h"
#include "framework/plugins/fs/file_io.h"
#include "plugin_app.h"

namespace {

using base::Json;
using test::outcome;
using testing_support::TempDir;

// Answers every file dialog with the next scripted choice.
class ScriptedDialogs final : public fw::DialogProvider {
 public:
  explicit ScriptedDialogs(std::vector<std::vector<std::string>> answers) : answers_(std::move(answers)) {}
  void choose_files(void*, const fw::FileDialogOptions&, std::function<void(std::vector<std::string>)> done) override {
    auto answer = answers_.empty() ? std::vector<std::string>{} : answers_.front();
    if (!answers_.empty()) answers_.erase(answers_.begin());
    done(answer);
  }
  void show_message(void*, const fw::MessageOptions&, std::function<void(bool)> done) override { done(true); }

 private:
  std::vector<std::vector<std::string>> answers_;
};

struct FsFixture {
  TempDir dir;
  std::unique_ptr<test::PluginApp> t;

  explicit FsFixture(std::vector<std::vector<std::string>> dialog_answers = {}) {
    dir.write("scope/a.txt", "hello");
    dir.write("scope/.hidden", "dot");
    dir.write("outside/secret.txt", "secret");
    std::filesystem::create_directory_symlink(dir / "outside", dir / "scope/out");
    std::vector<std::unique_ptr<fw::Plugin>> plugins;
    plugins.push_back(fw::make_fs_plugin());
    plugins.push_back(fw::make_dialog_plugin(std::make_unique<ScriptedDialogs>(std::move(dialog_answers))));
    test::Scopes scopes;
    // As the application's own folder is scoped: the folder itself and everything below it.
    scopes.global["fs"] = test::paths({dir / "scope", dir / "scope/**"});
    std::string app_data = dir / "scope";
    t = std::make_unique<test::PluginApp>(std::move(plugins), scopes,
                                          [app_data](fw::BaseDirectory d) -> std::optional<std::string> {
                                            if (d == fw::BaseDirectory::AppData) return app_data;
                                            return std::nullopt;
                                          });
  }
  std::string call(const std::string& command, const base::Json& args, const std::string& window = "main") {
    return outcome(t->call(window, "plugin:fs|" + command, args));
  }
};

TEST(FsPlugin, PathsAreAdmittedOrRefusedExactly) {
  FsFixture f;
  const std::string root = f.dir.path();
  struct Case {
    base::Json args;
    std::string expected;
  };
  std::vector<Case> cases = {
      {{{"path", root + "/scope/a.txt"}}, R"("hello")"},
      {{{"path", "a.txt"}, {"baseDir", "AppData"}}, R"("hello")"},
      {{{"path", root + "//scope/./a.txt"}}, R"("hello")"},
      {{{"path", root + "/outside/secret.txt"}}, "!forbidden path: " + root + "/outside/secret.txt"},
      {{{"path", root + "/scope/../outside/secret.txt"}}, "!forbidden path: " + root + "/scope/../outside/secret.txt"},
      {{{"path", "../outside/secret.txt"}, {"baseDir", "AppData"}},
       "!forbidden path: " + root + "/scope/../outside/secret.txt"},
      {{{"path", root + "/scope/.."}}, "!forbidden path: " + root + "/scope/.."},
      {{{"path", root + "/scope/.hidden"}}, "!forbidden path: " + root + "/scope/.hidden"},
      {{{"path", root + "/scope/out/secret.txt"}}, "!forbidden path: " + root + "/scope/out/secret.txt"},
      {{{"path", std::string("/etc/passwd")}}, "!forbidden path: /etc/passwd"},
      {{{"path", "a.txt"}}, "!forbidden path: a.txt"},
      {{{"path", root + "/scope/a.txt\0/../../outside/secret.txt"}}, ""},  // filled below
      // Letters match with their case: a sibling folder "SCOPE" is another folder.
      {{{"path", root + "/SCOPE/a.txt"}}, "!forbidden path: " + root + "/SCOPE/a.txt"},
      {{{"path", "a.txt"}, {"baseDir", "Nowhere"}}, "!unknown base directory: Nowhere"},
      {{{"path", "a.txt"}, {"baseDir", "Desktop"}}, "!unknown path"},
      {base::Json::object(), "!command plugin:fs|read_text_file missing required key path"},
  };
  std::string with_nul = root + "/scope/a.txt" + std::string(1, '\0') + "/../../outside/secret.txt";
  cases[11] = {{{"path", with_nul}}, "!forbidden path: " + with_nul};
  for (const auto& c : cases) EXPECT_EQ(f.call("read_text_file", c.args), c.expected) << base::dump_json(c.args);

  // The same rule holds for every command that takes a path, and for both paths of a move.
  EXPECT_EQ(f.call("write_text_file", {{"path", root + "/outside/new.txt"}, {"data", "x"}}),
            "!forbidden path: " + root + "/outside/new.txt");
  EXPECT_EQ(f.call("rename", {{"oldPath", root + "/scope/a.txt"}, {"newPath", root + "/outside/a.txt"}}),
            "!forbidden path: " + root + "/outside/a.txt");
  EXPECT_EQ(f.call("remove", {{"path", root + "/scope/out"}, {"recursive", true}}),
            "!forbidden path: " + root + "/scope/out");
  EXPECT_EQ(f.call("open", {{"path", root + "/scope/out/secret.txt"}}),
            "!forbidden path: " + root + "/scope/out/secret.txt");
  EXPECT_FALSE(std::filesystem::exists(root + "/outside/new.txt"));
  EXPECT_EQ(f.dir.read("outside/secret.txt"), "secret");

  // Windows without the grant are refused before any path is looked at.
  EXPECT_EQ(f.call("read_text_file", {{"path", root + "/scope/a.txt"}}, "popup"),
            "!Command plugin:fs|read_text_file not allowed by ACL");
}

TEST(FsPlugin, ReadsAndWritesWithinTheScope) {
  FsFixture f;
  auto in = [&](const std::string& name) { return f.dir / ("scope/" + name); };

  EXPECT_EQ(f.call("mkdir", {{"path", in("rec/2024")}, {"recursive", true}}), "null");
  EXPECT_EQ(
      f.call("write_text_file", {{"path", "rec/2024/note.txt"}, {"baseDir", "AppData"}, {"data", "one\r\ntwo\n"}}),
      "null");
  EXPECT_EQ(f.call("write_text_file", {{"path", in("rec/2024/note.txt")}, {"data", "three"}, {"append", true}}),
            "null");
  EXPECT_EQ(f.dir.read("scope/rec/2024/note.txt"), "one\r\ntwo\nthree");

  std::string bytes("\0\x01\xff wav", 7);
  EXPECT_EQ(f.call("write_file", {{"path", in("rec/a.wav")}, {"data", fw::base64::encode(bytes)}}), "null");
  EXPECT_EQ(f.call("read_file", {{"path", in("rec/a.wav")}}), "\"" + fw::base64::encode(bytes) + "\"");
  EXPECT_EQ(f.call("write_file", {{"path", in("rec/b.wav")}, {"data", "not base64!"}}),
            "!invalid args `data` for command `plugin:fs|write_file`: not Base64 text");
  EXPECT_EQ(f.call("write_text_file", {{"path", in("rec/a.wav")}, {"data", "x"}, {"createNew", true}}),
            "!failed to open " + in("rec/a.wav") + ": File exists (os error 17)");

  EXPECT_EQ(f.call("exists", {{"path", in("rec/a.wav")}}), "true");
  EXPECT_EQ(f.call("exists", {{"path", in("rec/none.wav")}}), "false");
  auto stat = f.t->call("main", "plugin:fs|stat", {{"path", in("rec/a.wav")}});
  ASSERT_TRUE(stat) << stat.error();
  EXPECT_EQ(stat->at("size"), 7);
  EXPECT_EQ(stat->at("isFile"), true);
  EXPECT_EQ(stat->at("isDirectory"), false);

  auto listing = f.t->call("main", "plugin:fs|read_dir", {{"path", in("rec")}});
  ASSERT_TRUE(listing) << listing.error();
  std::set<std::string> names;
  for (const auto& entry : *listing)
    names.insert(entry["name"].get<std::string>() + (entry["isDirectory"] == true ? "/" : ""));
  EXPECT_EQ(names, (std::set<std::string>{"2024/", "a.wav"}));

  EXPECT_EQ(f.call("copy_file", {{"fromPath", in("rec/a.wav")}, {"toPath", in("rec/copy.wav")}}), "null");
  EXPECT_EQ(f.call("rename", {{"oldPath", in("rec/copy.wav")}, {"newPath", in("rec/moved.wav")}}), "null");
  EXPECT_EQ(f.dir.read("scope/rec/moved.wav"), bytes);
  EXPECT_EQ(f.call("truncate", {{"path", in("rec/moved.wav")}, {"len", 2}}), "null");
  EXPECT_EQ(f.dir.read("scope/rec/moved.wav"), bytes.substr(0, 2));

  // Lines without their line ends; at the end null, and the reader is gone.
  auto lines = f.t->call("main", "plugin:fs|read_text_file_lines", {{"path", in("rec/2024/note.txt")}});
  ASSERT_TRUE(lines) << lines.error();
  std::vector<std::string> read;
  for (int i = 0; i < 4; ++i) read.push_back(f.call("read_text_file_lines_next", {{"rid", *lines}}));
  EXPECT_EQ(read, (std::vector<std::string>{R"("one")", R"("two")", R"("three")", "null"}));
  EXPECT_EQ(f.call("read_text_file_lines_next", {{"rid", *lines}}),
            "!resource id " + std::to_string(lines->get<int>()) + " is invalid");

  // An open file belongs to the page that opened it.
  auto file = f.t->call("main", "plugin:fs|create", {{"path", in("rec/handle.bin")}});
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(f.call("write", {{"rid", *file}, {"data", fw::base64::encode("abcdef")}}), "6");
  EXPECT_EQ(f.call("write", {{"rid", *file}, {"data", fw::base64::encode("zz")}}, "other"),
            "!resource id " + std::to_string(file->get<int>()) + " is invalid");
  EXPECT_EQ(f.call("ftruncate", {{"rid", *file}, {"len", 3}}), "null");
  EXPECT_EQ(outcome(f.t->call("main", "plugin:resources|close", {{"rid", *file}})), "null");
  EXPECT_EQ(f.dir.read("scope/rec/handle.bin"), "abc");

  // Opened for reading: the start of the file, and nothing written through it.
  auto reader = f.t->call("main", "plugin:fs|open", {{"path", in("rec/handle.bin")}});
  ASSERT_TRUE(reader) << reader.error();
  EXPECT_EQ(f.call("read", {{"rid", *reader}, {"len", 2}}),
            R"({"data":")" + fw::base64::encode("ab") + R"(","nread":2})");
  EXPECT_EQ(f.call("write", {{"rid", *reader}, {"data", fw::base64::encode("zz")}}).substr(0, 17), "!failed to write:");
  EXPECT_EQ(outcome(f.t->call("main", "plugin:resources|close", {{"rid", *reader}})), "null");
  EXPECT_EQ(f.dir.read("scope/rec/handle.bin"), "abc");
  EXPECT_EQ(f.call("open", {{"path", in("rec/missing.bin")}}).substr(0, 15), "!failed to open");

  EXPECT_EQ(f.call("remove", {{"path", in("rec")}}),
            "!failed to remove " + in("rec") + ": Directory not empty (os error 39)");
  std::filesystem::create_directory_symlink(f.dir / "outside", in("rec/link"));
  EXPECT_EQ(f.call("remove", {{"path", in("rec")}, {"recursive", true}}), "null");
  EXPECT_FALSE(std::filesystem::exists(in("rec")));
  // The recursive removal took the link inside, not what it leads to.
  EXPECT_EQ(f.dir.read("outside/secret.txt"), "secret");
}

// A file-size limit makes the kernel take part of a write and refuse the rest, as a full
// disk does, without needing a file system to fill.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST(FsPlugin, AnAppendThatDoesNotFitLeavesTheFileAsItWas) {
  FsFixture f;
  const std::string path = f.dir / "scope/input-0000.pcm";
  f.dir.write("scope/input-0000.pcm", "0123456789");
  std::string result;
  {
    FileSizeLimit limit(16);
    result = f.call("write_file", {{"path", path}, {"data", fw::base64::encode("abcdefghij")}, {"append", true}});
  }
  EXPECT_EQ(result, "!failed to write " + path + ": File too large (os error 27)");
  EXPECT_EQ(f.dir.read("scope/input-0000.pcm"), "0123456789");

  // Once there is room the same bytes go on where the file ended.
  EXPECT_EQ(f.call("write_file", {{"path", path}, {"data", fw::base64::encode("abcdefghij")}, {"append", true}}),
            "null");
  EXPECT_EQ(f.dir.read("scope/input-0000.pcm"), "0123456789abcdefghij");
}

// "Write a file, then open it" must not be a way to start a program.
TEST(FsPlugin, WrittenFilesNeverGetExecuteBits) {
  FsFixture f;
  const std::string root = f.dir.path();
  namespace fs = std::filesystem;
  auto mode = [](const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; };
  const auto no_execute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

  EXPECT_EQ(f.call("write_text_file", {{"path", root + "/scope/run.sh"}, {"data", "#!/bin/sh\nid\n"}, {"mode", 0755}}),
            "null");
  f.dir.write("scope/tool", "old");
  fs::permissions(root + "/scope/tool", fs::perms::owner_all | fs::perms::set_uid);
  EXPECT_EQ(f.call("write_file", {{"path", root + "/scope/tool"}, {"data", fw::base64::encode("new")}}), "null");
  EXPECT_EQ(f.call("copy_file", {{"fromPath", root + "/scope/tool"}, {"toPath", root + "/scope/tool-copy"}}), "null");
  fs::permissions(root + "/scope/tool", fs::perms::owner_all);  // an executable the page did not write
  EXPECT_EQ(f.call("copy_file", {{"fromPath", root + "/scope/tool"}, {"toPath", root + "/scope/copied"}}), "null");
  for (const char* name : {"run.sh", "tool-copy", "copied"}) {
    EXPECT_EQ(mode(root + "/scope/" + name) & (no_execute | fs::perms::set_uid), fs::perms::none) << name;
    EXPECT_NE(mode(root + "/scope/" + name) & fs::perms::owner_read, fs::perms::none) << name;
  }
}

// A FIFO or a device would hold the worker that opens it until someone writes
// or reads at the other end; enough of them stall every background command.
TEST(FsPlugin, OnlyRegularFilesAreReadOrWritten) {
  FsFixture f;
  const std::string fifo = f.dir / "scope/pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(f.dir / "scope/a.txt", f.dir / "scope/alias.txt");
  const std::string not_regular = ": not a regular file";
  struct Case {
    const char* command;
    base::Json args;
    std::string expected;
  };
  for (const auto& c : {
           Case{"read_file", {{"path", fifo}}, "!failed to read " + fifo + not_regular},
           Case{"read_text_file", {{"path", fifo}}, "!failed to read " + fifo + not_regular},
           Case{"read_text_file_lines", {{"path", fifo}}, "!failed to read " + fifo + not_regular},
           Case{"read_text_file", {{"path", f.dir / "scope"}}, "!failed to read " + (f.dir / "scope") + not_regular},
           Case{"write_text_file",
                {{"path", fifo}, {"data", "x"}},
                "!failed to open " + fifo + ": No such device or address (os error 6)"},
           Case{"create", {{"path", fifo}}, "!failed to open " + fifo + not_regular},
           Case{"open", {{"path", fifo}}, "!failed to open " + fifo + not_regular},
           Case{"open",
                {{"path", f.dir / "scope/alias.txt"}},
                "!failed to open " + (f.dir / "scope/alias.txt") + ": Too many levels of symbolic links (os error 40)"},
           // A link as the last step is not followed, even to a file in scope.
           Case{"read_text_file",
                {{"path", f.dir / "scope/alias.txt"}},
                "!failed to read " + (f.dir / "scope/alias.txt") + ": Too many levels of symbolic links (os error 40)"},
       }) {
    EXPECT_EQ(f.call(c.command, c.args), c.expected) << c.command << " " << c.args.dump();
  }
}

// A whole-file read answers at most what the plugin allows, whatever the file
// claims or grows to while it is read; the rest is read through open.
TEST(FsPlugin, AWholeFileReadIsCapped) {
  FsFixture f;
  const std::string big = f.dir / "scope/big.wav";
  f.dir.write("scope/big.wav", "");
  std::filesystem::resize_file(big, 190u << 20);  // sparse: no disk taken
  const std::string too_large = "!failed to read " + big + ": file too large (more than 32 MB); read it in parts";
  EXPECT_EQ(f.call("read_file", {{"path", big}}), too_large);
  EXPECT_EQ(f.call("read_text_file", {{"path", big}}), too_large);
  std::filesystem::resize_file(big, 32u << 20);
  EXPECT_EQ(f.call("read_file", {{"path", big}}).size(), 2 + (32u << 20) / 3 * 4 + 4);

  // A file that tells its size as 0 and holds more (as those under /proc do).
  std::string bytes;
  auto read = fw::file_io::read_whole("/proc/self/maps", bytes, 16);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "failed to read /proc/self/maps: file too large (more than 16 bytes); read it in parts");
  EXPECT_TRUE(fw::file_io::read_whole("/proc/self/maps", bytes, 64u << 20)) << "the same file under the cap";
}

// The page's mode for a new folder goes through the umask and never sets the
// set-id or sticky bits.
TEST(FsPlugin, NewFoldersGetTheUmaskedModeOnly) {
  FsFixture f;
  namespace fs = std::filesystem;
  const mode_t previous = ::umask(027);
  for (bool recursive : {false, true}) {
    const std::string folder = f.dir / (recursive ? "scope/deep/er" : "scope/flat");
    EXPECT_EQ(f.call("mkdir", {{"path", folder}, {"recursive", recursive}, {"mode", 04777 | 02000 | 01000}}), "null");
    EXPECT_EQ(fs::status(folder).permissions(), static_cast<fs::perms>(0750)) << folder;
  }
  ::umask(previous);
}

TEST(FsPlugin, WhatTheUserPicksOrDropsIsGrantedToThatWindowOnly) {
  TempDir elsewhere;
  elsewhere.write("dropped.wav", "RIFF");
  elsewhere.write("picked.wav", "RIFF2");
  elsewhere.write("folder/inner.wav", "RIFF3");
  elsewhere.write("plain/inner.wav", "RIFF4");
  FsFixture f({{elsewhere / "picked.wav"}, {elsewhere / "folder"}, {elsewhere / "plain"}, {}});

  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "dropped.wav"}}),
            "!forbidden path: " + (elsewhere / "dropped.wav"));
  fw::WindowEvent drop{"main", fw::WindowEventKind::DragDrop};
  drop.paths = {elsewhere / "dropped.wav"};
  f.t->backend->deliver(drop);
  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "dropped.wav"}}), R"("RIFF")");
  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "dropped.wav"}}, "other"),
            "!forbidden path: " + (elsewhere / "dropped.wav"));

  EXPECT_EQ(outcome(f.t->call("other", "plugin:dialog|save", {{"defaultPath", "picked.wav"}})),
            "\"" + (elsewhere / "picked.wav") + "\"");
  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "picked.wav"}}, "other"), R"("RIFF2")");
  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "picked.wav"}}),
            "!forbidden path: " + (elsewhere / "picked.wav"));

  // A folder picked with `recursive` covers what is below it; without, only itself.
  EXPECT_EQ(outcome(f.t->call("main", "plugin:dialog|open", {{"directory", true}, {"recursive", true}})),
            "\"" + (elsewhere / "folder") + "\"");
  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "folder/inner.wav"}}), R"("RIFF3")");
  EXPECT_EQ(outcome(f.t->call("main", "plugin:dialog|open", {{"directory", true}})),
            "\"" + (elsewhere / "plain") + "\"");
  EXPECT_EQ(f.call("exists", {{"path", elsewhere / "plain"}}), "true");
  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "plain/inner.wav"}}),
            "!forbidden path: " + (elsewhere / "plain/inner.wav"));

  // Cancelled: nothing picked, nothing granted.
  EXPECT_EQ(outcome(f.t->call("main", "plugin:dialog|open", {{"multiple", true}})), "null");

  // The grant ends with the window.
  f.t->app->close_window("other");
  fw::WindowSpec again;
  again.label = "other";
  ASSERT_TRUE(f.t->app->create_window(again));
  EXPECT_EQ(f.call("read_text_file", {{"path", elsewhere / "picked.wav"}}, "other"),
            "!forbidden path: " + (elsewhere / "picked.wav"));
}

}  // namespace
