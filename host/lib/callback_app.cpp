#include "host/lib/callback_app.h"

#include <atomic>

namespace host {
namespace {
// Written by set-up and by the end of an application, read by the callbacks.
std::atomic<fw::App*> current{nullptr};
}  // namespace

fw::App* callback_app() { return current.load(std::memory_order_acquire); }

bool CallbackAppLease::take(fw::App& app) {
  fw::App* expected = nullptr;
  if (!current.compare_exchange_strong(expected, &app, std::memory_order_acq_rel)) return false;
  held_ = &app;
  return true;
}

CallbackAppLease::~CallbackAppLease() {
  if (!held_) return;
  fw::App* expected = held_;
  current.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

}  // namespace host
