#include "host/audio/system_audio_tap.h"

#include <glib.h>

#include <chrono>
#include <cmath>
#include <system_error>

#include "base/log.h"
#include "host/audio/audio_events.h"

namespace host::audio {
namespace {

bool buildable(const os::TapFormat& format) {
  return format.channels >= 1 && std::isfinite(format.sample_rate) && format.sample_rate >= 1 &&
         format.sample_rate < 4294967296.0;
}

std::string new_uid() {
  g_autofree gchar* uid = g_uuid_string_random();
  return uid;
}

// Lock held. Fails with the text the command answers.
base::Result<std::unique_ptr<SpeakerStreamHandle>> make_capture(AudioEventSink& events) {
  auto system = os::audio_system();
  auto handle = std::make_unique<SpeakerStreamHandle>();

  auto tap = system->create_system_tap();
  if (!tap) return base::Error{"Tap creation failed: " + tap.error()};
  handle->tap = std::move(tap.value());

  os::CaptureDeviceSpec spec{kCaptureDeviceName, new_uid(), handle->tap->uid()};

  auto format = handle->tap->format();
  if (!format) return base::Error{"Failed to get tap format: " + format.error()};
  if (!buildable(format.value())) return base::Error{"Failed to build audio format"};

  handle->shared = std::make_shared<SystemAudioShared>(&events);
  handle->shared->sample_rate.store(static_cast<std::uint32_t>(format->sample_rate), std::memory_order_release);
  handle->context = std::make_unique<TapCtx>();
  handle->context->format = format.value();
  handle->context->producer = &handle->shared->ring;
  handle->context->active = &handle->shared->active;
  handle->context->sample_rate = &handle->shared->sample_rate;

  auto device = handle->tap->create_capture_device(spec);
  if (!device) return base::Error{"Aggregate device failed: " + device.error()};
  handle->device = std::move(device.value());
  handle->context->device = handle->device.get();

  if (auto proc = handle->device->create_io_proc(system_audio_io_proc, handle->context.get()); !proc)
    return base::Error{"IO proc creation failed: " + proc.error()};
  handle->device->on_connection_change([&events](bool capturing) {
    base::log_out(capturing ? "[macos audio] System audio capture resumed: the sound server is back"
                            : "[macos audio] System audio capture lost: the sound server went away");
    events.emit_connection(kSystemSource, capturing);
  });
  if (auto started = handle->device->start(); !started) return base::Error{"Device start failed: " + started.error()};

  try {
    handle->reader = std::thread(run_system_audio_reader, handle->shared);
  } catch (const std::system_error& e) {
    return base::Error{std::string("Failed to start the system audio reader: ") + e.what()};
  }
  return handle;
}

}  // namespace

SpeakerStreamHandle::~SpeakerStreamHandle() {
  device.reset();
  tap.reset();
  if (shared) shared->stop.store(true, std::memory_order_release);
  if (reader.joinable()) reader.join();
}

base::Result<void> start_system_audio_tap(SpeakerStreamSlot& slot, AudioEventSink& events) {
  {
    std::lock_guard lock(slot.mutex);
    // A capture whose sound server is away now is released, so that this
    // start makes a new one (and says so when it cannot).
    if (slot.handle && slot.handle->device->lost()) slot.handle.reset();
    if (slot.handle) {
      auto& shared = *slot.handle->shared;
      if (!shared.active.load(std::memory_order_acquire)) {
        // What the ring still holds was captured before the pause.
        shared.resume_position.store(shared.ring.written(), std::memory_order_relaxed);
        shared.resume_generation.fetch_add(1, std::memory_order_release);
      }
      shared.active.store(true, std::memory_order_release);
      base::log_out("[macos audio] Reusing system audio tap");
      return {};
    }
  }

  std::unique_lock<std::mutex> lock;
  try {
    lock = std::unique_lock(slot.mutex);
  } catch (const std::system_error&) {
    return base::Error{"Failed to lock speaker state"};
  }
  auto started = std::chrono::steady_clock::now();
  auto capture = make_capture(events);
  if (!capture) return base::Error{capture.error()};
  slot.handle = std::move(capture.value());
  slot.handle->shared->active.store(true, std::memory_order_release);
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  base::log_out("[macos audio] System audio tap started in " + std::to_string(elapsed.count()) + " ms");
  return {};
}

bool is_system_audio_capturing(SpeakerStreamSlot& slot) {
  try {
    std::lock_guard lock(slot.mutex);
    return slot.handle != nullptr;
  } catch (const std::system_error&) {
    return false;
  }
}

void stop_audio_capture(SpeakerStreamSlot& slot, AudioEventSink& events) {
  {
    std::lock_guard lock(slot.mutex);
    if (slot.handle) slot.handle->shared->active.store(false, std::memory_order_release);
  }
  events.clear();
}

}  // namespace host::audio
