#include "framework/net/http_client.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "../support/local_http_server.h"

namespace {

using testing_support::LocalHttpServer;
using testing_support::ServedRequest;
using testing_support::ServedResponse;

// Every answer here fits.
base::Result<fw::net::HttpResponse> fetch(const fw::net::HttpRequest& request) {
  return fw::net::fetch(request, 16 << 20);
}

ServedResponse routes(const ServedRequest& request) {
  if (request.target == "/hello") return {200, {{"X-Thing", "one"}}, "hello"};
  if (request.target == "/echo") return {200, {}, request.method + ":" + request.body};
  if (request.target == "/to-hello") return {302, {{"Location", "/hello"}}, "redirect body"};
  if (request.target == "/post-303") return {303, {{"Location", "/echo"}}, ""};
  if (request.target == "/put-307") return {307, {{"Location", "/echo"}}, ""};
  if (request.target == "/away") return {302, {{"Location", "http://127.0.0.2:1/elsewhere?token=secret"}}, ""};
  if (request.target == "/to-file") return {302, {{"Location", "file:///etc/passwd"}}, ""};
  if (request.target == "/loop") return {302, {{"Location", "/loop"}}, ""};
  return {404, {}, "missing"};
}

TEST(HttpClient, FetchesFollowsRedirectsAndKeepsStatus) {
  LocalHttpServer server(routes);
  auto hello = fetch({.url = server.url("/to-hello")});
  ASSERT_TRUE(hello) << hello.error();
  EXPECT_EQ(hello->head.status, 200);
  EXPECT_EQ(hello->body, "hello");  // not the redirect's own body
  EXPECT_EQ(hello->head.header("x-thing"), "one");
  EXPECT_EQ(hello->head.url, server.url("/hello"));

  auto missing = fetch({.url = server.url("/nope")});
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->head.status, 404);
  EXPECT_EQ(missing->body, "missing");
}

TEST(HttpClient, RedirectMethodsFollowTheStatus) {
  LocalHttpServer server(routes);
  auto see_other = fetch({.method = "POST", .url = server.url("/post-303"), .body = std::string("data")});
  ASSERT_TRUE(see_other);
  EXPECT_EQ(see_other->body, "GET:");
  auto temporary = fetch({.method = "PUT", .url = server.url("/put-307"), .body = std::string("data")});
  ASSERT_TRUE(temporary);
  EXPECT_EQ(temporary->body, "PUT:data");
}

TEST(HttpClient, EveryRedirectHopIsChecked) {
  LocalHttpServer server(routes);
  fw::net::HttpRequest request{.url = server.url("/away")};
  request.allow_redirect = [](const std::string& url) { return url.rfind("http://127.0.0.1:", 0) == 0; };
  auto away = fetch(request);
  ASSERT_FALSE(away);
  EXPECT_EQ(away.error(), "redirect not allowed: http://127.0.0.2:1/elsewhere");

  auto file = fetch({.url = server.url("/to-file")});
  ASSERT_FALSE(file);
  EXPECT_EQ(file.error(), "only http and https addresses are allowed");

  auto loop = fetch({.url = server.url("/loop"), .max_redirects = 3});
  ASSERT_FALSE(loop);
  EXPECT_EQ(loop.error(), "too many redirects");
}

TEST(HttpClient, CredentialsDoNotFollowARedirectToAnotherOrigin) {
  LocalHttpServer other([](const ServedRequest&) { return ServedResponse{200, {}, "other"}; });
  LocalHttpServer server([&](const ServedRequest& request) -> ServedResponse {
    if (request.target == "/same") return {302, {{"Location", "/landing"}}, ""};
    if (request.target == "/other-port") return {302, {{"Location", other.url("/landing")}}, ""};
    if (request.target == "/other-host")
      return {307, {{"Location", "http://localhost:" + std::to_string(other.port()) + "/landing"}}, ""};
    return {200, {}, "landed"};
  });
  struct Case {
    std::string url;
    const LocalHttpServer* lands_on;
    bool keeps_credentials;
  };
  for (const auto& c : {
           Case{server.url("/same"), &server, true},
           Case{server.url("/other-port"), &other, false},
           Case{server.url("/other-host"), &other, false},
       }) {
    fw::net::HttpRequest request{.url = c.url};
    request.headers = {{"Authorization", "Bearer secret"},
                       {"cookie", "session=secret"},
                       {"Proxy-Authorization", "Basic secret"},
                       {"X-Request-Id", "kept"}};
    ASSERT_TRUE(fetch(request)) << c.url;
    auto landed = c.lands_on->requests().back();
    EXPECT_EQ(landed.target, "/landing") << c.url;
    EXPECT_EQ(landed.headers["x-request-id"], "kept") << c.url;
    for (const char* name : {"authorization", "cookie", "proxy-authorization"})
      EXPECT_EQ(landed.headers.count(name), c.keeps_credentials ? 1u : 0u) << c.url << " " << name;
  }
}

TEST(HttpClient, StreamsABodyWithItsLengthAndNoChunks) {
  LocalHttpServer server(routes);
  std::string payload(3 * 1024 * 1024 + 7, 'x');
  std::size_t offset = 0;
  fw::net::HttpRequest request{.method = "PUT", .url = server.url("/echo")};
  request.body_size = payload.size();
  request.body_source = [&](char* buffer, std::size_t capacity) {
    std::size_t n = std::min(capacity, payload.size() - offset);
    std::copy_n(payload.data() + offset, n, buffer);
    offset += n;
    return n;
  };
  auto reply = fetch(request);
  ASSERT_TRUE(reply) << reply.error();
  EXPECT_EQ(reply->body.size(), payload.size() + 4);
  auto seen = server.requests().back();
  EXPECT_EQ(seen.headers["content-length"], std::to_string(payload.size()));
  EXPECT_EQ(seen.headers.count("transfer-encoding"), 0u);
}

TEST(HttpClient, RefusesOtherSchemesWithoutConnecting) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
    auto reply = fetch({.url = url});
    ASSERT_FALSE(reply) << url;
    EXPECT_EQ(reply.error(), "only http and https addresses are allowed");
  }
}

TEST(HttpClient, CancelStopsTheTransfer) {
  LocalHttpServer server(routes);
  std::atomic<bool> cancel{true};
  auto reply = fetch({.url = server.url("/hello"), .cancel = &cancel});
  ASSERT_FALSE(reply);
  EXPECT_EQ(reply.error(), "the request was cancelled");
}

// A port that takes connections and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 4) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stalled"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Process-wide, so it runs in a child of its own.
TEST(HttpClientDeathTest, AbortingEveryTransferEndsOneInFlightAndRefusesLaterOnes) {
  EXPECT_EXIT(
      {
        SilentServer server;
        std::thread abort([] {
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          fw::net::abort_all_transfers();
        });
        auto stalled = fetch({.url = server.url()});
        abort.join();
        auto later = fetch({.url = server.url()});
        bool ok = !stalled && stalled.error() == "the request was cancelled" && !later &&
                  later.error() == "the request was cancelled";
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
