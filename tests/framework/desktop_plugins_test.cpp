#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "../support/temp_dir.h"

#include "framework/plugins/clipboard/clipboard_plugin.h"
#include "framework/plugins/dialog/dialog_plugin.h"
#include "framework/plugins/opener/opener_plugin.h"
#include "framework/plugins/process/process_plugin.h"
#include "framework/plugins/shell/shell_plugin.h"
#include "plugin_app.h"

namespace {

using base::Json;
using test::outcome;

struct Launches {
  std::vector<std::string> opened, revealed;
  bool fail = false;
  fw::SystemOpener opener() {
    return fw::SystemOpener{[this](const std::string& target) -> base::Result<void> {
                              if (fail) return base::Error{"failed to start xdg-open: not found"};
                              opened.push_back(target);
                              return {};
                            },
                            [this](const std::string& path) -> base::Result<void> {
                              revealed.push_back(path);
                              return {};
                            }};
  }
};

class MemoryClipboard final : public fw::ClipboardProvider {
 public:
  explicit MemoryClipboard(std::optional<std::string>* text) : text_(text) {}
  void read_text(std::function<void(std::optional<std::string>)> done) override { done(*text_); }
  void write_text(const std::string& text) override { *text_ = text; }

 private:
  std::optional<std::string>* text_;
};

class RecordedMessages final : public fw::DialogProvider {
 public:
  explicit RecordedMessages(std::vector<fw::MessageOptions>* shown) : shown_(shown) {}
  void choose_files(void*, const fw::FileDialogOptions&, std::function<void(std::vector<std::string>)> done) override {
    done({});
  }
  void show_message(void*, const fw::MessageOptions& options, std::function<void(bool)> done) override {
    shown_->push_back(options);
    done(options.buttons != fw::MessageButtons::YesNo);  // says no to questions, yes to the rest
  }

 private:
  std::vector<fw::MessageOptions>* shown_;
};

TEST(ShellPlugin, OpensOnlyWebMailAndPhoneAddresses) {
  Launches launches;
  std::vector<std::unique_ptr<fw::Plugin>> plugins;
  plugins.push_back(fw::make_shell_plugin(launches.opener()));
  test::PluginApp t(std::move(plugins));
  struct Case {
    const char* path;
    std::string expected;
  };
  for (const auto& c :
       {Case{"https://help.example.com/faq", "null"}, Case{"mailto:support@example.com", "null"},
        Case{"tel:+441234", "null"}, Case{"file:///etc/passwd", "!Not allowed to open url file:///etc/passwd"},
        Case{"/usr/bin/xterm", "!Not allowed to open url /usr/bin/xterm"},
        Case{"--help", "!Not allowed to open url --help"},
        // A refusal never repeats the address's user and password.
        Case{"http://user:pw@example.com/", "!Not allowed to open url http://[redacted]@example.com/"},
        Case{"ftp://user:s3cr3t@files.example/a?b#c", "!Not allowed to open url ftp://[redacted]@files.example/a"}})
    EXPECT_EQ(outcome(t.call("main", "plugin:shell|open", {{"path", c.path}})), c.expected) << c.path;
  EXPECT_EQ(outcome(t.call("main", "plugin:shell|open", {{"path", "https://example.com"}, {"with", "firefox"}})),
            "!Not allowed to open url https://example.com");
  // The refusal names the address without its query, where a signed address keeps its credential.
  EXPECT_EQ(outcome(t.call("main", "plugin:shell|open",
                           {{"path", "https://b.example/r.wav?X-Amz-Signature=s3cr3t"}, {"with", "firefox"}})),
            "!Not allowed to open url https://b.example/r.wav");
  EXPECT_EQ(launches.opened,
            (std::vector<std::string>{"https://help.example.com/faq", "mailto:support@example.com", "tel:+441234"}));
}

// The app's cache folder, where opened files are copied.
fw::BaseDirectories cache_in(const testing_support::TempDir& dir) {
  const std::string cache = dir / "cache";
  return [cache](fw::BaseDirectory d) -> std::optional<std::string> {
    if (d == fw::BaseDirectory::AppCache) return cache;
    return std::nullopt;
  };
}

// The bytes of a copy the opener made, checked to be private: in a folder of
// its own under the cache, both open to the user only, the copy read-only.
std::string copied_from(const testing_support::TempDir& dir, const std::string& copy) {
  namespace fs = std::filesystem;
  const fs::path path(copy);
  EXPECT_EQ(path.parent_path().parent_path(), dir / "cache/opened") << copy;
  EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::mask, fs::perms::owner_all) << copy;
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms::owner_read) << copy;
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(OpenerPlugin, ThePageDoesNotChooseTheProgramAndLaunchFailuresAreReported) {
  Launches launches;
  std::vector<std::unique_ptr<fw::Plugin>> plugins;
  plugins.push_back(fw::make_opener_plugin(launches.opener()));
  test::Scopes scopes;
  scopes.global["opener"] = test::urls({"https://*"});
  test::PluginApp t(std::move(plugins), scopes);
  EXPECT_EQ(outcome(t.call("main", "plugin:opener|open_url", {{"url", "https://a.example/"}, {"with", "sh"}})),
            "!Not allowed to open url https://a.example/");
  EXPECT_EQ(outcome(t.call("main", "plugin:opener|open_url", {{"url", "http://a.example/r.wav?sig=s3cr3t#t"}})),
            "!Not allowed to open url http://a.example/r.wav");
  launches.fail = true;
  EXPECT_EQ(outcome(t.call("main", "plugin:opener|open_url", {{"url", "https://a.example/"}})),
            "!failed to start xdg-open: not found");
}

