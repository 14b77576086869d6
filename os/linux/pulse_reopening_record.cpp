#include "os/linux/pulse_reopening_record.h"

#include <chrono>

#include "os/linux/pulse_queries.h"

namespace os::pulse {
namespace {

// How often the watcher looks at the connection when nothing woke it, and
// how soon it tries again while the server is away.
constexpr auto kWatchInterval = std::chrono::milliseconds(200);

}  // namespace

ReopeningRecord::ReopeningRecord(Options options, RecordStream::OnData on_data, RecordStream::OnFailure on_failure)
    : options_(std::move(options)), on_data_(std::move(on_data)), on_failure_(std::move(on_failure)) {}

base::Result<std::unique_ptr<ReopeningRecord>> ReopeningRecord::open(Options options, RecordStream::OnData on_data,
                                                                     RecordStream::OnFailure on_failure) {
  std::unique_ptr<ReopeningRecord> record(
      new ReopeningRecord(std::move(options), std::move(on_data), std::move(on_failure)));
  if (auto connected = record->connect(); !connected) return base::Error{connected.error()};
  if (auto opened = record->open_stream(); !opened) return base::Error{opened.error()};
  return record;
}

ReopeningRecord::~ReopeningRecord() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  woken_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  stream_.reset();
  if (loop_) {
    PulseLoop::Lock lock(*loop_);
    pa_context_set_subscribe_callback(loop_->context(), nullptr, nullptr);
  }
}

base::Result<void> ReopeningRecord::start() {
  if (stream_)
    if (auto uncorked = stream_->uncork(); !uncorked) return uncorked;
  started_.store(true, std::memory_order_release);
  if (!watcher_.joinable()) watcher_ = std::thread([this] { watch(); });
  return {};
}

void ReopeningRecord::set_on_connection(OnConnection on_connection) {
  std::lock_guard lock(mutex_);
  on_connection_ = std::move(on_connection);
}

void ReopeningRecord::set_on_source(OnSource on_source) {
  std::lock_guard lock(mutex_);
  on_source_ = std::move(on_source);
}

base::Result<void> ReopeningRecord::connect() {
  auto loop = PulseLoop::connect(options_.client_name);
  if (!loop) return base::Error{loop.error()};
  loop_ = loop.value();
  subscribed_ = false;
  if (!options_.follow) return {};
  PulseLoop::Lock lock(*loop_);
  pa_context_set_subscribe_callback(
      loop_->context(),
      [](pa_context*, pa_subscription_event_type_t, std::uint32_t, void* user) {
        static_cast<ReopeningRecord*>(user)->wake();
      },
      this);
  auto* op = pa_context_subscribe(
      loop_->context(),
      static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SERVER | PA_SUBSCRIPTION_MASK_SINK |
                                          PA_SUBSCRIPTION_MASK_SOURCE),
      [](pa_context*, int, void* user) {
        auto* self = static_cast<ReopeningRecord*>(user);
        self->subscribed_ = true;
        self->loop_->signal();
      },
      this);
  if (!finish(*loop_, op, subscribed_)) return base::Error{loop_->last_error()};
  return {};
}

base::Result<void> ReopeningRecord::open_stream() {
  base::Result<SourceFacts> source = [&]() -> base::Result<SourceFacts> {
    PulseLoop::Lock lock(*loop_);
    return options_.choose(*loop_);
  }();
  if (!source) return base::Error{source.error()};
  stream_.reset();
  auto raw = [&] {
    PulseLoop::Lock lock(*loop_);
    return new_stream(*loop_, options_.stream_name.c_str(), options_.spec);
  }();
  if (!raw) return base::Error{raw.error()};
  auto stream = std::make_unique<RecordStream>(loop_, raw.value());
  auto connected =
      stream->connect(source->name, options_.fragment, on_data_, on_failure_, options_.follow, [this] { wake(); });
  if (!connected) return base::Error{connected.error()};
  stream_ = std::move(stream);
  bool moved = opened_once_ && source->name != source_;
  source_ = source->name;
  opened_once_ = true;
  // Recording again after the server was away, or from another source, is
  // told before its first audio.
  if (lost()) tell(true);
  if (moved) tell_source(source.value());
  if (started_.load(std::memory_order_acquire))
    if (auto uncorked = stream_->uncork(); !uncorked) return base::Error{uncorked.error()};
  return {};
}

void ReopeningRecord::wake() {
  {
    std::lock_guard lock(mutex_);
    recheck_ = true;
  }
  woken_.notify_all();
}

void ReopeningRecord::tell(bool running) {
  lost_.store(!running, std::memory_order_release);
  OnConnection on_connection;
  {
    std::lock_guard lock(mutex_);
    on_connection = on_connection_;
  }
  if (on_connection) on_connection(running);
}

void ReopeningRecord::tell_source(const std::optional<SourceFacts>& source) {
  OnSource on_source;
  {
    std::lock_guard lock(mutex_);
    on_source = on_source_;
  }
  if (on_source) on_source(source);
}

void ReopeningRecord::drop_source() {
  if (source_.empty()) return;
  source_.clear();
  tell_source(std::nullopt);
}

// Whether the source recorded last is still there; a connection that fails
// meanwhile is the server's going, not the source's, and counts as yes.
bool ReopeningRecord::source_exists() {
  if (source_.empty() || !loop_) return false;
  PulseLoop::Lock lock(*loop_);
  return source_by_name(*loop_, source_) || !loop_->connected();
}

void ReopeningRecord::watch() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    woken_.wait_for(lock, kWatchInterval, [this] { return stopping_ || recheck_; });
    if (stopping_) break;
    bool recheck = recheck_;
    recheck_ = false;
    lock.unlock();
    if (recheck || !healthy()) tend();
    lock.lock();
  }
}

bool ReopeningRecord::healthy() {
  if (lost() || !loop_ || !stream_ || stream_->lost()) return false;
  PulseLoop::Lock lock(*loop_);
  return loop_->connected();
}

// The watcher's turn: a connection again when the server went away, and the
// stream on the source chosen now when it is not there already.
void ReopeningRecord::tend() {
  bool connected = false;
  if (loop_) {
    PulseLoop::Lock lock(*loop_);
    connected = loop_->connected();
  }
  if (!connected) {
    stream_.reset();
    if (loop_) {
      PulseLoop::Lock lock(*loop_);
      pa_context_set_subscribe_callback(loop_->context(), nullptr, nullptr);
    }
    loop_.reset();
    if (!lost()) tell(false);
    if (!connect()) {
      loop_.reset();
      return;
    }
  }
  if (stream_ && !stream_->lost()) {
    if (!options_.follow) return;
    base::Result<SourceFacts> source = [&]() -> base::Result<SourceFacts> {
      PulseLoop::Lock lock(*loop_);
      return options_.choose(*loop_);
    }();
    if (source && source->name == source_) return;
    if (!source) {
      // Nothing to record from for now (no output at all): wait for one.
      stream_.reset();
      drop_source();
      return;
    }
  } else if (stream_ && options_.follow && !source_exists()) {
    // A pinned stream whose source went away is ended by the server.
    drop_source();
  }
  (void)open_stream();
}

}  // namespace os::pulse
