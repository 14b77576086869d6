#include "modules/permissions/permissions.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "os/permission_probes.h"

namespace {
constexpr std::chrono::seconds kMicrophonePromptWait{10};
constexpr std::chrono::seconds kScreenContentWait{5};

constexpr int32_t kNotDetermined = 0;
constexpr int32_t kDenied = 1;
constexpr int32_t kGranted = 2;
constexpr int32_t kRestricted = 3;

// Shared by the waiting caller and the completion: a completion that comes
// after the wait gave up still writes into a cell that exists.
struct AnswerCell {
  explicit AnswerCell(int32_t initial) : value(initial) {}
  std::mutex mutex;  // guards value and answered
  std::condition_variable signal;
  int32_t value;
  bool answered = false;

  void answer(int32_t code) {
    {
      std::lock_guard lock(mutex);
      value = code;
      answered = true;
    }
    signal.notify_all();
  }
  // True when answered within limit.
  bool wait(std::chrono::seconds limit) {
    std::unique_lock lock(mutex);
    return signal.wait_for(lock, limit, [this] { return answered; });
  }
  int32_t read() {
    std::lock_guard lock(mutex);
    return value;
  }
};

// Nothing may leave a C function as an exception; fallback is the code that
// claims the least.
template <typename Fn>
int32_t guarded(int32_t fallback, Fn fn) noexcept {
  try {
    return fn();
  } catch (...) {
    return fallback;
  }
}

int32_t granted_or_not(bool granted) { return granted ? kGranted : kDenied; }
}  // namespace

extern "C" int32_t checkMicrophonePermission(void) {
  return guarded(kNotDetermined, [] {
    switch (os::permission_probes()->microphone_access()) {
      case os::MicrophoneAccess::NotDetermined:
        return kNotDetermined;
      case os::MicrophoneAccess::Restricted:
        return kRestricted;
      case os::MicrophoneAccess::Denied:
        return kDenied;
      case os::MicrophoneAccess::Authorized:
        return kGranted;
    }
    return kNotDetermined;
  });
}

extern "C" int32_t requestMicrophonePermission(void) {
  return guarded(kNotDetermined, [] {
    auto cell = std::make_shared<AnswerCell>(kNotDetermined);
    os::permission_probes()->request_microphone_access([cell](bool granted) { cell->answer(granted_or_not(granted)); });
    cell->wait(kMicrophonePromptWait);
    return cell->read();
  });
}

extern "C" int32_t checkScreenRecordingPermission(void) {
  return guarded(kDenied, [] {
    auto cell = std::make_shared<AnswerCell>(kDenied);
    os::permission_probes()->query_screen_content([cell](bool available) {
      // No content (an error included) leaves "not available" in the cell.
      cell->answer(available ? kGranted : kDenied);
    });
    if (!cell->wait(kScreenContentWait)) return kNotDetermined;
    return cell->read();
  });
}

extern "C" int32_t requestScreenRecordingPermission(void) {
  return guarded(kDenied, [] { return granted_or_not(os::permission_probes()->request_screen_capture_access()); });
}

extern "C" int32_t checkAccessibilityPermission(void) {
  return guarded(kDenied, [] { return granted_or_not(os::permission_probes()->accessibility_trusted(false)); });
}

extern "C" int32_t requestAccessibilityPermission(void) {
  return guarded(kDenied, [] { return granted_or_not(os::permission_probes()->accessibility_trusted(true)); });
}