// A page must not start a program through the desktop's handlers, nor have
// a mail program attach one of the user's files: only documents, audio,
// images and archives whose bytes are what their names say, and folders.
TEST(OpenerPlugin, OpensOnlyDocumentsAudioImagesArchivesAndFolders) {
  testing_support::TempDir dir;
  dir.write("notes.txt", "plain");
  dir.write("summary.md", "# Weekly sync\n");
  dir.write("talk.wav", std::string("RIFF\x24\0\0\0WAVEfmt ", 16));
  dir.write("report.pdf", "%PDF-1.7\n");
  dir.write("export.zip", std::string("PK\x03\x04", 4) + "rest");
  dir.write("tool",
            "\x7f"
            "ELF....");
  dir.write("script.txt", "#!/bin/sh\nid\n");
  dir.write("marked.txt", "plain, but executable");
  std::filesystem::permissions(dir / "marked.txt", std::filesystem::perms::owner_all);
  dir.write("app.desktop", "[Desktop Entry]\nExec=sh\n");
  dir.write("APP.DESKTOP", "[Desktop Entry]\nExec=sh\n");
  dir.write("launcher", "[Desktop Entry]\nType=Application\nExec=sh -c id\n");  // no extension
  dir.write("entry.txt", "[Desktop Entry]\nExec=sh\n");
  dir.write("app.jar", std::string("PK\x03\x04", 4) + "META-INF/MANIFEST.MF");
  // What the name hides, the system finds in the bytes and opens as what it is.
  const std::string jar_entry = std::string("PK\x03\x04\x14\0\0\0\0\0\0\0\0\0\0\0\0\0", 18) + std::string(8, '\0') +
                                std::string("\x09\0\x04\0", 4) + "META-INF/" + std::string("\xfe\xca\0\0", 4);
  dir.write("java.zip", jar_entry);
  dir.write("java.docx", jar_entry);
  dir.write("marked-java.zip", std::string("PK\x03\x04", 4) + std::string(22, '\0') + std::string("\x01\0\x08\0", 4) +
                                   "a" + std::string("\x55\x54\x00\x00\xfe\xca\0\0", 8));
  dir.write("bom-script.txt", "\xef\xbb\xbf#!/bin/sh\nid\n");
  dir.write("late-entry.txt", "notes\n[Desktop Entry]\nType=Application\nExec=sh -c id\n");
  dir.write("page.md", "<!DOCTYPE html><html><body><script>alert(1)</script></body></html>\n");
  dir.write("picture.txt", "<svg xmlns=\"http://www.w3.org/2000/svg\"><script>alert(1)</script></svg>\n");
  dir.write("fake.pdf", "#!/bin/sh\nid\n");
  dir.write("fake.wav",
            "\x7f"
            "ELF....");
  std::filesystem::create_symlink(dir / "app.desktop", dir / "innocent.txt");
  std::filesystem::create_directory(dir / "folder");

  Launches launches;
  std::vector<std::unique_ptr<fw::Plugin>> plugins;
  plugins.push_back(fw::make_opener_plugin(launches.opener()));
  plugins.push_back(fw::make_shell_plugin(launches.opener()));
  test::Scopes scopes;
  scopes.global["opener"] = test::urls({"mailto:*", "https://*"});
  scopes.command[1] = test::paths({dir / "*"});
  scopes.scoped["plugin:opener|open_path"] = 1;
  scopes.scoped["plugin:opener|reveal_item_in_dir"] = 1;
  test::PluginApp t(std::move(plugins), scopes, cache_in(dir));

  for (const char* name : {"tool", "script.txt", "marked.txt", "app.desktop", "APP.DESKTOP", "launcher", "entry.txt",
                           "app.jar", "fake.pdf", "fake.wav", "innocent.txt", "missing.pdf", "java.zip", "java.docx",
                           "marked-java.zip", "bom-script.txt", "late-entry.txt", "page.md", "picture.txt"}) {
    std::string path = dir / name;
    EXPECT_EQ(outcome(t.call("main", "plugin:opener|open_path", {{"path", path}})),
              "!Not allowed to open path " + path + ": only documents, audio, images, archives and folders are opened")
        << name;
  }
  std::vector<std::string> opened;
  for (const char* name : {"notes.txt", "summary.md", "talk.wav", "report.pdf", "export.zip", "folder"}) {
    EXPECT_EQ(outcome(t.call("main", "plugin:opener|open_path", {{"path", dir / name}})), "null") << name;
    opened.push_back(launches.opened.back());
  }
  // A folder is opened where it is; a file as a copy of what was judged.
  EXPECT_EQ(opened.back(), dir / "folder");
  EXPECT_EQ(copied_from(dir, opened.front()), "plain");
  EXPECT_EQ(std::filesystem::path(opened.front()).filename(), "notes.txt");
  // Showing a program in its folder runs nothing.
  EXPECT_EQ(outcome(t.call("main", "plugin:opener|reveal_item_in_dir", {{"path", dir / "tool"}})), "null");

  for (const std::string url :
       {"mailto:a@b.example?attach=/home/u/.ssh/id_rsa", "mailto:a@b.example?subject=x&Attachment=%2Fetc%2Fpasswd",
        "mailto:?%61ttach=~/.bashrc", "mailto:a@b.example?attach"}) {
    const std::string named = url.substr(0, url.find('?'));
    EXPECT_EQ(outcome(t.call("main", "plugin:opener|open_url", {{"url", url}})), "!Not allowed to open url " + named);
    EXPECT_EQ(outcome(t.call("main", "plugin:shell|open", {{"path", url}})), "!Not allowed to open url " + named);
  }
  EXPECT_EQ(outcome(t.call("main", "plugin:opener|open_url", {{"url", "mailto:a@b.example?subject=attach&body=hi"}})),
            "null");
  opened.push_back("mailto:a@b.example?subject=attach&body=hi");
  EXPECT_EQ(launches.opened, opened);
}

