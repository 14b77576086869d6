#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "export_bytes.h"
#include "host/export/export_command.h"
#include "host/export/zip_writer.h"
#include "host_app.h"
#include "temp_home.h"
#include "zip_reader.h"

namespace {

using testing_support::HostApp;

namespace fs = std::filesystem;
using testing_support::TempHome;

using testing_support::encode;
using testing_support::random_bytes;

TEST(ZipWriter, DosTimesClampToTheFormatsYears) {
  auto t = host::dos_date_time(2024, 2, 29, 13, 45, 59);
  EXPECT_EQ(t.date, (44 << 9) | (2 << 5) | 29);
  EXPECT_EQ(t.time, (13 << 11) | (45 << 5) | 29);
  for (int year : {1979, 2108}) {
    auto clamped = host::dos_date_time(year, 6, 1, 12, 0, 0);
    EXPECT_EQ(clamped.date, (1 << 5) | 1) << year;
    EXPECT_EQ(clamped.time, 0) << year;
  }
}

class ExportArchive : public testing::Test {
 protected:
  base::Result<std::string> run(const std::string& zip_name, std::vector<host::ExportFile> entries,
                                std::optional<std::string> output_path) {
    return host::export_recording_assets({zip_name, std::move(entries), std::move(output_path)});
  }
  std::vector<std::string> folder_listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempHome home;
};

TEST_F(ExportArchive, WritesDeflateEntriesWithUnixModesAndCleanNames) {
  std::string pdf = "%PDF-1.7\n" + std::string(50'000, 'a') + random_bytes(20'000, 1);
  std::string text = "Résumé of the meeting\n";
  auto target = home.home() / "Documents/notes.zip";
  auto written = run("ignored",
                     {{"summary.pdf", encode(pdf)},
                      {"..\\..\\secret.pdf", encode("secret")},
                      {"summary/../x.pdf", encode("x")},
                      {"C:\\x.pdf", encode("")},
                      {"résumé\n.txt", encode(text)},
                      {"summary.pdf", encode("second")}},
                     target.string());
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, target.string());

  auto entries = testing_support::zipinfo_entries(target);
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    names.push_back(entry.name);
    EXPECT_EQ(entry.mode, "-rw-r--r--") << entry.name;
    EXPECT_EQ(entry.system, "unx") << entry.name;
    EXPECT_EQ(entry.method.substr(0, 3), "def") << entry.name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"summary.pdf", "secret.pdf", "summary/x.pdf", "attachment.pdf",
                                             "résumé.txt", "summary.pdf"}));
  EXPECT_EQ(testing_support::run_command("unzip -tq " + testing_support::quoted(target.string())).status, 0);
  EXPECT_EQ(testing_support::unzip_entry(target, "secret.pdf"), "secret");
  EXPECT_EQ(testing_support::unzip_entry(target, "summary/x.pdf"), "x");
  EXPECT_EQ(testing_support::unzip_entry(target, "résumé.txt"), text);
  // Two entries share a name: extract the first one's bytes by order.
  auto extracted = home.root() / "extracted";
  testing_support::run_command("unzip -qo " + testing_support::quoted(target.string()) + " summary.pdf -d " +
                               testing_support::quoted(extracted.string()));
  EXPECT_TRUE(fs::exists(extracted / "summary.pdf"));
  EXPECT_LT(fs::file_size(target), pdf.size());  // really compressed

  // The UTF-8 flag marks exactly the names that are not plain ASCII.
  auto flags = testing_support::central_directory_flags(target);
  ASSERT_EQ(flags.size(), 6u);
  for (std::size_t i = 0; i < flags.size(); ++i) EXPECT_EQ((flags[i] >> 11) & 1, i == 4 ? 1 : 0) << names[i];
}

