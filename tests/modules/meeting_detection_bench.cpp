// What one detection poll costs the main thread: on the simulated desktop
// with 100 windows and six browsers of 50 tabs each, and on the real X
// server with 50 windows. Every tier runs in full (no meeting is found).
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "manual_scheduler.h"
#include "modules/meeting_detection/md_log.h"
#include "modules/meeting_detection/meeting_detector.h"
#include "os/sim/sim_desktop.h"

namespace {

using namespace std::chrono_literals;
using meeting_detection::MeetingDetector;

constexpr double kBudgetMicros = 2000;

// Runs polls through the detector's own timer and answers microseconds per poll.
double per_poll(meeting_detection::DetectorServices services, testing_support::ManualScheduler& loop, int polls) {
  MeetingDetector detector(services);
  detector.start_detection([](auto&, auto&, auto&, auto&) {}, [] {});
  loop.run_due();  // warm-up poll
  auto begin = std::chrono::steady_clock::now();
  loop.advance(polls * MeetingDetector::kPollingInterval);
  auto elapsed = std::chrono::steady_clock::now() - begin;
  detector.stop_detection();
  return std::chrono::duration<double, std::micro>(elapsed).count() / polls;
}

void report(const char* what, double micros) {
  std::printf("meeting detection poll, %s: %.1f us per poll (%.3f of the 2 ms budget)\n", what, micros,
              micros / kBudgetMicros);
}

void simulated() {
  os::sim::SimDesktop desk;
  testing_support::ManualScheduler loop;
  desk.add_app("us.zoom.xos", "zoom.us", true);  // in front, idle: tier 1 reads the window list
  pid_t whatsapp = desk.add_app("net.whatsapp.WhatsApp", "WhatsApp");
  desk.titles[whatsapp] = std::vector<std::string>{"WhatsApp", "Chats"};
  const char* browsers[][2] = {{"com.google.Chrome", "Google Chrome"},      {"com.apple.Safari", "Safari"},
                               {"com.microsoft.edgemac", "Microsoft Edge"}, {"org.mozilla.firefox", "Firefox"},
                               {"com.brave.Browser", "Brave Browser"},      {"company.thebrowser.Browser", "Arc"}};
  std::vector<os::ScreenWindow> windows;
  for (auto& [bundle, name] : browsers) {
    desk.add_app(std::string(bundle), name);
    std::vector<std::pair<std::string, std::string>> tabs;
    for (int i = 0; i < 50; ++i)
      tabs.push_back({"https://docs.example.com/document/" + std::to_string(i) + "/edit?usp=sharing",
                      "Quarterly planning notes " + std::to_string(i) + " - Documents"});
    desk.set_tabs(bundle, tabs);
  }
  for (int i = 0; i < 20; ++i) desk.add_app("org.example.app" + std::to_string(i), "App " + std::to_string(i));
  for (int i = 0; i < 99; ++i) windows.push_back({"App " + std::to_string(i % 20), "Window " + std::to_string(i), 0});
  windows.push_back({"zoom.us", "Zoom Workplace", 0});
  for (int i = 0; i < 4; ++i) windows.push_back({"WhatsApp", "WhatsApp", 0});
  desk.windows = windows;
  report("simulated desktop (100 windows, 6 browsers x 50 tabs)", per_poll({&desk, &desk, &desk, &loop}, loop, 2000));
}

void real_x11() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::printf("meeting detection poll, X11: skipped (no display)\n");
    return;
  }
  const char* classes[] = {"zoom",  "google-chrome", "slack",  "gedit", "firefox",
                           "xterm", "nautilus",      "evince", "code",  "thunderbird"};
  Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom name_atom = XInternAtom(display, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  std::vector<Window> windows;
  for (int i = 0; i < 50; ++i) {
    Window w = XCreateSimpleWindow(display, DefaultRootWindow(display), i, i, 50, 40, 0, 0, 0);
    std::string wm_class = std::string(classes[i % 10]) + '\0' + classes[i % 10] + '\0';
    XChangeProperty(display, w, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(wm_class.data()), static_cast<int>(wm_class.size()));
    std::string title = i % 10 == 0 ? "Zoom Workplace" : "Window title number " + std::to_string(i);
    XChangeProperty(display, w, name_atom, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    long pid = 4200000 + i % 10;
    XChangeProperty(display, w, pid_atom, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&pid), 1);
    XMapWindow(display, w);
    windows.push_back(w);
  }
  XSync(display, False);
  XSetInputFocus(display, windows[0], RevertToParent, CurrentTime);  // Zoom in front, idle
  XSync(display, False);

  testing_support::ManualScheduler loop;
  auto services = meeting_detection::DetectorServices::system();
  services.scheduler = &loop;
  report("X11 (50 windows, Zoom in front, Chrome and Firefox running)", per_poll(services, loop, 500));

  for (Window w : windows) XDestroyWindow(display, w);
  XCloseDisplay(display);
}

}  // namespace

int main() {
  // Scripts cannot run on Linux: each poll logs that for each browser. Not timed here.
  meeting_detection::set_log_sink([](const std::string&) {});
  simulated();
  real_x11();
  return 0;
}