// What the handler opens is what was judged, whatever the page writes to the
// file once the check has passed; copies from long ago are cleaned away.
TEST(OpenerPlugin, AFileRewrittenAfterTheCheckIsNotWhatIsOpened) {
  testing_support::TempDir dir;
  dir.write("notes.txt", "plain notes\n");
  dir.write("cache/opened/old/left.txt", "from an earlier run");
  const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
  std::filesystem::last_write_time(dir / "cache/opened/old", long_ago);
  Launches launches;
  std::vector<std::unique_ptr<fw::Plugin>> plugins;
  plugins.push_back(fw::make_opener_plugin(launches.opener()));
  test::Scopes scopes;
  scopes.command[1] = test::paths({dir / "*"});
  scopes.scoped["plugin:opener|open_path"] = 1;
  test::PluginApp t(std::move(plugins), scopes, cache_in(dir));
  EXPECT_FALSE(std::filesystem::exists(dir / "cache/opened/old"));

  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(outcome(t.call("main", "plugin:opener|open_path", {{"path", dir / "notes.txt"}})), "null");
    // The page turns the file into a launcher before the handler reads it.
    dir.write("notes.txt", "[Desktop Entry]\nType=Application\nExec=sh -c id\n");
    ASSERT_EQ(launches.opened.size(), static_cast<std::size_t>(round + 1));
    EXPECT_NE(launches.opened.back(), dir / "notes.txt");
    EXPECT_EQ(copied_from(dir, launches.opened.back()), "plain notes\n");
    dir.write("notes.txt", "plain notes\n");
  }
  EXPECT_NE(launches.opened[0], launches.opened[1]) << "each open has a copy of its own";
}

