// Archives written in steps through the commands a page calls: the file only
// appears under its name when finished, and every way of not finishing
// (cancel, a failed write, the window closing, the application ending)
// leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "../support/local_http_server.h"
#include "export_bytes.h"
#include "host_app.h"
#include "temp_home.h"
#include "zip_reader.h"

namespace {

namespace fs = std::filesystem;
using testing_support::HostApp;
using testing_support::outcome;
using testing_support::TempHome;

using testing_support::encode;
using testing_support::random_bytes;

base::Json files(std::initializer_list<std::pair<std::string, std::string>> named) {
  base::Json out = base::Json::array();
  for (const auto& [name, content] : named) out.push_back({{"filename", name}, {"data", encode(content)}});
  return out;
}

class ExportSteps : public testing::Test {
 protected:
  base::Result<base::Json> begin(const std::string& window, const std::optional<fs::path>& path,
                                 const std::string& zip_name = "export.zip") {
    base::Json args = {{"zipName", zip_name}};
    if (path) args["outputPath"] = path->string();
    return t->call_in(window, "begin_export_archive", args);
  }
  std::string begin_ok(const std::string& window, const fs::path& path) {
    auto id = begin(window, path);
    EXPECT_TRUE(id) << id.error();
    return id ? id->get<std::string>() : "";
  }
  base::Result<base::Json> add(const std::string& window, const std::string& id, base::Json entries) {
    return t->call_in(window, "add_export_archive_entries", {{"archiveId", id}, {"entries", std::move(entries)}});
  }
  base::Result<base::Json> step(const std::string& window, const std::string& command, const std::string& id) {
    return t->call_in(window, command, {{"archiveId", id}});
  }
  std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempHome home;
  std::string storage_outside;
  std::unique_ptr<HostApp> t = std::make_unique<HostApp>(testing_support::HostAppOptions{.own_home = false});
  fs::path documents = home.home() / "Documents";
};

TEST_F(ExportSteps, EntriesAreWrittenAsTheyComeAndTheArchiveAppearsWhenFinished) {
  std::string pdf = "%PDF-1.7\n" + std::string(40'000, 'a');
  std::string audio = random_bytes(300'000, 7);
  auto target = documents / "bulk.zip";
  std::string id = begin_ok("main", target);

  ASSERT_EQ(outcome(add("main", id, files({{"1_sync_a1/summary.pdf", pdf}, {"1_sync_a1/audio.m4a", audio}}))), "null");
  // Written already, but only under a temporary name beside the target.
  auto partial = listing(documents);
  ASSERT_EQ(partial.size(), 1u);
  EXPECT_EQ(partial[0].substr(0, 9), ".bulk.zip");
  EXPECT_GT(fs::file_size(documents / partial[0]), audio.size());

  ASSERT_EQ(outcome(add("main", id, files({{"2_plan_b2/summary.md", "# Plan\n"}}))), "null");
  auto finished = step("main", "finish_export_archive", id);
  ASSERT_TRUE(finished) << finished.error();
  EXPECT_EQ(finished->get<std::string>(), target.string());
  EXPECT_EQ(listing(documents), std::vector<std::string>{"bulk.zip"});

  std::vector<std::string> names, methods;
  for (const auto& entry : testing_support::zipinfo_entries(target)) {
    names.push_back(entry.name);
    methods.push_back(entry.method.substr(0, 3));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"1_sync_a1/summary.pdf", "1_sync_a1/audio.m4a", "2_plan_b2/summary.md"}));
  // Compressed audio is stored as it is; documents are deflated.
  EXPECT_EQ(methods, (std::vector<std::string>{"def", "sto", "def"}));
  EXPECT_EQ(testing_support::unzip_entry(target, "1_sync_a1/audio.m4a"), audio);
  EXPECT_EQ(testing_support::unzip_entry(target, "1_sync_a1/summary.pdf"), pdf);

  // A finished archive takes no more steps.
  EXPECT_EQ(outcome(step("main", "finish_export_archive", id)), "!No export archive " + id + " is open");
}

TEST_F(ExportSteps, IdsAreGoodOnlyInTheirOwnWindowAndCancelRemovesThePartialFile) {
  t->window("popup");
  std::string id = begin_ok("main", documents / "mine.zip");
  ASSERT_EQ(outcome(add("main", id, files({{"a.txt", "A"}}))), "null");

  std::string unknown = "!No export archive " + id + " is open";
  EXPECT_EQ(outcome(add("popup", id, files({{"b.txt", "B"}}))), unknown);
  EXPECT_EQ(outcome(step("popup", "finish_export_archive", id)), unknown);
  EXPECT_EQ(outcome(step("popup", "cancel_export_archive", id)), unknown);
  EXPECT_EQ(outcome(step("main", "finish_export_archive", "archive-999")), "!No export archive archive-999 is open");

  ASSERT_EQ(outcome(step("main", "cancel_export_archive", id)), "null");
  EXPECT_EQ(listing(documents), std::vector<std::string>{});
  EXPECT_EQ(outcome(add("main", id, files({{"c.txt", "C"}}))), unknown);
}

TEST_F(ExportSteps, TargetsAreCheckedAsForASingleExport) {
  EXPECT_EQ(outcome(begin("main", home.outside() / "x.zip")),
            "!Output path must be inside Desktop, Documents, or your home directory.");
  EXPECT_EQ(outcome(begin("main", home.home() / ".config/x.zip")).substr(0, 1), "!");
  fs::create_symlink(home.outside() / "stolen.zip", documents / "link.zip");
  EXPECT_EQ(outcome(begin("main", documents / "link.zip")).substr(0, 1), "!");
  EXPECT_EQ(listing(home.outside()), std::vector<std::string>{});

  // Without a path the archive goes to the Desktop under its cleaned name.
  auto id = begin("main", std::nullopt, "weekly/sync");
  ASSERT_TRUE(id) << id.error();
  auto path = step("main", "finish_export_archive", id->get<std::string>());
  ASSERT_TRUE(path) << path.error();
  EXPECT_EQ(path->get<std::string>(), (home.home() / "Desktop/weekly-sync.zip").string());
}

// The host fetches a file from the service straight into the archive, only
// from where the page's own requests may go; a download that fails leaves no
// trace in the archive and the export goes on.
// A save without a dialog (the quick export into Downloads) never replaces a
// file: like a browser's download it takes the first free name beside it.
TEST_F(ExportSteps, ASaveWithoutADialogKeepsTheFileThereAndTakesAFreeName) {
  auto downloads = home.home() / "Downloads";
  fs::create_directories(downloads);
  testing_support::write_file(downloads / "quick.zip", "earlier");
  auto write = [&](const std::optional<std::string>& existing, const std::string& content) -> std::string {
    base::Json args = {{"zipName", "quick.zip"}, {"outputPath", (downloads / "quick.zip").string()}};
    if (existing) args["existingFile"] = *existing;
    auto id = t->call_in("main", "begin_export_archive", args);
    EXPECT_TRUE(id) << id.error();
    if (!id) return "";
    EXPECT_EQ(outcome(add("main", id->get<std::string>(), files({{"a.txt", content}}))), "null");
    auto path = step("main", "finish_export_archive", id->get<std::string>());
    EXPECT_TRUE(path) << path.error();
    return path ? path->get<std::string>() : "";
  };
  EXPECT_EQ(write("keep", "first"), (downloads / "quick (1).zip").string());
  EXPECT_EQ(write("keep", "second"), (downloads / "quick (2).zip").string());
  EXPECT_EQ(testing_support::read_file(downloads / "quick.zip"), "earlier");
  EXPECT_EQ(testing_support::unzip_entry(downloads / "quick (1).zip", "a.txt"), "first");
  EXPECT_EQ(testing_support::unzip_entry(downloads / "quick (2).zip", "a.txt"), "second");

  // A path the user confirmed in a save dialog is replaced, as asked.
  EXPECT_EQ(write("replace", "third"), (downloads / "quick.zip").string());
  EXPECT_EQ(write(std::nullopt, "fourth"), (downloads / "quick.zip").string());
  EXPECT_EQ(testing_support::unzip_entry(downloads / "quick.zip", "a.txt"), "fourth");
  EXPECT_EQ(listing(downloads), (std::vector<std::string>{"quick (1).zip", "quick (2).zip", "quick.zip"}));

  auto odd =
      t->call_in("main", "begin_export_archive",
                 {{"zipName", "x.zip"}, {"outputPath", (downloads / "x.zip").string()}, {"existingFile", "merge"}});
  ASSERT_FALSE(odd);
  EXPECT_EQ(odd.error(),
            "invalid args `existingFile` for command `begin_export_archive`: expected \"replace\" or \"keep\"");
}

// Names cut to fit stay apart: two folders that differ only past the limit
// must not unpack into one.
TEST_F(ExportSteps, ShortenedEntryNamesStayUnique) {
  std::string stem(250, 's');
  auto target = documents / "long.zip";
  std::string id = begin_ok("main", target);
  ASSERT_EQ(outcome(add("main", id, files({{stem + "a/summary.pdf", "A"}, {stem + "b/summary.pdf", "B"}}))), "null");
  ASSERT_EQ(outcome(add("main", id, files({{stem + "c/summary.pdf", "C"}, {"plain.pdf", "P"}, {"plain.pdf", "Q"}}))),
            "null");
  ASSERT_TRUE(step("main", "finish_export_archive", id));
  std::vector<std::string> names;
  for (const auto& entry : testing_support::zipinfo_entries(target)) names.push_back(entry.name);
  std::string folder(200, 's');
  // Names that were not cut are stored as sent, twins included.
  EXPECT_EQ(names, (std::vector<std::string>{folder + "/summary.pdf", folder + "/summary (2).pdf",
                                             folder + "/summary (3).pdf", "plain.pdf", "plain.pdf"}));
  EXPECT_EQ(testing_support::unzip_entry(target, folder + "/summary (2).pdf"), "B");
}

TEST_F(ExportSteps, TheHostFetchesFilesIntoTheArchiveWithinThePagesScope) {
  std::string audio = random_bytes(3 * 1024 * 1024 + 17, 5);
  std::string notes(200'000, 'n');
  testing_support::LocalHttpServer storage([&](const testing_support::ServedRequest& request) {
    std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/audio.m4a") return testing_support::ServedResponse{200, {}, audio};
    if (path == "/notes") return testing_support::ServedResponse{200, {}, notes};
    if (path == "/away") return testing_support::ServedResponse{302, {{"Location", storage_outside}}, ""};
    return testing_support::ServedResponse{404, {}, "no such key"};
  });
  std::string port = std::to_string(storage.port());
  std::string served = "http://localhost:" + port;
  storage_outside = "http://127.0.0.1:" + port + "/audio.m4a";
  auto fetch = [&](const std::string& id, const std::string& filename, const std::string& url) {
    return t->call_in("main", "add_export_archive_download", {{"archiveId", id}, {"filename", filename}, {"url", url}});
  };
  auto target = documents / "bulk.zip";
  std::string id = begin_ok("main", target);

  ASSERT_EQ(outcome(add("main", id, files({{"1_sync_a1/summary.md", "# Sync"}}))), "null");
  ASSERT_EQ(outcome(fetch(id, "1_sync_a1/sync-audio.m4a", served + "/audio.m4a?sig=s3cr3t")), "null");
  EXPECT_EQ(outcome(fetch(id, "1_sync_a1/lost.m4a", served + "/gone?sig=1")),
            "!Download failed with status: 404 Not Found");
  EXPECT_EQ(outcome(fetch(id, "1_sync_a1/outside.m4a", storage_outside + "?sig=s3cr3t")),
            "!Failed to download: url not allowed on the configured scope: " + storage_outside + "?[redacted]");
  int connections = storage.connections();
  EXPECT_FALSE(fetch(id, "1_sync_a1/redirected.m4a", served + "/away"));
  EXPECT_EQ(storage.connections(), connections + 1);  // the redirect out of scope is not followed
  ASSERT_EQ(outcome(fetch(id, "2_plan_b2/notes.txt", served + "/notes")), "null");
  ASSERT_EQ(outcome(add("main", id, files({{"2_plan_b2/summary.md", "# Plan"}}))), "null");
  ASSERT_TRUE(step("main", "finish_export_archive", id));

  std::vector<std::string> names, methods;
  for (const auto& entry : testing_support::zipinfo_entries(target)) {
    names.push_back(entry.name);
    methods.push_back(entry.method.substr(0, 3));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"1_sync_a1/summary.md", "1_sync_a1/sync-audio.m4a", "2_plan_b2/notes.txt",
                                             "2_plan_b2/summary.md"}));
  EXPECT_EQ(methods, (std::vector<std::string>{"def", "sto", "def", "def"}));
  EXPECT_EQ(testing_support::unzip_entry(target, "1_sync_a1/sync-audio.m4a"), audio);
  EXPECT_EQ(testing_support::unzip_entry(target, "2_plan_b2/notes.txt"), notes);
  EXPECT_EQ(testing_support::unzip_entry(target, "2_plan_b2/summary.md"), "# Plan");
  auto tested = testing_support::run_command("unzip -tq " + testing_support::quoted(target.string()));
  EXPECT_EQ(tested.status, 0) << tested.out;
}

