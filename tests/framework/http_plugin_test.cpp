#include "framework/plugins/http/http_plugin.h"
#include "framework/scope/url_scope.h"

#include <gtest/gtest.h>

#include "../support/local_http_server.h"
#include "framework/bridge/base64.h"
#include "plugin_app.h"

namespace {

using base::Json;
using test::outcome;
using testing_support::LocalHttpServer;
using testing_support::ServedRequest;
using testing_support::ServedResponse;

constexpr std::size_t kBig = 10 * 1000 * 1000;
constexpr std::size_t kMaxBuffered = 1 << 20;

std::string big_body() {
  std::string body(kBig, '\0');
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 31 + i / 997) & 0xFF);
  return body;
}

struct HttpFixture {
  LocalHttpServer elsewhere{[](const ServedRequest&) { return ServedResponse{200, {}, "elsewhere"}; }};
  LocalHttpServer server{[this](const ServedRequest& request) -> ServedResponse {
    if (request.target == "/ok") return {200, {{"X-Reply", "yes"}}, "ok"};
    if (request.target == "/echo") return {201, {}, request.method + " " + std::to_string(request.body.size())};
    if (request.target == "/big") return {200, {}, big};
    if (request.target == "/to-ok") return {302, {{"Location", "/ok"}}, ""};
    if (request.target == "/away")
      return {302, {{"Location", elsewhere.url("/stolen?X-Amz-Signature=secret#part")}}, ""};
    return {404, {}, "missing"};
  }};
  std::string big = big_body();
  std::shared_ptr<std::atomic<std::size_t>> high_water = std::make_shared<std::atomic<std::size_t>>(0);
  std::unique_ptr<test::PluginApp> t;

  HttpFixture() {
    fw::HttpPluginOptions options;
    options.max_buffered = kMaxBuffered;
    options.buffered_high_water = high_water;
    std::vector<std::unique_ptr<fw::Plugin>> plugins;
    plugins.push_back(fw::make_http_plugin(options));
    test::Scopes scopes;
    scopes.command[3] = test::urls({"http://localhost:*", "https://*.tolvek.example/*"});
    scopes.scoped["plugin:http|fetch"] = 3;
    t = std::make_unique<test::PluginApp>(std::move(plugins), scopes);
  }

  base::Result<base::Json> fetch(const base::Json& args) { return t->call("main", "plugin:http|fetch", args); }
  base::Result<base::Json> send(const base::Json& rid) {
    return t->call("main", "plugin:http|fetch_send", {{"rid", rid}});
  }
  base::Result<base::Json> read(const base::Json& rid) {
    return t->call("main", "plugin:http|fetch_read_body", {{"rid", rid}});
  }

  // The whole exchange as the page's wrapper makes it: status and body, or the error.
  std::string exchange(const std::string& url) {
    auto rid = fetch({{"url", url}});
    if (!rid) return "!" + rid.error();
    auto head = send(*rid);
    if (!head) return "!" + head.error();
    auto body = read_to_end(head->at("rid"));
    if (!body) return "!" + body.error();
    return std::to_string(head->at("status").get<int>()) + " " + *body;
  }

  base::Result<std::string> read_to_end(const base::Json& body_rid) {
    std::string body;
    for (;;) {
      auto chunk = read(body_rid);
      if (!chunk) return base::Error{chunk.error()};
      body += *fw::base64::decode(chunk->at("data").get<std::string>());
      if (chunk->at("done") == true) return body;
    }
  }
};

TEST(HttpPlugin, OutOfScopeUrlsOpenNoConnection) {
  HttpFixture f;
  const std::string port = std::to_string(f.server.port());
  const std::vector<std::string> refused = {
      "http://127.0.0.1:" + port + "/ok",                  // not the host the scope names
      "http://localhost:1@127.0.0.1:" + port + "/ok",      // "localhost:1" is user info
      "http://evil.example@localhost:" + port + "/ok",     // user info is never admitted
      "http://127.0.0.1:" + port + "/x.tolvek.example/",   // the domain in the path is no subdomain
      "https://127.0.0.1:" + port + "/x.tolvek.example/",  //
      "http://[::ffff:127.0.0.1]:" + port + "/ok",         //
      "http://localhost:" + port + "\\@127.0.0.1/ok",      //
      "file:///etc/passwd",                                //
      "ftp://localhost:" + port + "/ok",                   //
  };
  // The refusal names the address without its user information, which may be a password.
  for (const auto& url : refused)
    EXPECT_EQ(f.exchange(url), "!url not allowed on the configured scope: " + fw::without_secrets(url)) << url;
  // A signed address keeps its credential in the query: the refusal names it without.
  EXPECT_EQ(f.exchange("http://127.0.0.1:" + port + "/r.wav?X-Amz-Signature=s3cr3t#k"),
            "!url not allowed on the configured scope: http://127.0.0.1:" + port + "/r.wav");
  EXPECT_EQ(f.server.connections(), 0);

  EXPECT_EQ(f.exchange("http://localhost:" + port + "/ok"), "200 ok");
  EXPECT_EQ(f.server.connections(), 1);
}