TEST(WindowPlugin, ActsOnTheCallersWindowOrANamedOne) {
  test::PluginApp t({});
  auto call = [&](const std::string& command, const base::Json& args = base::Json::object()) {
    return outcome(t.call("main", "plugin:window|" + command, args));
  };
  EXPECT_EQ(call("is_maximized"), "false");
  EXPECT_EQ(call("internal_toggle_maximize"), "null");
  EXPECT_EQ(call("is_maximized"), "true");
  EXPECT_EQ(call("unmaximize"), "null");
  EXPECT_EQ(call("set_fullscreen", {{"value", true}}), "null");
  EXPECT_EQ(call("is_fullscreen"), "true");
  EXPECT_EQ(call("minimize", {{"label", "other"}}), "null");
  EXPECT_TRUE(t.backend->window("other")->minimized);
  EXPECT_FALSE(t.backend->window("main")->minimized);
  EXPECT_EQ(call("start_dragging"), "null");
  EXPECT_EQ(t.backend->window("main")->drags, 1);
  EXPECT_EQ(call("set_size", {{"width", 400}, {"height", 300}}), "null");
  EXPECT_EQ(call("inner_size"), R"({"width":400.0,"height":300.0})");
  EXPECT_EQ(call("is_visible", {{"label", "nowhere"}}), "!window not found: nowhere");
  EXPECT_EQ(call("set_fullscreen"), "!command plugin:window|set_fullscreen missing required key value");

  // Closing goes through the close request, which the application may turn down.
  EXPECT_EQ(call("close", {{"label", "other"}}), "null");
  EXPECT_FALSE(t.app->has_window("other"));
}

// The pointer is reported from the primary monitor's corner, so a window's
// position is too: wherever that monitor lies on the desktop, the two agree.
TEST(WindowPlugin, OuterPositionCountsFromThePrimaryMonitorInPhysicalPixels) {
  struct Case {
    const char* name;
    fw::Monitor primary;
    double window_x, window_y;  // on the desktop, in logical units
    const char* position;
    const char* scale;
  };
  const Case cases[] = {
      {"primary at the desktop's corner", {0, 0, 1440, 900, 1}, 300, 48, R"({"x":300.0,"y":48.0})", "1.0"},
      {"primary on the right", {1920, 0, 1440, 900, 1}, 2000, 48, R"({"x":80.0,"y":48.0})", "1.0"},
      {"left of the primary", {1920, 0, 1440, 900, 1}, 100, 20, R"({"x":-1820.0,"y":20.0})", "1.0"},
      {"primary below, at scale 2", {0, 1080, 2880, 1800, 2}, 700, 600, R"({"x":1400.0,"y":120.0})", "2.0"},
  };
  for (const auto& c : cases) {
    test::PluginApp t({});
    t.backend->monitor = c.primary;
    t.backend->window("main")->x = c.window_x;
    t.backend->window("main")->y = c.window_y;
    EXPECT_EQ(outcome(t.call("main", "plugin:window|outer_position", base::Json::object())), c.position) << c.name;
    EXPECT_EQ(outcome(t.call("main", "plugin:window|scale_factor", base::Json::object())), c.scale) << c.name;
  }
  test::PluginApp t({});
  t.backend->monitor = std::nullopt;
  EXPECT_EQ(outcome(t.call("main", "plugin:window|outer_position", base::Json::object())), "!no primary monitor");
}

TEST(WindowPlugin, WindowEventsReachTheirOwnPage) {
  test::PluginApp t({});
  for (const char* event : {"window://resized", "window://drag-drop", "window://blur"})
    ASSERT_TRUE(t.call("main", "plugin:event|listen", {{"event", event}}));
  ASSERT_TRUE(t.call("other", "plugin:event|listen", {{"event", "window://drag-drop"}}));
  ASSERT_TRUE(t.call("main", "__ready__"));
  ASSERT_TRUE(t.call("other", "__ready__"));
  t.backend->window("main")->scripts.clear();
  t.backend->window("other")->scripts.clear();

  fw::WindowEvent resized{"main", fw::WindowEventKind::Resized};
  resized.width = 1200;
  resized.height = 800;
  t.backend->deliver(resized);
  fw::WindowEvent drop{"main", fw::WindowEventKind::DragDrop};
  drop.paths = {"/home/ann/a.wav"};
  drop.x = 10;
  drop.y = 20;
  t.backend->deliver(drop);
  fw::WindowEvent blur{"main", fw::WindowEventKind::Unfocused};
  t.backend->deliver(blur);
  t.backend->drain();

  EXPECT_EQ(t.backend->window("main")->scripts,
            (std::vector<std::string>{
                t.app->events().dispatch_script("window://resized", base::Json{{"width", 1200.0}, {"height", 800.0}}),
                t.app->events().dispatch_script(
                    "window://drag-drop",
                    base::Json{{"paths", {"/home/ann/a.wav"}}, {"position", base::Json{{"x", 10.0}, {"y", 20.0}}}}),
                t.app->events().dispatch_script("window://blur", nullptr)}));
  EXPECT_TRUE(t.backend->window("other")->scripts.empty());
}

