// A record stream that outlasts what happens to the sound server around it.
// When the server goes away, a watcher thread connects again as soon as it
// is back and records on from the source chosen then; with follow set, the
// stream is pinned to its source (the server may not move it elsewhere) and
// goes over to whatever source choose() names after each change of the
// server's defaults, sinks or sources, and after the server ends it (as it
// does when the source goes away).
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/result.h"
#include "os/linux/pulse_loop.h"
#include "os/linux/pulse_queries.h"
#include "os/linux/pulse_record_stream.h"

namespace os::pulse {

class ReopeningRecord {
 public:
  // The source to record now, asked with the loop's lock held; an error when
  // there is none to record for the moment.
  using Choose = std::function<base::Result<SourceFacts>(PulseLoop&)>;
  // false when the server went away, true when recording runs again after that.
  using OnConnection = std::function<void(bool running)>;
  // The source went away and none took its place (nothing), or the stream
  // records from another source than before (its facts).
  using OnSource = std::function<void(const std::optional<SourceFacts>& source)>;

  struct Options {
    std::string client_name;
    std::string stream_name;
    pa_sample_spec spec{};
    pa_usec_t fragment = 0;
    Choose choose;
    bool follow = false;
  };

  // Connects and opens the stream corked; data arrives on a loop's thread
  // once started.
  static base::Result<std::unique_ptr<ReopeningRecord>> open(Options options, RecordStream::OnData on_data,
                                                             RecordStream::OnFailure on_failure);
  // Stops the watcher, then the stream, then the connection.
  ~ReopeningRecord();
  ReopeningRecord(const ReopeningRecord&) = delete;
  ReopeningRecord& operator=(const ReopeningRecord&) = delete;

  base::Result<void> start();
  void set_on_connection(OnConnection on_connection);
  void set_on_source(OnSource on_source);
  // True while the server is away and nothing is recorded.
  bool lost() const { return lost_.load(std::memory_order_acquire); }

 private:
  ReopeningRecord(Options options, RecordStream::OnData on_data, RecordStream::OnFailure on_failure);

  base::Result<void> connect();      // a new connection, subscribed when following
  base::Result<void> open_stream();  // on the chosen source; uncorked once started
  void watch();
  bool healthy();
  void tend();
  void wake();
  void tell(bool running);
  void tell_source(const std::optional<SourceFacts>& source);
  // The stream's source is gone for good (the server still runs): says so once.
  void drop_source();
  bool source_exists();  // the loop's lock not held
  const Options options_;
  const RecordStream::OnData on_data_;
  const RecordStream::OnFailure on_failure_;

  // Touched by open() and start() before the watcher runs, then only by it.
  std::shared_ptr<PulseLoop> loop_;
  std::unique_ptr<RecordStream> stream_;
  std::string source_;        // empty while there is none to record from
  bool opened_once_ = false;  // a source after the first is told
  bool subscribed_ = false;   // the loop's lock held

  std::atomic<bool> started_{false};
  std::atomic<bool> lost_{false};

  std::mutex mutex_;  // guards the three below; never held while the loop's lock is taken
  std::condition_variable woken_;
  bool recheck_ = false;
  bool stopping_ = false;
  OnConnection on_connection_;
  OnSource on_source_;
  std::thread watcher_;
};

}  // namespace os::pulse
