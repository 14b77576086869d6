#include <fcntl.h>
#include <glib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "../support/local_http_server.h"
#include "host/lib/app_paths.h"
#include "host/transfer/body_text.h"
#include "host/transfer/download.h"
#include "host/transfer/http_status.h"
#include "host/transfer/upload.h"
#include "host_app.h"
#include "temp_home.h"

namespace {

using testing_support::HostApp;

namespace fs = std::filesystem;
using testing_support::LocalHttpServer;
using testing_support::ServedRequest;
using testing_support::ServedResponse;
using testing_support::TempHome;

const char* kS3Error =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>AccessDenied</Code><Message>Request has expired"
    "</Message></Error>";

ServedResponse storage(const ServedRequest& request) {
  std::string path = request.target.substr(0, request.target.find('?'));
  if (path == "/ok") return {200, {}, "<ignored/>"};
  if (path == "/denied") return {403, {{"Content-Type", "application/xml"}}, kS3Error};
  if (path == "/echo-target") return {400, {}, "bad request for " + request.target};
  if (path == "/bad-signature")
    return {403,
            {},
            "<Error><Code>SignatureDoesNotMatch</Code><SignatureProvided>0f3a9c77e1b2</SignatureProvided>"
            "<AWSAccessKeyId>AKIAEXAMPLE/20250101</AWSAccessKeyId><Expires>60</Expires></Error>"};
  if (path == "/moved-307") return {307, {{"Location", "/ok"}}, ""};
  if (path == "/moved-302") return {302, {{"Location", "/ok"}}, ""};
  if (path == "/audio") return {200, {{"Content-Type", "audio/mp4"}}, "AUDIO-BYTES"};
  if (path == "/to-audio") return {302, {{"Location", "/audio?sig=2"}}, ""};
  if (path == "/slow") {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return {200, {}, ""};
  }
  return {404, {}, "no such key"};
}

// Uploads made straight through the function go to the test's storage server.
host::UploadOptions storage_options() {
  host::UploadOptions options = host::default_upload_options();
  options.url_scope.allow = {{{"url", "http://127.0.0.1:*"}}};
  return options;
}

// Downloads made straight through the function come from the test's storage server.
host::DownloadOptions storage_download() {
  host::DownloadOptions options;
  options.url_scope.allow = {{{"url", "http://127.0.0.1:*"}}};
  return options;
}

class Transfer : public testing::Test {
 protected:
  Transfer() : data_dir(*host::app_data_dir()) { fs::create_directories(data_dir); }
  fs::path audio(const std::string& name, const std::string& content) {
    auto path = data_dir / "local_recordings" / name;
    testing_support::write_file(path, content);
    return path;
  }
  base::Result<void> upload(const fs::path& file, const std::string& url, const std::string& type = "audio/wav") {
    return host::upload_file_to_url({file.string(), url, type}, storage_options());
  }
  TempHome home;
  fs::path data_dir;
  LocalHttpServer server{storage};
};

TEST_F(Transfer, UploadPutsTheFileWithItsTypeAndFixedLength) {
  std::string content(100'000, 'w');
  auto file = audio("a.wav", content);
  HostApp t({.own_home = false});
  // Test builds let pages reach this machine by the name localhost.
  std::string url = "http://localhost:" + std::to_string(server.port()) + "/ok?sig=1";
  auto reply = t.call("upload_file_to_url", {{"filePath", file.string()}, {"url", url}, {"contentType", "audio/wav"}});
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_TRUE(reply->is_null());
  auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& put = requests[0];
  EXPECT_EQ(put.method, "PUT");
  EXPECT_EQ(put.target, "/ok?sig=1");
  EXPECT_EQ(put.headers.at("content-type"), "audio/wav");
  EXPECT_EQ(put.headers.at("content-length"), "100000");
  EXPECT_EQ(put.headers.at("accept"), "*/*");
  EXPECT_EQ(put.headers.count("transfer-encoding"), 0u);
  EXPECT_EQ(put.headers.count("authorization"), 0u);
  EXPECT_EQ(put.body, content);
}

// The page names the address; the host sends the file only where the page's
// own HTTP requests may go, so a page cannot post local recordings anywhere.
TEST_F(Transfer, UploadGoesOnlyWithinThePagesHttpScope) {
  auto file = audio("a.wav", "RIFF");
  HostApp t({.own_home = false});
  t.window("auto-record-popup");
  std::string port = std::to_string(server.port());
  struct Case {
    std::string window;
    std::string url;
    std::string shown;  // the address as the error names it
  } cases[] = {
      {"main", "http://127.0.0.1:" + port + "/ok?sig=s3cr3t", "http://127.0.0.1:" + port + "/ok?[redacted]"},
      {"main", "https://bucket.example.org/ok", "https://bucket.example.org/ok"},
      {"main", "http://user@localhost:" + port + "/ok", "http://[redacted]@localhost:" + port + "/ok"},
      // A window without the HTTP grant sends nowhere, even to an address the main window may reach.
      {"auto-record-popup", "http://localhost:" + port + "/ok", "http://localhost:" + port + "/ok"},
  };
  for (const auto& c : cases) {
    auto reply = t.call_in(c.window, "upload_file_to_url",
                           {{"filePath", file.string()}, {"url", c.url}, {"contentType", "audio/wav"}});
    ASSERT_FALSE(reply) << c.url;
    EXPECT_EQ(reply.error(), "Upload request failed: url not allowed on the configured scope: " + c.shown);
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(Transfer, UploadRefusesBeforeSendingAnything) {
  auto good = audio("a.wav", "RIFF");
  auto empty = audio("empty.wav", "");
  auto missing = data_dir / "local_recordings/missing.wav";
  auto foreign = home.home() / "Documents/private.pdf";
  testing_support::write_file(foreign, "secret");
  auto foreign_missing = home.home() / "Documents/none.pdf";
  auto link = data_dir / "local_recordings/link.wav";
  fs::create_symlink(foreign, link);
  struct Case {
    fs::path file;
    std::string url;
    std::string type;
    std::string error;
  } cases[] = {
      {empty, server.url("/ok"), "audio/wav", "File is empty: " + empty.string()},
      // Missing and not allowed read the same, so the answer does not tell which paths exist.
      {missing, server.url("/ok"), "audio/wav",
       "Failed to open file '" + missing.string() + "': not found or not allowed"},
      {foreign, server.url("/ok"), "audio/wav",
       "Failed to open file '" + foreign.string() + "': not found or not allowed"},
      {foreign_missing, server.url("/ok"), "audio/wav",
       "Failed to open file '" + foreign_missing.string() + "': not found or not allowed"},
      {link, server.url("/ok"), "audio/wav", "Failed to open file '" + link.string() + "': not found or not allowed"},
      {data_dir / "local_recordings", server.url("/ok"), "audio/wav",
       "Failed to open file '" + (data_dir / "local_recordings").string() + "': Is a directory (os error 21)"},
      {good, "file:///etc/passwd", "audio/wav", "Upload request failed: only http and https addresses are allowed"},
      {good, "ftp://127.0.0.1/x", "audio/wav", "Upload request failed: only http and https addresses are allowed"},
      {good, server.url("/ok"), "audio/wav\r\nX-Injected: 1", "Upload request failed: invalid content type"},
  };
  for (const auto& c : cases) {
    auto result = upload(c.file, c.url, c.type);
    ASSERT_FALSE(result) << c.file;
    EXPECT_EQ(result.error(), c.error);
  }
  EXPECT_EQ(server.connections(), 0);
}

// Opening a FIFO for reading waits for a writer: the upload must neither
// block on one (it would hold a pool thread, and a restart joins the pool)
// nor open one the folder rule refuses.
TEST_F(Transfer, UploadNeverWaitsOnAFifo) {
  auto inside = data_dir / "local_recordings/pipe.wav";
  auto outside = home.home() / "pipe.wav";
  fs::create_directories(inside.parent_path());
  ASSERT_EQ(mkfifo(inside.c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(outside.c_str(), 0600), 0);
  struct Case {
    fs::path file;
    std::string error;
  };
  for (const auto& c : {
           Case{inside, "Failed to open file '" + inside.string() + "': Invalid argument (os error 22)"},
           Case{outside, "Failed to open file '" + outside.string() + "': not found or not allowed"},
       }) {
    auto pending = std::async(std::launch::async, [&] { return upload(c.file, server.url("/ok")); });
    if (pending.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      int writer = open(c.file.c_str(), O_WRONLY | O_NONBLOCK);  // lets the stuck open return
      pending.wait();
      close(writer);
      FAIL() << "the upload waited on the FIFO " << c.file;
    }
    auto result = pending.get();
    ASSERT_FALSE(result) << c.file;
    EXPECT_EQ(result.error(), c.error);
  }
  EXPECT_EQ(server.connections(), 0);
}

TEST_F(Transfer, UploadFromTheDeviceDriveIsAllowed) {
  auto drive = home.root() / "media/TOLVEK";
  testing_support::write_file(drive / "RECORD/rec1.mp3", "ID3");
  host::UploadOptions options = storage_options();
  options.allowed_folders = [&] { return std::vector<std::string>{drive.string()}; };
  auto result =
      host::upload_file_to_url({(drive / "RECORD/rec1.mp3").string(), server.url("/ok"), "audio/mpeg"}, options);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(server.requests().at(0).body, "ID3");
}

TEST_F(Transfer, UploadReportsTheStorageServicesAnswer) {
  auto file = audio("a.wav", "RIFF");
  auto denied = upload(file, server.url("/denied?X-Amz-Signature=abc"));
  ASSERT_FALSE(denied);
  EXPECT_EQ(denied.error(), std::string("S3 upload failed with status 403 Forbidden: ") + kS3Error);

  auto missing = upload(file, server.url("/nowhere"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "S3 upload failed with status 404 Not Found: no such key");

  // The signed URL's query is a credential: never in an error text.
  auto echoed = upload(file, server.url("/echo-target?X-Amz-Signature=s3cr3t&X-Amz-Expires=60"));
  ASSERT_FALSE(echoed);
  EXPECT_EQ(echoed.error(), "S3 upload failed with status 400 Bad Request: bad request for /echo-target?[redacted]");
  auto echoed_parts = upload(file, server.url("/bad-signature?X-Amz-Credential=AKIAEXAMPLE%2F20250101&X-Amz-Expires=60&"
                                              "X-Amz-Signature=0f3a9c77e1b2"));
  ASSERT_FALSE(echoed_parts);
  EXPECT_EQ(echoed_parts.error(),
            "S3 upload failed with status 403 Forbidden: <Error><Code>SignatureDoesNotMatch</Code><SignatureProvided>"
            "[redacted]</SignatureProvided><AWSAccessKeyId>[redacted]</AWSAccessKeyId><Expires>60</Expires></Error>");
  auto refused = upload(file, "http://127.0.0.1:1/x?X-Amz-Signature=s3cr3t");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().rfind("Upload request failed: ", 0), 0u) << refused.error();
  EXPECT_EQ(refused.error().find("s3cr3t"), std::string::npos) << refused.error();
}

TEST_F(Transfer, UploadIsNotRedirected) {
  // Following would turn the PUT into a GET (302) or need the body twice
  // (307); either way the file would not arrive, so the upload fails.
  auto file = audio("a.wav", "RIFF");
  for (const char* path : {"/moved-307", "/moved-302"}) {
    auto result = upload(file, server.url(path));
    ASSERT_FALSE(result) << path;
    EXPECT_EQ(result.error(), "Upload request failed: the storage service redirected the upload");
  }
  for (const auto& request : server.requests()) EXPECT_NE(request.target, "/ok");
}

TEST_F(Transfer, AStalledUploadEnds) {
  auto file = audio("a.wav", "RIFF");
  host::UploadOptions options = storage_options();
  options.limits.low_speed_seconds = 1;
  auto result = host::upload_file_to_url({file.string(), server.url("/slow"), "audio/wav"}, options);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().rfind("Upload request failed: Operation too slow. Less than 1024 bytes/sec", 0), 0u)
      << result.error();
}

TEST_F(Transfer, ALargeUploadStreamsWithoutLoadingTheFile) {
  constexpr off_t kSize = 128 << 20;
  auto path = data_dir / "local_recordings/large.wav";
  fs::create_directories(path.parent_path());
  int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(ftruncate(fd, kSize), 0);
  close(fd);
  server.discard_bodies(true);
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  auto result = upload(path, server.url("/ok"));
  getrusage(RUSAGE_SELF, &after);
  ASSERT_TRUE(result) << result.error();
  EXPECT_EQ(server.requests().at(0).body_size, static_cast<std::size_t>(kSize));
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 << 10) << "peak memory grew by KiB";
}

TEST_F(Transfer, DownloadSavesToTheDesktopUnderTheSanitisedName) {
  fs::remove_all(home.home() / "Desktop");
  struct Case {
    const char* filename;
    const char* saved;
  } cases[] = {{" a/b\tc.m4a ", "a-b c.m4a"}, {"   ", "recording-audio.m4a"}, {"x\\y.m4a", "x-y.m4a"}};
  for (const auto& c : cases) {
    auto saved = host::download_audio_file({server.url("/audio?sig=1"), c.filename, std::nullopt}, storage_download());
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(*saved, (home.home() / "Desktop" / c.saved).string());
    EXPECT_EQ(testing_support::read_file(*saved), "AUDIO-BYTES");
  }
}

TEST_F(Transfer, DownloadToAChosenPathFollowsRedirectsAndReplacesTheFile) {
  auto target = home.home() / "Documents/talk.m4a";
  HostApp t({.own_home = false});
  for (int i = 0; i < 2; ++i) {
    auto reply =
        t.call("download_audio_file", {{"url", "http://localhost:" + std::to_string(server.port()) + "/to-audio"},
                                       {"filename", "ignored.m4a"},
                                       {"outputPath", target.string()}});
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(reply->get<std::string>(), target.string());
  }
  EXPECT_EQ(testing_support::read_file(target), "AUDIO-BYTES");
  EXPECT_EQ(server.requests().size(), 4u);
  EXPECT_EQ(server.requests().at(1).target, "/audio?sig=2");
}

// The page names the address; the host fetches only what the page's own HTTP
// requests may reach, on the first hop and on every redirect, so a page
// cannot make it fetch a service on this machine and save the answer.
TEST_F(Transfer, DownloadComesOnlyFromWithinThePagesHttpScope) {
  const std::string local = "http://localhost:" + std::to_string(server.port());
  LocalHttpServer hop([&](const ServedRequest&) -> ServedResponse {
    return {302, {{"Location", server.url("/audio?sig=3")}}, ""};
  });
  HostApp t({.own_home = false});
  t.window("auto-record-popup");
  auto target = home.home() / "Documents/talk.m4a";
  struct Case {
    std::string window;
    std::string url;
    std::string error;
  } cases[] = {
      {"main", server.url("/audio?sig=s3cr3t"),
       "Failed to download audio: url not allowed on the configured scope: " + server.url("/audio?[redacted]")},
      {"main", server.url("/audio?sig=s3cr3t#access_token=abc"),
       "Failed to download audio: url not allowed on the configured scope: " +
           server.url("/audio?[redacted]#[redacted]")},
      {"main", "http://ada:pw@localhost:" + std::to_string(server.port()) + "/audio",
       "Failed to download audio: url not allowed on the configured scope: http://[redacted]@localhost:" +
           std::to_string(server.port()) + "/audio"},
      {"main", "http://localhost:" + std::to_string(hop.port()) + "/away",
       "Failed to download audio: redirect not allowed: " + server.url("/audio")},
      {"auto-record-popup", local + "/audio",
       "Failed to download audio: url not allowed on the configured scope: " + local + "/audio"},
  };
  for (const auto& c : cases) {
    auto reply = t.call_in(c.window, "download_audio_file",
                           {{"url", c.url}, {"filename", "x.m4a"}, {"outputPath", target.string()}});
    ASSERT_FALSE(reply) << c.url;
    EXPECT_EQ(reply.error(), c.error);
  }
  EXPECT_EQ(server.connections(), 0);
  EXPECT_FALSE(fs::exists(target));
}

// Replacing a file keeps what it may be read and written by, never that it
// may run: an export onto ~/bin/tool must not leave an executable behind.
TEST_F(Transfer, AReplacedFileNeverKeepsExecuteBits) {
  auto target = home.home() / "Documents/tool";
  testing_support::write_file(target, "#!/bin/sh\necho old\n");
  fs::permissions(target, fs::perms(04755));
  auto saved = host::download_audio_file({server.url("/audio?sig=1"), "x", target.string()}, storage_download());
  ASSERT_TRUE(saved) << saved.error();
  EXPECT_EQ(testing_support::read_file(target), "AUDIO-BYTES");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));
}

// A title of any length makes a name the file system takes.
TEST_F(Transfer, LongNamesAreShortenedKeepingTheExtension) {
  std::string title;
  for (int i = 0; i < 100; ++i) title += "é" + std::string("ab");  // 300 characters, 400 bytes
  auto on_desktop =
      host::download_audio_file({server.url("/audio?sig=1"), title + ".m4a", std::nullopt}, storage_download());
  ASSERT_TRUE(on_desktop) << on_desktop.error();
  auto chosen = host::download_audio_file(
      {server.url("/audio?sig=1"), "x", (home.home() / "Documents" / (title + ".m4a")).string()}, storage_download());
  ASSERT_TRUE(chosen) << chosen.error();
  for (const auto& saved : {*on_desktop, *chosen}) {
    std::string name = fs::path(saved).filename();
    EXPECT_LE(name.size(), 200u) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".m4a");
    EXPECT_EQ(name.substr(0, 6), title.substr(0, 6));
    EXPECT_TRUE(g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) << name;
    EXPECT_EQ(testing_support::read_file(saved), "AUDIO-BYTES");
  }
}