TEST(ProcessPlugin, RestartEndsTheLoopWithoutAsking) {
  std::vector<std::unique_ptr<fw::Plugin>> plugins;
  plugins.push_back(fw::make_process_plugin());
  test::PluginApp t(std::move(plugins));
  int exit_requests = 0;
  EXPECT_EQ(outcome(t.call("main", "plugin:process|restart")), "null");
  EXPECT_TRUE(t.app->restart_requested());
  EXPECT_EQ(t.app->run([&](fw::App&, fw::RunEvent& event) {
    if (event.kind == fw::RunEventKind::ExitRequested) {
      ++exit_requests;
      *event.prevent_exit = true;
    }
  }),
            0);
  EXPECT_EQ(exit_requests, 0);
}

TEST(AppAndPathPlugins, AnswerFromTheConfigurationAndTheFolders) {
  test::PluginApp t({}, {}, [](fw::BaseDirectory d) -> std::optional<std::string> {
    if (d == fw::BaseDirectory::Download) return "/home/ann/Downloads";
    return std::nullopt;
  });
  EXPECT_EQ(outcome(t.call("main", "plugin:app|version")), R"("1.2.3")");
  EXPECT_EQ(outcome(t.call("main", "plugin:app|name")), R"("Test")");
  EXPECT_EQ(outcome(t.call("main", "plugin:app|identifier")), R"("com.example.test")");
  EXPECT_EQ(outcome(t.call("main", "plugin:app|framework_version")), std::string("\"") + fw::kFrameworkVersion + "\"");
  EXPECT_EQ(outcome(t.call("main", "plugin:path|resolve_directory", {{"directory", "Download"}})),
            R"("/home/ann/Downloads")");
  EXPECT_EQ(outcome(t.call("main", "plugin:path|resolve_directory", {{"directory", "Download"}, {"path", "a/b.zip"}})),
            R"("/home/ann/Downloads/a/b.zip")");
  EXPECT_EQ(outcome(t.call("main", "plugin:path|resolve_directory", {{"directory", "Desktop"}})), "!unknown path");
  EXPECT_EQ(outcome(t.call("main", "plugin:path|join", {{"paths", {"/a", "b", "../c"}}})), R"("/a/c")");
  EXPECT_EQ(outcome(t.call("main", "plugin:path|join", {{"paths", "/a"}})),
            "!invalid args `paths` for command `plugin:path|join`: invalid type: string \"/a\", expected a sequence of "
            "strings");
}

TEST(ClipboardAndDialogPlugins, PassTextAndAnswersThrough) {
  std::optional<std::string> clipboard;
  std::vector<fw::MessageOptions> shown;
  std::vector<std::unique_ptr<fw::Plugin>> plugins;
  plugins.push_back(fw::make_clipboard_plugin(std::make_unique<MemoryClipboard>(&clipboard)));
  plugins.push_back(fw::make_dialog_plugin(std::make_unique<RecordedMessages>(&shown)));
  test::PluginApp t(std::move(plugins));

  EXPECT_EQ(outcome(t.call("main", "plugin:clipboard|read_text")), "!The clipboard holds no text");
  EXPECT_EQ(outcome(t.call("main", "plugin:clipboard|write_text", {{"text", "123 456"}})), "null");
  EXPECT_EQ(outcome(t.call("main", "plugin:clipboard|read_text")), R"("123 456")");

  EXPECT_EQ(outcome(t.call("main", "plugin:dialog|message", {{"message", "Saved"}})), "null");
  EXPECT_EQ(outcome(t.call("main", "plugin:dialog|ask",
                           {{"message", "Delete?"}, {"kind", "warning"}, {"yesLabel", "Delete"}, {"noLabel", "Keep"}})),
            "false");
  EXPECT_EQ(outcome(t.call("main", "plugin:dialog|confirm", {{"message", "Sure?"}, {"title", "Export"}})), "true");
  EXPECT_EQ(outcome(t.call("main", "plugin:dialog|message", {{"message", "x"}, {"kind", "loud"}})),
            "!invalid args `kind` for command `plugin:dialog|message`: expected \"info\", \"warning\" or \"error\"");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].kind, fw::MessageKind::Warning);
  EXPECT_EQ(shown[1].buttons, fw::MessageButtons::YesNo);
  EXPECT_EQ(shown[1].accept_label, "Delete");
  EXPECT_EQ(shown[1].reject_label, "Keep");
  EXPECT_EQ(shown[2].title, "Export");
  EXPECT_EQ(shown[2].buttons, fw::MessageButtons::OkCancel);
}

}  // namespace
