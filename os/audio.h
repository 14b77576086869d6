// Audio devices and capture streams as the host needs them: input devices
// with names and defaults, raw input streams at a device's own format, and a
// capture of everything the machine plays (a "tap" on the output, opened as
// a private capture device that calls an IO proc on its own thread).
//
// Errors are texts that describe the sound server's failure; the host puts
// them into its own messages. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace os {

template <typename T>
using Result = base::Result<T>;

enum class SampleFormat { kFloat32, kFloat64, kInt16, kInt32, kUInt16, kOther };

struct StreamConfig {
  SampleFormat format = SampleFormat::kFloat32;
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  // Frames the server hands over at a time; 0 keeps the backend's short default.
  std::uint32_t fragment_frames = 0;
};

// An input device. `key` is how the sound server addresses it; `name` is what
// the user sees, empty when the server does not give one.
struct InputDevice {
  std::string key;
  std::optional<std::string> name;
  // The server's number for the device, stable while the device is present.
  std::optional<std::uint32_t> index;
};

// A stream that plays sound, with the application that owns it as the sound
// server knows it. Any of the three may be missing.
struct PlaybackStream {
  std::uint32_t index = 0;
  std::optional<std::string> binary;    // the program's file name
  std::optional<std::string> app_name;  // the application's own name
  std::optional<std::int32_t> pid;
};

// Which playback streams an application tap hears: those of the process, or
// of the program, whichever is given (a stream that matches either).
struct ApplicationMatch {
  std::optional<std::int32_t> pid;
  std::optional<std::string> binary;
};

// Interleaved frames in the stream's format, valid during the call only.
using InputData = std::function<void(const void* data, std::size_t bytes)>;
using InputError = std::function<void(const std::string& description)>;

// Told on a capture's own thread when the sound server goes away (running
// false: nothing is recorded) and when the capture records again once the
// server is back (true).
using ConnectionChange = std::function<void(bool running)>;

// Told on a capture's own thread when the device it records goes away and no
// other takes its place (nothing: the capture records nothing until one
// comes), and when it records from another device than before (that one).
using DeviceChange = std::function<void(const std::optional<InputDevice>& device)>;

// A running or ready input stream. Destroying it stops the callbacks: once the
// destructor returns, none is running and none will start.
class InputStream {
 public:
  virtual ~InputStream() = default;
  virtual Result<void> start() = 0;
  // A stream that cannot outlast its server never calls it.
  virtual void on_connection_change(ConnectionChange) {}
  // A stream that cannot outlast its device never calls it.
  virtual void on_device_change(DeviceChange) {}
};

// The format of the samples a tap delivers.
struct TapFormat {
  SampleFormat format = SampleFormat::kFloat32;
  std::uint32_t channels = 0;
  bool interleaved = true;
  double sample_rate = 0;
};

// One IO proc call's input: one buffer per channel when not interleaved, else
// one buffer holding all channels. A buffer's data may be null.
struct CaptureBuffer {
  const void* data = nullptr;
  std::uint32_t bytes = 0;
};
struct CaptureBuffers {
  const CaptureBuffer* buffers = nullptr;
  std::size_t count = 0;
};

// Runs on the capture device's real-time thread: it must not lock or allocate.
using IoProc = void (*)(const CaptureBuffers& input, void* context);

// What the private capture device wraps: its name, a unique id and the tap.
struct CaptureDeviceSpec {
  std::string name;
  std::string uid;
  std::string tap_uid;
};

// The private device that runs the tap. Destroying it stops the IO proc.
class CaptureDevice {
 public:
  virtual ~CaptureDevice() = default;
  // At most one proc; context must outlive the device.
  virtual Result<void> create_io_proc(IoProc proc, void* context) = 0;
  virtual Result<void> start() = 0;
  // The rate the device runs at now, if it can be read. Safe on the IO thread.
  virtual std::optional<double> nominal_sample_rate() = 0;
  // True while the device records nothing because the sound server went away.
  virtual bool lost() const = 0;
  // A device that cannot outlast its server never calls it.
  virtual void on_connection_change(ConnectionChange) {}
};

// A tap on everything the machine plays, mixed to mono where the server can.
// Its capture device follows the output: it records whichever output is the
// default now, and never a source that is not an output's.
class SystemTap {
 public:
  virtual ~SystemTap() = default;
  virtual std::string uid() = 0;
  virtual Result<TapFormat> format() = 0;
  virtual Result<std::unique_ptr<CaptureDevice>> create_capture_device(const CaptureDeviceSpec& spec) = 0;
};

class AudioSystem {
 public:
  virtual ~AudioSystem() = default;

  // Whether the sound server answers at all.
  virtual bool server_running() = 0;
  // Capture devices in the server's order; nothing when the list cannot be read.
  virtual std::optional<std::vector<InputDevice>> input_devices() = 0;
  // Nothing when the server names no default input device.
  virtual std::optional<InputDevice> default_input_device() = 0;
  virtual std::optional<std::string> default_output_device_name() = 0;

  // The device's own format, channel count and rate.
  virtual Result<StreamConfig> default_input_config(const InputDevice& device) = 0;
  // A stream at exactly that configuration, not yet started.
  virtual Result<std::unique_ptr<InputStream>> build_input_stream(const InputDevice& device, const StreamConfig& config,
                                                                  InputData on_data, InputError on_error) = 0;

  virtual Result<std::unique_ptr<SystemTap>> create_system_tap() = 0;

  // What plays now, in the server's order; nothing when it cannot be read.
  virtual std::optional<std::vector<PlaybackStream>> playback_streams() = 0;
  // A tap on one application's playback only, mixed to mono: its streams at
  // the start and those it opens while the capture runs.
  virtual Result<std::unique_ptr<SystemTap>> create_application_tap(const ApplicationMatch& match) = 0;
};

// The audio system the process uses: the machine's sound server (PulseAudio,
// or PipeWire's PulseAudio server) unless a stand-in is installed.
std::shared_ptr<AudioSystem> audio_system();
// Installs a stand-in; nullptr goes back to the sound server.
void use_audio_system(std::shared_ptr<AudioSystem> system);
// A new connection to the sound server of PULSE_SERVER (or the session's).
std::unique_ptr<AudioSystem> make_pulse_audio_system();

}  // namespace os
