// The system-audio module on the scripted audio system: what the C
// callbacks received, the module's log lines, and a clean module between
// tests (nothing capturing, short waits).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "modules/system_audio/operation_queue.h"
#include "modules/system_audio/sa_log.h"
#include "modules/system_audio/system_audio.h"
#include "os/sim/fake_audio.h"

namespace system_audio_test {

// What the C audio callbacks received; the callbacks are plain functions, so
// this lives in a global.
struct Received {
  std::mutex mutex;
  std::vector<std::int16_t> samples;
  std::vector<std::int32_t> rates;
  int calls = 0;

  static Received& get() {
    static Received received;
    return received;
  }
  static void callback(const std::uint8_t* bytes, std::int32_t byte_count, std::int32_t sampleRate) {
    auto& self = get();
    std::lock_guard lock(self.mutex);
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes);
    self.samples.insert(self.samples.end(), samples, samples + byte_count / 2);
    self.rates.push_back(sampleRate);
    ++self.calls;
  }
  static int callCount() {
    auto& self = get();
    std::lock_guard lock(self.mutex);
    return self.calls;
  }
  void clear() {
    std::lock_guard lock(mutex);
    samples.clear();
    rates.clear();
    calls = 0;
  }
};

// A module text answer, freed; "<null>" for NULL.
inline std::string take(char* text) {
  if (!text) return "<null>";
  std::string copy(text);
  std::free(text);
  return copy;
}

class SystemAudioModule : public testing::Test {
 protected:
  void SetUp() override {
    os::use_audio_system(fake);
    system_audio::set_log_sink([this](const std::string& line) {
      std::lock_guard lock(linesMutex);
      lines.push_back(line);
    });
    system_audio::waits() = {std::chrono::milliseconds(2000), std::chrono::milliseconds(2000),
                             std::chrono::milliseconds(2000)};
    Received::get().clear();
  }
  void TearDown() override {
    fake->resume();
    stopAudioCapture();
    stopMicCapture();
    system_audio::drain();
    system_audio::set_log_sink(nullptr);
    system_audio::waits() = {};
    os::use_audio_system(nullptr);
  }

  std::vector<std::string> logLines() {
    std::lock_guard lock(linesMutex);
    return lines;
  }
  void clearLog() {
    std::lock_guard lock(linesMutex);
    lines.clear();
  }
  bool logged(const std::string& line) {
    auto all = logLines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  std::shared_ptr<os::sim::FakeAudioSystem> fake = std::make_shared<os::sim::FakeAudioSystem>();
  std::mutex linesMutex;
  std::vector<std::string> lines;
};

}  // namespace system_audio_test