TEST_F(ExportArchive, WithoutAPathWritesToTheDesktopUnderTheSanitisedName) {
  fs::remove_all(home.home() / "Desktop");  // created when missing
  struct Case {
    const char* zip_name;
    const char* file;
  } cases[] = {
      {"Notes.ZIP", "Notes.ZIP"}, {"notes.tar", "notes.tar.zip"}, {" \t", "recording-export.zip"}, {"a/b", "a-b.zip"}};
  for (const auto& c : cases) {
    auto written = run(c.zip_name, {}, std::nullopt);
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(*written, (home.home() / "Desktop" / c.file).string());
  }
  // An empty archive is still a valid one.
  auto empty = home.home() / "Desktop/recording-export.zip";
  EXPECT_EQ(testing_support::read_file(empty), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EXPECT_TRUE(testing_support::zipinfo_entries(empty).empty());

  // Without a path there was no dialog to ask: a second export of the same name
  // keeps the first and takes the next free name.
  auto again = run(" \t", {}, std::nullopt);
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(*again, (home.home() / "Desktop/recording-export (1).zip").string());

  // The XDG Desktop folder wins over ~/Desktop.
  home.set("XDG_DESKTOP_DIR", (home.home() / "Schreibtisch").string());
  auto written = run("x", {}, std::nullopt);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, (home.home() / "Schreibtisch/x.zip").string());
}

TEST_F(ExportArchive, AFailedExportLeavesTheExistingFileAlone) {
  auto target = home.home() / "Desktop/keep.zip";
  testing_support::write_file(target, "precious");
  auto bad = run("x", {{"a.pdf", encode("fine")}, {"b.pdf", "Zm9v\nYmFy"}}, target.string());
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error(), "Could not decode b.pdf: Invalid symbol 10, offset 4.");
  EXPECT_EQ(testing_support::read_file(target), "precious");
  EXPECT_EQ(folder_listing(home.home() / "Desktop"), std::vector<std::string>{"keep.zip"});

  // A good export replaces it whole.
  auto good = run("x", {{"a.pdf", encode("fine")}}, target.string());
  ASSERT_TRUE(good) << good.error();
  EXPECT_EQ(testing_support::unzip_entry(target, "a.pdf"), "fine");
  EXPECT_EQ(folder_listing(home.home() / "Desktop"), std::vector<std::string>{"keep.zip"});
}

TEST_F(ExportArchive, RefusesFoldersAndLinksAtTheTarget) {
  auto folder = run("x", {}, (home.home() / "Documents").string());
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), "Failed to create zip file: Is a directory (os error 21)");

  // The default Desktop target is not followed through a link either.
  fs::create_symlink(home.outside() / "stolen.zip", home.home() / "Desktop/recording-export.zip");
  auto linked = run("", {}, std::nullopt);
  ASSERT_FALSE(linked);
  EXPECT_EQ(linked.error(), "Failed to create zip file: " + (home.home() / "Desktop/recording-export.zip").string() +
                                " is a symbolic link.");
  EXPECT_FALSE(fs::exists(home.outside() / "stolen.zip"));

  auto outside = run("x", {}, (home.outside() / "x.zip").string());
  ASSERT_FALSE(outside);
  EXPECT_EQ(outside.error(), "Output path must be inside Desktop, Documents, or your home directory.");
}

TEST_F(ExportArchive, DesktopThatCannotBeCreatedIsReported) {
  testing_support::write_file(home.home() / "Desktop-file", "");
  home.set("XDG_DESKTOP_DIR", (home.home() / "Desktop-file/Desktop").string());
  auto written = run("x", {}, std::nullopt);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error(), "Failed to prepare desktop folder: Not a directory (os error 20)");
}

