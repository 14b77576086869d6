// The C entries of the microphone and the input-device list. They run on
// the caller's thread; the capture's callback reads the slot at every buffer.
#include <optional>
#include <string>

#include "modules/system_audio/callback_slot.h"
#include "modules/system_audio/microphone_capture.h"
#include "modules/system_audio/snapshot_list.h"
#include "modules/system_audio/system_audio.h"

using system_audio::MicrophoneCapture;

namespace {

system_audio::CallbackSlot<AudioDataCallback> globalMicAudioCallback;
system_audio::SnapshotList<system_audio::MicDevice> cachedMicDeviceList;

}  // namespace

extern "C" {

int32_t startMicCapture(const char* deviceId, AudioDataCallback callback) {
  globalMicAudioCallback.set(callback);
  std::optional<std::string> id;
  if (deviceId) id = deviceId;
  bool started = MicrophoneCapture::shared().startCapture(
      id, [](const std::uint8_t* bytes, std::int32_t byte_count, std::int32_t sampleRate) {
        globalMicAudioCallback.call(bytes, byte_count, sampleRate);
      });
  return started ? 1 : 0;
}

void stopMicCapture(void) {
  MicrophoneCapture::shared().stopCapture();
  globalMicAudioCallback.clear();
}

int32_t isMicCapturing(void) { return MicrophoneCapture::shared().isActivelyCapturing() ? 1 : 0; }

int32_t getMicDevicesCount(void) {
  cachedMicDeviceList.replace(MicrophoneCapture::shared().listMicDevices());
  return static_cast<int32_t>(cachedMicDeviceList.get()->size());
}

char* getMicDeviceAtIndex(int32_t index) {
  auto device = cachedMicDeviceList.at(index);
  return device ? system_audio::copy_for_caller(system_audio::mic_device_json(*device)) : nullptr;
}

}  // extern "C"
