#include "framework/plugins/http/http_plugin.h"

#include <condition_variable>
#include <deque>
#include <mutex>

#include "framework/app/app.h"
#include "framework/bridge/base64.h"
#include "framework/bridge/typed_command.h"
#include "framework/net/http_client.h"
#include "framework/plugins/http/url_admission.h"
#include "framework/runtime/thread_pool.h"

namespace fw {
namespace {

constexpr const char* kCancelled = "the request was cancelled";
// Transfers wait on servers and on pages reading their bodies: a pool of
// their own keeps them from starving the runtime's blocking work.
constexpr std::size_t kTransferThreads = 16;

bool is_token(const std::string& text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (c <= 32 || c >= 127 ||
        std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
  return true;
}

// One request and its response, shared by the request's and the body's
// resources and the thread that runs the transfer.
class Transfer {
 public:
  Transfer(App& app, const HttpPluginOptions& options, std::string owner, Scopes scopes)
      : app_(app), options_(options), owner_(std::move(owner)), scopes_(std::move(scopes)) {}

  net::HttpRequest request;
  ResourceId request_id = 0;

  // Stops the transfer; what was buffered is dropped, so the next read of
  // the body reports the cancellation.
  void cancel() {
    cancelled_ = true;
    std::lock_guard lock(mutex_);
    pieces_.clear();
    buffered_ = 0;
    room_.notify_all();
  }

  // Runs on a transfer thread; send_reply answers fetch_send.
  void run(Reply send_reply) {
    if (cancelled_) {
      send_reply(base::Error{kCancelled});
      return;
    }
    std::string refused;
    request.cancel = &cancelled_;
    request.allow_redirect = [this, &refused](const std::string& url) {
      if (admit_url(scopes_, url)) return true;
      refused = net::without_secrets(url);
      return false;
    };
    bool head_sent = false;
    auto head = net::perform(
        request, [this](const char* data, std::size_t size) { return take_in(data, size); },
        [&](const net::HttpResponseHead& head) {
          head_sent = true;
          body_id_ = app_.resources().add(owner_, std::make_shared<Body>(self_.lock()));
          base::Json headers = base::Json::array();
          for (const auto& [name, value] : head.headers) headers.push_back(base::Json::array({name, value}));
          send_reply(base::Json{{"status", head.status}, {"url", head.url}, {"headers", headers}, {"rid", body_id_}});
        });
    std::optional<std::string> failure;
    if (!head)
      failure = cancelled_ ? std::string(kCancelled) : !refused.empty() ? kUrlNotAllowed + refused : head.error();
    app_.resources().remove(owner_, request_id);
    if (!head_sent) {
      send_reply(base::Error{*failure});
      return;
    }
    finish(std::move(failure));
  }

  // fetch_read_body: the next part of the body now, or as soon as there is one.
  void read(Reply reply) {
    std::unique_lock lock(mutex_);
    if (pending_read_) {
      lock.unlock();
      reply(base::Error{"a read of this body is already waiting"});
      return;
    }
    if (buffered_ == 0 && !finished_) {
      pending_read_ = std::move(reply);
      return;
    }
    answer(std::move(reply), lock);
  }

  void set_self(const std::shared_ptr<Transfer>& self) { self_ = self; }

 private:
  class Body final : public Resource {
   public:
    explicit Body(std::shared_ptr<Transfer> transfer) : transfer_(std::move(transfer)) {}
    void close() override { transfer_->cancel(); }
    Transfer& transfer() { return *transfer_; }

   private:
    std::shared_ptr<Transfer> transfer_;
  };
  friend class HttpPlugin;

  bool take_in(const char* data, std::size_t size) {
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] { return buffered_ < options_.max_buffered || cancelled_; });
    if (cancelled_) return false;
    pieces_.emplace_back(data, size);
    buffered_ += size;
    if (auto& high = options_.buffered_high_water) {
      std::size_t seen = high->load();
      while (buffered_ > seen && !high->compare_exchange_weak(seen, buffered_)) {
      }
    }
    if (pending_read_) answer(std::exchange(pending_read_, nullptr), lock);
    return true;
  }

  void finish(std::optional<std::string> failure) {
    std::unique_lock lock(mutex_);
    finished_ = true;
    failure_ = std::move(failure);
    if (pending_read_) answer(std::exchange(pending_read_, nullptr), lock);
  }

  // Answers one read with what is buffered, or at the end with the end or
  // the failure (a failure after some bytes is the next read's answer).
  // Releases the lock before the reply is encoded and sent.
  void answer(Reply reply, std::unique_lock<std::mutex>& lock) {
    std::string chunk;
    while (!pieces_.empty() && chunk.size() < options_.read_chunk) {
      std::string& piece = pieces_.front();
      std::size_t n = std::min(piece.size(), options_.read_chunk - chunk.size());
      chunk.append(piece, 0, n);
      if (n == piece.size())
        pieces_.pop_front();
      else
        piece.erase(0, n);
    }
    buffered_ -= chunk.size();
    bool drained = finished_ && buffered_ == 0;
    std::optional<std::string> failure = drained ? failure_ : std::nullopt;
    bool last = drained && (chunk.empty() || !failure);
    lock.unlock();
    room_.notify_all();
    if (last) app_.resources().remove(owner_, body_id_);
    if (failure && chunk.empty()) {
      reply(base::Error{*failure});
      return;
    }
    reply(base::Json{{"data", base64::encode(chunk)}, {"done", last}});
  }