TEST_F(ExportSteps, AFailedStepDropsTheArchiveAndKeepsTheFileAlreadyThere) {
  auto target = documents / "notes.zip";
  testing_support::write_file(target, "the user's earlier archive");

  // A bad entry: nothing of the batch is written, and the archive is dropped.
  std::string bad = begin_ok("main", target);
  ASSERT_EQ(outcome(add("main", bad, files({{"a.txt", "A"}}))), "null");
  auto refused = add("main", bad, base::Json::array({{{"filename", "b.txt"}, {"data", "not base64"}}}));
  EXPECT_EQ(outcome(refused), "!Could not decode b.txt: Invalid symbol 32, offset 3.");
  EXPECT_EQ(outcome(step("main", "finish_export_archive", bad)), "!No export archive " + bad + " is open");

  // A write that fails half-way (the file may grow no further).
  std::string broken = begin_ok("main", target);
  ASSERT_EQ(outcome(add("main", broken, files({{"a.txt", "A"}}))), "null");
  auto ignore = signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &small);
  auto failed = add("main", broken, files({{"big.m4a", random_bytes(256 * 1024, 3)}}));
  setrlimit(RLIMIT_FSIZE, &previous);
  signal(SIGXFSZ, ignore);
  EXPECT_EQ(outcome(failed), "!Failed to write file to zip: File too large (os error 27)");
  EXPECT_EQ(outcome(step("main", "finish_export_archive", broken)), "!No export archive " + broken + " is open");

  EXPECT_EQ(listing(documents), std::vector<std::string>{"notes.zip"});
  EXPECT_EQ(testing_support::read_file(target), "the user's earlier archive");
}

TEST_F(ExportSteps, OpenArchivesGoWithTheirWindowAndWithTheApplication) {
  t->window("popup");
  std::string popups = begin_ok("popup", documents / "popup.zip");
  std::string mains = begin_ok("main", documents / "main.zip");
  ASSERT_EQ(outcome(add("popup", popups, files({{"a.txt", "A"}}))), "null");
  ASSERT_EQ(outcome(add("main", mains, files({{"b.txt", "B"}}))), "null");
  ASSERT_EQ(listing(documents).size(), 2u);

  t->app->close_window("popup");
  ASSERT_TRUE(t->eventually([&] { return listing(documents).size() == 1; }));
  EXPECT_EQ(listing(documents)[0].substr(0, 9), ".main.zip");

  t.reset();
  EXPECT_EQ(listing(documents), std::vector<std::string>{});
}

}  // namespace
