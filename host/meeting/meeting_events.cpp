#include "host/meeting/meeting_events.h"

#include <atomic>
#include <optional>
#include <string>

#include "base/log.h"
#include "contract/host_events.h"
#include "host/lib/callback_app.h"
#include "host/lib/shell_state.h"
#include "host/meeting/module_text.h"
#include "host/meeting/platform_display_name.h"

namespace host::meeting {
namespace {

// Whether the application has started detection: until then it gets no
// meeting events, whatever the module reports.
struct MeetingEventsTarget {
  std::atomic<bool> started{false};
};

bool started(fw::App* app) {
  if (!app) return false;
  auto target = app->state().get<MeetingEventsTarget>();
  return target && target->started.load(std::memory_order_acquire);
}

base::Json text_or_null(const char* text) { return text ? base::Json(copy_module_text(text)) : base::Json(nullptr); }

}  // namespace

bool send_meeting_events_to(fw::App& app) {
  app.state().get_or_make<MeetingEventsTarget>()->started.store(true, std::memory_order_release);
  return shell_state(app)->serve_platform_callbacks(app) || callback_app() == &app;
}

void report_meeting_detected(fw::App* app, const char* platform, const char* title, const char* url,
                             const char* source) {
  if (!platform || !source) return;
  base::Json payload = base::Json::object();
  const std::string platform_id = copy_module_text(platform);
  const std::string source_text = copy_module_text(source);
  const char* display_name = get_platform_display_name(platform_id);
  base::log_out("[MeetingDetection] Meeting detected: " + std::string(display_name) + " (" + platform_id + ") via " +
                source_text);
  if (!started(app)) return;
  payload["platform"] = platform_id;
  payload["platform_display_name"] = display_name;
  payload["title"] = text_or_null(title);
  payload["url"] = text_or_null(url);
  payload["source"] = source_text;
  app->emit(event::meeting_detected, std::move(payload));
}

void report_meeting_ended(fw::App* app) {
  base::log_out("[MeetingDetection] Meeting ended");
  if (started(app)) app->emit(event::meeting_ended, nullptr);
}

void meeting_detected_callback(const char* platform, const char* title, const char* url, const char* source) {
  report_meeting_detected(callback_app(), platform, title, url, source);
}

void meeting_ended_callback() { report_meeting_ended(callback_app()); }

}  // namespace host::meeting
