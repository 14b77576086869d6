// The one piece of process-wide state in host/: the application that the
// platform modules' plain C callbacks (which carry no context) act on. A
// lease held in the application's shell state sets it and clears it again
// when that application goes, so nothing else ever resets it.
#pragma once

namespace fw {
class App;
}

namespace host {

// The application the C callbacks act on, or nullptr before set-up and after
// it has gone. Main thread.
fw::App* callback_app();

class CallbackAppLease {
 public:
  CallbackAppLease() = default;
  ~CallbackAppLease();
  CallbackAppLease(const CallbackAppLease&) = delete;
  CallbackAppLease& operator=(const CallbackAppLease&) = delete;

  // False (changing nothing) when an application is already set.
  bool take(fw::App& app);

 private:
  fw::App* held_ = nullptr;
};

}  // namespace host
