// The module's asynchronous operations and the C entries' bounded wait.
//
// One thread runs every operation (list, start, stop, monitor) in the order
// the entries asked for them, so two operations never touch the capture
// objects at once, however long one of them takes. An entry waits for its
// operation up to a limit and then reads the outcome; an operation that
// finishes after its entry stopped waiting is handed to its `late` step
// instead (a start undoes itself there, so a start that answered 0 never
// captures).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace system_audio {

struct Waits {
  std::chrono::milliseconds list{5000};
  std::chrono::milliseconds start{10000};
  std::chrono::milliseconds stop{5000};
};

// The limits the entries wait for; tests shorten them.
Waits& waits();

// Posts a task to the operation thread (started on first use).
void post(std::function<void()> task);
// Returns once every task posted before the call has run. For tests.
void drain();

// Runs `operation` on the operation thread and waits up to `wait` for it.
// Nothing when the wait ran out; `late` then gets the result on that thread.
// `on_time` gets a result that its entry is still waiting for, before the
// entry can see it.
template <typename T>
std::optional<T> run_and_wait(std::chrono::milliseconds wait, std::function<T()> operation,
                              std::function<void(const T&)> late = {}, std::function<void(const T&)> on_time = {}) {
  struct Cell {
    std::mutex mutex;  // guards the rest
    std::condition_variable finished;
    std::optional<T> result;
    bool abandoned = false;
  };
  auto cell = std::make_shared<Cell>();
  post([cell, operation = std::move(operation), late = std::move(late), on_time = std::move(on_time)] {
    T value = operation();
    {
      std::lock_guard lock(cell->mutex);
      if (!cell->abandoned) {
        if (on_time) on_time(value);
        cell->result = std::move(value);
        cell->finished.notify_all();
        return;
      }
    }
    if (late) late(value);
  });
  std::unique_lock lock(cell->mutex);
  if (!cell->finished.wait_for(lock, wait, [&] { return cell->result.has_value(); })) {
    cell->abandoned = true;
    return std::nullopt;
  }
  return std::move(cell->result);
}

}  // namespace system_audio
