#include "modules/system_audio/process_tap_capture.h"

#include "modules/system_audio/sa_log.h"
#include "modules/system_audio/tap_conversion.h"

namespace system_audio {
namespace {

constexpr const char* kDeviceName = "TolvekAggregateDevice";
constexpr const char* kDeviceUid = "com.tolvek.aggregate.device";

}  // namespace

ProcessTapCapture& ProcessTapCapture::shared() {
  // Never destroyed: a capture may still run while the process exits.
  static auto* instance = new ProcessTapCapture();
  return *instance;
}

bool ProcessTapCapture::startCapture(const TapTarget& target, CaptureCallback callback) {
  if (isCapturing_) stopCapture();
  audioCallback_ = std::move(callback);

  system_ = os::audio_system();
  auto tap = target.captureAll ? system_->create_system_tap() : system_->create_application_tap(target.application);
  if (!tap) {
    log("[ProcessTap] AudioHardwareCreateProcessTap failed: " + tap.error());
    cleanup();
    return false;
  }
  tap_ = std::move(tap.value());

  // Without the format no sample could be read right: the start fails.
  auto format = tap_->format();
  if (!format) {
    log("[ProcessTap] AudioObjectGetPropertyData(kAudioTapPropertyFormat) failed: " + format.error());
    log("[ProcessTap] Failed to read tap format");
    cleanup();
    return false;
  }
  tapFormat_ = format.value();

  auto device = tap_->create_capture_device({kDeviceName, kDeviceUid, tap_->uid()});
  if (!device) {
    log("[ProcessTap] AudioHardwareCreateAggregateDevice failed: " + device.error());
    cleanup();
    return false;
  }
  device_ = std::move(device.value());

  if (auto proc = device_->create_io_proc(processTapIOProc, this); !proc) {
    log("[ProcessTap] AudioDeviceCreateIOProcID failed: " + proc.error());
    cleanup();
    return false;
  }
  if (auto started = device_->start(); !started) {
    log("[ProcessTap] AudioDeviceStart failed: " + started.error());
    cleanup();
    return false;
  }
  isCapturing_ = true;
  log("[ProcessTap] Capture started");
  return true;
}

void ProcessTapCapture::stopCapture() {
  if (!isCapturing_) return;
  cleanup();
  isCapturing_ = false;
  audioCallback_ = nullptr;
  log("[ProcessTap] Capture stopped");
}

// The device goes first: once its destructor returns no IO proc runs.
void ProcessTapCapture::cleanup() {
  device_.reset();
  tap_.reset();
  system_.reset();
}

void ProcessTapCapture::processTapIOProc(const os::CaptureBuffers& input, void* context) {
  if (context) static_cast<ProcessTapCapture*>(context)->handleInputData(input);
}

void ProcessTapCapture::handleInputData(const os::CaptureBuffers& input) {
  if (!tapFormat_) return;
  std::size_t count = tap_to_mono16(input, *tapFormat_, samples_);
  if (count == 0 || !audioCallback_) return;
  audioCallback_(reinterpret_cast<const std::uint8_t*>(samples_.data()), static_cast<std::int32_t>(count * 2),
                 static_cast<std::int32_t>(tapFormat_->sample_rate));
}

}  // namespace system_audio
