#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/lib/page_downloads.h"
#include "host_app.h"

namespace {

// Remembers what it was asked and answers with the given paths.
class AnsweringDialogs final : public fw::DialogProvider {
 public:
  explicit AnsweringDialogs(std::vector<std::string> answer) : answer_(std::move(answer)) {}
  void choose_files(void* parent, const fw::FileDialogOptions& options,
                    std::function<void(std::vector<std::string>)> done) override {
    asked_parent = parent;
    asked = options;
    done(answer_);
  }
  void show_message(void*, const fw::MessageOptions&, std::function<void(bool)> done) override { done(false); }

  void* asked_parent = nullptr;
  std::optional<fw::FileDialogOptions> asked;

 private:
  std::vector<std::string> answer_;
};

TEST(PageDownloads, TheSaveDialogDecidesWhereAPageDownloadGoes) {
  testing_support::HostApp t;
  struct Case {
    std::vector<std::string> chosen;
    std::optional<std::string> saved_to;
  } cases[] = {
      {{"/home/ada/Pictures/weekly-sync.png"}, "/home/ada/Pictures/weekly-sync.png"},
      {{}, std::nullopt},  // cancelled: nothing is written
  };
  for (const auto& c : cases) {
    auto dialogs = std::make_shared<AnsweringDialogs>(c.chosen);
    std::vector<std::optional<std::string>> answers;
    host::save_dialog_downloads(dialogs)(*t.app, "main", "weekly-sync.png",
                                         [&](std::optional<std::string> path) { answers.push_back(path); });
    ASSERT_TRUE(dialogs->asked);
    EXPECT_EQ(dialogs->asked->kind, fw::FileDialogKind::Save);
    EXPECT_EQ(dialogs->asked->default_path, t.home->downloads() + "/weekly-sync.png");
    EXPECT_EQ(dialogs->asked_parent, t.main_handle());
    EXPECT_EQ(answers, std::vector<std::optional<std::string>>{c.saved_to});
  }
}

TEST(PageDownloads, TheSaveDialogIsTitledByWhatTheFileHolds) {
  testing_support::HostApp t;
  struct Case {
    const char* name;
    const char* title;
  } cases[] = {
      {"weekly-sync.png", "Save image"}, {"weekly-sync.SVG", "Save image"},
      {"weekly-sync.pdf", "Save PDF"},   {"weekly-sync.opml", "Save outline"},
      {"notes.zip", "Save archive"},     {"call.wav", "Save audio"},
      {"weekly.sync.bin", "Save As"},    {"README", "Save As"},
      {"map.png.part", "Save As"},
  };
  for (const auto& c : cases) {
    auto dialogs = std::make_shared<AnsweringDialogs>(std::vector<std::string>{});
    host::save_dialog_downloads(dialogs)(*t.app, "main", c.name, [](std::optional<std::string>) {});
    ASSERT_TRUE(dialogs->asked);
    EXPECT_EQ(dialogs->asked->title, c.title) << c.name;
  }
}

}  // namespace