TEST_F(ExportArchive, AMissingDownloadsFolderIsMadeButNoOtherMissingFolder) {
  auto downloads = home.home() / "Downloads";
  struct Refused {
    fs::path target;
    const char* error;
  } refused[] = {
      {home.home() / "Exports/x.zip", "Parent directory does not exist."},
      {downloads / "weekly/x.zip", "Parent directory does not exist."},
      {home.home() / "Desktop/Downloads/x.zip", "Parent directory does not exist."},
      {home.outside() / "Downloads/x.zip", "Parent directory does not exist."},
  };
  for (const auto& c : refused) {
    auto written = run("x", {}, c.target.string());
    ASSERT_FALSE(written) << c.target;
    EXPECT_EQ(written.error(), c.error) << c.target;
    EXPECT_FALSE(fs::exists(c.target.parent_path())) << c.target;
  }
  EXPECT_FALSE(fs::exists(downloads));

  mode_t previous_mask = umask(022);
  auto written = run("x", {{"summary.pdf", encode("S")}}, (downloads / "quick.zip").string());
  umask(previous_mask);
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, (downloads / "quick.zip").string());
  EXPECT_EQ(fs::status(downloads).permissions(), fs::perms(0755));
  EXPECT_EQ(testing_support::unzip_entry(downloads / "quick.zip", "summary.pdf"), "S");

  // The folder named in the user's user-dirs.dirs is the one made, however the page spelled it.
  testing_support::write_file(home.home() / ".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n");
  auto configured = home.home() / "Téléchargements";
  auto spelled = run("x", {}, home.home().string() + "/Téléchargements//./quick.zip");
  ASSERT_TRUE(spelled) << spelled.error();
  EXPECT_EQ(*spelled, (configured / "quick.zip").string());
  EXPECT_TRUE(fs::is_regular_file(configured / "quick.zip"));

  // A file where the folder should be is reported, not written through.
  fs::remove_all(configured);
  testing_support::write_file(configured, "");
  auto blocked = run("x", {}, (configured / "quick.zip").string());
  ASSERT_FALSE(blocked);
  EXPECT_EQ(blocked.error(), "Failed to prepare downloads folder: File exists (os error 17)");
}

TEST_F(ExportArchive, EntriesAreObjectsOrPairsAndBadOnesAreArgumentErrors) {
  HostApp t({.own_home = false});
  auto target = home.home() / "Desktop/pairs.zip";
  auto written = t.call(
      "export_recording_assets",
      {{"zipName", "n"},
       {"entries", base::Json::array({base::Json::array({"a.pdf", encode("A")}),
                                      base::Json::object({{"filename", "b.pdf"}, {"data", encode("B")}, {"x", 1}})})},
       {"outputPath", target.string()}});
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(written->get<std::string>(), target.string());
  EXPECT_EQ(testing_support::unzip_entry(target, "b.pdf"), "B");

  std::string prefix = "invalid args `entries` for command `export_recording_assets`: ";
  struct Case {
    base::Json args;
    std::string error;
  } cases[] = {
      {{{"entries", base::Json::array()}}, "command export_recording_assets missing required key zipName"},
      {{{"zipName", "n"}}, "command export_recording_assets missing required key entries"},
      {{{"zipName", "n"}, {"entries", "x"}}, prefix + "invalid type: string \"x\", expected a sequence"},
      {{{"zipName", "n"}, {"entries", base::Json::array({base::Json::object({{"filename", "a"}})})}},
       prefix + "missing field `data`"},
      {{{"zipName", "n"}, {"entries", base::Json::array({base::Json::object({{"filename", 5}, {"data", ""}})})}},
       prefix + "invalid type: integer `5`, expected a string"},
      {{{"zipName", "n"}, {"entries", {base::Json::array({"a"})}}},
       prefix + "invalid length 1, expected struct ExportFile with 2 elements"},
      {{{"zipName", "n"}, {"entries", base::Json::array({true})}},
       prefix + "invalid type: boolean `true`, expected struct ExportFile"},
      {{{"zipName", "n"}, {"entries", base::Json::array()}, {"outputPath", 3}},
       "invalid args `outputPath` for command `export_recording_assets`: invalid type: integer `3`, expected a "
       "string"},
  };
  for (const auto& c : cases) {
    auto reply = t.call("export_recording_assets", c.args);
    ASSERT_FALSE(reply) << c.args.dump();
    EXPECT_EQ(reply.error(), c.error);
  }
}

}  // namespace