TEST(HttpPlugin, RedirectsAreFollowedOnlyWithinTheScope) {
  HttpFixture f;
  const std::string base = "http://localhost:" + std::to_string(f.server.port());
  EXPECT_EQ(f.exchange(base + "/to-ok"), "200 ok");
  // The refused address is named without the query a signed address keeps its credential in.
  EXPECT_EQ(f.exchange(base + "/away"), "!url not allowed on the configured scope: " + f.elsewhere.url("/stolen"));
  EXPECT_EQ(f.elsewhere.connections(), 0);
}

TEST(HttpPlugin, SendsTheRequestAsGivenAndAnswersTheHead) {
  HttpFixture f;
  const std::string base = "http://localhost:" + std::to_string(f.server.port());
  auto rid = f.fetch({{"method", "PUT"},
                      {"url", base + "/echo"},
                      {"headers", base::Json::array({base::Json::array({"Content-Type", "audio/wav"})})},
                      {"data", fw::base64::encode("RIFF....")}});
  ASSERT_TRUE(rid) << rid.error();
  auto head = f.send(*rid);
  ASSERT_TRUE(head) << head.error();
  EXPECT_EQ(head->at("status"), 201);
  EXPECT_EQ(head->at("url"), base + "/echo");
  // The request is gone once its body has been read to the end (while the
  // body is still coming it is refused as already sent: see below).
  auto answer = f.read_to_end(head->at("rid"));
  ASSERT_TRUE(answer) << answer.error();
  EXPECT_EQ(*answer, "PUT 8");
  EXPECT_EQ(outcome(f.send(*rid)), "!resource id " + std::to_string(rid->get<int>()) + " is invalid");
  auto requests = f.server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].headers["content-type"], "audio/wav");
  EXPECT_EQ(requests[0].body, "RIFF....");

  // A header that would smuggle another header in is not sent at all.
  EXPECT_EQ(outcome(f.fetch(
                {{"url", base + "/ok"}, {"headers", base::Json::array({base::Json::array({"X-A", "b\r\nX-B: c"})})}})),
            "!invalid args `headers` for command `plugin:http|fetch`: expected a list of [name, value] pairs of valid "
            "header text");
  EXPECT_EQ(outcome(f.fetch({{"url", base + "/ok"}, {"method", "GET /x"}})),
            "!invalid args `method` for command `plugin:http|fetch`: not an HTTP method");
  EXPECT_EQ(f.server.connections(), 1);
}

TEST(HttpPlugin, TenMegabytesStreamThroughASmallBuffer) {
  HttpFixture f;
  const std::string base = "http://localhost:" + std::to_string(f.server.port());
  auto rid = f.fetch({{"url", base + "/big"}});
  ASSERT_TRUE(rid) << rid.error();
  auto head = f.send(*rid);
  ASSERT_TRUE(head) << head.error();
  // A page that is slow to read: the transfer waits for it instead of buffering the body.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string body;
  int reads = 0;
  for (;;) {
    auto chunk = f.read(head->at("rid"));
    ASSERT_TRUE(chunk) << chunk.error();
    body += *fw::base64::decode(chunk->at("data").get<std::string>());
    ++reads;
    if (chunk->at("done") == true) break;
  }
  EXPECT_EQ(body.size(), kBig);
  EXPECT_TRUE(body == f.big);
  EXPECT_GT(reads, 10);
  // Never more than the buffer and the one piece that filled it.
  EXPECT_GE(f.high_water->load(), kMaxBuffered / 2);
  EXPECT_LE(f.high_water->load(), kMaxBuffered + (64 << 10));

  // And the other way: a 10 MB request body arrives whole.
  auto upload = f.fetch({{"method", "POST"}, {"url", base + "/echo"}, {"data", fw::base64::encode(f.big)}});
  ASSERT_TRUE(upload) << upload.error();
  auto answer = f.send(*upload);
  ASSERT_TRUE(answer) << answer.error();
  auto text = f.read(answer->at("rid"));
  ASSERT_TRUE(text);
  EXPECT_EQ(*fw::base64::decode(text->at("data").get<std::string>()), "POST " + std::to_string(kBig));
}

TEST(HttpPlugin, CancelAndCloseStopTheTransfer) {
  HttpFixture f;
  const std::string base = "http://localhost:" + std::to_string(f.server.port());
  auto rid = f.fetch({{"url", base + "/big"}});
  ASSERT_TRUE(rid);
  auto head = f.send(*rid);
  ASSERT_TRUE(head);
  ASSERT_TRUE(f.read(head->at("rid")));
  // Ten megabytes cannot pass the small buffer unread: the transfer is still running.
  EXPECT_EQ(outcome(f.send(*rid)), "!the request was already sent");
  EXPECT_EQ(outcome(f.t->call("main", "plugin:http|fetch_cancel", {{"rid", *rid}})), "null");
  EXPECT_EQ(outcome(f.read(head->at("rid"))), "!the request was cancelled");

  // Closing the body (or leaving the page) ends the transfer as well.
  auto second = f.fetch({{"url", base + "/big"}});
  auto second_head = f.send(*second);
  ASSERT_TRUE(second_head);
  EXPECT_EQ(outcome(f.t->call("main", "plugin:resources|close", {{"rid", second_head->at("rid")}})), "null");
  auto third = f.fetch({{"url", base + "/big"}});
  ASSERT_TRUE(f.send(*third));
  f.t->backend->start_page("main");
  // The server is free again once both transfers have stopped.
  EXPECT_EQ(f.exchange(base + "/ok"), "200 ok");
}

}  // namespace
