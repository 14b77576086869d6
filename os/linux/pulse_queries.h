// Questions to the sound server on one connection, asked with the loop's lock
// held: each starts an operation and waits for its answer (or the loop's
// time-out). Shared by the device queries and the taps.
#pragma once

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "os/audio.h"
#include "os/linux/pulse_loop.h"

namespace os::pulse {

struct SourceFacts {
  std::uint32_t index = PA_INVALID_INDEX;
  std::string name;
  std::optional<std::string> description;
  pa_sample_spec spec{};
  bool is_monitor = false;
};

struct SinkFacts {
  std::optional<std::string> description;
  std::string monitor_source;
  pa_sample_spec spec{};
};

struct ServerFacts {
  std::string default_sink;
  std::string default_source;
};

// Waits for an operation whose callbacks set `done`; cancels it on time-out.
bool finish(PulseLoop& loop, pa_operation* op, const bool& done);

base::Result<ServerFacts> server_facts(PulseLoop& loop);
// Every source, monitors included, in the server's order.
base::Result<std::vector<SourceFacts>> all_sources(PulseLoop& loop);
base::Result<SourceFacts> source_by_name(PulseLoop& loop, const std::string& name);
base::Result<SinkFacts> sink_by_name(PulseLoop& loop, const std::string& name);
// The default output; an error when the server names none.
base::Result<SinkFacts> default_sink(PulseLoop& loop);
// Every sink input (a stream that plays), in the server's order.
base::Result<std::vector<PlaybackStream>> all_sink_inputs(PulseLoop& loop);

PlaybackStream playback_stream_of(const pa_sink_input_info* info);
bool matches(const ApplicationMatch& match, const PlaybackStream& stream);

// A new, unconnected stream with the default channel map for the sample format.
base::Result<pa_stream*> new_stream(PulseLoop& loop, const char* name, const pa_sample_spec& spec);

}  // namespace os::pulse
