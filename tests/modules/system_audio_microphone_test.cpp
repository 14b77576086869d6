// The microphone and the input-device list through the C entries, on the
// scripted audio system.
#include <cmath>
#include <numbers>

#include "modules/system_audio/mic_converter.h"
#include "system_audio_fixture.h"

namespace {

using os::sim::AudioStep;
using os::sim::FakeDevice;
using system_audio_test::Received;
using system_audio_test::SystemAudioModule;
using system_audio_test::take;

class Microphone : public SystemAudioModule {
 protected:
  void SetUp() override {
    SystemAudioModule::SetUp();
    fake->set_devices({FakeDevice{"usb_mic", "USB \"Pro\" Mic", {os::SampleFormat::kFloat32, 2, 48000}, 73},
                       FakeDevice{"builtin_mic", std::nullopt, {os::SampleFormat::kInt16, 1, 44100}, 5}});
    fake->set_default_input("builtin_mic");
  }

  // Stereo frames at 48 kHz, left the tone and right `right` times it, fed in
  // 4,096-frame buffers.
  void feed(double frequency, double seconds, float right) {
    const int rate = 48000;
    std::vector<float> buffer;
    for (int frame = 0; frame < static_cast<int>(rate * seconds); ++frame) {
      float value = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * frame / rate));
      buffer.push_back(value);
      buffer.push_back(right * value);
      if (buffer.size() == 2 * 4096) {
        ASSERT_TRUE(fake->deliver(buffer.data(), buffer.size() * sizeof(float)));
        buffer.clear();
      }
    }
  }
};

TEST(MicCapacity, IsTheBuffersShareOfSixteenKilohertzTruncated) {
  EXPECT_EQ(system_audio::output_capacity(4800, 48000.0), 1600u);
  EXPECT_EQ(system_audio::output_capacity(4096, 44100.0), 1486u);
  EXPECT_EQ(system_audio::output_capacity(160, 16000.0), 160u);
}

TEST_F(Microphone, ListsInputDevicesByNumberWithTheDefaultMarked) {
  ASSERT_EQ(getMicDevicesCount(), 2);
  EXPECT_EQ(take(getMicDeviceAtIndex(0)), R"({"id":"macos_mic_73","name":"USB \"Pro\" Mic","isDefault":false})");
  EXPECT_EQ(take(getMicDeviceAtIndex(1)), R"({"id":"macos_mic_5","name":"Unknown Device","isDefault":true})");
  EXPECT_EQ(take(getMicDeviceAtIndex(-1)), "<null>");
  EXPECT_EQ(take(getMicDeviceAtIndex(2)), "<null>");

  fake->set_default_input(std::nullopt);
  ASSERT_EQ(getMicDevicesCount(), 2);
  EXPECT_EQ(take(getMicDeviceAtIndex(1)), R"({"id":"macos_mic_5","name":"Unknown Device","isDefault":false})");

  fake->set_enumeration_fails(true);
  EXPECT_EQ(getMicDevicesCount(), 0);
  EXPECT_EQ(take(getMicDeviceAtIndex(0)), "<null>");
}

TEST_F(Microphone, TheDeviceIdPicksTheDeviceAndOnlyAnUnknownOneFallsBack) {
  struct Case {
    const char* id;
    const char* opened;
    std::vector<std::string> selectionLines;
  };
  const Case cases[] = {
      {"macos_mic_73", "usb_mic", {"[MicrophoneCapture] Device selection requested: macos_mic_73"}},
      {"macos_mic_999",
       "builtin_mic",
       {"[MicrophoneCapture] Device selection requested: macos_mic_999, using default for now"}},
      {"macos_mic_name:USB Mic", "builtin_mic", {}},
      {nullptr, "builtin_mic", {}},
  };
  for (const auto& c : cases) {
    clearLog();
    ASSERT_EQ(startMicCapture(c.id, Received::callback), 1) << (c.id ? c.id : "null");
    EXPECT_EQ(fake->last_opened(), c.opened);
    std::vector<std::string> selection;
    for (const auto& line : logLines())
      if (line.find("Device selection") != std::string::npos) selection.push_back(line);
    EXPECT_EQ(selection, c.selectionLines);
    stopMicCapture();
  }
}

TEST_F(Microphone, ATwoChannelToneArrivesAtSixteenKilohertzMono) {
  ASSERT_EQ(startMicCapture("macos_mic_73", Received::callback), 1);
  EXPECT_EQ(isMicCapturing(), 1);
  EXPECT_TRUE(logged("[MicrophoneCapture] Native format: 48000.0 Hz, 2 channels"));
  EXPECT_TRUE(logged("[MicrophoneCapture] Started capturing at 16kHz mono"));
  auto config = fake->last_stream_config();
  ASSERT_TRUE(config);
  EXPECT_EQ(config->fragment_frames, 4096u);
  EXPECT_EQ(config->format, os::SampleFormat::kFloat32);

  feed(440, 2.0, 1.0f);
  auto& received = Received::get();
  // Each buffer is converted once: 23 whole buffers give 31,402 samples, less
  // what the filter still holds.
  EXPECT_GT(received.samples.size(), 30500u);
  EXPECT_LE(received.samples.size(), 31402u);
  for (auto rate : received.rates) EXPECT_EQ(rate, 16000);
  int peak = 0;
  for (auto s : received.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_NEAR(peak, 16383, 600);

  // Left and right in opposite phase average to silence.
  received.clear();
  feed(440, 1.0, -1.0f);
  int loudest = 0;
  for (std::size_t i = 2000; i < received.samples.size(); ++i)
    loudest = std::max(loudest, std::abs(static_cast<int>(received.samples[i])));
  EXPECT_LT(loudest, 400);  // the first samples still carry the tone's tail

  stopMicCapture();
  EXPECT_EQ(isMicCapturing(), 0);
  EXPECT_FALSE(fake->deliver("", 0));
}

TEST_F(Microphone, StartsAndStopsLogTheirLinesAndAFailedStartLeavesItIdle) {
  ASSERT_EQ(startMicCapture(nullptr, nullptr), 1);  // runs; every buffer is dropped
  clearLog();
  ASSERT_EQ(startMicCapture(nullptr, Received::callback), 1);
  auto lines = logLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "[MicrophoneCapture] Already capturing, stopping first");
  EXPECT_EQ(lines[1], "[MicrophoneCapture] Stopped capturing");
  EXPECT_EQ(fake->live_streams(), 1);

  stopMicCapture();
  clearLog();
  stopMicCapture();
  EXPECT_EQ(logLines(), std::vector<std::string>{"[MicrophoneCapture] Stopped capturing"});

  fake->fail(AudioStep::kStartStream, "device busy");
  EXPECT_EQ(startMicCapture(nullptr, Received::callback), 0);
  EXPECT_TRUE(logged("[MicrophoneCapture] Failed to start engine: device busy"));
  EXPECT_EQ(isMicCapturing(), 0);
  EXPECT_EQ(fake->live_streams(), 0);
}

}  // namespace
