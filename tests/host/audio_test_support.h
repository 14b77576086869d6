// The host on the in-memory backend with the main page listening to both
// audio events, and helpers to read those events back as samples.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/audio_capture.h"
#include "tests/host/host_app.h"

namespace test {

struct AudioEvent {
  std::string name;
  base::Json payload;
  std::vector<std::int16_t> samples;  // decoded from payload.data
};

inline std::vector<std::int16_t> decode_pcm(const std::string& base64) {
  gsize size = 0;
  guchar* bytes = g_base64_decode(base64.c_str(), &size);
  std::vector<std::int16_t> samples(size / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  g_free(bytes);
  return samples;
}

class AudioHost : public HostApp {
 public:
  AudioHost() {
    backend->set_page_uri("main", "app://localhost/index.html");
    for (const char* event : {"mic-audio-data", "system-audio-data", "audio-capture-lost", "audio-capture-restored"})
      EXPECT_TRUE(backend->send("main", backend->message("plugin:event|listen", {{"event", event}})));
    EXPECT_TRUE(backend->send("main", backend->message("__ready__")));
  }
  host::audio::AudioCapture& capture() { return *host::audio::audio_capture(*app); }

  // Every audio event delivered so far.
  std::vector<AudioEvent> take_events() {
    backend->drain();
    return parse_scripts();
  }

  // Waits (running the main queue) until the events hold at least `samples`
  // samples of `name`, or the time is up; returns what came.
  std::vector<AudioEvent> wait_for_samples(const std::string& name, std::size_t samples,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::vector<AudioEvent> events;
    std::size_t have = 0;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (have < samples && std::chrono::steady_clock::now() < deadline) {
      backend->run_for(std::chrono::milliseconds(20));
      for (auto& event : parse_scripts()) {
        if (event.name == name) have += event.samples.size();
        events.push_back(std::move(event));
      }
    }
    return events;
  }

 private:
  std::vector<AudioEvent> parse_scripts() {
    static const std::string kPrefix = "window.__TOLVEK__&&window.__TOLVEK__.__dispatch(";
    std::vector<AudioEvent> events;
    auto& scripts = backend->window("main")->scripts;
    for (const auto& script : scripts) {
      if (script.rfind(kPrefix, 0) != 0) continue;
      auto call = base::Json::parse("[" + script.substr(kPrefix.size(), script.size() - kPrefix.size() - 1) + "]");
      AudioEvent event{call[0].get<std::string>(), call[1], {}};
      if (event.payload.is_object() && event.payload.contains("data"))
        event.samples = decode_pcm(event.payload["data"].get<std::string>());
      events.push_back(std::move(event));
    }
    scripts.clear();
    return events;
  }
};

inline std::vector<std::int16_t> samples_of(const std::vector<AudioEvent>& events, const std::string& name) {
  std::vector<std::int16_t> all;
  for (const auto& event : events)
    if (event.name == name) all.insert(all.end(), event.samples.begin(), event.samples.end());
  return all;
}

// Frequency from rising zero crossings, over samples at 16 kHz.
inline double dominant_frequency(const std::vector<std::int16_t>& samples) {
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  if (crossings < 2) return 0;
  return (crossings - 1) * 16000.0 / static_cast<double>(last - first);
}

}  // namespace test
