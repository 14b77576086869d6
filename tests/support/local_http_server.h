// A small HTTP/1.1 server on 127.0.0.1 for tests: routes answer from a
// handler, every request is recorded. One connection at a time.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct ServedRequest {
  std::string method;
  std::string target;                          // path and query
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::size_t body_size = 0;  // also counted when bodies are discarded
};

struct ServedResponse {
  int status = 200;
  // Content-Length is added unless given here.
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Sent after the body, one chunk per call, until it returns false or the
  // client goes: for an endless or a slow answer. The connection then closes,
  // and no Content-Length is added.
  std::function<bool(std::string& chunk)> more;
};

class LocalHttpServer {
 public:
  using Handler = std::function<ServedResponse(const ServedRequest&)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();

  int port() const { return port_; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<ServedRequest> requests() const;
  int connections() const { return connections_; }
  // Read request bodies and drop them (only their size is kept): for large
  // uploads whose memory use a test measures.
  void discard_bodies(bool discard) { discard_bodies_ = discard; }

 private:
  void serve();

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::atomic<bool> discard_bodies_{false};
  mutable std::mutex mutex_;  // guards requests_
  std::vector<ServedRequest> requests_;
  std::thread thread_;
};

}  // namespace testing_support