  App& app_;
  const HttpPluginOptions options_;
  std::string owner_;
  Scopes scopes_;
  std::weak_ptr<Transfer> self_;
  ResourceId body_id_ = 0;
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;  // guards everything below
  std::condition_variable room_;
  std::deque<std::string> pieces_;
  std::size_t buffered_ = 0;
  bool finished_ = false;
  std::optional<std::string> failure_;
  Reply pending_read_;
};

class RequestResource final : public Resource {
 public:
  explicit RequestResource(std::shared_ptr<Transfer> transfer) : transfer(std::move(transfer)) {}
  void close() override { transfer->cancel(); }
  std::shared_ptr<Transfer> transfer;
  bool sent = false;
};

struct FetchArgs {
  std::string method, url;
  net::Headers headers;
  // Moved into the request when the body runs, so the bytes are held once.
  mutable std::optional<std::string> data;
  std::optional<std::uint32_t> connect_timeout, max_redirections;
};

struct RidArgs {
  std::uint32_t rid = 0;
};

RidArgs read_rid(ArgReader& args) { return RidArgs{args.required<std::uint32_t>("rid")}; }

FetchArgs read_fetch(ArgReader& args) {
  FetchArgs a;
  a.method = args.optional<std::string>("method").value_or("GET");
  a.url = args.required<std::string>("url");
  auto headers = args.optional<base::Json>("headers").value_or(base::Json::array());
  bool headers_ok = headers.is_array();
  for (const auto& pair : headers) {
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
      headers_ok = false;
      break;
    }
    auto name = pair[0].get<std::string>(), value = pair[1].get<std::string>();
    // A line break in a header would let the page write a header of its own choosing.
    if (!is_token(name) || value.find_first_of("\r\n") != std::string::npos || value.find('\0') != std::string::npos) {
      headers_ok = false;
      break;
    }
    a.headers.emplace_back(std::move(name), std::move(value));
  }
  if (!headers_ok) args.reject("headers", "expected a list of [name, value] pairs of valid header text");
  if (!is_token(a.method)) args.reject("method", "not an HTTP method");
  a.data = args.optional_bytes("data");
  a.connect_timeout = args.optional<std::uint32_t>("connectTimeout");
  a.max_redirections = args.optional<std::uint32_t>("maxRedirections");
  return a;
}

class HttpPlugin final : public Plugin {
 public:
  explicit HttpPlugin(HttpPluginOptions options) : options_(std::move(options)) {}

  std::string name() const override { return "http"; }
  base::Result<void> init(App& app) override {
    app_ = &app;
    return {};
  }

  void register_commands(CommandTable& table) override {
    table.add("plugin:http|fetch", CommandKind::Immediate,
              typed_command<FetchArgs>(
                  read_fetch, [this](const FetchArgs& a, const CallInfo& call) -> base::Result<base::Json> {
                    auto url = admit_url(call.scopes, a.url);
                    // Named without its query, where a signed address keeps its credential.
                    if (!url) return base::Error{kUrlNotAllowed + net::without_secrets(a.url)};
                    auto transfer = std::make_shared<Transfer>(*app_, options_, call.window_label, call.scopes);
                    transfer->set_self(transfer);
                    transfer->request.method = a.method;
                    transfer->request.url = *url;
                    transfer->request.headers = a.headers;
                    transfer->request.body = std::move(a.data);
                    if (a.connect_timeout) transfer->request.connect_timeout_ms = *a.connect_timeout;
                    if (a.max_redirections) transfer->request.max_redirects = static_cast<int>(*a.max_redirections);
                    transfer->request_id =
                        app_->resources().add(call.window_label, std::make_shared<RequestResource>(transfer));
                    return base::Json(transfer->request_id);
                  }));
    table.add_deferred("plugin:http|fetch_send",
                       deferred_command<RidArgs>(read_rid, [this](const RidArgs& a, const CallInfo& call, Reply reply) {
                         auto request = app_->resources().get<RequestResource>(call.window_label, a.rid);
                         if (!request) return reply(base::Error{request.error()});
                         if (request.value()->sent) return reply(base::Error{"the request was already sent"});
                         request.value()->sent = true;
                         auto transfer = request.value()->transfer;
                         pool_.submit([transfer, reply = std::move(reply)] { transfer->run(reply); });
                       }));
    table.add_deferred("plugin:http|fetch_read_body",
                       deferred_command<RidArgs>(read_rid, [this](const RidArgs& a, const CallInfo& call, Reply reply) {
                         auto body = app_->resources().get<Transfer::Body>(call.window_label, a.rid);
                         if (!body) return reply(base::Error{body.error()});
                         body.value()->transfer().read(std::move(reply));
                       }));
    table.add(
        "plugin:http|fetch_cancel", CommandKind::Immediate,
        typed_command<RidArgs>(read_rid, [this](const RidArgs& a, const CallInfo& call) -> base::Result<base::Json> {
          auto request = app_->resources().get<RequestResource>(call.window_label, a.rid);
          if (!request) return base::Error{request.error()};
          request.value()->transfer->cancel();
          return base::Json(nullptr);
        }));
  }

 private:
  HttpPluginOptions options_;
  App* app_ = nullptr;
  ThreadPool pool_{"fw-http", kTransferThreads};
};

}  // namespace

std::unique_ptr<Plugin> make_http_plugin(HttpPluginOptions options) {
  return std::make_unique<HttpPlugin>(std::move(options));
}

}  // namespace fw