TEST_F(Transfer, AFailedDownloadKeepsTheExistingFile) {
  auto target = home.home() / "Documents/talk.m4a";
  testing_support::write_file(target, "OLD");
  auto missing = host::download_audio_file({server.url("/gone?sig=1"), "x", target.string()}, storage_download());
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Download failed with status: 404 Not Found");
  auto refused =
      host::download_audio_file({"http://127.0.0.1:1/a?sig=s3cr3t", "x", target.string()}, storage_download());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().rfind("Failed to download audio: ", 0), 0u) << refused.error();
  EXPECT_EQ(refused.error().find("s3cr3t"), std::string::npos);
  EXPECT_EQ(testing_support::read_file(target), "OLD");
  std::vector<std::string> left;
  for (const auto& item : fs::directory_iterator(target.parent_path())) left.push_back(item.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"talk.m4a"});
}

TEST_F(Transfer, DownloadChecksTheTargetBeforeFetching) {
  fs::create_symlink(home.outside() / "x.m4a", home.home() / "Desktop/link.m4a");
  struct Case {
    std::optional<std::string> output_path;
    std::string url;
    std::string error;
  } cases[] = {
      {(home.outside() / "a.m4a").string(), server.url("/audio"),
       "Output path must be inside Desktop, Documents, or your home directory."},
      {(home.home() / "nope/a.m4a").string(), server.url("/audio"), "Parent directory does not exist."},
      {(home.home() / "Desktop/link.m4a").string(), server.url("/audio"),
       "Invalid path: " + (home.home() / "Desktop/link.m4a").string() + " is a symbolic link."},
      {std::nullopt, server.url("/audio"),
       "Failed to create audio file: " + (home.home() / "Desktop/link.m4a").string() + " is a symbolic link."},
      {(home.home() / "Documents").string(), server.url("/audio"),
       "Failed to create audio file: Is a directory (os error 21)"},
      {(home.home() / "Documents/a.m4a").string(), "file:///etc/passwd",
       "Failed to download audio: only http and https addresses are allowed"},
  };
  for (const auto& c : cases) {
    auto result = host::download_audio_file({c.url, "link.m4a", c.output_path}, storage_download());
    ASSERT_FALSE(result) << c.output_path.value_or("(desktop)");
    EXPECT_EQ(result.error(), c.error);
  }
  EXPECT_EQ(server.connections(), 0);
  EXPECT_FALSE(fs::exists(home.outside() / "x.m4a"));
}

TEST(TransferTexts, StatusTextsAndBodiesShownInErrors) {
  EXPECT_EQ(host::http_status_text(403), "403 Forbidden");
  EXPECT_EQ(host::http_status_text(404), "404 Not Found");
  EXPECT_EQ(host::http_status_text(599), "599");
  struct Case {
    std::string body;
    std::optional<std::string> type;
    std::string text;
  } cases[] = {
      {"plain", std::nullopt, "plain"},
      {"caf\xe9", "text/plain; charset=ISO-8859-1", "café"},
      {"caf\xe9", "text/plain", "caf\xEF\xBF\xBD"},            // not UTF-8: replaced
      {"\xEF\xBB\xBFxml", "text/xml; charset=latin1", "xml"},  // the byte-order mark wins
      {std::string("\xFF\xFEo\0k\0", 6), std::nullopt, "ok"},
      {"abc", "text/plain; charset=\"no-such-charset\"", "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::decode_body_text(c.body, c.type), c.text) << c.body;
}

}  // namespace
