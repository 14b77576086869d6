#include <glib.h>

#include <ctime>
#include <memory>
#include <unordered_map>

#include "modules/meeting_detection/poll_scheduler.h"

namespace meeting_detection {
namespace {

class GlibPollScheduler : public PollScheduler {
 public:
  TaskId defer(std::function<void()> task) override { return add(0, std::move(task), false); }

  TaskId after(std::chrono::milliseconds delay, std::function<void()> task) override {
    return add(static_cast<guint>(delay.count()), std::move(task), false);
  }

  // Only GLib's own queue is touched: it is safe from any thread, the task
  // table is not.
  void post(std::function<void()> task) override {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }

  TaskId repeat(std::chrono::milliseconds interval, std::function<void()> task) override {
    return add(static_cast<guint>(interval.count()), std::move(task), true);
  }

  void cancel(TaskId task) override {
    auto found = sources_.find(task);
    if (found == sources_.end()) return;
    guint source = found->second;
    sources_.erase(found);
    g_source_remove(source);
  }

  Clock::time_point now() override { return Clock::now(); }

  std::chrono::system_clock::time_point wall_now() override { return std::chrono::system_clock::now(); }

  std::string time_of_day() override {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    size_t length = std::strftime(text, sizeof text, "%X", &local);
    return std::string(text, length);
  }

 private:
  struct Entry {
    GlibPollScheduler* owner;
    TaskId id;
    bool repeating;
    std::function<void()> task;
  };

  TaskId add(guint interval_ms, std::function<void()> task, bool repeating) {
    TaskId id = ++last_id_;
    auto* entry = new Entry{this, id, repeating, std::move(task)};
    guint source = g_timeout_add_full(G_PRIORITY_DEFAULT, interval_ms, &GlibPollScheduler::dispatch, entry,
                                      [](gpointer data) { delete static_cast<Entry*>(data); });
    sources_[id] = source;
    return id;
  }

  static gboolean dispatch(gpointer data) {
    auto* entry = static_cast<Entry*>(data);
    GlibPollScheduler* owner = entry->owner;
    TaskId id = entry->id;
    bool repeating = entry->repeating;
    // The entry stays alive through the call even if the task cancels itself:
    // GLib frees it only after dispatch returns.
    entry->task();
    if (!repeating) {
      owner->sources_.erase(id);
      return G_SOURCE_REMOVE;
    }
    return owner->sources_.count(id) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
  }

  TaskId last_id_ = 0;
  std::unordered_map<TaskId, guint> sources_;
};

}  // namespace

PollScheduler& glib_poll_scheduler() {
  static GlibPollScheduler* scheduler = new GlibPollScheduler();  // lives to process end
  return *scheduler;
}

}  // namespace meeting_detection
