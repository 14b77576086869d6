#include "os/linux/pulse_queries.h"

#include <cstdlib>

namespace os::pulse {
namespace {

SourceFacts facts_of(const pa_source_info* info) {
  SourceFacts facts;
  facts.index = info->index;
  facts.name = info->name ? info->name : "";
  if (info->description) facts.description = std::string(info->description);
  facts.spec = info->sample_spec;
  facts.is_monitor = info->monitor_of_sink != PA_INVALID_INDEX;
  return facts;
}

SinkFacts facts_of(const pa_sink_info* info) {
  SinkFacts facts;
  if (info->description) facts.description = std::string(info->description);
  if (info->monitor_source_name) facts.monitor_source = info->monitor_source_name;
  facts.spec = info->sample_spec;
  return facts;
}

// One source or sink by name: Info is its server record, Facts what we keep.
template <typename Info, typename Facts>
base::Result<Facts> one_by_name(PulseLoop& loop, const std::string& name,
                                pa_operation* (*get)(pa_context*, const char*,
                                                     void (*)(pa_context*, const Info*, int, void*), void*)) {
  struct Query {
    PulseLoop* loop;
    std::optional<Facts> found;
    bool done = false;
  } q{&loop};
  auto* op = get(
      loop.context(), name.c_str(),
      [](pa_context*, const Info* info, int eol, void* user) {
        auto* q = static_cast<Query*>(user);
        if (eol == 0 && info) {
          q->found = facts_of(info);
          return;
        }
        q->done = true;
        q->loop->signal();
      },
      &q);
  if (!finish(loop, op, q.done)) return base::Error{loop.last_error()};
  if (!q.found) return base::Error{describe_error(PA_ERR_NOENTITY)};
  return *q.found;
}

// Every record of one kind, in the server's order.
template <typename Info, typename Facts>
base::Result<std::vector<Facts>> all_of(PulseLoop& loop,
                                        pa_operation* (*get)(pa_context*,
                                                             void (*)(pa_context*, const Info*, int, void*), void*),
                                        Facts (*facts)(const Info*)) {
  struct Query {
    PulseLoop* loop;
    Facts (*facts)(const Info*);
    std::vector<Facts> found;
    bool failed = false;
    bool done = false;
  } q{&loop, facts};
  auto* op = get(
      loop.context(),
      [](pa_context*, const Info* info, int eol, void* user) {
        auto* q = static_cast<Query*>(user);
        if (eol == 0 && info) {
          q->found.push_back(q->facts(info));
          return;
        }
        q->failed = eol < 0;
        q->done = true;
        q->loop->signal();
      },
      &q);
  if (!finish(loop, op, q.done) || q.failed) return base::Error{loop.last_error()};
  return std::move(q.found);
}

std::optional<std::string> property(const pa_proplist* list, const char* key) {
  const char* value = list ? pa_proplist_gets(list, key) : nullptr;
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace

bool finish(PulseLoop& loop, pa_operation* op, const bool& done) {
  if (!op) return false;
  bool ok = loop.wait([&] { return done; });
  if (!ok) pa_operation_cancel(op);
  pa_operation_unref(op);
  return ok;
}

base::Result<ServerFacts> server_facts(PulseLoop& loop) {
  struct Query {
    PulseLoop* loop;
    ServerFacts facts;
    bool done = false;
  } q{&loop};
  auto* op = pa_context_get_server_info(
      loop.context(),
      [](pa_context*, const pa_server_info* info, void* user) {
        auto* q = static_cast<Query*>(user);
        if (info) {
          if (info->default_sink_name) q->facts.default_sink = info->default_sink_name;
          if (info->default_source_name) q->facts.default_source = info->default_source_name;
        }
        q->done = true;
        q->loop->signal();
      },
      &q);
  if (!finish(loop, op, q.done)) return base::Error{loop.last_error()};
  return q.facts;
}

base::Result<std::vector<SourceFacts>> all_sources(PulseLoop& loop) {
  return all_of<pa_source_info, SourceFacts>(loop, pa_context_get_source_info_list, facts_of);
}

base::Result<SourceFacts> source_by_name(PulseLoop& loop, const std::string& name) {
  return one_by_name<pa_source_info, SourceFacts>(loop, name, pa_context_get_source_info_by_name);
}

base::Result<SinkFacts> sink_by_name(PulseLoop& loop, const std::string& name) {
  return one_by_name<pa_sink_info, SinkFacts>(loop, name, pa_context_get_sink_info_by_name);
}

base::Result<SinkFacts> default_sink(PulseLoop& loop) {
  auto server = server_facts(loop);
  if (!server) return base::Error{server.error()};
  if (server->default_sink.empty()) return base::Error{describe_error(PA_ERR_NOENTITY)};
  auto sink = sink_by_name(loop, server->default_sink);
  if (!sink) return base::Error{sink.error()};
  if (sink->monitor_source.empty()) return base::Error{describe_error(PA_ERR_NOENTITY)};
  return sink;
}

PlaybackStream playback_stream_of(const pa_sink_input_info* info) {
  PlaybackStream stream;
  stream.index = info->index;
  stream.binary = property(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
  stream.app_name = property(info->proplist, PA_PROP_APPLICATION_NAME);
  if (auto pid = property(info->proplist, PA_PROP_APPLICATION_PROCESS_ID)) {
    char* end = nullptr;
    long value = std::strtol(pid->c_str(), &end, 10);
    if (end && *end == '\0' && value > 0 && value <= INT32_MAX) stream.pid = static_cast<std::int32_t>(value);
  }
  return stream;
}

base::Result<std::vector<PlaybackStream>> all_sink_inputs(PulseLoop& loop) {
  return all_of<pa_sink_input_info, PlaybackStream>(loop, pa_context_get_sink_input_info_list, playback_stream_of);
}

bool matches(const ApplicationMatch& match, const PlaybackStream& stream) {
  if (match.pid && stream.pid == match.pid) return true;
  return match.binary && stream.binary == match.binary;
}

base::Result<pa_stream*> new_stream(PulseLoop& loop, const char* name, const pa_sample_spec& spec) {
  if (!pa_sample_spec_valid(&spec)) return base::Error{describe_error(PA_ERR_INVALID)};
  pa_channel_map map;
  if (!pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT))
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
  pa_stream* stream = pa_stream_new(loop.context(), name, &spec, &map);
  if (!stream) return base::Error{loop.last_error()};
  return stream;
}

}  // namespace os::pulse
